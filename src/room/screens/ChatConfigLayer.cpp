/*
 * Shows a block switch for a room and keeps its state in a map from button flag to value. init
 * reads the starting state from ChatUtil and builds the button with its label; a tap then goes
 * through callbackSelect, which tells the listener the new value, and updateBtn, which redraws the
 * button and stores that value. The button and label are found again by tag, so the tags given in
 * init must match those used in updateBtn.
 */
#include "room/screens/ChatConfigLayer.h"

#include "room/data/ChatUtil.h"
#include "ui/Layout.h"
#include "ui/TouchSe.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <vector>

namespace {

constexpr engine::Color4B kDeepGrey { 61, 52, 46, 255 };

// Uses two separate sprites, since a node can have only one parent, and enlarges the selected one
// so that a pressed button grows by a tenth.
void setItemImages(engine::MenuItemSprite* item, const std::string& image)
{
    engine::Sprite* normal = Layout::createSpriteOrEmpty(image);
    engine::Sprite* selected = Layout::createSpriteOrEmpty(image);
    selected->setScale(1.1f);
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
}

} // namespace

ChatConfigLayer* ChatConfigLayer::create(
    ChatConfigLayerListener* listener, std::uint8_t kind, std::uint32_t roomId, std::uint8_t buttonBits)
{
    auto* layer = new ChatConfigLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(listener, kind, roomId, buttonBits));
}

ChatConfigLayer::BtnData ChatConfigLayer::getBtnData(std::uint8_t buttonFlg, bool value)
{
    if (buttonFlg != BTN_FLG_BLOCK)
        return {};
    // Picture and text show the present state, not what a tap would do: true gives the ON pair.
    if (value)
        return { "Parts/Chat/BlockOn.png", "ブロック\nON" };
    return { "Parts/Chat/BlockOff.png", "ブロック\nOFF" };
}

bool ChatConfigLayer::init(
    ChatConfigLayerListener* listener, std::uint8_t kind, std::uint32_t roomId, std::uint8_t buttonBits)
{
    if (!Node::init())
        return false;
    m_listener = listener;
    m_values[BTN_FLG_BLOCK] = ChatUtil::getRoomIdBlockFlg(kind, roomId);
    std::vector<engine::MenuItem*> items;
    engine::Size size;
    if ((buttonBits & 1) != 0) {
        const BtnData data = getBtnData(BTN_FLG_BLOCK, m_values[BTN_FLG_BLOCK]);
        auto* item = engine::MenuItemSprite::create(Layout::createSpriteOrEmpty(data.image),
            Layout::createSpriteOrEmpty(data.image), [this](engine::Ref* sender) {
                TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
                callbackSelect(sender);
            });
        // Replaces the plain sprites the item was created with, so the first display has the same
        // enlarged pressed picture as later updates.
        setItemImages(item, data.image);
        item->setTag(kBlockItemTag);
        engine::Label* label = engine::Label::createWithTTF(data.text, "FOT-RodinPro-B.otf", 12);
        label->setTextColor(kDeepGrey);
        label->setAlignment(engine::TextHAlignment::Center);
        label->setLineHeight(label->getLineHeight() * 0.6f);
        label->setTag(kBlockLabelTag);
        const engine::Size itemSize = item->getContentSize();
        const float labelHeight = label->getContentSize().height;
        // The label sits directly under the picture, and the layer is as high as both. A 40 high
        // picture with a 14 high label gives a height of 54, the picture's centre at 34 and the
        // label's centre at 34 - 20 - 7 = 7.
        size = { itemSize.width, itemSize.height + labelHeight };
        item->setPosition(itemSize.width / 2, size.height - itemSize.height / 2);
        label->setPosition(itemSize.width / 2, item->getPositionY() - itemSize.height / 2 - labelHeight / 2);
        addChild(label);
        items.push_back(item);
    }
    if (!items.empty()) {
        engine::Menu* menu = engine::Menu::createWithArray(items);
        menu->setPosition(0, 0);
        addChild(menu, 0, kMenuTag);
    }
    setAnchorPoint({ 0.5f, 0.5f });
    setContentSize(size);
    enableTouch(this, this, true);
    return true;
}

bool ChatConfigLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) { return isTouch(touch, event); }

void ChatConfigLayer::callbackSelect(engine::Ref* sender)
{
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (!item)
        return;
    // The listener may remove this layer during the call below; the reference keeps it alive until
    // the button has been updated.
    const engine::RefPtr<ChatConfigLayer> keep(this);
    item->setEnabled(false);
    const std::uint8_t flag = item->getTag() == kBlockItemTag ? BTN_FLG_BLOCK : 0;
    // The new value is the opposite of the stored one. If the room is blocked, the listener hears
    // false and the button then changes to OFF.
    const bool value = !getBtnValue(flag);
    if (m_listener)
        m_listener->onSelectConfigLayer(flag, value);
    // The display changes whatever the listener did with the tap, as no result comes back from it.
    updateBtn(flag, value);
    item->setEnabled(true);
}

void ChatConfigLayer::updateBtn(std::uint8_t buttonFlg, bool value)
{
    const BtnData data = getBtnData(buttonFlg, value);
    // When init built no button, neither lookup finds anything and only the stored value changes.
    if (engine::Node* menu = getChildByTag(kMenuTag))
        if (auto* item = dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(kBlockItemTag)))
            setItemImages(item, data.image);
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kBlockLabelTag)))
        label->setString(data.text);
    m_values[buttonFlg] = value;
}

bool ChatConfigLayer::getBtnValue(std::uint8_t buttonFlg) const
{
    // An unknown flag reads as false, and looking it up with find adds no entry to the map.
    const auto found = m_values.find(buttonFlg);
    return found != m_values.end() && found->second;
}
