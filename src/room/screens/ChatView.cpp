/*
 * Ties the header's tabs, the log list, the footer and the chat socket together. The tabs' rooms
 * load one after another: setReconnection starts the first, onLoadEnd starts the next, and after
 * the last the open tab's log is shown and the locks are settled. m_logs feeds the log layer,
 * which asks for rows by index, so it is changed before the layer is told. Pickers share one
 * tagged balloon, backed by two layers that are kept and put back on the stage for each opening.
 * The chat tutorial is a chain of sections stepped by m_section and playSection.
 */
#include "room/screens/ChatView.h"

#include "avatar/AvatarThumCache.h"
#include "avatar/NpcMessageWindow.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "quest/data/QuestChatData.h"
#include "room/data/ChatLog.h"
#include "room/data/ChatUnreadData.h"
#include "room/screens/ChatEditCheckPopup.h"
#include "room/screens/ChatFirstPostPopup.h"
#include "room/screens/ChatFriendSelectPopup.h"
#include "room/screens/ChatLogCell.h"
#include "room/screens/ChatTutorialTalk.h"
#include "room/screens/RoomCommon.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BalloonDetailLayer.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Layout.h"
#include "ui/ModalLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/DumpLine.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <limits>

namespace {

using Place = ChatUtil::ChatPlace;

constexpr engine::Color4B kDeepBrown { 183, 90, 0, 255 };

// A static inside the function is made on first use, so setting it does not depend on the order in
// which globals are initialised. It is shared by all chat views.
ChatView::OfficialScene& officialScene()
{
    static ChatView::OfficialScene s_scene;
    return s_scene;
}

} // namespace

void ChatView::setOfficialScene(OfficialScene scene) { officialScene() = std::move(scene); }

std::vector<std::string> ChatView::getImageFiles(ChatUtil::ChatPlace place)
{
    std::vector<std::string> files = ChatBase::getImageFiles(place);
    files.push_back(StretchHandle::kGrip);
    return files;
}

ChatView* ChatView::create(ChatUtil::ChatPlace place, engine::Node* layer, const engine::Vec2& offset, float logHeight)
{
    auto* view = new ChatView();
    return engine::autoreleaseIfInitialised(view, view->init(place, layer, offset, logHeight));
}

// Builds the panel but does not connect: that waits for onEnterTransitionDidFinish. The base init
// comes first, since it provides the header, the footer and the log background used below.
bool ChatView::init(ChatUtil::ChatPlace place, engine::Node* layer, const engine::Vec2& offset, float logHeight)
{
    if (!ChatBase::init(place, layer, logHeight))
        return false;
    m_layer = layer ? layer : this;
    m_autoConnect = true;
    m_place = place;
    // Places without a tutorial hand a null callback to both header and footer, so neither can
    // start one.
    const auto tutorial = isTutorial(place) ? ChatHeader::TutorialCallback([this] { startTutorial(); }) : nullptr;
    m_header->setTutorialCallback(tutorial);
    m_footer->setTutorialCallback(tutorial);
    // The callback brings the kind left behind; the new one is read from getChatKind.
    m_header->setTabCallback([this](std::uint8_t previous) { callbackTab(previous); });
    m_footer->setBtnCallback([this](ChatFooter::FooterBtn button, engine::Node* node) { callbackBtn(button, node); });
    m_footer->setEditCallback([this](ChatFooter::EditBoxProc proc, MyEditBox* box, const std::string& text) {
        callbackEditBox(proc, box, text);
    });

    // The friend tab carries a bar under the header, so its log is shorter by the bar's height.
    // callbackTab and onResizeLogBg make the same deduction and must stay in step with this one.
    engine::Size logSize = m_logBg->getContentSize();
    if (isFriendKind(getChatKind()))
        logSize.height -= kFriendBarHeight;
    m_logLayer = ChatLogLayer::create(1, logSize, this);
    if (!m_logLayer)
        return false;
    m_logLayer->setPosition(m_logBg->getContentSize().width * 0.5f, 0);
    m_logLayer->setOnNewMsgScroll([this] {
        m_header->removeUnreadIcon(0);
        m_header->createUnreadIcon(0);
    });
    m_logBg->addChild(m_logLayer);

    m_cancelLayer = ChatCancelLayer::create(this, this);
    // Enabled only while a balloon is open: off the stage it would still
    // take the touches of its rectangle.
    m_modalLayer = ModalLayer::create(this);

    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    if (StretchHandle* handle = StretchHandle::create(this, visibleHeight * 0.85f, getContentSize().height, offset)) {
        const engine::Size handleSize = handle->getContentSize();
        float y = m_header->getPositionY() + m_header->getContentSize().height / 2 + handleSize.height / 2 + offset.y;
        // With four tabs or fewer the handle sits 15 lower.
        if (ChatHeader::getTagCnt(place) <= 4)
            y -= 15;
        handle->setPosition(getContentSize().width - 8 - handleSize.width / 2 + offset.x, y);
        addChild(handle, 5);
    }
    setChatSocketListener(this);
    // The old connection is closed before a new round starts, so the two do not run side by side.
    setDisconnectEvent([this](engine::EventCustom*) {
        disconnectsocket();
        setReconnection();
    });
    // Tabs and footer stay locked until the rooms are loaded; onSetViewLog or onSetViewBlockLog
    // opens them again.
    lockHeader();
    lockFooter();
    ChatUnreadData::shapingFileData();
    return true;
}

ChatView::~ChatView()
{
    // The overlay sits on the parent, which may outlive the view.
    if (m_overlay)
        m_overlay->removeFromParent();
    // The log's avatar pictures are drawn for this view; the next one draws
    // them from the looks it is given.
    AvatarThumCache::delInstance();
    disconnectSocketBase();
}

bool ChatView::isFriendKind(std::uint8_t kind) const { return kind == DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_FRIEND; }

// ---- Connecting ----

void ChatView::setReconnection()
{
    // A delayed start may still be waiting from onEnterTransitionDidFinish; left in place it would
    // start the loading a second time.
    unschedule(kScheculeKeyChatViewConnectStart);
    emptyLog();
    // Back to the first tab: a round cut short would otherwise go on from where it stopped, with
    // its earlier rooms unloaded.
    m_connectIndex = 0;
    startConnect();
    lockHeader();
    lockFooter();
    if (isFriendKind(getChatKind()))
        createFriendMenu();
}

// Connects the room of one tab, the one m_connectIndex points at. onLoadEnd raises the index and
// calls this again, so the rooms load in tab order.
void ChatView::startConnect()
{
    const std::vector<std::uint8_t> tabs = ChatHeader::getTag(m_place);
    if (m_connectIndex < tabs.size())
        connectSocket(m_layer, tabs[m_connectIndex], false);
}

void ChatView::disconnectsocket()
{
    unschedule(kScheculeKeyChatViewConnectStart);
    disconnectSocketBase();
}

void ChatView::onLoadStart(std::uint8_t) { showLoading(m_logBg); }

// With three tabs the index goes 1, 2, 3: at 1 and 2 the next room is started, at 3 the log is
// shown. A further load end makes it 4 and is ignored, so a late one does not redraw the log.
void ChatView::onLoadEnd(std::uint8_t)
{
    const std::size_t tabs = ChatHeader::getTag(m_place).size();
    ++m_connectIndex;
    if (m_connectIndex < tabs) {
        startConnect();
        return;
    }
    if (m_connectIndex != tabs)
        return;
    hideLoading(m_logBg);
    const std::uint8_t kind = getChatKind();
    // A blocked kind shows its own stored log and leaves the footer locked, so its menu is not
    // updated.
    if (isBlock(kind)) {
        onSetViewBlockLog(kind);
    } else {
        onSetViewLog(kind);
        m_footer->menuUpdate(kind);
    }
}

void ChatView::onEnterTransitionDidFinish()
{
    ChatBase::onEnterTransitionDidFinish();
    if (!m_autoConnect)
        return;
    emptyLog();
    // The key lets disconnectsocket cancel the start when the view leaves the stage before the
    // delay is over.
    scheduleOnce([this](float) { setReconnection(); }, kConnectDelay, kScheculeKeyChatViewConnectStart);
}

void ChatView::onExit()
{
    // The counterpart of the delayed connect on entering: a view that comes back to the stage
    // loads its rooms anew. One without auto-connect leaves the socket alone here.
    if (m_autoConnect)
        disconnectsocket();
    ChatBase::onExit();
}

// ---- Logs ----

void ChatView::refreshBadges()
{
    // The old badge is removed before a new one is made, so that the shown state is the current
    // one.
    m_header->removeUnreadIcon(0);
    m_header->createUnreadIcon(0);
}

void ChatView::onSetViewLog(const std::uint8_t& kind)
{
    // The rows are replaced before reloadLog, which reads them, and the scroll to the newest
    // message needs the reloaded list. The locks open last, once there is a log to use.
    m_logs = ChatLog::getInstance()->getChatLog(kind, getRoomId(kind));
    m_logLayer->reloadLog();
    m_logLayer->newMsgScroll();
    refreshBadges();
    unlockHeader();
    unlockFooter();
}

void ChatView::onSetViewBlockLog(const std::uint8_t& kind)
{
    m_logs = ChatLog::readChatBlockLog(kind, false);
    m_logLayer->reloadLog();
    refreshBadges();
    // The tabs open so that the player can move to another chat, while the footer stays locked:
    // nothing can be sent to a blocked one.
    unlockHeader();
    lockFooter();
}

// In the three places named here one kind alone raises balloons over the avatars, so a guild
// message does not pop up in the lobby. Elsewhere any kind does.
bool ChatView::showsBalloonsFor(std::uint8_t kind) const
{
    const Define d = DefineUtil::getDefine();
    switch (m_place) {
    case Place::Lobby:
        return kind == d.DEF_CHAT_ROOM_KIND_LOBBY;
    case Place::GuildRoom:
        return kind == d.DEF_CHAT_ROOM_KIND_GUILD;
    case Place::BattleWait:
        return kind == d.DEF_CHAT_ROOM_KIND_BATTLE_WAIT;
    default:
        return true;
    }
}

void ChatView::onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind)
{
    // Balloons come before the test on the open tab and do not depend on it: a lobby message shows
    // over its writer even while the player reads another tab.
    if (m_balloonListener && showsBalloonsFor(kind)) {
        if (entry.stamp_id != 0)
            m_balloonListener->onChatStamp(entry.avatar_id, entry.stamp_img_id, entry.bonus);
        else
            m_balloonListener->onChatMessage(entry.avatar_id, entry.message);
    }
    // A message of another tab, or one that comes during loading, is not added here; onSetViewLog
    // takes the whole log from ChatLog when that tab is shown.
    if (kind != getChatKind() || !isLoaded())
        return;
    // The row must be in the vector before addLog, as the layer asks back for it by this index:
    // the first message gets index 0.
    m_logs.push_back(entry);
    m_logLayer->addLog(static_cast<std::uint16_t>(m_logs.size() - 1));
    // The message is on the open tab, so it is recorded as read at once.
    ChatUnreadData::setNewIdAtFriendAndSetRead(kind, entry.u_id);
}

void ChatView::onSetUnreadIcon(const std::uint8_t& myMessageFlg) { m_header->createUnreadIcon(myMessageFlg); }

engine::Node* ChatView::getLogCell(MyTableViewLayer* table, std::uint16_t index)
{
    if (index >= m_logs.size())
        return nullptr;
    // A writer whose data is not there yet is requested, and the cell is still made with what is
    // known. When the data arrives, onSetAvatarData redraws that writer's rows. Rows with avatar
    // id 0 request nothing.
    const ChatLogData& entry = m_logs[index];
    if (entry.avatar_id != 0 && !ChatUtil::checkChatAvatarData(entry.avatar_id))
        loadAvatarData(getChatKind(), entry.own_id, entry.avatar_id, "");
    return ChatLogCell::create(table, m_place, m_logBg->getContentSize().width, entry, engine::Size::ZERO,
        engine::Size::ZERO, isStatusMenuEnable());
}

void ChatView::onChatLock(const std::uint8_t& kind)
{
    // A lock on another tab's kind is dropped here and does not reach the base class, so the open
    // tab keeps its log.
    if (kind != getChatKind())
        return;
    lockHeader();
    lockFooter();
    emptyLog();
    ChatSocketBase::onChatLock(kind);
}

void ChatView::onChatUnlock(const std::uint8_t& kind)
{
    if (kind == getChatKind())
        ChatSocketBase::onChatUnlock(kind);
}

// The battle wait room belongs to the quest's organiser, whose avatar id serves as its parent; the
// other kinds use the shared lookup.
std::uint32_t ChatView::onGetChatParentId(const std::uint8_t& kind)
{
    if (kind == DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_BATTLE_WAIT)
        return QuestChatData::readOrganizerAvatarId();
    return getParentsId(kind);
}

// ---- Tabs, friend bar, stretch ----

void ChatView::callbackTab(std::uint8_t previousKind)
{
    const std::uint8_t kind = getChatKind();
    // A tap on the tab already open changes nothing but the scroll place: it jumps to the newest
    // message.
    if (kind == previousKind) {
        m_logLayer->newMsgScroll();
        return;
    }
    // Without auto-connect the log is not replaced here, though badge, footer and friend bar below
    // still follow the tab.
    if (m_autoConnect) {
        emptyLog();
        if (isBlock(kind))
            onSetViewBlockLog(kind);
        else
            onSetViewLog(kind);
    }
    m_header->removeUnreadIcon(previousKind);
    m_footer->menuUpdate(kind);
    const engine::Size bg = m_logBg->getContentSize();
    // The log view shrinks when the friend tab opens and gets the full background back when it
    // closes. Moves between two other tabs leave its size alone.
    if (isFriendKind(kind)) {
        m_logLayer->setViewSize(m_logLayer->getContentSize(), { bg.width, bg.height - kFriendBarHeight });
        createFriendMenu();
    } else if (isFriendKind(previousKind)) {
        m_logLayer->setViewSize(m_logLayer->getContentSize(), bg);
        m_header->removeChildByTag(kFriendBarTag);
    }
}

void ChatView::createFriendMenu()
{
    // The bar is rebuilt from scratch, so calling this again after the friend has changed shows
    // the new name and never leaves two bars.
    m_header->removeChildByTag(kFriendBarTag);
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    engine::Scale9Sprite* bar = Layout::makeLineDarkYellow({ width, kFriendBarHeight });
    bar->setAnchorPoint({ 0, 1 });
    m_header->addChild(bar, 0, kFriendBarTag);
    const std::uint32_t friendId = ChatUnreadData::currentParents().toChatFriendAvatarId;
    // With no friend chosen the bar stays, but without the button that opens the friend choice.
    if (friendId == 0)
        return;
    engine::Scale9Sprite* button = Layout::makeYellowBtn({ 135, 26 });
    const engine::Size size = button->getContentSize();
    button->setPosition(width - size.width / 2 - 10, kFriendBarHeight / 2);
    engine::Label* label = engine::Label::createWithTTF("To: " + ChatUtil::getAvatarName(friendId), "FOT-RodinPro-B.otf", 12);
    label->setAnchorPoint({ 0, 0.5f });
    label->setPosition(6, size.height / 2);
    label->setLineHeight(label->getLineHeight() * 0.6f);
    label->setTextColor(kDeepBrown);
    button->addChild(label);
    bar->addChild(button);
    TouchNode* touch = TouchNode::addTouchNode(
        button,
        [](engine::Ref*) {
            if (MyScene* popup = ChatFriendSelectPopup::scene())
                engine::Director::getInstance()->pushScene(popup);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    // The touch is passed on as well, so the button does not keep it from nodes beneath.
    touch->setSwallowTouch(false);
}

// Makes the log background taller by delta and shifts what stands above it by the same amount.
// With a log of 200 and a delta of 20, the background becomes 220, the header moves up 20 and the
// loading mark goes to 110. A negative delta shrinks it in the same way.
void ChatView::onMoveStretch(float delta)
{
    if (delta == 0)
        return;
    // Kept before the change, because the log layer is given both the old and the new size.
    const engine::Size oldSize = m_logBg->getContentSize();
    const engine::Size newSize(oldSize.width, oldSize.height + delta);
    m_logBg->setTextureRect({ 0, 0, newSize.width, newSize.height });
    m_logBg->setContentSize(newSize);
    setContentSize({ getContentSize().width, getContentSize().height + delta });
    onResizeLogBg(oldSize, newSize);
    m_header->setPositionY(m_header->getPositionY() + delta);
    if (engine::Node* loading = m_logBg->getChildByTag(kLoadingTag))
        loading->setPositionY(newSize.height / 2);
    // These nodes do not hang on the header, so they have to be moved one by one to keep their
    // distance from it.
    for (engine::Node* node : m_subNodes)
        node->setPositionY(node->getPositionY() + delta);
}

void ChatView::onResizeLogBg(const engine::Size& oldSize, const engine::Size& newSize)
{
    engine::Size size = newSize;
    if (isFriendKind(getChatKind()))
        size.height -= kFriendBarHeight;
    m_logLayer->setViewSize(oldSize, size);
}

// ---- The pickers ----

void ChatView::doFixWord(const engine::Vec2& position)
{
    const engine::Size size = ChatUtil::getChatFixedWordLayerSize();
    // No balloon means the tap has been used to close the open one, so no picker is made for it.
    if (BalloonDetailLayer* balloon = openPickerBalloon(position, size))
        showPicker(balloon, ChatFixedWordLayer::create(this, size), size);
}

void ChatView::doStamp(const engine::Vec2& position)
{
    const engine::Size size = ChatUtil::getChatStampLayerSize();
    if (BalloonDetailLayer* balloon = openPickerBalloon(position, size))
        showPicker(balloon, ChatStampLayer::create(this, size), size);
}

BalloonDetailLayer* ChatView::openPickerBalloon(const engine::Vec2& position, const engine::Size& size)
{
    // A second tap on a picker's button closes the open balloon.
    if (getChildByTag(kDetailLayerTag)) {
        // A balloon still opening or closing stays where it is, yet null is returned all the same,
        // so a quick double tap cannot open a second one.
        removeDetailLayer();
        return nullptr;
    }
    return addDetailLayer(footerButtonPoint(m_footer, position), size);
}

BalloonDetailLayer* ChatView::addDetailLayer(const engine::Vec2& anchor, const engine::Size& size)
{
    // Both layers are reused from one balloon to the next, and a node can have only one parent, so
    // they are detached before being added again.
    m_cancelLayer->removeFromParent();
    if (m_modalLayer)
        m_modalLayer->removeFromParent();
    BalloonDetailLayer* balloon = BalloonDetailLayer::create(BalloonDetailLayer::TipBottom, size, anchor, engine::Vec2::ZERO);
    // The order upwards is the modal layer at 2, the cancel layer at 3 and the balloon at 4, which
    // leaves the balloon's picker first in reach.
    addChild(balloon, 4, kDetailLayerTag);
    engine::Scale9Sprite* frame = balloon->getWindow();
    const engine::Vec2 at = frame->convertToWorldSpace(
        engine::Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
    const engine::Size frameSize = frame->getContentSize();
    // The window's rectangle in world points, 15 wider on either side. A 200 x 100 window centred
    // at (160, 300) gives x 45, y 250, width 230 and height 100. The cancel layer gets it as its
    // denial area and the modal layer takes its size.
    const engine::Rect denial(at.x - frameSize.width / 2 - 15, at.y - frameSize.height / 2, frameSize.width + 30,
        frameSize.height);
    m_cancelLayer->setDenialRect(denial);
    addChild(m_cancelLayer.get(), 3, kCancelLayerTag);
    if (m_modalLayer) {
        m_modalLayer->setContentSize(denial.size);
        // The centre is a world point, while the layer becomes a child of this view, so the view's
        // own height on the screen is taken off.
        m_modalLayer->setPosition(at.x, at.y - getPositionY());
        m_modalLayer->setEnable(true, true);
        addChild(m_modalLayer.get(), 2);
    }
    return balloon;
}

void ChatView::removeDetailLayer()
{
    // While the balloon is moving nothing is torn down: removing the layers around it would leave
    // it open without its cancel area.
    if (!hideBalloon(this, kDetailLayerTag))
        return;
    removeChildByTag(kDetailLayerTag);
    m_cancelLayer->removeFromParent();
    if (m_modalLayer) {
        m_modalLayer->setEnable(false, true);
        m_modalLayer->removeFromParent();
    }
}

void ChatView::doOfficial()
{
    // Pressing the button is what the lesson's section 1 waits for, so the tutorial goes on from
    // here; outside that section the list simply opens.
    if (m_nowTutorialFlg && m_section == 1) {
        if (m_arrow)
            m_arrow->setVisible(false);
        if (m_finger)
            m_finger->setVisible(false);
        // With nothing on it until the next section, the dimming would leave
        // the chat dark under an empty lesson when the list closes; the next
        // talk shows it again, the caution dims the screen itself.
        if (m_overlay) {
            m_overlay->removeTouchLayer();
            m_overlay->endFloatNodeAll();
            m_overlay->setVisible(false);
        }
        // Runs when the chat screen runs again, after the official list closed.
        scheduleOnce(
            [this](float) {
                // The flag is read when the timer fires, not when it is set, so it holds what
                // happened in the list. Non-zero goes straight to the caution, section 3; zero
                // goes on with the second talk, section 2.
                m_section = m_officialFlg != 0 ? 3 : 2;
                playSection();
            },
            0, kNextTutorialKey);
    }
    // Needs setOfficialScene to have been called; with no function set, or a null scene from it,
    // no list opens.
    if (officialScene())
        if (MyScene* scene = officialScene()(m_officialFlg))
            engine::Director::getInstance()->pushScene(scene);
}

// ---- Locks ----

void ChatView::lockHeader()
{
    if (ModalLayer* modal = m_header->getTabModal())
        modal->setEnable(true, true);
}

void ChatView::unlockHeader()
{
    if (ModalLayer* modal = m_header->getTabModal())
        modal->setEnable(false, true);
}

void ChatView::lockFooter() { addFooterLock(this, m_footer); }

// Takes away both the modal layer and the mask, undoing lockFooter in full.
void ChatView::unlockFooter() { removeFooterLock(this, m_footer, true); }

// ---- The chat tutorial ----

namespace {

constexpr int kOverlayZ = 4083;

} // namespace

// Prepares the overlay and its pointers, then plays section 0, at once if the texts are already
// here and otherwise after their download.
void ChatView::startTutorial()
{
    m_header->removeModalLayerHeader();
    m_footer->removeModalLayerFooter();
    m_nowTutorialFlg = true;
    m_arrow = BarPointedArrow::create(135, 5);
    m_finger = BarPointedFinger::create(135, 5);
    m_overlay = BubbleNodeLayer::create();
    // The overlay goes on the parent when there is one, so it is not a child of this view and the
    // destructor has to remove it.
    engine::Node* parent = getParent() ? getParent() : this;
    parent->addChild(m_overlay.get(), kOverlayZ);
    // Either pointer may have failed to be made, which later steps allow for. They start hidden
    // and appear when something is pointed at.
    for (engine::Node* pointer : { static_cast<engine::Node*>(m_arrow), static_cast<engine::Node*>(m_finger) }) {
        if (!pointer)
            continue;
        pointer->setVisible(false);
        m_overlay->addChild(pointer);
    }
    m_section = 0;
    if (TutorialTextManager::getInstance()->isExistsEachText(ChatTutorialTalk::getTutorialId())) {
        playSection();
        return;
    }
    if (UserData::getInstance()->isChatLimit())
        m_footer->setChatEditVisible(true, true);
    TutorialEachTextDownload* download = TutorialEachTextDownload::create();
    download->setTutorialFlg(ChatTutorialTalk::getTutorialId());
    // The download node removes itself when it is done, so nothing here keeps track of it.
    download->setEndRemoveFlg(true);
    download->setOnSuccessCallback([this] { playSection(); });
    parent->addChild(download, std::numeric_limits<int>::max());
    download->connect();
}

// The sections run 0 talk, 1 press the official button, 2 second talk, 3 caution, 4 end. A skip
// jumps from a talk to 3, so the caution and the closing report are not passed over. Callers set
// m_section first.
void ChatView::playSection()
{
    switch (m_section) {
    case 0:
        sectionDetail();
        break;
    case 1:
        sectionOfficial();
        break;
    case 2:
        sectionDetail2();
        break;
    case 3:
        sectionDetail3();
        break;
    case 4:
        endTutorial();
        break;
    default:
        break;
    }
}

NpcMessageWindow* ChatView::openTalk(std::uint32_t textId, std::function<void()> skip)
{
    // Without a text this stores null, so m_talk never keeps pointing at an earlier window.
    m_talk = ChatTutorialTalk::open(m_overlay.get(), textId, std::move(skip));
    return m_talk;
}

void ChatView::pointArrow(engine::Node* node, float angle, float distance)
{
    if (!m_arrow || !node)
        return;
    m_arrow->setVisible(true);
    m_arrow->setPointMove(node, angle, distance, false, 0);
}

// Clears the stage after a talk, finished or skipped. The touch layer has to go, as it would go on
// catching taps meant for the chat, and refresh follows for the overlay itself.
void ChatView::resetOverlay()
{
    if (m_talk)
        m_talk->setVisible(false);
    m_talk = nullptr;
    if (m_arrow)
        m_arrow->setVisible(false);
    if (m_overlay) {
        m_overlay->removeTouchLayer();
        m_overlay->refresh();
    }
}

// Marks a node in one of two ways: a spotlight cuts the dimmed background around it, otherwise the
// node itself is floated on the overlay. The arrow then points at it. A missing node leaves the
// picture as it was.
void ChatView::showOn(engine::Node* node, bool spotlight, float angle, float distance)
{
    if (!node)
        return;
    if (spotlight)
        m_overlay->setClippingBg(node);
    else
        m_overlay->floatNode(node, 0);
    pointArrow(node, angle, distance);
}

// Both the normal end of the second talk and a skip of either talk come through here, so the
// caution starts from a cleared overlay in each case.
void ChatView::toCaution()
{
    resetOverlay();
    m_section = 3;
    playSection();
}

void ChatView::sectionDetail()
{
    NpcMessageWindow* talk = openTalk(1, [this] { toCaution(); });
    const auto next = [this] {
        // The window is forgotten and the touch layer removed before section 1, where the player
        // has to reach the real button.
        m_talk = nullptr;
        if (m_arrow)
            m_arrow->setVisible(false);
        m_overlay->removeTouchLayer();
        m_overlay->endFloatNodeAll();
        m_section = 1;
        playSection();
    };
    // Without the text the lesson moves on by itself; waiting for a message end that cannot come
    // would leave the overlay's touches frozen.
    if (!talk) {
        next();
        return;
    }
    // The official button is floated at message 2; next ends that float, and section 1 floats the
    // button again with the finger on it.
    talk->setMsgFunc(2, [this] { showOn(m_footer->getOfficialNode(), false, 0, 30); });
    talk->setOnMsgEnd(next);
}

// Has no talk and sets no next section: it waits for the player, and doOfficial carries the lesson
// on once the button is pressed.
void ChatView::sectionOfficial()
{
    engine::Node* official = m_footer->getOfficialNode();
    if (!official || !m_overlay)
        return;
    m_overlay->floatNode(official, 0);
    if (m_finger) {
        m_finger->setVisible(true);
        m_finger->setPointMove(official, 60, 30, false, 0);
    }
}

void ChatView::sectionDetail2()
{
    NpcMessageWindow* talk = openTalk(3, [this] { toCaution(); });
    if (!talk) {
        toCaution();
        return;
    }
    // doOfficial hid the overlay while the list was open, so it has to be shown again before the
    // talk can be seen.
    m_overlay->setVisible(true);
    talk->setMsgFunc(1, [this] { showOn(m_header->getTabModal(), true, 180, 28); });
    talk->setMsgFunc(2, [this] {
        // The tabs were shown by a cut in the background, so the plain background is restored
        // before the next node is floated.
        m_overlay->setNormalBg();
        showOn(m_footer->getFixWordNode(), false, 0, 30);
    });
    talk->setMsgFunc(3, [this] {
        // The earlier button is put back before the next one is raised, so that one control at a
        // time stands out.
        m_overlay->endFloatNode(m_footer->getFixWordNode());
        showOn(m_footer->getStampNode(), false, 270, 35);
    });
    talk->setMsgFunc(4, [this] {
        m_overlay->endFloatNode(m_footer->getStampNode());
        showOn(m_footer->getEditBox(), true, 0, 30);
    });
    talk->setOnMsgEnd([this] { toCaution(); });
}

void ChatView::sectionDetail3()
{
    scheduleOnce(
        [this](float) {
            // A player under the chat limit gets the edit check, others the first post notice.
            MyScene* popup = UserData::getInstance()->isChatLimit() ? ChatEditCheckPopup::scene()
                                                                    : ChatFirstPostPopup::scene(m_layer, nullptr);
            if (popup)
                engine::Director::getInstance()->pushScene(popup);
            // Set right after the push, this timer fires once the chat scene runs again, so the
            // lesson ends after the popup has closed. With no popup it follows directly.
            scheduleOnce(
                [this](float) {
                    m_section = 4;
                    playSection();
                },
                0, "end_tutorial");
        },
        0, "wait_detail3");
}

// Reports the tutorial as done and takes the overlay down only when the report succeeded. Until
// then m_nowTutorialFlg stays set.
void ChatView::endTutorial()
{
    TutorialEachUpdate* report = TutorialEachUpdate::create();
    report->setUpdateEachId(ChatTutorialTalk::getTutorialId());
    report->setEndRemoveFlg(true);
    report->setOnSuccessCallback([this] {
        m_nowTutorialFlg = false;
        if (m_overlay) {
            m_overlay->removeFromParent();
            m_overlay = nullptr;
            // Arrow and finger are children of the overlay and go with it, so their pointers are
            // cleared in the same step.
            m_arrow = nullptr;
            m_finger = nullptr;
        }
        if (UserData::getInstance()->isChatLimit())
            m_footer->setChatEditVisible(false, true);
        else
            m_footer->removeFirstPostPopup();
    });
    // When the report fails the player is taken to the lobby; replacing the scene ends this view,
    // and its destructor removes the overlay.
    report->setOnErr([] {
        if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
            engine::Director::getInstance()->replaceScene(lobby);
    });
    // The report hangs on the parent like the overlay, and removes itself when finished.
    engine::Node* parent = getParent() ? getParent() : this;
    parent->addChild(report);
    report->connect();
}

void ChatView::describe(engine::DumpLine& line) const
{
    ChatBase::describe(line);
    line.add("autoConnect", m_autoConnect);
    line.add("loaded", isLoaded());
    line.add("kind", static_cast<int>(getChatKind()));
    line.add("log", static_cast<int>(m_logs.size()));
}
