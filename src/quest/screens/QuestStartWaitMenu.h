#pragma once

// The waiting room's button bar ("Layouts/Quest/QuestStartWaitMenu.csb"):
// dissolve or leave (button 1), equipment change (2) and start or ready
// (3), each with its text child tagged 1; the back key (priority 0) acts as
// button 1, with its sound.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <functional>
#include <string>

namespace engine::ui {
class Button;
class Widget;
}

class QuestStartWaitMenu final : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "Layouts/Quest/QuestStartWaitMenu.csb";
    static constexpr int kButtonsTag = 1;
    static constexpr int kTextTag = 1;
    static constexpr int kMarkTag = 196;
    static constexpr float kPulseSeconds = 0.25f;
    static constexpr int kPulseActionTag = 77;

    using Callback = std::function<void(engine::Ref* sender)>;
    static QuestStartWaitMenu* create(const std::string& dissolveText, const std::string& startText,
        Callback dissolve, Callback start, Callback equip);

    engine::Node* getMenuNode() const { return m_layout; }
    // A button switched off is drawn greyed.
    void setEquipEnabled(bool enabled);
    void setBattleStartEnabled(bool enabled);
    void setBattleDissolutionEnabled(bool enabled);
    engine::ui::Button* getPushDissolution() const { return button(1); }
    engine::ui::Button* getPushEquipChange() const { return button(2); }
    engine::ui::Button* getPushBattleStart() const { return button(3); }
    void startBattleStartAction();
    void stopBattleStartAction();
    // The ready look (green, the back mark, the return sound) or the start look.
    void setTextStart(const std::string& text, bool ready);

private:
    QuestStartWaitMenu() = default;
    using engine::Node::init;
    bool init(const std::string& dissolveText, const std::string& startText, Callback dissolve, Callback start,
        Callback equip);
    const char* getDumpKind() const override { return "QuestStartWaitMenu"; }
    engine::ui::Button* button(int tag) const;
    void setText(int tag, const std::string& text);
    void setButtonEnabled(int tag, bool enabled);

    engine::Node* m_layout { nullptr };
    Callback m_start;
    Callback m_dissolve;
};
