// The factory's labels, digit-image numbers and the small information views
// of confirmation popups.

#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kStoneIcon = "Parts/General/StoneIconSmall.png";
// Digit file names longer than this are refused.
constexpr std::size_t kDigitNameLimit = 100;

// The function object lives in a local static, created at the first call, so a source can be
// installed at any point of start-up. The reference lets setStoneSource assign to the same object
// that nowStones reads.
std::function<Layout::StonePoints()>& stoneSource()
{
    static std::function<Layout::StonePoints()> source;
    return source;
}

// Asks the source afresh on each call. The views built from the result hold a snapshot and do not
// follow later changes.
Layout::StonePoints nowStones()
{
    return stoneSource() ? stoneSource()() : Layout::StonePoints {};
}

engine::Label* plainLabel(const std::string& text, float fontSize)
{
    return engine::Label::createWithTTF(text, kFont, fontSize);
}

engine::Label* tallLabel(const std::string& text)
{
    engine::Label* label = plainLabel(text, 12);
    label->setLineHeight(27);
    return label;
}

// Digits from the right, lowest first; a value below 1 is one 0.
std::vector<int> digitsOf(std::int64_t value)
{
    // 1050 becomes 0, 5, 0, 1. The early return is needed because the loop would give no digit at
    // all for 0; negative values take it too, so no sign is ever drawn.
    std::vector<int> digits;
    if (value < 1)
        return { 0 };
    for (; value > 0; value /= 10)
        digits.push_back(static_cast<int>(value % 10));
    return digits;
}

// Lays the digits right to left in cells of `cell`, with a comma after every
// third digit when a comma image is given.
engine::Node* layDigits(std::int64_t value, const engine::Size& cell, float overlap, Layout::MinusFlg flg,
    const std::function<engine::Sprite*(int)>& digitSprite, const std::string& comma)
{
    const std::vector<int> digits = digitsOf(value);
    const auto count = static_cast<int>(digits.size());
    // The overlap is a fraction of the cell width: 0.2 of a cell 20 wide is 4, so each digit
    // advances by 16. Values not above 0 set the digits edge to edge.
    const float e = overlap > 0 ? cell.width * overlap : 0;
    const float f = flg == Layout::MinusFlg::Centre ? e / 2 : 0;
    // Loaded only to measure the comma; each comma drawn below is a sprite of its own. If the
    // image does not load, the width is 0 and the digits close up.
    engine::Sprite* commaProbe = comma.empty() ? nullptr : engine::Sprite::create(comma);
    const float c = commaProbe ? commaProbe->getContentSize().width : 0;
    // No comma for 3 digits, one for 4 to 6, two for 7. The longest 64-bit value has 19 digits and
    // needs 6.
    const auto commas = static_cast<std::int8_t>(comma.empty() ? 0 : (count - 1) / 3);

    engine::Node* node = engine::Node::create();
    // For 1234 with cells of 20, an overlap of 4 and a comma 6 wide, the box is 6 + 16 * 4 = 70
    // wide.
    node->setContentSize(engine::Size(commas * c + (cell.width - e) * static_cast<float>(count), cell.height));
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    float commaShift = 0;
    for (int i = 1; i <= count; ++i) {
        // The left edge of the digit's cell. In the 70-wide example the lowest digit starts at 54
        // and its image ends at 74, 4 past the box. With Centre it starts at 52 and ends at 72,
        // while the highest digit starts at -2, so the excess is 2 on either side.
        const float x = node->getContentSize().width - f - (cell.width - e) * static_cast<float>(i) - commaShift;
        if (engine::Sprite* digit = digitSprite(digits[static_cast<std::size_t>(i - 1)])) {
            digit->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
            digit->setPosition(x, 0);
            node->addChild(digit);
        }
        // The test against the count keeps a comma from leading the number: 123456 gets one after
        // its third digit from the right, and none after the sixth.
        if (!comma.empty() && i < count && i % 3 == 0) {
            if (engine::Sprite* mark = engine::Sprite::create(comma)) {
                mark->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
                mark->setPosition(x - c, 0);
                node->addChild(mark);
            }
            // The digits still to come move left by the comma's width. The sum of these shifts
            // equals the comma share of the box width set above.
            commaShift += c;
        }
    }
    return node;
}

engine::Node* stripNumber(
    const std::string& strip, const std::string& comma, std::int64_t value, float overlap, Layout::MinusFlg flg)
{
    // This sprite only measures the strip and is not added to a node. Without it the cell has no
    // size, and a number node is still returned.
    engine::Sprite* probe = engine::Sprite::create(strip);
    const engine::Size image = probe ? probe->getContentSize() : engine::Size::ZERO;
    const engine::Size cell(image.width / 10, image.height);
    // The lambda captures by reference, which holds because layDigits calls it only before
    // returning and does not store it.
    return layDigits(
        value, cell, overlap, flg,
        [&](int digit) {
            // Digit n starts n cells from the left: in a strip 200 wide, 3 is cut from x 60 to 80.
            // The strip must therefore hold 0 to 9 in order and in equal widths.
            return engine::Sprite::create(strip, engine::Rect(cell.width * static_cast<float>(digit), 0, cell.width, cell.height));
        },
        comma);
}

engine::Scale9Sprite* plate(const engine::Size& size)
{
    return Layout::makeBlackBase(size);
}

FlexibleLayer* row()
{
    return FlexibleLayer::create(FlexibleLayerData {});
}

// Reads the parent's size at the time of the call, so the parent must have its final size by then.
// The child's own anchor is overwritten.
void centreOn(engine::Node* parent, engine::Node* child)
{
    child->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    child->setPosition(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
    parent->addChild(child);
}

// The fixed width of 60 with centred text keeps the columns before and after the arrow equal,
// whatever the number of digits. The anchor is the same as the arrow's in createAdjustmentView;
// change both together.
engine::Label* valueLabel(std::int32_t value)
{
    engine::Label* label = engine::Label::createWithTTF(
        std::to_string(value), kFont, 12, engine::Size(60, 0), engine::TextHAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
    return label;
}

// One line of createNowPointView: the caption from the left edge, the amount ending at the right
// edge, and the icon directly before the amount.
engine::Node* localCreatePointView(const std::string& caption, std::int32_t value)
{
    engine::Scale9Sprite* base = Layout::makeDarkBrownBase(engine::Size(200, 20));
    const engine::Size size = base->getContentSize();
    const float y = size.height / 2 - 6;
    engine::Label* name = plainLabel(caption + "：", 12);
    name->setAnchorPoint(engine::Vec2(0, 0.5f));
    name->setPosition(4, y);
    base->addChild(name);
    engine::Label* amount = plainLabel(std::to_string(value), 12);
    amount->setAnchorPoint(engine::Vec2(1, 0.5f));
    amount->setPosition(size.width - 4, y);
    base->addChild(amount);
    if (engine::Sprite* icon = engine::Sprite::create(kStoneIcon)) {
        // Uses the amount's right edge and measured width, so the amount must be placed first.
        // With the edge at 196, an amount 30 wide and an icon 16 wide, the icon is centred at 196
        // - 30 - 8 = 158.
        icon->setPosition(amount->getPositionX() - amount->getContentSize().width - icon->getContentSize().width / 2,
            size.height / 2);
        base->addChild(icon);
    }
    return base;
}

// The text box of 220 leaves 10 on either side of the 240-wide base. The anchor at the bottom
// middle is what createStoneWarninngBase needs, since it stacks labels by their lower edges.
engine::Label* cautionLabel(const std::string& text, float fontSize, bool centred)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, fontSize, engine::Size(220, 0),
        centred ? engine::TextHAlignment::Center : engine::TextHAlignment::Left);
    label->setAnchorPoint(engine::Vec2(0.5f, 0));
    return label;
}

engine::Label* cautionHead()
{
    engine::Label* head = cautionLabel("【注意】", 12, true);
    head->setTextColor(NamedColor::YELLOW_4B);
    return head;
}

engine::Label* cautionLines(const std::string& text)
{
    engine::Label* label = cautionLabel(text, 9, false);
    label->setLineHeight(label->getLineHeight() + 2);
    return label;
}

} // namespace

// Replaces any earlier source; an empty function brings back the zeros. Views already built keep
// their numbers.
void Layout::setStoneSource(std::function<StonePoints()> source)
{
    stoneSource() = std::move(source);
}

float Layout::lineHeightInPoints(const engine::Label& label)
{
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    // A line height of 26 at a factor of 2 gives 13 points.
    return label.getLineHeight() / (scale > 0 ? scale : 1);
}

engine::Label* Layout::createDefaultLabel(const std::string& text, float fontSize, const engine::Size& dimensions)
{
    engine::Label* label = engine::Label::createWithTTF(
        text, kFont, fontSize, dimensions, engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    // The label's line height is in font pixels, so the size in points is multiplied up first:
    // size 12 at a factor of 2 gives 26.
    label->setLineHeight(fontSize * engine::Director::getInstance()->getContentScaleFactor() + 2);
    return label;
}

engine::Label* Layout::createDefaultLabel(const std::string& text, float fontSize)
{
    return createDefaultLabel(text, fontSize, engine::Size::ZERO);
}

engine::Node* Layout::makeNumLayer(const std::string& strip, std::int64_t value, float overlap, MinusFlg flg)
{
    // The empty comma name switches commas off in layDigits, both in the width and in the drawing.
    return stripNumber(strip, "", value, overlap, flg);
}

engine::Node* Layout::makeNumCommaLayer(
    const std::string& strip, const std::string& comma, std::int64_t value, float overlap, MinusFlg flg)
{
    return stripNumber(strip, comma, value, overlap, flg);
}

engine::Node* Layout::makeWhiteNavyNum(std::int64_t value, bool commaFlg, float overlap, MinusFlg flg)
{
    if (commaFlg)
        return makeNumCommaLayer("Num/NumWhite.png", "Num/NumWhiteComma.png", value, overlap, flg);
    return makeNumLayer("Num/NumWhite.png", value, overlap, flg);
}

engine::Node* Layout::makeNumLayerSplitFile(const std::string& format, std::int64_t value, float overlap, MinusFlg flg)
{
    const std::size_t at = format.find("%d");
    // Callers get nullptr for a format without "%d" or above the length limit, unlike the strip
    // versions, which return a node in any case.
    if (at == std::string::npos || format.size() > kDigitNameLimit)
        return nullptr;
    // Plain text replacement, not printf formatting: only the first "%d" changes, and other
    // percent signs stay as they are. "Num/Red%d.png" with 7 becomes "Num/Red7.png".
    auto fileOf = [&](int digit) {
        std::string name = format;
        name.replace(at, 2, std::to_string(digit));
        return name;
    };
    // The picture of 0 sets the cell for every digit, so the ten files need to be of one size to
    // sit evenly.
    engine::Sprite* zero = engine::Sprite::create(fileOf(0));
    const engine::Size cell = zero ? zero->getContentSize() : engine::Size::ZERO;
    return layDigits(value, cell, overlap, flg, [&](int digit) { return engine::Sprite::create(fileOf(digit)); }, "");
}

engine::Label* Layout::makeComparisonNumber(std::int32_t a, std::int32_t b, float fontSize, bool invertedFlg)
{
    // Widened before subtracting, because the result may not fit 32 bits: 2000000000 minus
    // -2000000000 is 4000000000.
    const std::int64_t difference = std::int64_t(a) - b;
    // The conversion writes a minus by itself, so only the plus is added. Equal values give a
    // white "0".
    engine::Label* label = plainLabel((difference > 0 ? "+" : "") + std::to_string(difference), fontSize);
    engine::Color4B color = NamedColor::WHITE_4B;
    // 120 against 100 gives "+20" in sky blue, or in magenta when inverted; 80 against 100 gives
    // "-20" with the two colours exchanged.
    if (difference > 0)
        color = invertedFlg ? NamedColor::MAGENTA_4B : NamedColor::SKYBLUE_4B;
    else if (difference < 0)
        color = invertedFlg ? NamedColor::SKYBLUE_4B : NamedColor::MAGENTA_4B;
    label->setTextColor(color);
    return label;
}

engine::Node* Layout::makeSelectSprite(std::int8_t number, const engine::Size& size)
{
    engine::Scale9Sprite* frame = makeTarget(size);
    engine::Sprite* mount = engine::Sprite::create("Parts/General/TargetNumMount.png");
    // Without the mount the frame comes back with no number on it.
    if (!mount)
        return frame;
    const engine::Size mountSize = mount->getContentSize();
    const engine::Size frameSize = frame->getContentSize();
    // Half the mount's size in from the top right corner, so that its edges are flush with the
    // frame's.
    mount->setPosition(frameSize.width - mountSize.width / 2, frameSize.height - mountSize.height / 2);
    frame->addChild(mount);
    engine::Label* label = plainLabel(std::to_string(number), 13);
    label->enableOutline(NamedColor::DEEPRED_4B, 1);
    label->setLineHeight(label->getDefaultLineHeight() / 2);
    centreOn(mount, label);
    return frame;
}

engine::Node* Layout::makeBrownDashedLine(float width)
{
    constexpr const char* kTile = "Parts/General/DottedLineBrown.png";
    engine::Sprite* probe = engine::Sprite::create(kTile);
    const engine::Size tile = probe ? probe->getContentSize() : engine::Size::ZERO;
    // The node gets its width before the tile is checked, so a missing picture still takes up its
    // room in the caller's arrangement.
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(width, tile.height));
    node->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(kTile, 29);
    // A tile without width must stop here: the loop below advances by that width and would not
    // end.
    if (!batch || tile.width <= 0)
        return node;
    node->addChild(batch);
    float x = 0;
    // Stops while one piece, whole or cut, is still to be laid. With tiles of 30, a width of 100
    // takes three here and leaves 10; a width of 90 takes two and leaves a full 30.
    for (; width - x > tile.width; x += tile.width) {
        engine::Sprite* piece = engine::Sprite::createWithTexture(batch->getTexture());
        piece->setPosition(x + tile.width / 2, tile.height / 2);
        batch->addChild(piece);
    }
    const float rest = width - x;
    // A width of 0 or less lays no piece at all.
    if (rest > 0) {
        // The last piece is cut from the left part of the tile, so the line ends exactly at the
        // width and the pattern runs on unbroken.
        engine::Sprite* piece = engine::Sprite::createWithTexture(batch->getTexture(), engine::Rect(0, 0, rest, tile.height));
        piece->setPosition(x + rest / 2, tile.height / 2);
        batch->addChild(piece);
    }
    return node;
}

engine::Node* Layout::makeBalloonAnim(const engine::Size& size)
{
    engine::Scale9Sprite* window = makeChatDetailWindow(size);
    if (engine::Sprite* tip = engine::Sprite::create("Telescopic/General/LargeBalloonWhiteRoot.png")) {
        tip->setRotation(90);
        tip->setScale(0.5f);
        tip->setPosition(3 - tip->getContentSize().width / 2, window->getContentSize().height / 2 - 5);
        tip->setOpacity(0);
        // The tip runs a fade of its own, as long as the window's, so that both appear together.
        tip->runAction(engine::FadeIn::create(0.4f));
        window->addChild(tip);
    }
    window->setOpacity(0);
    window->runAction(engine::FadeIn::create(0.4f));
    // The move is relative: the window comes to rest 20 points below where the caller places it,
    // so place it that much higher.
    window->runAction(engine::MoveBy::create(0.3f, engine::Vec2(0, -20)));
    return window;
}

engine::Node* Layout::makeWhiteFrameGrayTimeNode(const std::string& text, float fontSize)
{
    engine::Label* label = plainLabel(text, fontSize);
    // Set before the frame is made, because the frame's width is taken from the label's measured
    // size. At font size 10, a label 40 wide gives a frame of 60 by 20.
    label->setLineHeight(label->getLineHeight() * 0.6f);
    label->setTextColor(NamedColor::WHITE_4B);
    engine::Scale9Sprite* frame
        = makeWhiteFrameGrayTime(engine::Size(2 * fontSize + label->getContentSize().width, 2 * fontSize));
    const float middle = frame->getContentSize().height / 2;
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(7, middle - 1);
    frame->addChild(label);
    if (engine::Sprite* clock = engine::Sprite::create("Parts/General/IconClock.png")) {
        // The clock's right edge lies at x 5, just before the text at 7, so the rest of it hangs
        // out over the frame's left side. Callers should leave room there, since the frame's size
        // does not include it.
        clock->setPosition(5 - clock->getContentSize().width / 2, middle);
        frame->addChild(clock);
    }
    return frame;
}

// Each of the three parts may be null and is then left out. The plate is added even when both text
// and node are missing, so the view keeps its height.
engine::Node* Layout::createContentsView(engine::Label* title, engine::Label* text, engine::Node* node)
{
    FlexibleLayer* column = FlexibleLayer::create(FlexibleLayerData {});
    const FlexibleLayerChildData stacked { FlexibleLayerChildData::kVerticalCenter };
    if (title)
        column->nodePush(title, stacked);
    engine::Scale9Sprite* base = plate(engine::Size(250, 30));
    if (text || node) {
        FlexibleLayer* line = row();
        const FlexibleLayerChildData inRow { FlexibleLayerChildData::kHorizontalCenter };
        // A row lays the first pushed on the right.
        if (text)
            line->nodePush(text, inRow);
        if (node)
            line->nodePush(node, inRow);
        centreOn(base, line);
    }
    column->nodePush(base, stacked);
    return column;
}

engine::Node* Layout::createContentsView(const std::string& title, const std::string& text, engine::Node* node)
{
    // Empty strings become null labels, which the version above skips, so that no empty brackets
    // or blank line appear.
    return createContentsView(
        title.empty() ? nullptr : tallLabel("【" + title + "】"), text.empty() ? nullptr : tallLabel(text), node);
}

engine::Node* Layout::createContentsView(const std::string& text, engine::Node* node)
{
    return createContentsView("", text, node);
}

engine::Node* Layout::createAdjustmentView(std::int32_t before, std::int32_t after, engine::Node* node)
{
    engine::Scale9Sprite* base = plate(engine::Size(250, 30));
    FlexibleLayer* line = row();
    const FlexibleLayerChildData inRow { FlexibleLayerChildData::kHorizontalCenter };
    // Right to left, as the row lays them.
    if (node) {
        // An empty node as large as the picture goes on the far right to balance the picture on
        // the far left. With the two number columns equally wide, this keeps the arrow in the
        // middle of the plate.
        engine::Node* balance = engine::Node::create();
        balance->setContentSize(node->getContentSize());
        line->nodePush(balance, inRow);
    }
    engine::Label* afterLabel = valueLabel(after);
    // Yellow marks a value that changes; an untouched one keeps the label's default colour.
    if (after != before)
        afterLabel->setTextColor(NamedColor::YELLOW_4B);
    line->nodePush(afterLabel, inRow, true);
    engine::Label* arrow = plainLabel("→", 12);
    arrow->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
    // A copy, so that the margins of 10 apply to the arrow alone.
    FlexibleLayerChildData margins = inRow;
    margins.left = 10;
    margins.right = 10;
    line->nodePush(arrow, margins, true);
    line->nodePush(valueLabel(before), inRow, true);
    if (node)
        line->nodePush(node, inRow);
    centreOn(base, line);
    return base;
}

engine::Node* Layout::createAdjustmentView(std::int32_t before, std::int32_t after, const std::string& image)
{
    // With no picture, whether the name is empty or the sprite is null, the row also goes without
    // its balancing node.
    return createAdjustmentView(before, after, image.empty() ? nullptr : engine::Sprite::create(image));
}

engine::Node* Layout::createAdjustmentPointView(
    std::int32_t freePoint, std::int32_t paidPoint, std::int32_t cost, bool freeFirstFlg)
{
    // The split of the cost between the two kinds. With 30 free, 100 paid and a cost of 50, the
    // flag spends 30 free and 20 paid, leaving 0 and 80. Without the flag all 50 come from the
    // paid ones. With 80 free and the flag, no paid stone is touched.
    std::int32_t freeSpent = 0;
    std::int32_t paidSpent = cost;
    if (freeFirstFlg) {
        freeSpent = freePoint < cost ? freePoint : cost;
        paidSpent = freePoint < cost ? cost - freePoint : 0;
    }
    FlexibleLayer* column = FlexibleLayer::create(FlexibleLayerData {});
    const FlexibleLayerChildData stacked { FlexibleLayerChildData::kVerticalCenter };
    engine::Label* paidHead = tallLabel("【有償分】");
    paidHead->setTextColor(NamedColor::SKYBLUE_4B);
    column->nodePush(paidHead, stacked);
    column->nodePush(createAdjustmentView(paidPoint, paidPoint - paidSpent, kStoneIcon), stacked);
    FlexibleLayerChildData spaced = stacked;
    spaced.top = 10;
    column->nodePush(tallLabel("【無償分】"), spaced);
    column->nodePush(createAdjustmentView(freePoint, freePoint - freeSpent, kStoneIcon), stacked);
    return column;
}

engine::Node* Layout::createAdjustmentPointView(std::int32_t cost, bool freeFirstFlg)
{
    const StonePoints stones = nowStones();
    // The source's total includes the bought stones, so the free part is the difference: 500 in
    // all with 200 bought is 300 free.
    return createAdjustmentPointView(stones.point - stones.purchasePoint, stones.purchasePoint, cost, freeFirstFlg);
}

engine::Node* Layout::createNowPointView()
{
    // Read once for both lines, so that the two amounts add up to one total.
    const StonePoints stones = nowStones();
    FlexibleLayer* column = FlexibleLayer::create(FlexibleLayerData {});
    FlexibleLayerChildData spaced { FlexibleLayerChildData::kVerticalCenter };
    spaced.bottom = 5;
    column->nodePush(localCreatePointView("有償分", stones.purchasePoint), spaced);
    column->nodePush(localCreatePointView("無償分", stones.point - stones.purchasePoint), spaced);
    return column;
}

// Takes labels in reading order, top to bottom, and adds them to the base. They must be anchored
// at the bottom middle and have their final text and line height, because their sizes are measured
// here.
engine::Node* Layout::createStoneWarninngBase(const std::vector<engine::Label*>& labels)
{
    if (labels.empty())
        return nullptr;
    float heights = 0;
    for (engine::Label* label : labels)
        heights += label->getContentSize().height;
    // Each label counts with a gap of 2, and the last 2 is the extra room under the heading.
    // Labels 20 and 30 high give 50 + 4 + 22.8 + 2 = 78.8.
    engine::Scale9Sprite* base = makeDarkBrownBase(
        engine::Size(240, heights + 2 * static_cast<float>(labels.size()) + 22.8f + 2));
    float y = 12;
    // Placed from the bottom upwards, so the list is walked backwards. In the example the second
    // label stands at 12 and the first at 12 + 30 + 2 = 44; x 120 is the middle of the base.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        (*it)->setPosition(120, y);
        base->addChild(*it);
        y += (*it)->getContentSize().height + 2;
    }
    // The first label is the heading and is lifted a little further from the text, here from 44 to
    // 46. The empty list has already returned, so there is a first label.
    labels.front()->setPositionY(labels.front()->getPositionY() + 2);
    return base;
}

engine::Node* Layout::createStoneWarningBuy()
{
    // The letters coloured below are found by position, counted from 0 in this text: 15 to 18 are
    // "おまけ分". Any edit before them must move the loop's range as well.
    engine::Label* lines = cautionLines("・ルモストーン購入時に入手するおまけ分は\n　無償入手分となります。");
    // The bonus part of the first line.
    for (int letter = 15; letter <= 18; ++letter)
        if (engine::LabelLetter* glyph = lines->getLetter(letter))
            glyph->setColor(NamedColor::YELLOW);
    return createStoneWarninngBase({ cautionHead(), lines });
}

engine::Node* Layout::createStoneWarningAvatarChange(bool newAvatarFlg)
{
    // The lines are broken by hand, and the full-width space opening the last one sets it under
    // the text after the bullet.
    std::string text = "・ルモストーンは他のアバターと共有できません\n・新規作成したアバターにルモストーンを引き継ぐ\n"
                       "　ことはできません";
    if (newAvatarFlg)
        text += "\n・新規作成を行うとログインを行います";
    // A label of its own, because the colour is set for the whole label. Coming last in the list,
    // it stands at the bottom.
    engine::Label* help = cautionLines("※詳細はヘルプをご覧ください");
    help->setTextColor(NamedColor::YELLOW_4B);
    return createStoneWarninngBase({ cautionHead(), cautionLines(text), help });
}
