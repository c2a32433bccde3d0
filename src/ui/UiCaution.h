#pragma once

// A dark box of cautions: a centred title over notes, each marked "◆", with
// room for a button or other node to be added at the bottom.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Label;
class Scale9Sprite;
}

class UiCaution final : public engine::Layer {
public:
    enum UiCautionNodePosition : std::uint8_t { Center = 0, Left = 1, Right = 2 };

    // The text's notes are the pieces between "◆" marks.
    static UiCaution* create(
        const std::string& title, const std::string& text, float width, float fontSize, float sideMargin);

    // Grows the box at the bottom by the node and twice the margin; the
    // offset is from the side the node keeps to (not used when centred).
    void addNode(engine::Node* node, UiCautionNodePosition position, float verticalMargin, float horizontalOffset);

    engine::Scale9Sprite* getBox() const { return m_box; }
    const std::vector<engine::Label*>& getNotes() const { return m_notes; }

private:
    UiCaution() = default;
    using Layer::init;
    bool init(const std::string& title, const std::string& text, float width, float fontSize, float sideMargin);
    void setBox(engine::Scale9Sprite* box);
    const char* getDumpKind() const override { return "UiCaution"; }

    engine::Scale9Sprite* m_box { nullptr };
    std::vector<engine::Label*> m_notes;
};
