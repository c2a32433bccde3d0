/*
 * Builds a small two-row block, a guardian's level above its name. The own and other entry points
 * differ just in the colour pair they pass to makeRankTotal, which makes both labels through
 * makeRow, measures them, and then places them inside a parent node sized to fit.
 */
#include "guardian/GuardianStatus.h"

#include "engine/Label.h"

#include <algorithm>

namespace {

engine::Label* makeRow(const std::string& text, const Layout::FontColor& colour)
{
    engine::Label* label = Layout::createDefaultLabel(text, 10);
    label->setTextColor(colour.text);
    label->enableOutline(colour.outline, 1);
    // Scale the line height before the label is returned, because makeRankTotal measures the row
    // to size and place everything.
    label->setLineHeight(label->getLineHeight() * 0.8f);
    return label;
}

} // namespace

engine::Node* GuardianStatus::makeRankTotalOwn(const std::string& name, std::uint16_t level)
{
    return makeRankTotal(name, Layout::getOwnColor(), level);
}

engine::Node* GuardianStatus::makeRankTotalOther(const std::string& name, std::uint16_t level)
{
    return makeRankTotal(name, Layout::getOtherColor(), level);
}

engine::Node* GuardianStatus::makeRankTotal(const std::string& name, const Layout::FontColor& colour, std::uint16_t level)
{
    engine::Node* block = engine::Node::create();
    engine::Label* nameRow = makeRow(name, colour);
    engine::Label* levelRow = makeRow("Lv:" + std::to_string(level),
        Layout::FontColor { engine::Color4B(255, 255, 255, 255), engine::Color4B(0, 0, 0, 255) });
    const engine::Size nameSize = nameRow->getContentSize();
    const engine::Size levelSize = levelRow->getContentSize();
    // The wider row sets the width, and the heights add up with the 2-point gap. A 60x12 name
    // under a 30x10 level gives a 60x24 block, with the name centred at y 6 and the level at y 19.
    const engine::Size size(std::max(nameSize.width, levelSize.width), nameSize.height + levelSize.height + 2);
    // The level row stands 2 points over the name's top: set from the name's
    // middle, the two rows would overlap.
    nameRow->setPosition(size.width / 2, nameSize.height / 2);
    levelRow->setPosition(size.width / 2, nameSize.height + 2 + levelSize.height / 2);
    block->addChild(nameRow, 0, kNameTag);
    block->addChild(levelRow, 0, kLevelTag);
    block->setContentSize(size);
    block->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    block->setIgnoreAnchorPointForPosition(false);
    return block;
}
