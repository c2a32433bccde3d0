/*
 * Builds a title bar whose contents depend on the chat kind and reports taps through one callback.
 * createBtn does the work for both the first build and later rebuilds: it empties m_base, puts the
 * friend button or title at the left, then places buttons from the right edge inwards. addBtn tags
 * each button with its enum number, which getBtn and callbackSelect use to get from number to node
 * and back. m_kind remembers the last kind built, for marking that chat as read.
 */
#include "room/screens/ChatFullHeader.h"

#include "data/Define.h"
#include "room/data/ChatOfficialManager.h"
#include "room/data/ChatUnreadData.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr engine::Color3B kGrey { 128, 128, 128 };

engine::Label* buttonLabel(const std::string& text, float size)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setTextColor(NamedColor::WHITE_4B);
    return label;
}

} // namespace

ChatFullHeader* ChatFullHeader::create(std::uint8_t kind, const std::string& text)
{
    auto* header = new ChatFullHeader();
    return engine::autoreleaseIfInitialised(header, header->init(kind, text));
}

bool ChatFullHeader::init(std::uint8_t kind, const std::string& text)
{
    if (!Node::init())
        return false;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    m_base = Layout::makeHeaderBase({ width, 0 });
    // The base was asked for with height 0, so the real height has to be read back from it; the
    // header's own size and the button positions rest on this value.
    const engine::Size size = m_base->getContentSize();
    m_base->setPosition(size.width / 2, size.height / 2);
    addChild(m_base);
    setContentSize(size);
    setAnchorPoint({ 0.5f, 0.5f });
    createBtn(kind, text);
    return true;
}

// The tags are the enum numbers 0 to 4, and kTitleTag is 10, so a title lying directly on m_base
// can't be mistaken for a button.
void ChatFullHeader::addBtn(HeaderBtn button, engine::Node* node, const engine::Vec2& position, TouchSe sound)
{
    node->setPosition(position);
    node->setTag(static_cast<int>(button));
    m_base->addChild(node);
    TouchNode* touch = TouchNode::addTouchNode(
        node, [this, node](engine::Ref*) { callbackSelect(node); }, nullptr, nullptr, nullptr, nullptr, nullptr, sound);
    if (touch)
        touch->setSwallowTouch(true);
    // May store null; getTouchNode then answers the same as for a button that was not built.
    m_touchNodes[button] = touch;
}

// Safe to call again with another kind, as the callback is kept. Node and touch pointers fetched
// earlier belong to the removed children, so callers must fetch them again; the map is cleared for
// the same reason.
void ChatFullHeader::createBtn(std::uint8_t kind, const std::string& text)
{
    m_kind = kind;
    m_base->removeAllChildren();
    m_touchNodes.clear();
    const Define d = DefineUtil::getDefine();
    const engine::Size base = m_base->getContentSize();

    if (kind == d.DEF_CHAT_ROOM_KIND_FRIEND) {
        engine::Scale9Sprite* button = Layout::makeYellowBtn(kFriendBtnSize);
        engine::Label* label = buttonLabel("To: " + text, 14);
        label->enableOutline(engine::Color4B(NamedColor::BROWN, 255), 1);
        label->setAnchorPoint({ 0, 1 });
        // The label hangs from its top left corner at (5, 23), so a longer name grows to the right
        // only.
        label->setPosition(5, kFriendBtnSize.height - 5);
        button->addChild(label, 0, kTitleTag);
        addBtn(HeaderBtn::Friend, button, { 10 + kFriendBtnSize.width / 2, base.height / 2 }, TouchSe::Select);
    } else {
        engine::Sprite* accessory = Layout::createSpriteOrEmpty("Parts/Header/HeaderTitleAcc.png");
        const float accessoryWidth = accessory->getContentSize().width;
        accessory->setPosition(10 + accessoryWidth / 2, base.height / 2);
        m_base->addChild(accessory);
        engine::Label* title = engine::Label::createWithTTF(text, kFont, 16);
        title->setTextColor(engine::Color4B(NamedColor::DEEPBROWN, 255));
        // The title's left edge comes to 10 + accessory width + 5 whatever the text's length: with
        // an accessory 20 wide it starts at 35.
        title->setPosition(accessory->getPositionX() + accessoryWidth / 2 + 5 + title->getContentSize().width / 2,
            base.height / 2 - 7);
        m_base->addChild(title, 0, kTitleTag);
    }

    engine::Sprite* close = Layout::createSpriteOrEmpty("Parts/Header/HeaderCloseButtonGreen.png");
    const float closeWidth = close->getContentSize().width;
    close->setName("chat_close");
    addBtn(HeaderBtn::Close, close, { base.width - closeWidth / 2 - 5, base.height / 2 }, TouchSe::Return);
    // The right edge for the next button. With a base 320 wide and a close button 30 wide, close
    // is centred at 300 and left is 280; a detail button then sits at 254.5, left drops to 224,
    // and a post button sits at 188.
    float left = close->getPositionX() - closeWidth / 2 - 5;

    if (kind == d.DEF_CHAT_ROOM_KIND_OFFICIAL) {
        ChatOfficialBase* official = ChatOfficialManager::getInstance()->getNameFromChatOfficialData();
        // Without official data the bar ends up with just the title and the close button. An
        // official chat gets no settings button on any path.
        if (!official)
            return;
        engine::Scale9Sprite* detail = Layout::makeYellowBtn(kSmallBtnSize);
        engine::Label* detailLabel = buttonLabel("詳細", 10);
        detailLabel->enableOutline(engine::Color4B(NamedColor::DEEPYELLOW, 255), 1);
        detailLabel->setPosition(kSmallBtnSize.width / 2, kSmallBtnSize.height / 2);
        detail->addChild(detailLabel);
        addBtn(HeaderBtn::Detail, detail, { left - kSmallBtnSize.width / 2, base.height / 2 }, TouchSe::Select);
        left -= kSmallBtnSize.width + 5;
        if (official->getImgPostFlg() != 0) {
            engine::Scale9Sprite* post = Layout::makeBlueBtn(kImgPostBtnSize);
            engine::Label* postLabel = engine::Label::createWithTTF("アバター投稿", kFont, 10);
            postLabel->setTextColor(engine::Color4B(NamedColor::DEEPBLUE, 255));
            postLabel->setPosition(kImgPostBtnSize.width / 2, kImgPostBtnSize.height / 2);
            post->addChild(postLabel);
            addBtn(HeaderBtn::ImgPost, post, { left - kImgPostBtnSize.width / 2, base.height / 2 }, TouchSe::Select);
        }
        return;
    }
    engine::Scale9Sprite* config = Layout::makeYellowBtn(kSmallBtnSize);
    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/Chat/Config.png");
    icon->setPosition(kSmallBtnSize.width / 2, kSmallBtnSize.height / 2);
    config->addChild(icon);
    config->setName("chat_config");
    addBtn(HeaderBtn::Config, config, { left - kSmallBtnSize.width / 2, base.height / 2 }, TouchSe::Select);
}

// Uses the full width if there is no close button. With a header 320 wide and a close button 30
// wide centred at 300, the area is 285 wide.
engine::Size ChatFullHeader::getChatBtnArea() const
{
    engine::Size size = getContentSize();
    if (engine::Node* close = getBtn(HeaderBtn::Close))
        size.width = close->getPositionX() - close->getContentSize().width / 2;
    return size;
}

// Touches no node: it marks the kind last given to createBtn as read in the unread data, and does
// nothing when that data can't be created.
void ChatFullHeader::removeUnreadIcon()
{
    const engine::RefPtr<ChatUnreadData> unread = ChatUnreadData::create();
    if (unread)
        unread->setRead(m_kind);
}

// Does nothing for an official chat, which has no settings button. The mask sits on the present
// button, so a later createBtn brings back an active one.
void ChatFullHeader::browseOnlyMask()
{
    engine::Node* config = getBtn(HeaderBtn::Config);
    if (!config)
        return;
    config->setCascadeColorEnabled(true);
    config->setColor(kGrey);
    if (TouchNode* touch = getTouchNode(HeaderBtn::Config))
        touch->setEnabled(false);
}

// Null when the current kind has no such button, so callers have to check.
engine::Node* ChatFullHeader::getBtn(HeaderBtn button) const { return m_base->getChildByTag(static_cast<int>(button)); }

TouchNode* ChatFullHeader::getTouchNode(HeaderBtn button) const
{
    const auto found = m_touchNodes.find(button);
    return found == m_touchNodes.end() ? nullptr : found->second;
}

// The tag set by addBtn is cast straight back to the enum, so only nodes added through addBtn
// should be passed in. A null node or an unset callback is ignored.
void ChatFullHeader::callbackSelect(engine::Node* node)
{
    if (m_btnCallback && node)
        m_btnCallback(static_cast<HeaderBtn>(node->getTag()), node);
}
