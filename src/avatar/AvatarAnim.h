#pragma once

// The animated figure of one avatar: one ".sam" animation (the motion
// table's file for the rig's weapon kind and motion kind, under the avatar
// motion path) whose blank placeholders are swapped for the images of the
// avatar's parts, one downloaded sprite sheet per part. The part pattern
// says which placeholder each part key uses; every placeholder name gets
// the sprite-name prefix (the animation file's name) in front. On top come
// named motions and the rules that hide the face or head under an
// accessory that covers them.
//
// Threads: main thread only (the pack downloader calls back there too).

#include "ui/AnimBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class AvatarAnimParts;
class AvatarAppear;
struct AvatarAppearanceData;

class AvatarAnim : public virtual AnimBase {
public:
    // Selects the rig class: 0 lobby, 1 to 9 the weapon rigs, others plain.
    using AnimKind = std::uint8_t;
    using MotionCallback = std::function<void()>;

    // Lobby rig for 0, weapon rig for 1 to 9, plain rig otherwise; nullptr
    // when the animation file cannot be loaded (callers must check).
    static AvatarAnim* create(AnimKind kind, float scale);
    static AvatarAnim* createWithWeaponKind(std::uint8_t weaponKind, float scale);
    // Replaces *rig by a rig of the new kind at the same place of the tree
    // (anchor, position, parent, z order, tag). It shows no appearance until
    // one is applied. When the new rig cannot be made, *rig stays.
    static void recreate(AvatarAnim** rig, AnimKind kind, float scale);
    // 1 to 9 for the nine weapon kind constants, 0 for any other code; and back.
    static AnimKind getAnimKindWithWeaponKind(std::uint8_t weaponKind);
    static std::uint8_t getWeaponKindWithAnimKind(AnimKind kind);

    // The motion table's file id in decimal; motion kind 0 is the usual one.
    static std::string getAnimFileName(AnimKind kind, std::uint8_t motionKind);
    // Avatar motion path + file name + "/".
    static std::string makeAnimResourcePath(AnimKind kind, std::uint8_t motionKind);
    // Resource path + file name + ".sam".
    static std::string makeAnimFilePath(AnimKind kind, std::uint8_t motionKind);
    const std::string& getSpritePrefix() const { return m_spritePrefix; }
    const AvatarAnimParts* getPartPattern() const { return m_parts; }

    // --- Appearance ---
    // The record is wrapped in a node. Packs the look needs are fetched
    // first, with the loading look shown meanwhile; the newest call wins
    // over a download still running for an older one.
    virtual void changeAppearance(const AvatarAppearanceData& data);
    virtual void changeAppearance(AvatarAppear* appear);
    virtual void changeShowHeadAcc(bool show, std::uint32_t first, std::uint32_t second);
    void changeLoading();
    // The pictures of the loading look, for a screen that loads them ahead.
    static std::vector<std::string> getLoadingImageFiles();
    // True from the loading look until an appearance is applied: a picture
    // drawn meanwhile shows the loading look.
    bool isLoadingShown() const { return m_loadingFlg; }

    void changeSkin(std::uint8_t skin);
    void changeEyeDefault();
    void changeEye(std::uint32_t id);
    void changeMouthDefault();
    void changeMouth(std::uint32_t id);
    void changeEyebrow(std::uint32_t id);
    void changeFrontHair(std::uint32_t id);
    void changeBackHair(std::uint32_t id);
    void changeHeadAccFirst(std::uint32_t id);
    void changeHeadAccSecond(std::uint32_t id);
    void changeFaceAccFirst(std::uint32_t id);
    void changeFaceAccSecond(std::uint32_t id);
    void changeSkinAccFirst(std::uint32_t id);
    void changeSkinAccSecond(std::uint32_t id);
    void changeBodyAccFirst(std::uint32_t id);
    void changeBodyAccSecond(std::uint32_t id);
    void changeClothes(std::uint32_t id);
    void changeClothesSkin(std::uint32_t id, std::uint8_t skin);
    void changeShoes(std::uint32_t id);
    void changeShoesSkin(std::uint32_t id, std::uint8_t skin);
    void changeWeapon(std::uint32_t id);
    // Placeholders back to their own images.
    void offMouse();
    void offEye();
    void offHead();
    bool isMouthOff() const { return m_mouthOffFlg; }
    bool isHeadOff() const { return m_headOffFlg; }

    // --- Motions ---
    // A callback runs at the end of the motion's last section (every
    // repetition). The section forms take the animation base's maps.
    virtual void playMotionWait(bool repeat, const MotionCallback& callback);
    virtual void playMotionWalk(bool repeat, const MotionCallback& callback);
    virtual void playMotionRun(bool repeat, const MotionCallback& callback);
    virtual void playMotionJoy(bool repeat, const MotionCallback& callback);
    // Run twice, joy twice or the attack up to its hit, at random.
    virtual void playMotionRandom(bool repeat, const MotionCallback& callback);
    // These four keep the callback until the next of them, call it when
    // their section ends and (but for log-out) go back to waiting.
    virtual void playMotionJump(const MotionCallback& callback);
    virtual void playMotionBow(const MotionCallback& callback);
    virtual void playMotionAwkward(bool repeat, const MotionCallback& callback);
    virtual void playMotionDance(bool repeat, const MotionCallback& callback);
    virtual void playMotionPose(bool repeat, const MotionCallback& callback);
    virtual void playMotionSit(bool repeat, const MotionCallback& callback);
    virtual void playMotionHighTouch(bool repeat, const MotionCallback& callback);
    virtual void playMotionLogin(const MotionCallback& callback);
    virtual void playMotionLogout(const MotionCallback& callback);
    virtual void playMotionWaitSmile(bool repeat, const MotionCallback& callback);
    virtual void playMotionWaitCry(bool repeat, const MotionCallback& callback);
    virtual void playMotionWaitAngry(bool repeat, const MotionCallback& callback);
    virtual void playMotionWaitVeryAngry(bool repeat, const MotionCallback& callback);
    virtual void playMotionWaitAwkward(bool repeat, const MotionCallback& callback);
    virtual void playMotionWaitExcitement(bool repeat, const MotionCallback& callback);
    virtual void playMotionWaitSurprise(bool repeat, const MotionCallback& callback);
    // Expression 1 to 7 (smile, cry, angry, very angry, awkward, excitement,
    // surprise); anything else waits.
    virtual void playMotionWaitExpressionBranch(int expression, bool repeat, const MotionCallback& callback);
    static std::string getExpressionBranchLabel(int expression);
    virtual void playMotionDefence(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionDamage(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionDown(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionDownMove(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionDownRepeat(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionAbnormalState(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionWaitWeapon(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionAttack(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionHeal(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionSupport(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionSkill(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotion5Skill(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotion3Skill(bool repeat, const CallbackMap& starts, const CallbackMap& ends);
    virtual void playMotionAllSkill(bool repeat, const CallbackMap& starts, const CallbackMap& ends);

    // Recolours the effects of the weapon-skill rigs for an element (attack
    // attribute code); nothing here.
    virtual void changeEffect(std::uint8_t element);
    virtual std::uint8_t getMotionKind() const;
    // Placeholder suffixes: empty ones are dropped, the others get the prefix.
    bool replaceSprite(const std::vector<ReplaceData>& list, bool resume) override;
    bool replaceSprite(const std::vector<ReplaceData>& list, const std::string& sheet, bool resume) override;
    void resumeSprite(const std::vector<std::string>& names) override;
    using AnimBase::replaceSprite;
    using AnimBase::resumeSprite;
    virtual AnimKind getAnimKind() const { return m_animKind; }

    // The rig node's update and the inner animation's, together.
    void scheduleUpdate();
    void unscheduleUpdate();

protected:
    AvatarAnim() = default;
    using AnimBase::init;
    bool init(AnimKind kind, float scale);
    void setPartPattern(const AvatarAnimParts* parts) { m_parts = parts; }
    void setSpritePrefix(const std::string& prefix) { m_spritePrefix = prefix; }
    // The effect placeholders of one image size ("_WxH"), `count` of them
    // from number `first`: the first of a size carries no number
    // ("_WxH.png"), the others "_WxH_n.png".
    static std::vector<std::string> effectSuffixes(const std::string& size, int first, int count);
    // Entry n (from 1) takes the folder's image n (folder + n + ".png").
    static std::vector<ReplaceData> numberedImages(const std::vector<std::string>& suffixes, const std::string& folder);

    const char* getDumpKind() const override { return "AvatarAnim"; }

private:
    struct PartKey {
        const char* key;
        int frame;
    };
    void applyAppearance(const AvatarAppearanceData& data);
    // One part of kind code `kind`: sheet "img/avatar/<kind>/<id>/<id>",
    // frames "avatar_<id>_<n>.png".
    void changePart(int kind, std::uint32_t id, const char* layer, const std::vector<PartKey>& keys, bool resume);
    void replaceFromSheet(const std::string& sheet, const std::string& framePrefix, const char* layer,
        const std::vector<PartKey>& keys, bool resume);
    static const std::vector<PartKey>& clothesKeys();
    static const std::vector<PartKey>& shoesKeys();
    // Clothes or shoes: the part's sheet, or the mannequin for id 0.
    void changeBodyPart(std::uint32_t id, const std::vector<PartKey>& keys);
    // Their variant for the skin, laid over them where it has a frame.
    void changeBodyPartSkin(std::uint32_t id, std::uint8_t skin, const std::vector<PartKey>& keys);
    std::vector<ReplaceData> prefixed(const std::vector<ReplaceData>& list) const;
    void changeHeadAcc(const char* layer, std::uint32_t id);
    void changeFaceAcc(const char* layer, std::uint32_t id);
    void changeSkinAcc(const char* layer, std::uint32_t id);
    void changeBodyAcc(const char* layer, std::uint32_t id);
    void resumeLayer(const char* layer, const std::vector<const char*>& keys);
    void playPlain(const std::string& label, RepeatType repeat, const MotionCallback& callback);
    void playStored(const std::string& label, const MotionCallback& callback, bool backToWait);

    const AvatarAnimParts* m_parts { nullptr }; // shared, not owned
    std::string m_spritePrefix;
    bool m_mouthOffFlg { false };
    bool m_headOffFlg { false };
    bool m_loadingFlg { false };
    MotionCallback m_motionCallback;
    AnimKind m_animKind { 0 };
    // Counts appearance requests, so that a download finishing late does not
    // lay an older look over a newer one.
    std::uint64_t m_appearanceSerial { 0 };
};
