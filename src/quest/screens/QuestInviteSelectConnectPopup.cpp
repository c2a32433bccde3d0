/*
 * Sends an invitation out and then shows where it arrived. One request carries the friends, the
 * text and the parameters; once it succeeds, the chosen chats are posted to one after another,
 * each over its own socket connection. A chat is finished when the player's own message comes back
 * or when the wait runs out, and both lead to the same step forward. Flags for posted and ended
 * keep late socket events from counting twice or for the wrong chat. If the request fails, the
 * lobby replaces the scene and no result is shown.
 */
#include "quest/screens/QuestInviteSelectConnectPopup.h"

#include "data/Define.h"
#include "data/UserData.h"
#include "guild/data/UserGuild.h"
#include "partner/data/UserPartner.h"
#include "quest/requests/QuestTeaserConnect.h"
#include "room/data/ChatLog.h"
#include "ui/NamedColor.h"
#include "ui/Layout.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"

#include <iterator>

namespace {

// The text as its echo reads: the chat log turns "#n" into line feeds.
std::string asEchoed(const std::string& message)
{
    // Goes through the chat log's own parser so that both sides of the comparison are treated
    // alike. Compared raw, a text containing "#n" would never match its echo, and its chat would
    // always run into the timeout.
    return ChatLog::parseData(VariantMap { { "message", message } }).message;
}

} // namespace

QuestInviteSelectConnectPopup* QuestInviteSelectConnectPopup::addNowScene(engine::Node* layer,
    const std::string& message, std::uint8_t questKind, const std::map<std::uint8_t, bool>& chats,
    const std::vector<std::uint32_t>& friends, const VariantMap& parameters, std::function<void()> completion)
{
    auto* popup = new QuestInviteSelectConnectPopup();
    return addOnTop(
        layer, popup, popup->init(message, questKind, chats, friends, parameters, std::move(completion)));
}

bool QuestInviteSelectConnectPopup::init(const std::string& message, std::uint8_t questKind,
    const std::map<std::uint8_t, bool>& chats, const std::vector<std::uint32_t>& friends,
    const VariantMap& parameters, std::function<void()> completion)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_message = message;
    m_questKind = questKind;
    // Only chosen kinds are kept, so the map's size is the number of chats to post to. From 1
    // chosen, 2 not chosen and 3 chosen, kinds 1 and 3 remain, visited in ascending order.
    for (const auto& [kind, selected] : chats)
        if (selected)
            m_chats.emplace(kind, true);
    m_friends = friends;
    m_parameters = parameters;
    m_completion = std::move(completion);
    setChatSocketListener(this);
    return true;
}

void QuestInviteSelectConnectPopup::onEnter()
{
    PopupBaseScene::onEnter();
    // onEnter can run again for the same popup, and the flag keeps the invitation from being sent
    // a second time.
    if (m_started)
        return;
    m_started = true;
    addChild(WaitConnect::create(), 1);
    // This request goes out even when no friend was chosen; the chats are started only from its
    // success handler.
    QuestTeaserFriendConnect* request = QuestTeaserFriendConnect::create();
    request->setEndRemoveFlg(true);
    request->setfriendAvatarIdData(m_friends);
    request->setMessage(m_message);
    request->setImgPostData(m_parameters);
    request->setConnectLayerFlg(0);
    request->setOnFinishedUpdate([this] {
        if (m_chats.empty())
            endScene();
        else
            connectStart();
    });
    request->setOnErr([this] { retreat(); });
    addChild(request);
    request->connect();
}

// Repeats the clean-up of endScene for the case where the popup leaves the scene before that has
// run.
void QuestInviteSelectConnectPopup::onExit()
{
    unschedule(kChatWaitKey);
    for (const auto& [kind, selected] : m_chats)
        disconnectSocket(kind);
    PopupBaseScene::onExit();
}

// The cursor counts positions in the map, not kinds. Once it has passed the last chat the result
// is 0 instead of a read beyond the end.
std::uint8_t QuestInviteSelectConnectPopup::currentKind() const
{
    if (m_sendIndex >= m_chats.size())
        return 0;
    return std::next(m_chats.begin(), m_sendIndex)->first;
}

void QuestInviteSelectConnectPopup::connectStart()
{
    if (m_ended)
        return;
    const std::uint8_t kind = currentKind();
    m_posted = false;
    // A room with no parent is never joined: nothing to wait for.
    if (chatKindToNameSpace(kind) == SocketNameSpace::None || onGetChatParentId(kind) == 0) {
        // A chat passed over here is never entered in m_reached, so the result does not list it.
        nextChat();
        return;
    }
    // Another screen's connection on this namespace is dropped for the post.
    disconnectSocket(kind);
    // The timer is set before connecting, so a join that never completes still moves on. It is not
    // restarted after the join: one wait covers joining, posting and the echo.
    scheduleOnce([this](float) { nextChat(); }, kChatWaitSeconds, kChatWaitKey);
    connectSocket(this, kind, false);
}

// A kind other than these three yields 0, which connectStart takes as having no room to join.
std::uint32_t QuestInviteSelectConnectPopup::onGetChatParentId(const std::uint8_t& kind)
{
    const Define define = DefineUtil::getDefine();
    if (kind == define.DEF_CHAT_ROOM_KIND_INVITE)
        return UserData::getInstance()->getInviteRoomId();
    if (kind == define.DEF_CHAT_ROOM_KIND_GUILD)
        return UserGuild::getInstance()->getData().guild_id;
    if (kind == define.DEF_CHAT_ROOM_KIND_PARTNER)
        return UserPartner::getInstance()->getData().partner_id;
    return 0;
}

// The posted check means that a second join report for the same chat does not post the message
// again.
void QuestInviteSelectConnectPopup::onCharSocketJoinFinished()
{
    if (!m_ended && !m_posted && hasRoom(currentKind()))
        msgSendStart();
}

void QuestInviteSelectConnectPopup::msgSendStart()
{
    // Set before the message is emitted, because onSetNewMessage drops any echo that arrives while
    // this is still false.
    m_posted = true;
    emitSystemMsg(currentKind(), m_message, m_parameters);
}

// Other traffic in the room must not end the wait, so the entry has to be a system message in the
// current chat, from this player and with the same text. The same text from another avatar is
// ignored.
void QuestInviteSelectConnectPopup::onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind)
{
    if (m_ended || !m_posted || kind != currentKind() || !entry.system_flg
        || entry.avatar_id != UserData::getInstance()->getAvatarId() || entry.message != asEchoed(m_message))
        return;
    ++m_echoCount;
    // A chat is counted as reached only here, on its echo; one that timed out is left out of the
    // result.
    m_reached.emplace(kind, true);
    nextChat();
}

void QuestInviteSelectConnectPopup::nextChat()
{
    // The old timer has to go first, or it could fire before the next chat starts and skip it.
    // Clearing the flag below makes a late echo of the finished chat count for nothing.
    unschedule(kChatWaitKey);
    m_posted = false;
    // With two chats the cursor goes from 0 to 1 and schedules the second; the next call takes it
    // to 2, which equals the size, and schedules the end.
    ++m_sendIndex;
    if (m_sendIndex < m_chats.size())
        // Out of the socket's handler before the next namespace opens.
        scheduleOnce([this](float) { connectStart(); }, 0, "next_chat");
    else
        scheduleOnce([this](float) { endScene(); }, 0, kEndSceneKey);
}

void QuestInviteSelectConnectPopup::endScene()
{
    if (m_ended)
        return;
    m_ended = true;
    unschedule(kChatWaitKey);
    for (const auto& [kind, selected] : m_chats)
        disconnectSocket(kind);
    // Opened before this popup closes, while its parent can still be asked for. The completion is
    // handed over and not run here, so it waits until the result is closed.
    QuestInviteSelectEndPopup::addNowScene(getParent(), m_questKind, m_reached, m_friends, m_completion);
    callbackClose(nullptr);
}

void QuestInviteSelectConnectPopup::retreat()
{
    if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
        engine::Director::getInstance()->replaceRootScene(lobby);
}

QuestInviteSelectEndPopup* QuestInviteSelectEndPopup::addNowScene(engine::Node* layer, std::uint8_t,
    const std::map<std::uint8_t, bool>& chats, const std::vector<std::uint32_t>& friends,
    std::function<void()> completion)
{
    auto* popup = new QuestInviteSelectEndPopup();
    return addOnTop(layer, popup, popup->init(chats, friends, std::move(completion)));
}

// Chats come in ascending order of kind, and a kind without a caption adds no line. Friends share
// one line with their number, so the guild chat and three friends give "・ギルド" and "・フレンド:3名".
std::vector<std::string> QuestInviteSelectEndPopup::makeLines(
    const std::map<std::uint8_t, bool>& chats, const std::vector<std::uint32_t>& friends)
{
    const Define define = DefineUtil::getDefine();
    std::vector<std::string> lines;
    for (const auto& [kind, selected] : chats) {
        if (!selected)
            continue;
        if (kind == define.DEF_CHAT_ROOM_KIND_INVITE)
            lines.emplace_back("・お誘い");
        else if (kind == define.DEF_CHAT_ROOM_KIND_GUILD)
            lines.emplace_back("・ギルド");
        else if (kind == define.DEF_CHAT_ROOM_KIND_PARTNER)
            lines.emplace_back("・パートナー");
    }
    if (!friends.empty())
        lines.push_back("・フレンド:" + std::to_string(friends.size()) + "名");
    return lines;
}

bool QuestInviteSelectEndPopup::init(const std::map<std::uint8_t, bool>& chats,
    const std::vector<std::uint32_t>& friends, std::function<void()> completion)
{
    m_completion = std::move(completion);
    // The lines are made before the frame because their number decides its height.
    const std::vector<std::string> lines = makeLines(chats, friends);
    engine::Node* base = initNotice(frameHeight(lines.size()), "お誘い");
    if (!base)
        return false;
    const engine::Size size = base->getContentSize();
    engine::Label* heading = makeText("以下のチャットに通知を送りました", kTextSize);
    heading->setPosition(size.width / 2, size.height - 64 - heading->getContentSize().height / 2);
    base->addChild(heading);
    // With nothing to list, the heading alone is a complete notice.
    if (lines.empty())
        return true;
    const auto count = static_cast<float>(lines.size());
    // Allows 24 for each line, with neighbours overlapping by 8: one line gives 24, three give 72
    // - 16 = 56.
    engine::Scale9Sprite* box = Layout::makeDarkBrownBase({ size.width - 30, 24 * count - 8 * (count - 1) });
    const engine::Size boxSize = box->getContentSize();
    box->setPosition(size.width / 2,
        heading->getPositionY() - heading->getContentSize().height / 2 - 10 - boxSize.height / 2);
    box->setName("lines");
    base->addChild(box);
    float y = boxSize.height;
    for (const std::string& line : lines) {
        engine::Label* label = engine::Label::createWithTTF(line, "FOT-RodinPro-B.otf", kTextSize);
        label->setTextColor(NamedColor::YELLOW_4B);
        label->setAnchorPoint({ 0, 0.5f });
        const float height = label->getContentSize().height;
        label->setPosition(24, y - height / 2);
        box->addChild(label);
        // Steps down by the label's height less the same overlap. For labels 24 high in a box of
        // 56 the tops are at 56, 40 and 24, and the last line ends at the box's bottom.
        y -= height - 8;
    }
    return true;
}

// The completion handed from popup to popup finally runs here, before the base class closes the
// notice.
void QuestInviteSelectEndPopup::callbackClose(engine::Ref* button)
{
    const std::function<void()> completion = m_completion;
    if (completion)
        completion();
    QuestLayerPopup::callbackClose(button);
}
