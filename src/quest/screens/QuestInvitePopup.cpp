/*
 * Offers the ways to invite others into a room: a large button that opens the chat selection, and
 * three smaller ones that share a prepared text outside the game. The room's data is copied at
 * opening, and the text and its link are composed from that copy at each tap. The sharing buttons
 * have one handler, which tells them apart by the tags given when they were laid out. Two small
 * notices, opened on top of the popup, report an app that is not installed or a finished copy.
 */
#include "quest/screens/QuestInvitePopup.h"

#include "core/CryptoEx.h"
#include "core/ObjCMyStd.h"
#include "core/Str.h"
#include "data/Define.h"
#include "quest/screens/QuestInviteSelectPopup.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "settings/Settings.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

std::string base64(const std::string& text) { return CryptoEx::base64Encode(text.data(), text.size()); }

// The API host's root, over TLS, without the "app/" that requests add.
std::string apiRoot() { return "https://" + settings::Settings::get(settings::Setting::ApiHost) + "/"; }

// The official site stands on the API host's name, served without TLS.
std::string siteRoot() { return "http://" + settings::Settings::get(settings::Setting::ApiHost) + "/"; }

} // namespace

// The kind values are read from the Define record at each call. Opening the popup does not consult
// this test, so a caller has to ask before choosing which popup to open.
bool QuestInvitePopup::isChatOnlyOne(std::uint8_t questKind)
{
    const Define define = DefineUtil::getDefine();
    return questKind == define.DEF_QUEST_KIND_GUILD || questKind == define.DEF_QUEST_KIND_GUILD_BATTLE
        || questKind == define.DEF_QUEST_KIND_PARTNER || questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE;
}

QuestInvitePopup* QuestInvitePopup::addNowScene(engine::Node* layer, std::uint8_t questKind,
    const std::string& questName, std::uint16_t questLevel, const std::string& roomName, const std::string& roomKey,
    std::function<void()> completion)
{
    // The braces fill QuestInviteRoom by position. Room name and room key are neighbouring
    // strings, so swapping them, here or in the struct, would still compile and send the key as
    // the name.
    auto* popup = new QuestInvitePopup();
    return addOnTop(layer, popup,
        popup->init(QuestInviteRoom { questKind, questName, questLevel, roomName, roomKey }, std::move(completion)));
}

bool QuestInvitePopup::init(const QuestInviteRoom& room, std::function<void()> completion)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_room = room;
    m_completion = std::move(completion);
    // Only the first button gets a caption and a handler; the other two are passed empty.
    PopupBase* frame = PopupBase::createPopupSizeSpecification(kFrameSize, "招待方法", "閉じる",
        [this](engine::Ref* button) { callbackClose(button); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = baseOf(frame);
    const engine::Size size = base->getContentSize();

    // The icon is made before its button because the button's height is the icon's height plus 8.
    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/Quest/BattleInvitationIcon.png");
    const engine::Size iconSize = icon->getContentSize();
    engine::Scale9Sprite* chat = Layout::makeSquareYellowBtn({ size.width - 62, iconSize.height + 8 });
    const engine::Size chatSize = chat->getContentSize();
    chat->setPosition(size.width / 2, size.height - 64 - chatSize.height / 2);
    chat->setName("chat_invite");
    base->addChild(chat);
    icon->setPosition(20 + iconSize.width / 2, chatSize.height / 2 + 2);
    chat->addChild(icon);
    engine::Label* chatLabel = engine::Label::createWithTTF("チャットからお誘い", kFont, 14);
    chatLabel->enableOutline(NamedColor::BROWN_4B, 1);
    chatLabel->setPosition(chatSize.width / 2 + 18, chatSize.height / 2);
    chat->addChild(chatLabel);
    TouchNode::addTouchNode(chat, [this](engine::Ref* button) { callbackInviteSelect(button); }, nullptr, nullptr,
        nullptr, nullptr, nullptr, TouchSe::Select);

    // The order matters: position plus one becomes the button's tag, which must match Method. The
    // first image gets 1, kLine, and the last gets 3, kCopy, so a change of order here needs the
    // same change in the enum.
    const char* images[] = { "Parts/Quest/ButtonLine.png", "Parts/Quest/ButtonTwitter.png",
        "Parts/Quest/ButtonURLCopy.png" };
    // The row is measured from the chat button's left edge. With a chat button 240 wide and images
    // 60 wide, the centres fall 30, 120 and 210 to the right of it.
    const float left = chat->getPositionX() - chatSize.width / 2;
    const float chatBottom = chat->getPositionY() - chatSize.height / 2;
    float rowBottom = chatBottom;
    for (int index = 0; index < 3; ++index) {
        engine::Sprite* button = Layout::createSpriteOrEmpty(images[index]);
        const engine::Size buttonSize = button->getContentSize();
        // The outer two line up with the chat button's edges, the middle one is centred.
        const float x = left + buttonSize.width / 2 + index * (chatSize.width - buttonSize.width) / 2;
        button->setPosition(x, chatBottom - 20 - buttonSize.height / 2);
        button->setTag(index + 1);
        base->addChild(button);
        // After the loop this holds the bottom of the last button, from which the note below is
        // hung.
        rowBottom = button->getPositionY() - buttonSize.height / 2;
        TouchNode::addTouchNode(button, [this](engine::Ref* sender) { callbackInvite(sender); }, nullptr, nullptr,
            nullptr, nullptr, nullptr, TouchSe::Select);
    }
    engine::Label* note = makeText("チャットやLINEなどを使用して\n友達を簡単にパーティに誘えます", kTextSize);
    note->setPosition(size.width / 2, rowBottom - 12 - note->getContentSize().height / 2);
    base->addChild(note);
    return true;
}

std::string QuestInvitePopup::getInviteUrl() const
{
    // The kind is encoded as decimal text, not as a raw byte: kind 5 becomes "5", then "NQ==" in
    // Base64 and "NQ%3D%3D" in the link. An open room has an empty key, so its link ends in "lk="
    // with nothing after it.
    return apiRoot() + "scheme/room_invite.php?qk=" + Str::urlEncode(base64(std::to_string(m_room.questKind)))
        + "&rn=" + Str::urlEncode(base64(m_room.roomName)) + "&lk=" + Str::urlEncode(base64(m_room.roomKey));
}

std::string QuestInvitePopup::getMsg(int) const
{
    // The dashes are for the reader only; the link in the same text still carries the empty key.
    const std::string keyText = m_room.roomKey.empty() ? "---" : m_room.roomKey;
    return "アプリのDLはこちら！\n" + siteRoot() + "sp/index.php\n\n【" + m_room.questName + ":Lv"
        + std::to_string(m_room.questLevel) + "】で協力依頼！\n鍵:" + keyText + "\n" + getInviteUrl() + "\nURLから"
        + DefineUtil::getDefine().DEF_NAME_TITLE + "の協力クエストに参加！";
}

void QuestInvitePopup::callbackInvite(engine::Ref* button)
{
    // A null sender, or one that is not a node, has no tag to read and is ignored.
    auto* node = dynamic_cast<engine::Node*>(button);
    if (!node)
        return;
    switch (node->getTag()) {
    case kLine:
        // The check comes first so that a missing app leads to a notice instead of a send.
        if (ObjCMyStd::isLineInstalled())
            ObjCMyStd::sendLineText(getMsg(kLine));
        else
            QuestInviteNotInstallPopup::addNowScene(this);
        break;
    case kTwitter:
        // Without the app the text goes out through the browser, with no notice.
        if (ObjCMyStd::isTwitterInstalled())
            ObjCMyStd::sendTwitterText(getMsg(kTwitter));
        else
            ObjCMyStd::sendTwitterTextWeb(getMsg(kTwitter));
        break;
    case kCopy:
        ObjCMyStd::clipboardCopy(getMsg(kCopy));
        QuestInviteUrlCopyPopup::addNowScene(this);
        break;
    // A tag outside Method does nothing.
    default:
        break;
    }
}

// The completion is passed on without being moved away, so the chat selection can be opened again
// from this popup with the same callback.
void QuestInvitePopup::callbackInviteSelect(engine::Ref*)
{
    // On this popup's own layer: it is still there when the chat popups are gone.
    QuestInviteSelectPopup::addNowScene(
        getParent(), m_room.questKind, m_room.questName, m_room.questLevel, m_room.roomName, m_room.roomKey, m_completion);
}

QuestInviteNotInstallPopup* QuestInviteNotInstallPopup::addNowScene(engine::Node* layer)
{
    auto* popup = new QuestInviteNotInstallPopup();
    return addOnTop(layer, popup, popup->init());
}

bool QuestInviteNotInstallPopup::init()
{
    // The notice's base node converts to the result, so a null base reports failure to addOnTop.
    return initNotice(180, "確認", "選択したアプリケーションを\n開くことができませんでした", 6);
}

QuestInviteUrlCopyPopup* QuestInviteUrlCopyPopup::addNowScene(engine::Node* layer)
{
    auto* popup = new QuestInviteUrlCopyPopup();
    return addOnTop(layer, popup, popup->init());
}

bool QuestInviteUrlCopyPopup::init()
{
    return initNotice(180, "確認", "URLをコピーしました", -2);
}
