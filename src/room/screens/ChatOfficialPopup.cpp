/*
 * Shows the official chats open today as a grid of buttons, with a notice for players above the
 * beginner rank and a popup with a chat's title and description. Choosing a button stores the
 * chat's id in ChatOfficialManager and swaps the popup for the full-screen chat. Until the chat
 * tutorial is done, the list also runs a two-step guide: sectionDetail() explains the buttons,
 * then sectionReturn() points at the close button. callbackClose() refuses to close before that
 * second step.
 */
#include "room/screens/ChatOfficialPopup.h"

#include "avatar/NpcMessageWindow.h"
#include "avatar/data/AvatarData.h"
#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "room/data/ChatOfficialManager.h"
#include "room/screens/ChatFullScreenScene.h"
#include "room/screens/ChatTutorialTalk.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

engine::Director* director() { return engine::Director::getInstance(); }

// Replaces a backslash followed by the letter n, two characters in the data, not a real line
// break. The search goes on behind the inserted text, so a replacement is never itself replaced.
std::string replaceEscapedBreaks(std::string text, const std::string& with)
{
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + with.size()))
        text.replace(at, 2, with);
    return text;
}

// lineHeight multiplies the font's own line height, so values below 1 tighten texts of several
// lines.
engine::Label* label(const std::string& text, float size, float lineHeight)
{
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    made->setHorizontalAlignment(engine::TextHAlignment::Center);
    made->setLineHeight(made->getLineHeight() * lineHeight);
    return made;
}

std::int64_t chatTutorialFlag() { return DefineUtil::getDefine().DEF_TUTORIAL_EACH_CHAT0; }

// Asked anew on each call and not remembered, so callbackClose() notices a tutorial that was
// completed after the popup opened.
bool chatTutorialDone() { return UserTutorialData::getEachFlgFromFile(chatTutorialFlag()); }

} // namespace

// ---- The list ----

MyScene* ChatOfficialPopup::scene(bool fromOfficialChat, std::uint8_t& tutorialSkipped)
{
    engine::RenderTexture* snapshot = getNowSceneRender();
    ChatOfficialPopup* popup = create(fromOfficialChat, tutorialSkipped);
    return popup ? sceneOver(popup, snapshot, kSceneTag) : nullptr;
}

ChatOfficialPopup* ChatOfficialPopup::create(bool fromOfficialChat, std::uint8_t& tutorialSkipped)
{
    auto* popup = new ChatOfficialPopup(tutorialSkipped);
    return engine::autoreleaseIfInitialised(popup, popup->init(fromOfficialChat));
}

// "room_1" gives "Parts/Chat/room_1.png", while "a/b" or an empty name gives an empty string,
// which init() takes as a button without a picture.
std::string ChatOfficialPopup::iconPath(const std::string& name)
{
    // The name goes into a file path: a path of its own ("../", "/") or a
    // character no picture name has would reach outside the chat's pictures.
    const bool plain = !name.empty() && name != "." && name != ".."
        && std::all_of(name.begin(), name.end(), [](unsigned char c) {
               // The parameter is unsigned char because isalnum() is undefined for negative
               // values, which a plain char can hold for bytes outside ASCII.
               return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '.';
           });
    return plain ? "Parts/Chat/" + name + ".png" : "";
}

// Two columns, 12 points apart, filled left to right and then downwards. In a frame 300 wide with
// items 120 wide, the centres lie at x = 84 and 216. Index 3 is the right button of the second
// row, one kRowStep below the first.
engine::Vec2 ChatOfficialPopup::buttonPosition(std::size_t u, const engine::Size& frame, const engine::Size& item)
{
    const float x = u % 2 == 0 ? frame.width / 2 - item.width / 2 - 6 : frame.width / 2 + item.width / 2 + 6;
    return { x, frame.height - 90 - static_cast<float>(u / 2) * kRowStep };
}

bool ChatOfficialPopup::init(bool fromOfficialChat)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_fromOfficialChat = fromOfficialChat;
    m_frame = PopupBase::createTitlePopupOpen(" 公式チャット ", "閉じる", [this](engine::Ref*) { callbackClose(); });
    if (!m_frame)
        return false;
    setFrame(m_frame, visibleCentre());
    if (engine::Node* button = m_frame->getBackButton())
        button->setPositionY(button->getPositionY() + 10);
    const engine::Size frame = m_frame->getContentSize();

    engine::Menu* menu = engine::Menu::create();
    // At the origin of the frame, so the values from buttonPosition() can be used as item
    // positions unchanged.
    menu->setPosition(engine::Vec2::ZERO);
    menu->setTag(kMenuTag);
    // These values stand when no chat is open: both heights 0 and the plain button height.
    float firstY = 0;
    float lastY = 0;
    float itemHeight = kButtonSize.height;
    for (ChatOfficialBase* official : ChatOfficialManager::getInstance()->getChatOfficialData()) {
        // Chats outside their dates are skipped before an index is used up, so the grid has no
        // gaps.
        if (!DateTime::checkDate(official->getStartDate(), official->getEndDate()))
            continue;
        engine::Scale9Sprite* button = Layout::makeSquareYellowBtn(kButtonSize);
        const std::string icon = iconPath(official->getIconImgPath());
        if (!icon.empty()) {
            engine::Sprite* picture = Layout::createSpriteOrEmpty(icon);
            picture->setPosition(kButtonSize.width / 2 - 37, kButtonSize.height / 2);
            button->addChild(picture);
        }
        engine::Label* name = label(replaceEscapedBreaks(official->getName(), "\n"), 14, 0.6f);
        name->enableOutline(engine::Color4B(NamedColor::DEEPYELLOW, 255), 1);
        name->setPosition(kButtonSize.width / 2 + 20, kButtonSize.height / 2);
        button->addChild(name);
        engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(
            button, [this](engine::Ref* sender) { callbackChat(sender); }, true, 1.2f, TouchSe::Select);
        // The tag is how callbackChat() learns which chat was chosen, so it must hold the id and
        // not the position in the list.
        item->setTag(static_cast<int>(official->getChatOfficialId()));
        item->setName("official_" + std::to_string(official->getChatOfficialId()));
        // m_shownIds.size() is this button's index only until its id is appended at the end of the
        // loop body; appending earlier would shift every button by one place.
        const engine::Vec2 at = buttonPosition(m_shownIds.size(), frame, item->getContentSize());
        item->setPosition(at);
        menu->addChild(item);
        if (m_shownIds.empty())
            firstY = at.y;
        lastY = at.y;
        itemHeight = item->getContentSize().height;
        m_shownIds.push_back(official->getChatOfficialId());
    }
    m_frame->addChild(menu);
    // With no chat open the rectangle spans one row of buttons.
    const engine::Size visible = director()->getVisibleSize();
    // The distance between the first and last row, 0 for a single row. With a span of 120 and
    // items 50 high, the rectangle gets y = 25 + 180 = 205 and a height of 170.
    const float span = firstY - lastY;
    m_tutorialRect = engine::Rect(visible.width / 2, itemHeight / 2 + 1.5f * span, frame.width, span + itemHeight);

    if (!chatTutorialDone()) {
        m_arrow = BarPointedArrow::create(135, 5);
        m_finger = BarPointedFinger::create(135, 5);
        m_bubble = BubbleNodeLayer::create();
        for (engine::Node* pointer : { static_cast<engine::Node*>(m_arrow), static_cast<engine::Node*>(m_finger) }) {
            if (!pointer)
                continue;
            // Both pointers start hidden; sectionDetail() shows the arrow and sectionReturn() the
            // finger. Either may be missing, and the sections check for that.
            pointer->setVisible(false);
            m_bubble->addChild(pointer);
        }
        addChild(m_bubble, 4083);
        m_section = 0;
        playSection();
    }
    return true;
}

void ChatOfficialPopup::callbackChat(engine::Ref* item)
{
    auto* node = dynamic_cast<engine::Node*>(item);
    if (!node)
        return;
    const auto id = static_cast<std::uint32_t>(node->getTag());
    const Define d = DefineUtil::getDefine();
    // A missing rank reads as 0, so such a player counts as a beginner.
    const std::int32_t rank = ServerResponse::getIVal(AvatarData::readAvatarData(), "rank", 0);
    // The limit itself still gets in: with a limit of 20, rank 20 enters and rank 21 sees the
    // notice. The list stays open beneath the notice, and the stored chat id is unchanged.
    if (id == d.DEF_CHAT_OFFICIAL_BEGINNER_CHAT && rank > d.DEF_CHAT_OFFICIAL_BEGINNER_CHAT_RANK) {
        if (MyScene* notice = ChatOfficialBeginnerPopup::scene())
            director()->pushScene(notice);
        return;
    }
    // Stored before the chat scene is made, because the scene is given only the room kind and not
    // the id.
    ChatOfficialManager::getInstance()->setChatOfficialId(id);
    // Made before the pops: this popup goes with them.
    const engine::RefPtr<MyScene> chat(ChatFullScreenScene::scene(d.DEF_CHAT_ROOM_KIND_OFFICIAL, false, 0));
    // Copied to a local because popping can destroy this popup, after which no member may be read.
    // Coming from an official chat takes two pops, the list and the old chat below it, so the new
    // chat takes the old one's place. Otherwise one is enough.
    const bool fromOfficialChat = m_fromOfficialChat;
    if (fromOfficialChat)
        director()->popScene();
    director()->popScene();
    if (chat)
        director()->pushScene(chat.get());
}

void ChatOfficialPopup::callbackClose()
{
    // During the tutorial the button does nothing until sectionReturn() has set m_closeFlg.
    if (m_closeFlg || chatTutorialDone())
        director()->popScene();
}

// ---- The list's tutorial ----

void ChatOfficialPopup::playSection()
{
    if (m_section == 0)
        sectionDetail();
    else if (m_section == 1)
        sectionReturn();
}

void ChatOfficialPopup::sectionDetail()
{
    // Skipping pops the scene directly, since callbackClose() would still refuse at this point.
    // The 1 records that the guide was skipped, not finished.
    NpcMessageWindow* window = ChatTutorialTalk::open(m_bubble, 2, [this] {
        m_tutorialSkipped = 1;
        director()->popScene();
    });
    // Ends the first step and starts the second. It captures only this, so the window can keep it
    // after this method has returned.
    const auto next = [this] {
        if (m_arrow)
            m_arrow->setVisible(false);
        m_bubble->refresh();
        m_bubble->removeTouchLayer();
        m_section = 1;
        playSection();
    };
    // Without a window no message would ever end, so the step is passed at once; otherwise the
    // close button would stay locked.
    if (!window) {
        next();
        return;
    }
    window->setMsgFunc(1, [this] {
        m_bubble->setClippingBg(m_tutorialRect);
        if (m_arrow) {
            m_arrow->setVisible(true);
            m_arrow->setPointMove(m_tutorialRect.origin, 180, 130, true, 0.2f);
        }
    });
    window->setOnMsgEnd(next);
}

void ChatOfficialPopup::sectionReturn()
{
    if (engine::Node* close = m_frame->getBackButton()) {
        m_bubble->floatNode(close, 0);
        if (m_finger) {
            m_finger->setVisible(true);
            m_finger->setPointMove(close, 225, 15, true, 0.2f);
        }
    }
    // Set even when there is no button to point at, and it lets callbackClose() work while
    // chatTutorialDone() still says no.
    m_closeFlg = true;
}

// ---- The beginners' notice ----

MyScene* ChatOfficialBeginnerPopup::scene()
{
    engine::RenderTexture* snapshot = getNowSceneRender();
    ChatOfficialBeginnerPopup* popup = create();
    return popup ? sceneOver(popup, snapshot, kSceneTag) : nullptr;
}

ChatOfficialBeginnerPopup* ChatOfficialBeginnerPopup::create()
{
    auto* popup = new ChatOfficialBeginnerPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init());
}

bool ChatOfficialBeginnerPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createPopupSizeSpecification({ 300, 300 }, "詳細", "閉じる",
        [](engine::Ref*) { director()->popScene(); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Label* text = label("一定ランクを超えたため\n初心者チャットには\n入れなくなりました", 18, 0.85f);
    text->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2 + 4);
    frame->addChild(text);
    return true;
}

// ---- The detail ----

MyScene* ChatOfficialDetailPopup::scene(std::uint32_t officialChatId)
{
    engine::RenderTexture* snapshot = getNowSceneRender();
    ChatOfficialDetailPopup* popup = create(officialChatId);
    return popup ? sceneOver(popup, snapshot, kSceneTag) : nullptr;
}

ChatOfficialDetailPopup* ChatOfficialDetailPopup::create(std::uint32_t officialChatId)
{
    auto* popup = new ChatOfficialDetailPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(officialChatId));
}

bool ChatOfficialDetailPopup::init(std::uint32_t officialChatId)
{
    const ChatOfficialBase* official = ChatOfficialManager::getInstance()->getNameFromChatOfficialData();
    // Title and description come from this record, so without it there is no popup and scene()
    // returns null.
    if (!official || !PopupBaseScene::init(nullptr))
        return false;
    ChatOfficialManager::writeFirstDetailData(officialChatId);
    // Here the escaped breaks are dropped, while the button names in the list turn them into real
    // ones.
    engine::Label* title = label(replaceEscapedBreaks(official->getTitle(), ""), 12, 0.6f);
    engine::Label* detail = label(replaceEscapedBreaks(official->getDetail(), ""), 12, 0.8f);
    detail->setHorizontalAlignment(engine::TextHAlignment::Left);
    detail->setTextColor(NamedColor::YELLOW_4B);
    const float titleHeight = title->getContentSize().height;
    // The plate holds the whole text with a margin of 3 above and below, so its foot stays on the plate.
    engine::Scale9Sprite* plate = Layout::makeDarkBrownBase({ 270, detail->getContentSize().height + 6 });
    const float plateHeight = plate->getContentSize().height;
    // The labels are measured before the frame exists because its height is built from theirs: a
    // title 12 high and a plate of 106 ask for 12 + 150 + 106 + 20 = 288.
    PopupBase* frame = PopupBase::createPopupSizeSpecification({ 300, titleHeight + 150 + plateHeight + 20 }, "詳細",
        "閉じる", [](engine::Ref*) { director()->popScene(); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    const engine::Size size = frame->getContentSize();
    title->setPosition(size.width / 2, size.height - titleHeight / 2 - 62);
    frame->addChild(title);
    // The plate starts 20 below the title, which starts 62 below the top. In a frame of the height
    // asked for, that leaves 88 under the plate however long the text is, which keeps the space at
    // the bottom constant.
    plate->setPosition(size.width / 2, title->getPositionY() - titleHeight / 2 - plateHeight / 2 - 20);
    frame->addChild(plate);
    // Anchored at its left edge and placed in the plate's own coordinates, 3 from the side, the
    // same margin as above and below.
    detail->setAnchorPoint({ 0, 0.5f });
    detail->setPosition(3, plateHeight / 2);
    plate->addChild(detail);
    return true;
}
