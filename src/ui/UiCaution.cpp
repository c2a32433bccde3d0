/*
 * Lays a title and its notes out from the top of a box down, in coordinates that count from the
 * bottom. The notes are therefore made and measured first, and the box is created once their total
 * height is known. addNode later swaps the box for a taller one and moves the same children into
 * it, so m_notes keeps pointing at live labels. The labels and the box are held through the node
 * tree alone; m_box and m_notes own nothing.
 */
#include "ui/UiCaution.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kMark = "◆";

engine::Label* outlined(const std::string& text, float fontSize)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, fontSize);
    label->setTextColor(NamedColor::WHITE_4B);
    label->enableOutline(NamedColor::BLACK_4B, 1);
    return label;
}

// Text before the first mark counts as a note too, and empty pieces are dropped. In UTF-8 the mark
// takes 3 bytes: "◆A\n◆B" yields an empty piece at 0, "A\n" from 3 and "B" from 8, so the result
// is "A" and "B".
std::vector<std::string> splitNotes(const std::string& text)
{
    std::vector<std::string> notes;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t at = text.find(kMark, from);
        std::string piece = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        // One line break before the next mark goes; a second one would stay as a blank line in the
        // note.
        if (!piece.empty() && piece.back() == '\n')
            piece.pop_back();
        if (!piece.empty())
            notes.push_back(piece);
        if (at == std::string::npos)
            break;
        from = at + std::char_traits<char>::length(kMark);
    }
    return notes;
}

} // namespace

UiCaution* UiCaution::create(
    const std::string& title, const std::string& text, float width, float fontSize, float sideMargin)
{
    auto* caution = new UiCaution();
    return engine::autoreleaseIfInitialised(caution, caution->init(title, text, width, fontSize, sideMargin));
}

bool UiCaution::init(const std::string& title, const std::string& text, float width, float fontSize, float sideMargin)
{
    if (!Layer::init())
        return false;
    const float f = fontSize;
    engine::Label* titleLabel = outlined(title, f);
    float notesHeight = 0;
    for (const std::string& piece : splitNotes(text)) {
        engine::Label* note = outlined(piece, f);
        note->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
        note->setLineHeight(note->getDefaultLineHeight() * 0.6f);
        // The mark's column and a gap of 3 come off the wrap width; height 0 lets the label grow
        // with its lines. Width 280, font 12 and margin 10 leave 245, so a note starting at 25
        // ends at 270.
        note->setDimensions(width - 2 * sideMargin - f - 3, 0);
        note->setLineBreakWithoutSpace(true);
        // Measured only after the wrap settings above, which decide the number of lines.
        notesHeight += note->getContentSize().height + 3;
        m_notes.push_back(note);
    }
    const float titleHeight = titleLabel->getContentSize().height;
    engine::Scale9Sprite* box = Layout::makeBlackBaseCleanness(engine::Size(width, notesHeight + titleHeight + f));
    setBox(box);
    const float boxHeight = box->getContentSize().height;
    titleLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    titleLabel->setPosition(width / 2, boxHeight - titleHeight / 2 - f / 2);
    box->addChild(titleLabel);

    float y = titleLabel->getPositionY() - f;
    for (engine::Label* note : m_notes) {
        engine::Label* mark = outlined(kMark, f);
        mark->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
        mark->setPosition(10, y);
        box->addChild(mark);
        note->setPosition(f + 13, y);
        box->addChild(note);
        // The same step as was summed into notesHeight; the two must change together or the notes
        // no longer fit the box.
        y -= note->getContentSize().height + 3;
    }
    return true;
}

// Does not remove an earlier box, so a caller that replaces one has to detach it first.
void UiCaution::setBox(engine::Scale9Sprite* box)
{
    m_box = box;
    const engine::Size size = box->getContentSize();
    box->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    box->setPosition(engine::Vec2::ZERO);
    addChild(box);
    setContentSize(size);
}

// Can be called again: each new node goes below the earlier ones. With a box 100 high, a node 30
// high and margin 5, the box becomes 140, a child at y 80 moves to 120, still 20 from the top, and
// the node's centre lies at 20.
void UiCaution::addNode(engine::Node* node, UiCautionNodePosition position, float verticalMargin, float horizontalOffset)
{
    const engine::Size old = m_box->getContentSize();
    const engine::Size nodeSize = node->getContentSize();
    const float growth = nodeSize.height + 2 * verticalMargin;
    // These references keep the children alive between leaving the old box and joining the new
    // one.
    std::vector<engine::RefPtr<engine::Node>> children;
    for (engine::Node* child : m_box->getChildren())
        children.emplace_back(child);
    // Without cleanup, so the children's running actions and callbacks survive the move.
    m_box->removeAllChildrenWithCleanup(false);
    m_box->removeFromParent();

    setBox(Layout::makeBlackBaseCleanness(engine::Size(old.width, old.height + growth)));
    for (const auto& child : children) {
        child->setPositionY(child->getPositionY() + growth);
        m_box->addChild(child.get());
    }
    const float y = verticalMargin + nodeSize.height / 2;
    // The positions below are for the node's centre, so the node should be anchored at its middle.
    switch (position) {
    case Center:
        node->setPosition(old.width / 2, y);
        break;
    case Left:
        node->setPosition(horizontalOffset + nodeSize.width / 2, y);
        break;
    case Right:
        node->setPosition(old.width - nodeSize.width / 2 - horizontalOffset, y);
        break;
    }
    m_box->addChild(node);
    setContentSize(m_box->getContentSize());
}
