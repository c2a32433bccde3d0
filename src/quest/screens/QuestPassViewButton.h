#pragma once

// The waiting room's room-number widget: the button that locks the room,
// or, once it is locked, the room's number one digit a box.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <functional>
#include <string>

namespace engine::ui {
class Button;
class Widget;
}

class QuestPassViewButton final : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "Layouts/Quest/PassViewButton.csb";
    static constexpr int kButtonTag = 1;
    static constexpr int kBoxesTag = 2;

    using Callback = std::function<void(engine::ui::Widget* button)>;
    static QuestPassViewButton* create(Callback callback);

    // White and answering, or grey and not.
    void setEnableLock(bool enabled);
    // Removes the button and writes character i into box i + 1; a shorter
    // number leaves the later boxes empty.
    void openPassImage(const std::string& number);
    engine::ui::Button* getButton() const { return m_button; }
    engine::Node* getLayoutNode() const { return m_layout; }

private:
    QuestPassViewButton() = default;
    using engine::Node::init;
    bool init(Callback callback);
    const char* getDumpKind() const override { return "QuestPassViewButton"; }

    engine::Node* m_layout { nullptr };
    engine::ui::Button* m_button { nullptr };
};
