#pragma once

// The view layer of one battle subject (an avatar or an enemy): where the
// engine's per-subject events become pictures. It listens on the subject's
// channel of the battle bus and, for each event, puts a pooled staging
// effect, a floating number, an icon strip, a speech balloon or a motion on
// the subject's rig. The pooled objects belong to the battle's shared store;
// the layer borrows them and re-uses the one it took last only while that
// one is still a child of its rig (another layer may have taken it since).
//
// The avatar and enemy layers derive from it: they create the rig, the
// panel and the ailment effect, place the layer, and override the entry,
// exit, movement, section reactions and summon prompts, which do nothing
// here. Every event handler is virtual, so an override hears the event.
//
// Threads: main thread only.

#include "battle/view/ShareEffect.h"
#include "battle/view/SubjectStagingIcon.h"

#include "core/Variant.h"

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BattleStagingAilmentEffect;
class BattleStagingEffectValue;
class BattleStagingStatusIcon;
class BattleStagingStatusIconGrant;
class BattleStagingSummonChance;
class BattleStagingSummonCount;
class BattleSubject;
class BattleSubjectAnim;
class BattleSubjectManager;
class BattleSubjectParameter;
class CommentBalloon;
class MyEmitter;

enum class SubjectStagingEffect : std::uint8_t;

class BattleSubjectLayer : public engine::Node {
public:
    using Callback = std::function<void()>;

    // Z-orders of what the layer hangs on its rig.
    static constexpr int kZAilment = 100;
    static constexpr int kZTarget = 200;
    static constexpr int kZStatusIcon = 210;
    static constexpr int kZEffect = 220;
    static constexpr int kZEnergyUp = 221;
    static constexpr int kZValue = 230;
    static constexpr int kZBalloon = 240;

    // Called by the layer manager every frame; nothing here. The rig is
    // stepped by its own schedule (set on entering the scene) and a panel
    // schedules its own update, so neither is stepped again here.
    void update(float dt) override;
    // Line changes; the avatar layer overrides.
    virtual void playChange(const engine::Vec2&, const std::uint32_t&) { }
    virtual void playForcingChange(const engine::Vec2&) { }
    // The rig runs to target (or stays) and plays the motion.
    virtual void playFirstAction(BattleSubjectAnim* target);
    virtual void playSecondAction(BattleSubjectAnim* target);
    virtual void playFirstSkill(BattleSubjectAnim* target);
    virtual void playSecondSkill(BattleSubjectAnim* target);
    // The enemy layer overrides.
    virtual void playEnemyBurst() { }
    virtual void playEnemyStamp() { }
    virtual void playEnemyPulse() { }
    // The side's shared marker moves to this rig, or leaves it.
    virtual void addTarget();
    virtual void removeTarget();
    // The battle's sections, relayed by the layer manager.
    virtual void runQuestStart() { }
    virtual void runWaveReady() { }
    virtual void runBattleStart() { }
    virtual void runBattle() { }
    virtual void runClear() { }
    virtual void runGameOver() { }
    virtual void runRetire() { }
    virtual void runEntry(const Callback&) { }
    virtual void runExit(const Callback&) { }
    virtual void runMove(const engine::Vec2&, const float&, const Callback&) { }
    virtual void setCharaArea(const engine::Rect&) { }
    // Stores both, reads the guard and listens on the subject's channel; the
    // subclass then makes the rig, the panel and the ailment effect.
    virtual bool init(BattleSubject* subject, BattleSubjectManager* manager);
    using engine::Node::init;
    virtual CommentBalloon* addViewBalloon();
    // A value from the pool on the rig, next to the one shown before;
    // nullptr without a rig or a pool.
    virtual BattleStagingEffectValue* addViewValue();
    virtual BattleStagingStatusIcon* addStatusIcon();
    virtual BattleStagingStatusIconGrant* addStatusIconGrant();
    // The avatar layer's summon prompts; none here.
    virtual BattleStagingSummonChance* getSummonChance() { return nullptr; }
    virtual BattleStagingSummonCount* getSummonCount() { return nullptr; }
    virtual void revivalAfterCallBack() { }

    // The event handlers, one per event of the subject's channel.
    virtual void callbackDown(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackDownEnd(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackRevival(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackReceiveActionEffect(MyEmitter*, const VariantMap&) { }
    virtual void callbackReceiveDamage(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackReceiveHalfDamage(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackReceiveHeal(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackReceiveSpHeal(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackReceiveSlipDamage(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackReceiveSkillEffect(MyEmitter* emitter, const VariantMap& payload);
    virtual void callbackUpdateAilment(MyEmitter* emitter, const VariantMap& payload);

    virtual BattleSubject* getSubject() const { return m_subject; }
    virtual BattleSubjectAnim* getAnim() const { return m_anim.get(); }
    virtual BattleSubjectParameter* getParameter() const { return m_parameter.get(); }

    // Balloons: a comment, an emphasised one, a skill name, a stamp (with
    // the bonus mark when bonus).
    void viewCommentBalloon(const std::string& text);
    void viewCommentBalloonEnpha(const std::string& text);
    void viewSkillBalloon(const std::string& text);
    void viewStampBalloon(const std::uint32_t& stampId, const bool& bonus);
    // Numbers. correction is the hit's flag byte (bit 0 miss, bit 1
    // critical, and the size bits); a heal, slip damage or SP heal of 0
    // shows nothing, a damage of 0 shows 0.
    void viewDamageValue(const std::uint32_t& value, const std::uint8_t& attr, const bool& critical,
        const std::uint8_t& attrCompatibility, const std::uint8_t& typeCompatibility, const std::uint8_t& correction);
    void viewMissValue();
    void viewSlipDamageValue(const std::uint32_t& value);
    void viewHealValue(const std::uint32_t& value, const bool& critical, const std::uint8_t& attrCompatibility,
        const std::uint8_t& correction);
    void viewSpHealValue(const std::uint32_t& value);
    // An empty list shows nothing; hide stops the strip still on this rig.
    void viewStatusIcon(const std::vector<SubjectStagingIconPair>& list);
    void hideStatusIcon();
    void viewStatusIconGrant(const std::vector<SubjectStagingIcon>& list);
    void hideStatusIconGrant();
    // One action or status effect at a time per rig unless forced, none on
    // a fallen subject that no hit still holds; a dropped effect never
    // calls back. Status kind 22 plays the energy rise and then the status
    // rise, whatever is showing.
    void viewActionEffect(const SubjectStagingEffect& kind, const std::uint8_t& attr, const std::uint32_t& weaponImgId,
        const bool& force, const Callback& callback);
    void viewStatusEffect(const SubjectStagingEffect& kind, const bool& force, const Callback& callback);
    // The rig's position in world space.
    engine::Vec2 getAnimPos();

    std::uint8_t getGuard() const { return m_guard; }
    BattleSubjectManager* getSubjectManager() const { return m_subjectManager; }
    BattleStagingAilmentEffect* getAilmentEffect() const { return m_ailmentEffect.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    // Out of line: the held objects are of types this header only names.
    BattleSubjectLayer();
    ~BattleSubjectLayer() override;

    // For the subclasses' init.
    // The rig is added to the layer by the subclass; the layer holds each.
    void setAnim(BattleSubjectAnim* anim);
    void setParameter(BattleSubjectParameter* parameter);
    void setAilmentEffect(BattleStagingAilmentEffect* effect);

private:
    // The remembered object when it is still on this rig, else nullptr.
    template <typename T> T* onRig(const engine::RefPtr<T>& remembered) const;
    // The strip on the rig, or one fetched from its pool and put at the
    // rig's point for it.
    template <typename T>
    T* addStrip(engine::RefPtr<T>& remembered, ShareEffect kind, engine::Vec2 (BattleSubjectAnim::*point)(engine::Node*));
    void playSkill(BattleSubjectAnim* target, bool second);
    void viewBalloon(std::uint8_t type, const std::string& text, float scale);
    void openBalloon(CommentBalloon* balloon);
    // The shared marker of the subject's side.
    engine::Node* getShareTarget() const;

    BattleSubjectManager* m_subjectManager { nullptr }; // not owned
    // Borrowed from the shared pools.
    engine::RefPtr<CommentBalloon> m_commentBalloon;
    engine::RefPtr<BattleStagingStatusIcon> m_statusIcon;
    engine::RefPtr<BattleStagingStatusIconGrant> m_statusIconGrant;
    engine::RefPtr<BattleStagingAilmentEffect> m_ailmentEffect;
    std::uint8_t m_guard { 0 };
    BattleSubject* m_subject { nullptr }; // not owned
    engine::RefPtr<BattleSubjectAnim> m_anim;
    engine::RefPtr<BattleSubjectParameter> m_parameter;
};
