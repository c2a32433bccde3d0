#pragma once

// The skill panel at the bottom of the guardian battle: the own guardian's
// SP as a bar and figures and up to five skill buttons. A pressed button
// starts the target selection; a confirmed selection asks the guardian to
// run that skill on the chosen entry.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <map>

namespace engine {
class Label;
}

class GuardianBattleChar;
class GuardianBattleInputSkillButton;
class GuardianBattlePlayer;
class GuardianBattleSelectTarget;
class GuardianBattleSkill;

class GuardianBattleInputView final : public engine::Node {
public:
    static constexpr const char* kLayout = "Layouts/Guardian/GuardianBattleInput.csb";
    static constexpr const char* kStarImage = "Parts/Guardian/Battle/SmallStarIcon.png";
    static constexpr int kPlateTag = 243;
    static constexpr int kSpTextTag = 249;
    static constexpr int kSpBarTag = 642;
    // The slot nodes of the slot ids 1 to 5, in that order.
    static constexpr int kSlotTags[] = { 244, 246, 245, 247, 248 };

    static GuardianBattleInputView* create(GuardianBattleSelectTarget* selector, GuardianBattleChar* character, GuardianBattlePlayer* player);

    GuardianBattleInputSkillButton* getButton(std::int8_t slotId) const;
    const std::map<std::int8_t, GuardianBattleInputSkillButton*>& getButtons() const { return m_buttons; }
    engine::Label* getSkillName() const { return m_skillName; }
    engine::Node* getPlate() const { return m_plate; }

private:
    GuardianBattleInputView() = default;
    using Node::init;
    bool init(GuardianBattleSelectTarget* selector, GuardianBattleChar* character, GuardianBattlePlayer* player);
    const char* getDumpKind() const override { return "GuardianBattleInputView"; }

    void drawSp();
    void onPress(GuardianBattleSkill* skill);
    void hideSkillName();

    GuardianBattleChar* m_character { nullptr };
    GuardianBattlePlayer* m_player { nullptr };
    GuardianBattleSelectTarget* m_selector { nullptr };
    engine::Node* m_layout { nullptr };
    engine::Node* m_plate { nullptr };
    std::map<std::int8_t, GuardianBattleInputSkillButton*> m_buttons;
    engine::Label* m_skillName { nullptr };
};
