/*
 * Lays out one row of chat controls from left to right and turns taps and typing into calls on
 * stored callbacks. init decides from the place which controls exist and adds them to m_baseLayer,
 * where the getters and callbackSelect identify them by tag. The input slot holds either a
 * MyEditBox or a plain skin under one tag, so methods that need the box cast it and do nothing
 * when the cast fails. Callbacks are set after create and read at the moment of an event.
 * menuUpdate later adapts the row to a chat kind.
 */
#include "room/screens/ChatFooter.h"

#include "data/Define.h"
#include "data/UserData.h"
#include "room/screens/ChatBase.h"
#include "room/screens/ChatFirstPostLayer.h"
#include "ui/Layout.h"
#include "ui/ModalLayer.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <cstdio>
#include <limits>

namespace {

using Place = ChatUtil::ChatPlace;

constexpr int kTopZ = std::numeric_limits<int>::max();
constexpr engine::Color3B kGrey { 128, 128, 128 };
constexpr engine::Color3B kWhite { 255, 255, 255 };
constexpr engine::Color4B kDeepYellow { 112, 42, 0, 255 };

bool isBattlePlace(Place place)
{
    return place == Place::Battle || place == Place::RaidBattle || place == Place::GuardianBattle;
}

} // namespace

// Never true together with isHelpRequestVisible, as a raid battle counts as a battle place, so the
// left slot holds at most one button. Battle, GuardianBattle and BattleWait get neither.
bool ChatFooter::isOfficialVisible(Place place)
{
    return place != Place::BattleWait && !isBattlePlace(place);
}

bool ChatFooter::isHelpRequestVisible(Place place) { return place == Place::RaidBattle; }

ChatFooter* ChatFooter::create(Place place)
{
    auto* footer = new ChatFooter();
    return engine::autoreleaseIfInitialised(footer, footer->init(place));
}

// x is the row's right edge so far and is moved past the new button. Starting from 0, the centre
// lands at 0 + 25.5 + 5 = 30.5 and x becomes 56. The enum number doubles as the child's tag, which
// callbackSelect casts back.
engine::Node* ChatFooter::addButton(FooterBtn button, const std::string& text, float& x, float lineHeight)
{
    engine::Scale9Sprite* node = Layout::makeYellowBtn(kButtonSize);
    engine::Label* label = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", 10);
    label->setTextColor({ 255, 255, 255, 255 });
    label->enableOutline(kDeepYellow, 1);
    label->setPosition(kButtonSize.width / 2, kButtonSize.height / 2 - 5);
    node->addChild(label);
    node->setPosition(x + kButtonSize.width / 2 + 5, lineHeight / 2 - 2);
    x += kButtonSize.width + 5;
    m_baseLayer->addChild(node, 0, static_cast<int>(button));
    TouchNode* touch = TouchNode::addTouchNode(
        node, [this, node](engine::Ref*) { callbackSelect(node); }, nullptr, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    m_touchNodes[button] = touch;
    return node;
}

bool ChatFooter::init(Place place)
{
    if (!Node::init())
        return false;
    m_place = place;
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    engine::Sprite* line = Layout::createSpriteOrEmpty("Telescopic/General/LineChatFooter.png");
    line->setTextureRect({ 0, 0, visibleWidth, line->getContentSize().height });
    // Read after the texture rect was widened, so the width is the visible width and not the
    // image's own.
    const engine::Size lineSize = line->getContentSize();
    line->setPosition(lineSize.width / 2, lineSize.height / 2);
    addChild(line);
    m_baseLayer = engine::Node::create();
    float x = 0;
    float width = lineSize.width;
    if (isOfficialVisible(place) || isHelpRequestVisible(place)) {
        if (isHelpRequestVisible(place))
            addButton(FooterBtn::HelpRequest, "救援要請", x, lineSize.height);
        else
            addButton(FooterBtn::Official, "公式", x, lineSize.height);
        // A visible width of 400 gives 40 + 51 + 8 = 99, one of 320 gives 59. Without a left
        // button the shift stays 0.
        m_modalShiftX = (visibleWidth - 320) / 2 + kButtonSize.width + 8;
        width = 320;
    }

    const engine::Vec2 editAt(x + kEditSize.width / 2 + 5, lineSize.height / 2 - 2);
    // The slot's width is used up whichever input follows, so the pickers keep their place with or
    // without free text. With a left button x runs 56, 201, 257, 313; without one 0, 145, 201,
    // 257.
    x += kEditSize.width + 5;
    if (UserData::getInstance()->isChatLimit()) {
        engine::Scale9Sprite* skin = Layout::makeScale9Sprite(
            kEditSize, { 91, 47 }, { 22, 2 }, { 23, 33 }, "Telescopic/General/InputChat.png");
        skin->setVisible(false);
        skin->setPosition(editAt);
        m_baseLayer->addChild(skin, 0, kEditTag);
    } else {
        MyEditBox* box = MyEditBox::createChatEditBox(kEditSize);
        if (!box)
            return false;
        box->setFontSize(8);
        box->setListener(this);
        box->setPosition(editAt);
        m_baseLayer->addChild(box, 0, kEditTag);
        if (!isBattlePlace(place)) {
            if (ChatFirstPostLayer* first = ChatFirstPostLayer::create(kEditSize, [this] { removeFirstPostPopup(); })) {
                // Both nodes have the same z, so the first-post layer, added last, lies above the
                // cover.
                m_firstPostCover = ModalLayer::create(m_baseLayer, kEditSize);
                m_firstPostCover->setPosition(editAt);
                m_firstPostCover->setEnable(true, true);
                m_baseLayer->addChild(m_firstPostCover);
                first->setPosition(editAt);
                m_baseLayer->addChild(first, 0, kFirstPostTag);
            }
        }
    }
    // Has to follow the input's creation, as it looks the box up by tag.
    updateMessageMaxLength(place);
    addButton(FooterBtn::FixWord, "定型文", x, lineSize.height);
    addButton(FooterBtn::Stamp, "スタンプ", x, lineSize.height);
    // x is final only after the last button. addModalLayerFooter below copies this size and
    // position, so both must be set first.
    m_baseLayer->setContentSize({ x, lineSize.height });
    m_baseLayer->setAnchorPoint({ 0.5f, 0.5f });
    m_baseLayer->setPosition(line->getPosition());
    addChild(m_baseLayer);
    if (isOfficialVisible(place) && place != Place::FullScreen && ChatBase::isTutorialDue()) {
        if (engine::Node* cover = addModalLayerFooter())
            TouchNode::addTouchNode(
                cover,
                [this](engine::Ref*) {
                    // Read at tap time, because setTutorialCallback can only run after create has
                    // returned. The copy lives on even if the callback replaces the stored
                    // function.
                    if (const TutorialCallback callback = m_tutorialCallback)
                        callback();
                },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    }
    setContentSize({ width, lineSize.height });
    setAnchorPoint({ 0.5f, 0.5f });
    return true;
}

TouchNode* ChatFooter::getTouchNodeData(FooterBtn button) const
{
    const auto found = m_touchNodes.find(button);
    return found == m_touchNodes.end() ? nullptr : found->second;
}

// Maps the place to a kind and lets the other overload choose the limit. A guardian battle passes
// the plain battle kind, which leads to the same limit as its own kind.
void ChatFooter::updateMessageMaxLength(Place place)
{
    const Define d = DefineUtil::getDefine();
    if (place == Place::Lobby)
        updateMessageMaxLength(d.DEF_CHAT_ROOM_KIND_LOBBY);
    else if (isBattlePlace(place))
        updateMessageMaxLength(d.DEF_CHAT_ROOM_KIND_BATTLE);
    else
        updateMessageMaxLength(std::uint8_t { 0 });
}

// A hidden box is skipped and keeps its old limit and placeholder, so it must be shown before this
// call to take a new one.
void ChatFooter::updateMessageMaxLength(std::uint8_t kind)
{
    auto* box = dynamic_cast<MyEditBox*>(getEditBox());
    if (!box || !box->isVisible())
        return;
    const Define d = DefineUtil::getDefine();
    std::uint8_t limit = d.DEF_CHAT_MAX_LENGTH;
    if (kind == d.DEF_CHAT_ROOM_KIND_BATTLE || kind == d.DEF_CHAT_ROOM_KIND_GUARDIAN_BATTLE)
        limit = d.DEF_CHAT_BATTLE_MAX_LENGTH;
    else if (kind == d.DEF_CHAT_ROOM_KIND_LOBBY)
        limit = d.DEF_CHAT_LOBBY_MAX_LENGTH;
    // With a three-digit limit, the most a uint8 can give, the text takes 35 bytes in UTF-8 plus
    // the terminator.
    char text[64];
    std::snprintf(text, sizeof text, "自由文で発言(全角%d文字)", limit);
    box->setPlaceHolder(text, 8, kGrey);
    box->setMaxLength(limit);
    m_maxLength = limit;
}

// The order matters: on leaving the invitation kind the box has to be visible again before
// updateMessageMaxLength, which ignores hidden boxes.
void ChatFooter::menuUpdate(std::uint8_t kind)
{
    const bool invite = kind == DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_INVITE;
    lockMask(invite);
    setChatEditVisible(!invite, false);
    updateMessageMaxLength(kind);
}

// Accepts null because a place may lack the button. The colour cascades so that the label is
// tinted with its plate, and white restores the normal look. The touch is found by its target
// node, so a grey button also stops reacting.
void ChatFooter::greyButton(engine::Node* button, bool grey)
{
    if (!button)
        return;
    button->setCascadeColorEnabled(true);
    button->setColor(grey ? kGrey : kWhite);
    for (const auto& [kind, touch] : m_touchNodes)
        if (touch->getTargetNode() == button)
            touch->setEnabled(!grey);
}

void ChatFooter::lockMask(bool lock)
{
    greyButton(getFixWordNode(), lock);
    greyButton(getStampNode(), lock);
}

// Taking the input out by tag makes getEditBox return null, so later length, visibility and
// keyboard calls do nothing. A rescue button stays as it is.
void ChatFooter::browseOnlyMask()
{
    greyButton(getOfficialNode(), true);
    greyButton(getFixWordNode(), true);
    greyButton(getStampNode(), true);
    m_baseLayer->removeChildByTag(kEditTag);
}

// While free text is limited the tag leads to the skin, so a forced call shows or hides that skin.
void ChatFooter::setChatEditVisible(bool visible, bool force)
{
    if (!force && UserData::getInstance()->isChatLimit())
        return;
    engine::Node* edit = getEditBox();
    if (edit && edit->isVisible() != visible)
        edit->setVisible(visible);
}

// Also runs as the first-post layer's own callback. The cover pointer is cleared because the
// parent owns the node; a second call then finds nothing to detach.
void ChatFooter::removeFirstPostPopup()
{
    if (m_firstPostCover) {
        m_firstPostCover->removeFromParentAndCleanup(true);
        m_firstPostCover = nullptr;
    }
    m_baseLayer->removeChildByTag(kFirstPostTag);
}

// Returns the cover already in place, so repeated calls don't stack covers. The tap that runs the
// tutorial callback is attached by init, not here.
engine::Node* ChatFooter::addModalLayerFooter()
{
    if (engine::Node* existing = getChildByTag(kTutorialCoverTag))
        return existing;
    ModalLayer* cover = ModalLayer::create(this, m_baseLayer->getContentSize());
    if (!cover)
        return nullptr;
    cover->setName("chat_footer_cover");
    cover->setPosition(m_baseLayer->getPosition());
    cover->setEnable(true, true);
    addChild(cover, kTopZ, kTutorialCoverTag);
    return cover;
}

void ChatFooter::removeModalLayerFooter() { removeChildByTag(kTutorialCoverTag); }

void ChatFooter::openKeyboard()
{
    if (auto* box = dynamic_cast<MyEditBox*>(getEditBox()))
        box->getEditBox()->openKeyboard();
}

void ChatFooter::closeKeyboard()
{
    if (auto* box = dynamic_cast<MyEditBox*>(getEditBox()))
        box->getEditBox()->closeKeyboard();
}

void ChatFooter::callbackSelect(engine::Node* button)
{
    // The callback may take this footer off the screen; the reference keeps it alive until the
    // call is over.
    const engine::RefPtr<ChatFooter> keep(this);
    if (const BtnCallback callback = m_btnCallback)
        callback(static_cast<FooterBtn>(button->getTag()), button);
}

void ChatFooter::sendEdit(EditBoxProc proc, MyEditBox* box, const std::string& text)
{
    // Calls a copy, so the callback may replace or clear m_editCallback while it runs.
    if (const EditCallback callback = m_editCallback)
        callback(proc, box, text);
}

void ChatFooter::onMyEditBoxEditingDidBegin(MyEditBox* box) { sendEdit(EditBoxProc::EditingDidBegin, box, ""); }

void ChatFooter::onMyEditBoxEditingDidEnd(MyEditBox* box) { sendEdit(EditBoxProc::EditingDidEnd, box, ""); }

void ChatFooter::onMyEditBoxTextChanged(MyEditBox* box, const std::string& text)
{
    sendEdit(EditBoxProc::TextChanged, box, text);
}

void ChatFooter::onMyEditBoxReturn(MyEditBox* box) { sendEdit(EditBoxProc::Return, box, ""); }
