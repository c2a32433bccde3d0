#pragma once

// The rig of one avatar in a quest battle (own, pair partner, other player
// or computer companion): the subject rig's motions and voice lines played
// by the avatar rig base, one class per weapon kind. Every motion records a
// motion flag; one gate in playMotion then decides whether it may start, so
// that a fallen avatar plays only fallen motions and one guarding against
// an enemy burst only runs or guards. The key frames of its animations are
// reported on the battle bus, which is what makes an action land and end.
//
// An avatar whose main weapon is none of the nine kinds (or who has none)
// gets no rig: create answers nullptr. A rig without a voice player is
// silent.
//
// Threads: main thread only (the view's calls and the section callbacks).

#include "battle/view/BattleAvatarAnimBase.h"
#include "battle/view/BattleAvatarVoice.h"
#include "battle/view/BattleSubjectAnim.h"

#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>

class BattleAvatar;
class BattleAvatarManager;
class BattleEquipment;

// The flag of the motion now wanted and the one before it.
struct BattleAvatarAnimMotionFlg {
    enum : std::uint8_t {
        None = 0,
        WeaponWait = 1,
        GuardWait = 2,
        Run = 3,
        UsualAction = 4,
        Skill = 5,
        BurstGuard = 6,
        Down = 7,
        DownMove = 8,
        Damage = 9,
        AbnormalState = 10,
        ClearJoy = 11,
    };
    std::uint8_t motionFlg { None };
    std::uint8_t prevMotionFlg { None };
};

class BattleAvatarAnim : public BattleSubjectAnim,
                         public BattleAvatarAnimMotionFlg,
                         public virtual BattleAvatarAnimBase {
public:
    // The layer passes scale 1.0. nullptr when the weapon is unknown or a
    // set-up step fails.
    static BattleAvatarAnim* create(float scale, BattleAvatar* avatar, BattleAvatarManager* manager);
    // The image files of the figures create builds for the avatar (its
    // usual motion and its equipment's skill motions), for loading them ahead.
    static std::vector<std::string> getImageFiles(BattleAvatar* avatar);
    // The image files of the weapon rig's motions, 0 skipped.
    static std::vector<std::string> getMotionImageFiles(AnimKind kind, const std::vector<std::uint8_t>& motions);

    void playBattleMotionWait() override;
    void playBattleMotionRun() override;
    void playBattleMotionDamage() override;
    void playBattleMotionDown() override;
    void playBattleMotionFirstAction() override;
    void playBattleMotionFirstSkill() override;
    void playBattleMotionSecondSkill() override;
    void playBattleMotionAbnormalState() override;
    void playBattleMotionClearJoy() override;
    // The skill of skillEquipment, behind the first and second skill.
    void playBattleMotionSkill();

    // The art faces right, towards the enemies; flipped it faces left.
    bool getFlipUsual() override { return false; }
    bool getFlipRight() override { return false; }
    bool getFlipLeft() override { return true; }
    void setFlipUsual() override { setFlipX(getFlipUsual()); }
    void setFlipReverse() override { setFlipX(!isFlipX()); }
    void setFlipRight() override { setFlipX(getFlipRight()); }
    void setFlipLeft() override { setFlipX(getFlipLeft()); }

    void playVoiceWave() override { speak(&BattleAvatarVoice::playWave); }
    void playVoiceClear() override { speak(&BattleAvatarVoice::playGameClear); }
    void playVoiceGameOver() override { speak(&BattleAvatarVoice::playGameOver); }
    void playVoiceQuestStart() override { speak(&BattleAvatarVoice::playQuestStart); }
    void playVoiceChangeRequest() override { speak(&BattleAvatarVoice::playChangeRequest); }
    void playVoiceVanguard() override { speak(&BattleAvatarVoice::playVanguard); }
    void playVoiceRearguard() override { speak(&BattleAvatarVoice::playRearguard); }
    void playVoiceThankYou() override { speak(&BattleAvatarVoice::playThankYou); }
    void playVoiceSummon() override { speak(&BattleAvatarVoice::playSummon); }
    void playVoiceBurstWarning() override { speak(&BattleAvatarVoice::playBurstWarning); }

    // The gate: nothing for the section already playing on the rig's own
    // animation; at 0 HP only the fallen motions; under the burst guard only
    // running and guarding. A refused request brings the previous flag back.
    // What passes plays on the rig shown.
    void playMotion(const std::string& name, RepeatType repeat, const CallbackMap& startCallbacks,
        const CallbackMap& endCallbacks) override;
    using AnimBase::playMotion;

    void scheduleUpdate() override { BattleSubjectAnim::scheduleUpdate(); }

    BattleAvatarVoice* getVoiceManager() const { return m_voiceManager.get(); }
    BattleAvatar* getAvatar() const { return m_avatar; }
    // The equipment whose skill is playing; null when none is.
    BattleEquipment* getSkillEquipment() const { return m_skillEquipment; }

    // Section callbacks, bound to the rig.
    void callbackActionAttackEffect(engine::Node* node, const std::string& label);
    void callbackActionHealEffect(engine::Node* node, const std::string& label);
    void callbackActionEffect();
    void callbackActionDamage(engine::Node* node, const std::string& label);
    void callbackActionEnd(engine::Node* node, const std::string& label);
    void callbackSkillEffect(engine::Node* node, const std::string& label);
    void callback5SkillEffect(engine::Node* node, const std::string& label);
    void callback5SkillEffectLast(engine::Node* node, const std::string& label);
    void callback5SkillEffectSet(engine::Node* node, const std::string& label);
    void callbackSkillEffectAll(engine::Node* node, const std::string& label);
    void callbackSkillDamage(engine::Node* node, const std::string& label);
    void callbackSkillEnd(engine::Node* node, const std::string& label);
    void callbackDamageEnd(engine::Node* node, const std::string& label);
    void callbackDownEnd(engine::Node* node, const std::string& label);

protected:
    BattleAvatarAnim() = default;
    ~BattleAvatarAnim() override;
    using BattleAvatarAnimBase::init;
    using BattleSubjectAnim::init;
    // The weapon rig's full set-up, after its weapon rig is built.
    bool init(float scale, BattleAvatar* avatar, BattleAvatarManager* manager);

    template <AvatarAnim::AnimKind Kind>
    friend class BattleAvatarAnimLeaf;

private:
    // Binds a callback of the rig to a section.
    AnimCallback bind(void (BattleAvatarAnim::*callback)(engine::Node*, const std::string&));
    void setMotionFlg(std::uint8_t flag);
    void showUsual();
    void playSe(const std::string& path) const;
    // A line of the voice player; silent without one.
    void speak(void (BattleAvatarVoice::*line)());
    void emitAllAlly(const std::string& name, VariantMap payload = {});
    void emitMyself(const std::string& name);
    // An action or skill that the engine started but that shows nothing
    // still ends, or the avatar would stay in its action state.
    void endUnplayed(std::uint8_t flag);

    BattleAvatar* m_avatar { nullptr }; // not owned
    BattleEquipment* m_skillEquipment { nullptr }; // the avatar's
    engine::RefPtr<BattleAvatarVoice> m_voiceManager;
};

// The rig of one weapon (anim kind 1 to 9).
template <AvatarAnim::AnimKind Kind>
class BattleAvatarAnimLeaf final : public BattleAvatarAnim, public BattleAvatarAnimBaseLeaf<Kind> {
public:
    static BattleAvatarAnimLeaf* create(float scale, BattleAvatar* avatar, BattleAvatarManager* manager);

protected:
    const char* getDumpKind() const override { return BattleAvatarAnimBaseLeaf<Kind>::getDumpKind(); }

private:
    BattleAvatarAnimLeaf() = default;
};

extern template class BattleAvatarAnimLeaf<1>;
extern template class BattleAvatarAnimLeaf<2>;
extern template class BattleAvatarAnimLeaf<3>;
extern template class BattleAvatarAnimLeaf<4>;
extern template class BattleAvatarAnimLeaf<5>;
extern template class BattleAvatarAnimLeaf<6>;
extern template class BattleAvatarAnimLeaf<7>;
extern template class BattleAvatarAnimLeaf<8>;
extern template class BattleAvatarAnimLeaf<9>;

using BattleAvatarAnimSword = BattleAvatarAnimLeaf<1>;
using BattleAvatarAnimSpear = BattleAvatarAnimLeaf<2>;
using BattleAvatarAnimAxe = BattleAvatarAnimLeaf<3>;
using BattleAvatarAnimBow = BattleAvatarAnimLeaf<4>;
using BattleAvatarAnimGun = BattleAvatarAnimLeaf<5>;
using BattleAvatarAnimThrow = BattleAvatarAnimLeaf<6>;
using BattleAvatarAnimCane = BattleAvatarAnimLeaf<7>;
using BattleAvatarAnimMusical = BattleAvatarAnimLeaf<8>;
using BattleAvatarAnimMedicine = BattleAvatarAnimLeaf<9>;
