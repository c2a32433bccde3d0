#pragma once

// One skill button of the guardian battle's skill panel. It is usable only
// while none of its state flags is set; pressing a usable one hands its skill
// to the panel, which starts the target selection.
//
// Threads: main thread only.

#include "engine/Sprite.h"

#include <cstdint>
#include <functional>

class AnimBase;
class GuardianBattleChar;
class GuardianBattleSelectTarget;
class GuardianBattleSkill;
class TouchNode;

namespace engine {
class Label;
}

class GuardianBattleInputSkillButton final : public engine::Sprite {
public:
    using PressCallback = std::function<void(GuardianBattleSkill*)>;

    enum StateFlg : std::uint8_t {
        kSpShort = 1,
        kDead = 2,
        kManualWaiting = 4,
        kLocked = 8,
        kMoving = 16,
    };

    static constexpr const char* kReadyAnim = "SkillTriangle/SkillTriangle.sam";
    static constexpr const char* kSelectedImage = "Parts/Guardian/Battle/SkillSelected.png";
    static constexpr const char* kLockImage = "Parts/General/LockIconLarge.png";
    static constexpr const char* kLockName = "lockSprite";

    static GuardianBattleInputSkillButton* create(
        GuardianBattleChar* character, GuardianBattleSkill* skill, GuardianBattleSelectTarget* selector, const PressCallback& onPress);

    void reloadView();
    // The guardian battle tutorial locks and unlocks a button.
    void setLockFlg(bool locked);

    std::uint8_t getStateFlg() const { return m_stateFlg; }
    bool isUsable() const { return m_stateFlg == 0; }
    GuardianBattleSkill* getSkill() const { return m_skill; }
    engine::Sprite* getSelectedFrame() const { return m_selectedFrame; }
    AnimBase* getReadyMark() const { return m_readyMark; }
    engine::Label* getSpLabel() const { return m_spLabel; }

private:
    GuardianBattleInputSkillButton() = default;
    using Sprite::init;
    bool init(GuardianBattleChar* character, GuardianBattleSkill* skill, GuardianBattleSelectTarget* selector, const PressCallback& onPress);
    const char* getDumpKind() const override { return "GuardianBattleInputSkillButton"; }

    void setFlg(std::uint8_t flg, bool on);
    void onTouchBegan();

    GuardianBattleSelectTarget* m_selector { nullptr };
    GuardianBattleSkill* m_skill { nullptr };
    GuardianBattleChar* m_character { nullptr };
    engine::Label* m_spLabel { nullptr };
    std::uint8_t m_stateFlg { 0 };
    TouchNode* m_touchNode { nullptr };
    PressCallback m_onPress;
    AnimBase* m_readyMark { nullptr };
    engine::Sprite* m_selectedFrame { nullptr };
};
