/*
 * Supplies the labels, plates and columns the shop popups are assembled from, and the frame
 * handling their base classes share. A popup first gets its frame through placeFrame, directly or
 * by way of setOpenMiniFrame or setBranchFrame, and then writes on the base handed back. In a
 * confirmation both buttons end in answer(), which stores 1 or 0 through the caller's pointer and
 * then pops. The builders keep no state; the flag pointer is the one field here.
 */
#include "shop/screens/ShopPopupParts.h"

#include "avatar/data/UserAvatar.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"

namespace {
constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kPlateTextSize = 12;
}

engine::Label* ShopPopupParts::label(const std::string& text, float size, const engine::Color3B& colour)
{
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    made->setColor(colour);
    made->setAlignment(engine::TextHAlignment::Center);
    return made;
}

engine::Label* ShopPopupParts::label(
    const std::string& text, float size, const engine::Color3B& colour, float lineHeight)
{
    engine::Label* made = label(text, size, colour);
    // Matters for text with a line break: a question with one "\n" takes two lines of kLineHeight,
    // 27 each, although its letters are size 12.
    made->setLineHeight(lineHeight);
    return made;
}

std::int64_t ShopPopupParts::currentStones()
{
    engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() };
    // With no avatar the 0 makes any price above 0 count as a shortfall. The signed 64-bit result
    // lets callers compare it with a widened price.
    return avatar ? static_cast<std::int64_t>(avatar->getPoint()) : 0;
}

engine::Node* ShopPopupParts::makeChangePlate(const engine::Size& size, std::int64_t before, std::int64_t after)
{
    engine::Scale9Sprite* plate = Layout::makeDarkBrownBase(size);
    plate->setName("change");
    engine::Label* arrow = label("→", kPlateTextSize, NamedColor::WHITE);
    arrow->setPosition(size.width / 2, size.height / 2);
    plate->addChild(arrow);
    engine::Label* old = label(std::to_string(before), kPlateTextSize, NamedColor::WHITE);
    old->setName("before");
    // The old value is anchored at its right edge and the new one at its left, so longer numbers
    // grow away from the arrow. With a plate 200 wide and an arrow 12 wide, the old value ends at
    // 94 and the new one starts at 106.
    old->setAnchorPoint(engine::Vec2(1, 0.5f));
    old->setPosition(arrow->getPositionX() - arrow->getContentSize().width / 2, size.height / 2);
    plate->addChild(old);
    engine::Label* now = label(std::to_string(after), kPlateTextSize, NamedColor::YELLOW);
    now->setName("after");
    now->setAnchorPoint(engine::Vec2(0, 0.5f));
    now->setPosition(arrow->getPositionX() + arrow->getContentSize().width / 2, size.height / 2);
    plate->addChild(now);
    return plate;
}

engine::Node* ShopPopupParts::makeValuePlate(const engine::Size& size, std::int64_t value)
{
    engine::Scale9Sprite* plate = Layout::makeDarkBrownBase(size);
    plate->setName("current");
    engine::Label* text = label(std::to_string(value), kPlateTextSize, NamedColor::WHITE);
    text->setName("value");
    text->setPosition(size.width / 2, size.height / 2);
    plate->addChild(text);
    return plate;
}

engine::Label* ShopPopupParts::addLabel(engine::Node* base, const std::string& text, float size, float dy)
{
    engine::Label* made = label(text, size, NamedColor::WHITE);
    made->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + dy);
    base->addChild(made);
    // Already a child of the base; it is returned so that callers can name it.
    return made;
}

void ShopPopupParts::addLimitContents(engine::Node* base, const std::string& caption, std::int64_t value)
{
    addLabel(base, "上限に達した為", 12, 40);
    addLabel(base, "これ以上拡張できません", 12, 20);
    addLabel(base, caption, 12, -10)->setName("caption");
    const engine::Size size = base->getContentSize();
    engine::Node* plate = makeValuePlate(engine::Size(size.width / 2, 25), value);
    plate->setPosition(size.width / 2, size.height / 2 - 30);
    base->addChild(plate);
}

void ShopPopupParts::addResultPlate(engine::Node* base, std::int64_t before, std::int64_t after)
{
    const engine::Size size = base->getContentSize();
    engine::Node* plate = makeChangePlate(engine::Size(size.width / 2, 25), before, after);
    // The same size and place as the value plate in addLimitContents, so a change there probably
    // belongs here too.
    plate->setPosition(size.width / 2, size.height / 2 - 30);
    base->addChild(plate);
}

FlexibleLayer* ShopPopupParts::makeCostColumn(const std::string& question, std::int32_t price, float gap)
{
    FlexibleLayer* column = FlexibleLayer::create(FlexibleLayerData {});
    const FlexibleLayerChildData stacked;
    // Only the stones row takes the gap; the question and the note stay directly under each other.
    FlexibleLayerChildData apart;
    apart.top = gap;
    column->nodePush(label(question, 12, NamedColor::WHITE, kLineHeight), stacked);
    column->nodePush(label("無償分から先に消費されます", 12, NamedColor::YELLOW, kLineHeight), stacked);
    column->nodePush(Layout::createAdjustmentPointView(price, true), apart);
    // Not yet attached to a base, so a caller can push further rows before handing the column to
    // placeColumn.
    return column;
}

void ShopPopupParts::placeColumn(engine::Node* base, engine::Node* column)
{
    column->setName("contents");
    column->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2 + 10);
    base->addChild(column);
}

bool ShopPopupBase::setOpenMiniFrame(const std::string& title, engine::Node*& base)
{
    return placeFrame(PopupBase::createTitlePopupOpenMini(title, "閉じる", [this](engine::Ref* b) { popOnce(b); }), base);
}

bool ShopPopupBase::placeFrame(PopupBase* frame, engine::Node*& base)
{
    // Cleared first, so a failed call leaves no stale pointer. Callers must tell two cases apart:
    // false means no frame, while true with a null base means a frame that offers nothing to write
    // on.
    base = nullptr;
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    base = frame->getBase();
    return true;
}

bool ShopCheckPopupBase::setBranchFrame(bool big, engine::Node*& base)
{
    // Both frames get the same captions and callbacks; big changes nothing but the frame.
    const auto yes = [this](engine::Ref* b) { callBackPopSceneNext(b); };
    const auto no = [this](engine::Ref* b) { callBackPopScene(b); };
    return placeFrame(big ? PopupBase::createTitlePopupBranchBig(" 確認 ", "はい", "いいえ", yes, no)
                          : PopupBase::createTitlePopupBranch(" 確認 ", "はい", "いいえ", yes, no),
        base);
}

void ShopCheckPopupBase::callBackPopSceneNext(engine::Ref* sender) { answer(1, sender); }

void ShopCheckPopupBase::callBackPopScene(engine::Ref* sender) { answer(0, sender); }

void ShopCheckPopupBase::answer(std::uint8_t value, engine::Ref* sender)
{
    // The flag belongs to the caller and must outlive the popup. It is written before the pop
    // because the screen below reads it once the popup has closed; without a flag the popup still
    // closes.
    if (m_flag)
        *m_flag = value;
    popOnce(sender);
}
