/*
 * Builds the strip once in init and afterwards changes just the highlight and the chosen id. Init
 * lays the catalogue's foods out in slots of equal width and hangs a touch on each picture, which
 * leads a tap to choose. The counts and grey states are read from the player's stock while
 * building, so a later change in stock does not show in a panel already made.
 */
#include "guardian/screens/GuardianFoodPanel.h"

#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"

#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

GuardianFoodPanel* GuardianFoodPanel::create(const engine::Size& size)
{
    auto* panel = new GuardianFoodPanel();
    return engine::autoreleaseIfInitialised(panel, panel->init(size));
}

bool GuardianFoodPanel::init(const engine::Size& size)
{
    if (!engine::Layer::init())
        return false;
    setContentSize(size);
    engine::Scale9Sprite* frame = Layout::makeSquareFrame(size);
    frame->setAnchorPoint(engine::Vec2(0, 0));
    addChild(frame);
    const std::vector<const ItemData*> foods = GlobalItem::getInstance()->getKindData(
        static_cast<std::int8_t>(DefineUtil::getDefine().DEF_ITEM_KIND_EMOTIONALLY));
    // The slots share the width less 5 points at either end: at a width of 310 with 6 foods a slot
    // is 50 wide, and the first picture is centred at 5 + 25 = 30. An empty catalogue gives 0
    // instead of a division by zero.
    const float step = foods.empty() ? 0 : (size.width - 10) / static_cast<float>(foods.size());
    for (std::size_t i = 0; i < foods.size(); ++i) {
        const ItemData* food = foods[i];
        engine::Sprite* thumb = food ? Item::getItemThumImg(*food) : nullptr;
        // A food without a picture leaves its slot empty, as i still moves on.
        if (!thumb)
            continue;
        thumb->setScale(0.7f);
        thumb->setPosition(5 + step * static_cast<float>(i) + step * 0.5f, 7 + size.height / 2);
        addChild(thumb, 1);
        const std::int32_t owned = UserItem::getInstance()->getNum(food->item_id);
        if (engine::Label* count = engine::Label::createWithTTF(std::to_string(owned) + "個", "FOT-RodinPro-B.otf", 15)) {
            count->setName("count");
            count->setPosition(thumb->getContentSize().width / 2, -15);
            if (owned <= 0)
                count->setTextColor(engine::Color4B(255, 0, 0, 255));
            thumb->addChild(count);
        }
        const std::uint32_t itemId = food->item_id;
        TouchNode* touch = TouchNode::addTouchNode(thumb, [this, thumb, itemId](engine::Ref*) { choose(thumb, itemId); },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        if (touch)
            touch->setScaleFlg(true, 0, 1.2f);
        if (owned <= 0) {
            thumb->setProgramState(engine::ProgramState::Grey);
            if (touch)
                touch->setEnabled(false);
        }
    }
    return true;
}

void GuardianFoodPanel::choose(engine::Node* thumb, std::uint32_t itemId)
{
    // One highlight at a time: the earlier one leaves its picture first.
    if (m_highlight)
        m_highlight->removeFromParent();
    engine::Scale9Sprite* highlight = Layout::makeActiveBtn(thumb->getContentSize());
    highlight->setName("highlight");
    highlight->setPosition(thumb->getContentSize().width / 2, thumb->getContentSize().height / 2);
    thumb->addChild(highlight, 2);
    m_highlight = highlight;
    m_itemId = itemId;
    if (m_onFoodSet)
        m_onFoodSet(itemId);
}
