#pragma once

// The tag gauge of the local player's group, which the player taps to press
// the tag skill. A tap fires "inputTagSkill" once and disarms the gauge until
// the group's next gauge event arms it again. While the guardian battle
// tutorial holds the gauge locked no tap fires, whatever arms it meanwhile.
//
// Threads: main thread only.

#include "core/MyEmitter.h"
#include "ui/TouchComplex.h"

#include "engine/Node.h"

#include <cstdint>

class GuardianBattleGroup;
class GuardianBattleTagSkillGage;

class GuardianBattleTagSkillGageView : public engine::Node, public MyEmitter, public TouchComplex {
public:
    static constexpr const char* kInputTagSkill = "inputTagSkill";
    static constexpr const char* kName = "TagSkillGage";
    static constexpr const char* kLockMaskImage = "Parts/Guardian/Battle/TagGaugeFull.png";
    static constexpr const char* kLockImage = "Parts/General/LockIconLarge.png";
    static constexpr const char* kLockBgName = "lockImgBg";
    static constexpr const char* kLockImgName = "lockImg";

    static GuardianBattleTagSkillGageView* create(std::int8_t ownEntryId, GuardianBattleGroup* group);

    void setLock(bool lock);
    // Touches under this world height are not the gauge's: its foot may lie
    // over buttons of the screen's foot, which keep their own taps.
    void setTouchFloor(float worldY) { m_touchFloor = worldY; }

    bool getArmed() const { return m_armed; }
    bool getLock() const { return m_lock; }
    GuardianBattleTagSkillGage* getGage() const { return m_gage; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchSingle(engine::Touch* touch, engine::Event* event) override;

protected:
    GuardianBattleTagSkillGageView() = default;
    using Node::init;
    bool init(std::int8_t ownEntryId, GuardianBattleGroup* group);
    const char* getDumpKind() const override { return "GuardianBattleTagSkillGageView"; }

private:
    void listenTagPtSet();
    void listenTagFlgSet(std::int32_t flg);
    bool isInside(engine::Touch* touch, bool scaled) const;

    std::int8_t m_ownEntryId { 0 };
    GuardianBattleGroup* m_group { nullptr };
    GuardianBattleTagSkillGage* m_gage { nullptr };
    bool m_armed { false };
    bool m_lock { false };
    float m_touchFloor { -1e9f };
};
