/*
 * Builds small blocks of outlined text rows as nodes ready to be placed. The Own and Other
 * variants only choose the name colour and pass on to the makeRankTotal of the same shape, one for
 * a guild name and one for rank and points. Both shapes create their labels first, measure them,
 * place them from the bottom edge upwards and let finish set the block's size and anchor. The
 * caller finds the rows again by their tags.
 */
#include "avatar/AvatarStatus.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace {

engine::Label* makeRow(const std::string& text, const Layout::FontColor& colour, bool tightLines)
{
    engine::Label* label = Layout::createDefaultLabel(text, 10);
    label->setTextColor(colour.text);
    label->enableOutline(colour.outline, 1);
    // The tighter line height has to be set here, before the callers read the content size that
    // they lay the rows out with.
    if (tightLines)
        label->setLineHeight(label->getLineHeight() * 0.8f);
    return label;
}

// The block takes its size, anchored in the middle (counted for position).
engine::Node* finish(engine::Node* block, const engine::Size& size)
{
    block->setContentSize(size);
    block->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    block->setIgnoreAnchorPointForPosition(false);
    return block;
}

} // namespace

engine::Node* AvatarStatus::makeRankTotalOwn(const std::string& name, const std::string& guildName)
{
    return makeRankTotal(name, guildName, Layout::getOwnColor());
}

engine::Node* AvatarStatus::makeRankTotalOther(const std::string& name, const std::string& guildName)
{
    return makeRankTotal(name, guildName, Layout::getOtherColor());
}

engine::Node* AvatarStatus::makeRankTotal(const std::string& name, const std::string& guildName,
    const Layout::FontColor& colour)
{
    engine::Node* block = engine::Node::create();
    engine::Size size;
    engine::Label* guild = nullptr;
    if (!guildName.empty()) {
        guild = makeRow(guildName, Layout::getTeamColor(), false);
        block->addChild(guild, 0, kGuildTag);
        if (engine::Sprite* flag = engine::Sprite::create(kGuildIcon)) {
            const engine::Size icon = flag->getContentSize();
            // The flag's right edge meets the left edge of the guild text, and its bottom lies 1
            // below the text's middle. As a child of the label it moves with the text, but it is
            // not counted in the block's width.
            flag->setPosition(-(icon.width * 0.5f), guild->getContentSize().height * 0.5f + icon.height * 0.5f - 1);
            guild->addChild(flag);
        }
        size = guild->getContentSize();
    }
    engine::Label* label = makeRow(name, colour, true);
    block->addChild(label, 0, kNameTag);
    const engine::Size nameSize = label->getContentSize();
    // Without a guild the size is still zero here, so the block becomes exactly as large as the
    // name.
    size = engine::Size(std::max(size.width, nameSize.width), size.height + nameSize.height);
    if (guild != nullptr) {
        guild->setPosition(size.width / 2, guild->getContentSize().height / 2);
        // The guild name is the bottom row, and the name's centre is measured from the guild's
        // centre. With a guild row 14 high and a name 12 high, the centres lie at 7 and 15.
        label->setPosition(size.width / 2, guild->getPositionY() + nameSize.height / 2 + 2);
    } else {
        label->setPosition(size.width / 2, nameSize.height / 2);
    }
    return finish(block, size);
}

engine::Node* AvatarStatus::makeRankTotalOwn(const std::string& name, std::uint16_t rank, std::uint32_t totalPoint)
{
    return makeRankTotal(name, Layout::getOwnColor(), rank, totalPoint);
}

engine::Node* AvatarStatus::makeRankTotalOther(const std::string& name, std::uint16_t rank, std::uint32_t totalPoint)
{
    return makeRankTotal(name, Layout::getOtherColor(), rank, totalPoint);
}

engine::Node* AvatarStatus::makeRankTotal(const std::string& name, const Layout::FontColor& colour,
    std::uint16_t rank, std::uint32_t totalPoint)
{
    engine::Node* block = engine::Node::create();
    // From the bottom: total, name, rank.
    engine::Label* rows[] = {
        makeRow("総合力:" + std::to_string(totalPoint), Layout::getTeamColor(), false),
        makeRow(name, colour, true),
        makeRow("Rank:" + std::to_string(rank),
            Layout::FontColor { engine::Color4B(255, 255, 255, 255), engine::Color4B(0, 0, 0, 255) }, true),
    };
    // Runs parallel to rows: a reordered row needs its tag moved with it, or lookups by tag return
    // the wrong label.
    const int tags[] = { kTotalTag, kNameTag, kRankTag };
    engine::Size size;
    for (engine::Label* row : rows) {
        size.width = std::max(size.width, row->getContentSize().width);
        size.height += row->getContentSize().height;
    }
    float y = 0;
    for (int i = 0; i < 3; ++i) {
        const float height = rows[i]->getContentSize().height;
        // Each step goes from the centre of the row below by half of this row's height plus 2.
        // Heights of 14, 10 and 10 give centres at 7, 14 and 21.
        y = i == 0 ? height / 2 : y + height / 2 + 2;
        rows[i]->setPosition(size.width / 2, y);
        block->addChild(rows[i], 0, tags[i]);
    }
    return finish(block, size);
}
