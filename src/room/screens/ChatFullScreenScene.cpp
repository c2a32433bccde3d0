/*
 * Builds one chat room screen and keeps it in step with its socket. init lays out the header,
 * footer and log list and puts locks on the first two; when the entering transition ends,
 * didFinish connects the room, and the load callbacks fill m_logs, reload the list and lift the
 * locks. The static _autoConnect is shared by entering and leaving: while it is on, onExit closes
 * the socket and the next entering opens it again. A lost socket only sets m_reconnectPending,
 * which update turns into a fresh connection. Balloons for the settings, fixed words and stamps
 * all go through addDetailLayer, which pairs each with the same cancel layer.
 */
#include "room/screens/ChatFullScreenScene.h"

#include "core/Str.h"
#include "data/Define.h"
#include "room/data/ChatLog.h"
#include "room/data/ChatOfficialManager.h"
#include "room/data/ChatUnreadData.h"
#include "room/data/ChatUtil.h"
#include "room/screens/ChatFriendSelectPopup.h"
#include "room/screens/ChatLogCell.h"
#include "room/screens/ChatOfficialImgPostPopup.h"
#include "room/screens/ChatOfficialPopup.h"
#include "room/screens/ChatView.h"
#include "ui/BalloonDetailLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/ModalLayer.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <limits>

namespace {

// Puts the header lock above its siblings, which sit at 1 (header, footer), 2 (cancel layer) and 3
// (balloon).
constexpr int kTopZ = std::numeric_limits<int>::max();

// The function-local static is built on first use, so a source may be set during start-up without
// depending on the order of global objects. It is empty until then, and getHeaderTitle tests it
// before calling.
ChatFullScreenScene::TitleSource& titleSource()
{
    static ChatFullScreenScene::TitleSource s_source;
    return s_source;
}

engine::Director* director() { return engine::Director::getInstance(); }

// A null scene is ignored, so a popup that could not be made leaves the current screen in place.
void push(MyScene* scene)
{
    if (scene)
        director()->pushScene(scene);
}

// "\n" as the server writes it (a backslash and the letter n) is dropped
// from titles.
std::string withoutEscapedBreaks(std::string text)
{
    return Str::strErase(text, "\\n");
}

} // namespace

bool ChatFullScreenScene::_autoConnect = true;

// Set this before a guild or partner screen is created: init asks for the title once, and only the
// friend kind asks again when its log arrives.
void ChatFullScreenScene::setTitleSource(TitleSource source) { titleSource() = std::move(source); }

void ChatFullScreenScene::install()
{
    // The flag is passed on by reference so that the list works on the caller's own variable and
    // not on a copy.
    ChatView::setOfficialScene([](std::uint8_t& officialFlg) { return ChatOfficialPopup::scene(false, officialFlg); });
}

MyScene* ChatFullScreenScene::scene(std::uint8_t kind, bool browseOnly, std::uint32_t parentId)
{
    ChatFullScreenScene* layer = create(kind, browseOnly, parentId);
    // Tested before the wrapping scene is made, so a failed layer never ends up as an empty
    // screen.
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::create();
    scene->addChild(layer);
    return scene;
}

ChatFullScreenScene* ChatFullScreenScene::create(std::uint8_t kind, bool browseOnly, std::uint32_t parentId)
{
    auto* layer = new ChatFullScreenScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(kind, browseOnly, parentId));
}

bool ChatFullScreenScene::init(std::uint8_t kind, bool browseOnly, std::uint32_t parentId)
{
    if (!engine::Layer::init())
        return false;
    // These must be set before the children are built: getHeaderTitle already reads m_kind further
    // down.
    m_kind = kind;
    m_browseOnly = browseOnly;
    m_parentId = parentId;
    // The flag is static and may still be off from an earlier screen; left off, this one would
    // skip its first connection.
    _autoConnect = true;
    const engine::Size visible = director()->getVisibleSize();
    const engine::Vec2 origin = director()->getVisibleOrigin();

    engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(background);

    m_footer = ChatFooter::create(ChatUtil::ChatPlace::FullScreen);
    if (!m_footer)
        return false;
    const engine::Size footerSize = m_footer->getContentSize();
    // Half the footer's size added to the origin places its centre so that its lower left corner
    // meets the corner of the visible area.
    m_footer->setPosition(footerSize.width / 2 + origin.x, footerSize.height / 2 + origin.y);
    m_footer->setBtnCallback([this](ChatFooter::FooterBtn button, engine::Node* node) { callbackBtn(button, node); });
    m_footer->setEditCallback([this](ChatFooter::EditBoxProc proc, MyEditBox* box, const std::string& text) {
        callbackEditBox(proc, box, text);
    });
    // Level 1 keeps the footer and header above the log list, which is added at 0, and below the
    // balloons.
    addChild(m_footer, 1);

    m_header = ChatFullHeader::create(kind, getHeaderTitle());
    const engine::Size headerSize = m_header->getContentSize();
    m_header->setPosition(origin.x + visible.width / 2, visible.height - headerSize.height / 2 + origin.y);
    m_header->setBtnCallback(
        [this](ChatFullHeader::HeaderBtn button, engine::Node* node) { callbackHeaderBtn(button, node); });
    addChild(m_header, 1);

    // The list gets the height left between header and footer. For a visible height of 568 with a
    // header of 40 and a footer of 48, that is 480.
    m_logLayer = ChatLogLayer::create(1,
        engine::Size(visible.width, visible.height - headerSize.height - footerSize.height), this);
    if (!m_logLayer)
        return false;
    m_logLayer->setPosition(origin.x + visible.width / 2, origin.y + footerSize.height);
    addChild(m_logLayer);

    // Created but not added yet. It joins the tree only while a balloon is open, and the RefPtr
    // keeps it alive in between.
    m_cancelLayer = ChatCancelLayer::create(this, this);

    KeyBoardBase* keys = KeyBoardBase::create(0);
    // The back key takes the same way out as the header's close button.
    keys->setCallBackAndroidBackKey([this] { doReturn(); });
    addChild(keys);

    if (m_browseOnly) {
        m_header->browseOnlyMask();
        m_footer->browseOnlyMask();
    }
    // Locked last, because the lock's size and place are read from the finished header. The locks
    // stay until a log has been set or an unlock callback arrives.
    lockHeader();
    lockFooter();
    setChatSocketListener(this);
    setDisconnectEvent(nullptr);
    // Without this, update would not run and a pending reconnection would never be carried out.
    scheduleUpdate();
    return true;
}

// onExit leaves the socket open while _autoConnect is off, so a screen destroyed in that state
// still disconnects here.
ChatFullScreenScene::~ChatFullScreenScene() { disconnectSocketBase(); }

// Picks the title by kind. A missing friend, title source or official gives an empty title, as
// does a kind not listed here.
std::string ChatFullScreenScene::getHeaderTitle() const
{
    const Define d = DefineUtil::getDefine();
    if (m_kind == d.DEF_CHAT_ROOM_KIND_FRIEND) {
        const std::uint32_t friendId = ChatUnreadData::currentParents().toChatFriendAvatarId;
        return friendId == 0 ? "" : ChatUtil::getAvatarName(friendId);
    }
    if (m_kind == d.DEF_CHAT_ROOM_KIND_GUILD || m_kind == d.DEF_CHAT_ROOM_KIND_PARTNER)
        return titleSource() ? titleSource()(m_kind) : "";
    if (m_kind == d.DEF_CHAT_ROOM_KIND_OFFICIAL) {
        const ChatOfficialBase* official = ChatOfficialManager::getInstance()->getNameFromChatOfficialData();
        return official ? withoutEscapedBreaks(official->getName()) : "";
    }
    return "";
}

// The parentId given to scene() counts only for a guild chat that is browsed; for the other cases
// the id comes from the official manager or from getParentsId. The browse test has to come first,
// or the player's own guild would be returned.
std::uint32_t ChatFullScreenScene::onGetChatParentId(const std::uint8_t& kind)
{
    const Define d = DefineUtil::getDefine();
    // Another guild's chat read without joining it.
    if (kind == d.DEF_CHAT_ROOM_KIND_GUILD && m_browseOnly)
        return m_parentId;
    if (kind == d.DEF_CHAT_ROOM_KIND_OFFICIAL)
        return ChatOfficialManager::getInstance()->getChatOfficialId();
    return getParentsId(kind);
}

// ---- Connecting ----

void ChatFullScreenScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // Turned on again at once, so that only a single return skips the connection and the next exit
    // disconnects as usual.
    if (!_autoConnect) {
        // Back from the image viewer: its socket and log stayed.
        _autoConnect = true;
        return;
    }
    // The zero delay moves didFinish out of the entering callback, since it may push another
    // scene.
    scheduleOnce([this](float) { didFinish(); }, 0, kDidFinishKey);
}

void ChatFullScreenScene::didFinish()
{
    if (m_kind == DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_OFFICIAL) {
        const std::uint32_t id = ChatOfficialManager::getInstance()->getChatOfficialId();
        // A result of 0 brings up the detail popup ahead of the chat.
        if (ChatOfficialManager::readFirstDetailData(id) == 0)
            push(ChatOfficialDetailPopup::scene(id));
    }
    // The detail popup just pushed takes the screen off the stage; its
    // closing brings it back here through the entering above.
    if (_autoConnect)
        setReconnection();
}

// Starts the room over. The old socket is closed before the new one opens, and the locks keep
// input out until the new log is there. Locks already in place are not doubled.
void ChatFullScreenScene::setReconnection()
{
    emptyLog();
    disconnectSocket(m_kind);
    connectSocket(this, m_kind, m_browseOnly);
    lockHeader();
    lockFooter();
}

void ChatFullScreenScene::onExit()
{
    // Pairs with the test in onEnterTransitionDidFinish: on means close here and connect there,
    // off means both are skipped.
    if (_autoConnect)
        disconnectSocketBase();
    engine::Layer::onExit();
}

void ChatFullScreenScene::update(float /*dt*/)
{
    if (!m_reconnectPending)
        return;
    // Cleared before reconnecting, so a loss reported during the call is kept for the next frame.
    // Several losses within one frame lead to one reconnection.
    m_reconnectPending = false;
    setReconnection();
}

void ChatFullScreenScene::onLoadStart(std::uint8_t) { showLoading(m_logLayer); }

void ChatFullScreenScene::onLoadEnd(std::uint8_t kind)
{
    hideLoading(m_logLayer);
    // A blocked room shows its block log and keeps the footer shut; otherwise the normal log is
    // shown and the footer opened.
    if (isBlock(kind))
        onSetViewBlockLog(kind);
    else
        onSetViewLog(kind);
}

// ---- The log ----

void ChatFullScreenScene::onSetViewLog(const std::uint8_t& kind)
{
    // The friend chosen in the friend selection may have changed.
    if (kind == DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_FRIEND)
        m_header->createBtn(kind, getHeaderTitle());
    // Must be replaced before reloadLog, because getLogCell builds the rows from m_logs.
    m_logs = ChatLog::getInstance()->getChatLog(kind, getRoomId(kind));
    m_logLayer->reloadLog();
    unlockHeader();
    unlockFooter();
    // Merely looking at a chat in browse-only mode does not clear the unread icon.
    if (!m_browseOnly)
        m_header->removeUnreadIcon();
}

void ChatFullScreenScene::onSetViewBlockLog(const std::uint8_t& kind)
{
    m_logs = ChatLog::readChatBlockLog(kind, true);
    m_logLayer->reloadLog();
    // The header opens even for a blocked room, since its settings button leads to the block
    // switch; the footer stays locked.
    unlockHeader();
    lockFooter();
}

void ChatFullScreenScene::onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind)
{
    // Messages of other kinds are dropped here, as m_logs holds this room's entries alone.
    if (kind != m_kind)
        return;
    // Stored before the list is told, because getLogCell finds the entry by index. With two
    // entries present, the new one becomes number 2.
    m_logs.push_back(entry);
    m_logLayer->addLog(static_cast<std::uint16_t>(m_logs.size() - 1));
}

engine::Node* ChatFullScreenScene::getLogCell(MyTableViewLayer* table, std::uint16_t index)
{
    // An index beyond the log gives no cell, which also covers an empty log.
    if (index >= m_logs.size())
        return nullptr;
    const ChatLogData& entry = m_logs[index];
    // Asks for the sender's avatar data when it is not at hand, without waiting: the cell is built
    // right away either way. System entries need no avatar.
    if (!entry.system_flg && !ChatUtil::checkChatAvatarData(entry.avatar_id))
        loadAvatarData(m_kind, entry.own_id, entry.avatar_id, "");
    return ChatLogCell::create(table, ChatUtil::ChatPlace::FullScreen, director()->getVisibleSize().width, entry,
        m_header->getContentSize(), m_footer->getContentSize(), true);
}

// ---- Buttons ----

void ChatFullScreenScene::callbackHeaderBtn(ChatFullHeader::HeaderBtn button, engine::Node* node)
{
    using Btn = ChatFullHeader::HeaderBtn;
    switch (button) {
    case Btn::Friend:
        doFriendTo();
        break;
    case Btn::Config: {
        // The button's position is relative to its parent, so the parent does the conversion.
        const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
        // The x is shifted by what the visible width exceeds 320: at a width of 375, a button at
        // 300 gives 300 - 55 = 245. At 320 it stays unchanged.
        doConfig({ node->getPositionX() - (director()->getVisibleSize().width - 320), world.y });
        break;
    }
    case Btn::ImgPost:
        doImgPost();
        break;
    case Btn::Detail:
        doDetail();
        break;
    case Btn::Close:
        doReturn();
        break;
    }
}

void ChatFullScreenScene::doFriendTo() { push(ChatFriendSelectPopup::scene()); }

void ChatFullScreenScene::doImgPost()
{
    ChatOfficialManager* manager = ChatOfficialManager::getInstance();
    const ChatOfficialBase* official = manager->getNameFromChatOfficialData();
    ChatOfficialImgPostBase* posted = manager->getChatOfficialImgPostData();
    // No record of posted images counts as none posted.
    const std::uint8_t made = posted ? posted->getImgPostCnt() : 0;
    // With a limit of 3, two posted images still open the posting popup and three open the limit
    // popup. Without an official the limit popup appears too.
    if (official && made < official->getImgPostCnt())
        push(ChatOfficialImgPostPopup::scene());
    else
        push(ChatOfficialImgPostCntMaxPopup::scene());
}

void ChatFullScreenScene::doDetail()
{
    push(ChatOfficialDetailPopup::scene(ChatOfficialManager::getInstance()->getChatOfficialId()));
}

void ChatFullScreenScene::doOfficial()
{
    push(ChatOfficialPopup::scene(m_kind == DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_OFFICIAL, m_officialListFlg));
}

void ChatFullScreenScene::doReturn()
{
    const Define d = DefineUtil::getDefine();
    // For a kind outside these four, neither the close button nor the back key does anything.
    if (m_kind == d.DEF_CHAT_ROOM_KIND_GUILD || m_kind == d.DEF_CHAT_ROOM_KIND_PARTNER
        || m_kind == d.DEF_CHAT_ROOM_KIND_FRIEND || m_kind == d.DEF_CHAT_ROOM_KIND_OFFICIAL)
        director()->popScene();
}

// ---- Balloons ----

BalloonDetailLayer* ChatFullScreenScene::addDetailLayer(
    std::uint8_t tipDirection, const engine::Vec2& point, const engine::Size& size)
{
    // The cancel layer is reused for every balloon and a node can have only one parent, so it is
    // taken off before it is added again.
    m_cancelLayer->removeFromParent();
    BalloonDetailLayer* balloon = BalloonDetailLayer::create(tipDirection, size, point, engine::Vec2::ZERO);
    addChild(balloon, 3, kDetailLayerTag);
    const engine::Scale9Sprite* frame = balloon->getWindow();
    // Measured after the balloon was added: a world position depends on the chain of parents.
    const engine::Vec2 corner = frame->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Size frameSize = frame->getContentSize();
    // The frame widened by 20 on both sides: a touch just beside the
    // balloon does not close it.
    m_cancelLayer->setDenialRect({ corner.x - 20, corner.y, frameSize.width + 40, frameSize.height });
    addChild(m_cancelLayer.get(), 2, kCancelLayerTag);
    return balloon;
}

void ChatFullScreenScene::doConfig(const engine::Vec2& point)
{
    const engine::Size size(80, 90);
    BalloonDetailLayer* balloon = addDetailLayer(BalloonDetailLayer::TipTop, point, size);
    // If the settings cannot be created, the balloon is still shown, only empty.
    if (ChatConfigLayer* config = ChatConfigLayer::create(this, m_kind, getRoomId(m_kind), ChatConfigLayer::BTN_FLG_BLOCK)) {
        const engine::Size frame = balloon->getWindow()->getContentSize();
        config->setPosition(frame.width / 2, frame.height / 2);
        balloon->getWindow()->addChild(config);
    }
    balloon->show();
}

void ChatFullScreenScene::doFixWord(const engine::Vec2& position)
{
    const engine::Size size = ChatUtil::getChatFixedWordLayerSize();
    showPicker(addPickerBalloon(position, size), ChatFixedWordLayer::create(this, size), size);
}

void ChatFullScreenScene::doStamp(const engine::Vec2& position)
{
    const engine::Size size = ChatUtil::getChatStampLayerSize();
    showPicker(addPickerBalloon(position, size), ChatStampLayer::create(this, size), size);
}

BalloonDetailLayer* ChatFullScreenScene::addPickerBalloon(const engine::Vec2& position, const engine::Size& size)
{
    // The tip is at the bottom because these balloons stand over a footer button, whereas the
    // settings balloon hangs from the header with its tip on top.
    return addDetailLayer(BalloonDetailLayer::TipBottom, footerButtonPoint(m_footer, position), size);
}

void ChatFullScreenScene::removeDetailLayer()
{
    if (hideBalloon(this, kDetailLayerTag))
        m_cancelLayer->removeFromParent();
}

// ---- Blocking ----

void ChatFullScreenScene::onSelectConfigLayer(const std::uint8_t buttonFlg, bool value)
{
    if (buttonFlg == ChatConfigLayer::BTN_FLG_BLOCK) {
        // Emptied before the setting is sent, so entries shown under the old setting do not
        // linger.
        emptyLog();
        emitBlockSetting(m_kind, getRoomId(m_kind), value);
    }
    removeDetailLayer();
}

// ---- Locks ----

void ChatFullScreenScene::lockHeader()
{
    // Keeps it to one lock however often this is called, as init and setReconnection both do.
    // unlockHeader removes a single child, so a second lock would stay behind.
    if (getChildByTag(kHeaderLockTag))
        return;
    const engine::Size visible = director()->getVisibleSize();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    // Only the area the header reports for its chat buttons is covered, not the whole bar.
    const engine::Size area = m_header->getChatBtnArea();
    ModalLayer* lock = ModalLayer::create(this, area);
    if (!lock)
        return;
    lock->setPosition(area.width / 2 + origin.x, visible.height - m_header->getContentSize().height / 2 + origin.y);
    lock->setEnable(true, true);
    addChild(lock, kTopZ, kHeaderLockTag);
}

void ChatFullScreenScene::unlockHeader() { removeChildByTag(kHeaderLockTag); }

void ChatFullScreenScene::lockFooter() { addFooterLock(this, m_footer); }

// A browse-only chat keeps its footer masked.
void ChatFullScreenScene::unlockFooter() { removeFooterLock(this, m_footer, !m_browseOnly); }

void ChatFullScreenScene::onChatLock(const std::uint8_t& kind)
{
    if (kind != m_kind)
        return;
    lockHeader();
    lockFooter();
    ChatSocketBase::onChatLock(kind);
}

void ChatFullScreenScene::onChatUnlock(const std::uint8_t& kind)
{
    if (kind == m_kind)
        ChatSocketBase::onChatUnlock(kind);
}

// Opens the header alone; the footer keeps whatever lock it has.
void ChatFullScreenScene::onHeaderUnlock(const std::uint8_t& kind)
{
    if (kind == m_kind)
        unlockHeader();
}
