/*
 * Runs a room where a host and guests gather before a battle, on top of the avatars and background
 * of RoomCommon. init builds the widgets for the player's role and hooks handlers onto the waiting
 * socket; the sockets connect after the entry transition. From then on the socket's callbacks
 * drive avatars, readiness, the password and the departure. A raid skips the widgets and goes
 * straight to the download screen. The equipment screen, the partner and the closing of status
 * popups come from functions handed in through static setters, and each is tested before use
 * because it may be unset.
 */
#include "quest/screens/QuestStartingWaitScene.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRoom.h"
#include "battle/flow/BattleDownloadScene.h"
#include "battle/requests/BattleReadyWaiting.h"
#include "core/SocketManager.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestChatData.h"
#include "quest/requests/QuestMatchingLockRoomScene.h"
#include "quest/screens/QuestCpuSelectScene.h"
#include "quest/screens/QuestInvitePopup.h"
#include "quest/screens/QuestInviteSelectPopup.h"
#include "quest/screens/QuestPassViewButton.h"
#include "quest/screens/QuestStartWaitMenu.h"
#include "quest/screens/QuestStartingWaitParts.h"
#include "quest/screens/QuestStartingWaitRandomBoostDetail.h"
#include "quest/screens/QuestTeaserMenu.h"
#include "quest/screens/QuestTeaserPopups.h"
#include "quest/screens/QuestTitleFrame.h"
#include "quest/screens/RandomBoostMenu.h"
#include "room/data/ChatUtil.h"
#include "room/screens/ChatBase.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomBgBase.h"
#include "room/screens/RoomGuardian.h"
#include "room/screens/RoomMotion.h"
#include "ui/AnimBase.h"
#include "ui/AppDelegate.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/ListenerManager.h"
#include "ui/LoadingAnimationModel.h"
#include "ui/ModalLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"
#include "ui/WaitDownloadEx.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

constexpr int kTopmost = std::numeric_limits<int>::max();
// Above the menu bar at 1, and below the motion picker at 54, the chat at 99 and the loading layer
// at 100.
constexpr int kWidgetDepth = 51;
constexpr const char* kMotionButtonImage = "Parts/Lobby/ButtonMotion.png";
constexpr const char* kInviteButtonImage = "Parts/Quest/ButtonInvite.png";
constexpr const char* kReadinessButtonImage = "Parts/Quest/ReadinessReviewButton.png";
// What the title row, the boost switch, the menu bar and the readiness panel
// draw with in most rooms; one left off decodes in the build, as before.
constexpr const char* kWidgetImages[] = { QuestTitleFrame::kBaseImage, "Parts/Quest/ButtonLockRoom.png", "Parts/Quest/PassNumberBase.png",
    "Parts/Quest/IconDiffNormal.png", "Parts/Quest/RandomBoostSwitchOn.png", "Parts/Quest/RandomBoostSwitchOff.png",
    "Parts/Quest/RandomBoostIconOn.png", "Parts/Quest/RandomBoostIconOff.png",
    "Telescopic/General/ButtonThickSquareRed.png", "Telescopic/General/ButtonThickSquareYellow.png",
    "Telescopic/General/ButtonThickSquareBlue.png", "Parts/General/MarkYes.png",
    "Telescopic/General/OnePieceBlackTranslucent.png", "Parts/Battle/Popup/MountDarkGrayishOrange.png",
    "Parts/Battle/Popup/PopUpFlame.png", "Telescopic/General/MountYellow.png", kMotionButtonImage,
    kInviteButtonImage, kReadinessButtonImage };

// The function lives in a local static, so it is constructed on first use and a setter may run at
// any time, before a room exists included. It stays empty until set. The two holders below work
// the same way.
std::function<MyScene*()>& equipChangeScene()
{
    static std::function<MyScene*()> scene;
    return scene;
}

std::function<std::optional<std::pair<std::uint32_t, std::uint32_t>>()>& partnerSource()
{
    static std::function<std::optional<std::pair<std::uint32_t, std::uint32_t>>()> source;
    return source;
}

std::function<bool(engine::Node*)>& statusCloseLock()
{
    static std::function<bool(engine::Node*)> lock;
    return lock;
}

engine::Size visibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Vec2 visibleOrigin()
{
    return engine::Director::getInstance()->getVisibleOrigin();
}

} // namespace

void QuestStartingWaitScene::setEquipChangeScene(std::function<MyScene*()> scene)
{
    equipChangeScene() = std::move(scene);
}

void QuestStartingWaitScene::setPartnerSource(
    std::function<std::optional<std::pair<std::uint32_t, std::uint32_t>>()> source)
{
    partnerSource() = std::move(source);
}

void QuestStartingWaitScene::setStatusCloseLock(std::function<bool(engine::Node*)> lock)
{
    statusCloseLock() = std::move(lock);
}

// Acts only while a scene other than this layer's own is running, such as the equipment screen
// pushed over the room. Without a lock function, without a running scene or with the room itself
// in front, it returns false and touches nothing.
bool QuestStartingWaitScene::lockClosingStatusPopups() const
{
    const auto& lock = statusCloseLock();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!lock || !running || running == getParent())
        return false;
    bool closing = false;
    // The call stands to the left of the || so that it runs for each child. The other way round,
    // the first true would stop the remaining children from being locked.
    for (engine::Node* child : running->getChildren())
        closing = lock(child) || closing;
    return closing;
}

// An unset source reads as an empty value, the same as a source that has no partner to give.
std::optional<std::pair<std::uint32_t, std::uint32_t>> QuestStartingWaitScene::partner()
{
    const auto& source = partnerSource();
    return source ? source() : std::nullopt;
}

std::vector<std::string> QuestStartingWaitScene::getImageFiles(BattleRoom* room)
{
    std::vector<std::string> files = RoomCommon::getImageFiles(SocketNameSpace::BattleWait);
    // The background file depends on the room's id for it, so a null room leaves out that one file
    // and the rest of the list still comes back.
    if (room)
        files.push_back(RoomBgQuestStartingWait::getImageFile(room->getBgId()));
    files.insert(files.end(), std::begin(kWidgetImages), std::end(kWidgetImages));
    return files;
}

void QuestStartingWaitScene::loadImagesAhead(BattleRoom* room) { Layout::loadTextureCacheAhead(getImageFiles(room)); }

// The layer is made first, so a null room or a failed init returns null before a scene has been
// created.
MyScene* QuestStartingWaitScene::scene(BattleRoom* room)
{
    QuestStartingWaitScene* layer = create(room);
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    // init gives the layer the same name, so the scene and its layer both answer to it.
    scene->setName(kLayerName);
    scene->addChild(layer);
    return scene;
}

QuestStartingWaitScene* QuestStartingWaitScene::create(BattleRoom* room)
{
    if (!room)
        return nullptr;
    auto* layer = new QuestStartingWaitScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(room, false));
}

QuestStartingWaitScene::~QuestStartingWaitScene()
{
    // Pairs with the two exceptions buildWidgets registers for a host, which would otherwise stay
    // in the shared manager after the room is gone. It also runs for guests and after a failed
    // init, when none were added here.
    SocketManager::getInstance()->clearDisconnectExceptNS();
}

BattlePlayerCheckManager* QuestStartingWaitScene::createPlayerCheckManager(BattleRoom* room)
{
    return BattlePlayerCheckManager::create(room);
}

BattleReadyWaiting* QuestStartingWaitScene::createWaitingSocket(BattleRoom* room)
{
    return BattleReadyWaiting::create(room);
}

void QuestStartingWaitScene::reconnectChat()
{
    if (m_chatView)
        m_chatView->setReconnection();
}

std::uint32_t QuestStartingWaitScene::ownAvatarId() const
{
    return getMyAvatar()->getAvatarId();
}

bool QuestStartingWaitScene::isHost() const
{
    return m_room->getHostFlg();
}

// Reads m_quest, so the answer means something only after buildWidgets has loaded the quest. With
// battle_user_num at 4, the fourth entrant makes the room full.
bool QuestStartingWaitScene::isFull() const
{
    return m_room->getEntrant().size() >= m_quest.battle_user_num;
}

bool QuestStartingWaitScene::isRaid() const
{
    // Without the constant (0, not downloaded) every plain quest's flag 0
    // would read as a raid and skip the room.
    const std::uint8_t raid = DefineUtil::getDefine().DEF_QUEST_FLG_RAID;
    return raid != 0 && m_room->getQuestFlg() == raid;
}

bool QuestStartingWaitScene::hasNpcs() const
{
    return !m_quest.npc_id.empty();
}

// Brings up the two bases first, then the room's own state, then the widgets. The tutorial flag
// has to be set before buildWidgets, which leaves out several parts for a tutorial.
bool QuestStartingWaitScene::init(BattleRoom* room, bool tutorial)
{
    if (!room)
        return false;
    m_tutorial = tutorial;
    // A tutorial has no player check manager, which is why onEnterTransitionDidFinish tests for
    // one before scheduling its connection.
    BattlePlayerCheckManager* manager = tutorial ? nullptr : createPlayerCheckManager(room);
    const engine::Size visible = visibleSize();
    // The area starts 50 above the bottom and ends 125 below the top: with a visible height of 568
    // it is 393 high and spans 50 to 443.
    if (!RoomCommon::init(SocketNameSpace::BattleWait, engine::Rect(0, 50, visible.width, visible.height - 175),
            room->getBgId()))
        return false;
    if (!BattlePlayerCheckListener::init(manager))
        return false;
    setName(kLayerName);
    // Has to come before isRaid and isHost, which read m_room without a check.
    m_room = room;
    m_joined = false;
    m_firstEntry = true;
    m_leavers.clear();
    // A raid room is left without menu, chat, waiting socket or title. onEnterTransitionDidFinish
    // replaces it with the download screen, so nothing here gets to use them.
    if (isRaid())
        return true;
    m_memberChecksOn = !isHost();
    m_memberCheckCountdown = kFirstMemberCheck;
    m_menuEnabled = false;
    buildWidgets();
    return true;
}

// The order matters. The quest data comes before the widgets that read it, the title before
// everything placed relative to it, and the chat and menu before the readiness button, which is
// stacked on their heights.
void QuestStartingWaitScene::buildWidgets()
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    if (isHost()) {
        // The avatar is placed in the background's coordinates, so the screen's centre is
        // converted first. The guardian then stands at a fixed shift from the same point.
        const engine::Vec2 centre = getBg()->convertToNodeSpace(
            engine::Vec2(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y));
        getMyAvatar()->setPosition(centre);
        getMyGuardian()->setPosition(centre - RoomBgBase::kGuardianShiftPos);
    }
    // The boost detail, the right slot and the invite button all read m_quest, so it is filled
    // before them. A kind without a data set leaves it as it was.
    if (BaseQuestData* quests = BaseQuestData::createDataSet(m_room->getQuestKind()))
        m_quest = quests->getQuestData(m_room->getQuestId());

    m_title = QuestTitleFrame::create(m_room->getQuestName());
    m_title->setPosition(visible.width * 0.5f + origin.x, visible.height - 30 + origin.y);
    addChild(m_title, kWidgetDepth, kTitleTag);
    buildRightSlot(m_title);

    // Half of what the screen has beyond a width of 320: at 375 it is 27.5, which puts the boost
    // menu at x 127.5 plus the origin. This keeps the widgets within a centred strip of 320.
    const float margin = (visible.width - 320) * 0.5f;
    m_boostMenu = RandomBoostMenu::create();
    if (m_boostMenu) {
        m_boostMenu->setPosition(margin + 100 + origin.x, m_title->getPositionY() - 45);
        addChild(m_boostMenu, kWidgetDepth);
        if (auto* detail = QuestStartingWaitRandomBoostDetail::create(m_boostMenu->getTouchState(), m_quest))
            addChild(detail, kWidgetDepth);
    }

    const bool host = isHost();
    // Wraps a member function without arguments as a menu callback and drops the sender, which
    // none of the handlers needs.
    const auto call = [this](void (QuestStartingWaitScene::*member)()) {
        return [this, member](engine::Ref*) { (this->*member)(); };
    };
    // One bar serves both roles. Its first button dissolves the room for a host and leaves it for
    // a guest; the second starts the battle or reports readiness. The equipment button is the same
    // for both.
    m_menu = host ? QuestStartWaitMenu::create("解散", "戦闘開始", call(&QuestStartingWaitScene::callbackDissolution),
                        call(&QuestStartingWaitScene::callbackStart), call(&QuestStartingWaitScene::callbackEquipChange))
                  : QuestStartWaitMenu::create("退出", "準備完了", call(&QuestStartingWaitScene::callbackLeave),
                        call(&QuestStartingWaitScene::callbackReady), call(&QuestStartingWaitScene::callbackEquipChange));
    if (m_menu) {
        // The bar's centre stands at the menu's place.
        if (engine::Node* bar = m_menu->getMenuNode())
            bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_menu->setPosition(visible.width * 0.5f, 26);
        addChild(m_menu, 1, kMenuTag);
    }
    // A tutorial keeps its bar as created and gets no loading layer further down either.
    if (!m_tutorial)
        setWaitMenuEnabled(false);

    QuestChatData::writeData(0);
    m_chatView = ChatView::create(ChatUtil::ChatPlace::BattleWait, this, engine::Vec2::ZERO, ChatBase::kLogBgHeight);
    if (m_chatView) {
        m_chatView->setPosition(visible.width * 0.5f + origin.x, origin.y + 50);
        m_chatView->setAutoConnect(false);
        m_chatView->setChatBalloonListener(this);
        addChild(m_chatView, 99);
    }
    buildMotionButton(m_title);
    if (!m_tutorial)
        addLoadingLayer();

    m_waiting = createWaitingSocket(m_room.get());
    if (m_waiting) {
        addChild(m_waiting);
        // The handlers are in place before the socket connects, which happens only after the entry
        // transition, so the first message already finds them.
        registerWaitingHandlers();
    }

    engine::Sprite* readiness = Layout::createSpriteOrEmpty(kReadinessButtonImage);
    const engine::Size readinessSize = readiness->getContentSize();
    // A missing chat or menu counts as height 0. With a chat 30 high, a menu 52 high and a button
    // 40 high, the button's centre is at 30 + 52 + 20 + 48 = 150.
    const float chatHeight = m_chatView ? m_chatView->getContentSize().height : 0;
    const float menuHeight = m_menu && m_menu->getMenuNode() ? m_menu->getMenuNode()->getContentSize().height : 0;
    readiness->setPosition(8 + readinessSize.width / 2, chatHeight + menuHeight + readinessSize.height / 2 + 48);
    addChild(readiness, kWidgetDepth);
    // The panel borrows the room's avatar map instead of copying it, so avatars that arrive or
    // leave later show up at its next refresh.
    m_preparationDetail
        = QuestStartingWaitPreparationDetail::create(readiness, m_room.get(), &getAvatars(), m_room->getMaxEntryNum());
    if (m_preparationDetail)
        addChild(m_preparationDetail, kTopmost);
    if (m_chatView)
        m_chatView->setSubNode(readiness);

    createInviteButton();
    enableTouch(this, this, true);
    setOnLeaveRoomCallback([this](std::uint32_t avatarId) { callbackOnLeaveRoom(avatarId); });
    // Registered for a host alone; the destructor clears them again.
    if (isHost()) {
        SocketManager::getInstance()->addDisconnectExceptNS(SocketNameSpace::BattlePlayerCheck);
        SocketManager::getInstance()->addDisconnectExceptNS(SocketNameSpace::BattleWait);
    }
    // An empty handler takes the Android back key while the room is not ready for use.
    // setWaitMenuEnabled(true) finds this node by its name and removes it.
    KeyBoardBase* lock = KeyBoardBase::create(99);
    lock->setCallBackAndroidBackKey([] { });
    addChild(lock, 0);
    lock->setName(kLockKeyBoardName);

    ListenerManager* listeners = ListenerManager::create();
    addChild(listeners);
    listeners->setListener(AppDelegate::kDisconnectEvent.name(), [this](engine::EventCustom* event) { callbackSocketDisconnect(event); });
}

// The place on the right below the title takes one widget at most, chosen by quest kind: a teaser
// menu, the mark for no cooperation, or the password button. lockKey gathers the cases for the
// password button, which is built after the chain. A kind that matches none leaves the place
// empty. The difficulty stays 0 unless the kind is main or difficulty multi, and 0 makes
// buildTitleMarks leave out the icon.
void QuestStartingWaitScene::buildRightSlot(engine::Node* title)
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const float margin = (visible.width - 320) * 0.5f;
    const engine::Vec2 slot(visible.width - margin - 70 + origin.x, title->getPositionY() - 45);
    const Define define = DefineUtil::getDefine();
    const std::uint8_t kind = m_room->getQuestKind();
    std::uint8_t difficulty = 0;
    bool lockKey = false;
    if (kind == define.DEF_QUEST_KIND_MAIN) {
        lockKey = true;
        difficulty = m_room->getDifficulty();
        m_room->setNpcId(m_quest.npc_id);
    } else if (kind == define.DEF_QUEST_KIND_GUILD || kind == define.DEF_QUEST_KIND_GUILD_BATTLE) {
        addTeaserMenu<QuestTeaserGuildMenu, QuestTeaserGuildCheckPopup>(slot);
    } else if (kind == define.DEF_QUEST_KIND_PARTNER || kind == define.DEF_QUEST_KIND_PARTNER_BATTLE) {
        addTeaserMenu<QuestTeaserPartnerMenu, QuestTeaserPartnerCheckPopup>(slot);
    } else if (kind == define.DEF_QUEST_KIND_REGULAR_EVENT) {
        // The mark takes the password button's place: a quest that allows no cooperation has no
        // use for a room key, so lockKey stays false.
        if (m_quest.no_cooperation_flg != 0) {
            engine::Scale9Sprite* frame = Layout::makeClearRedFrame({ 110, 40 });
            frame->setPosition(slot);
            engine::Label* label = Layout::createDefaultLabel("協力不可", 14);
            label->setTextColor(NamedColor::RED_4B);
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            label->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2 - 7);
            frame->addChild(label);
            addChild(frame, kWidgetDepth);
        } else {
            lockKey = true;
        }
        m_room->setNpcId(m_quest.npc_id);
    } else if (kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA || kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
        || kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID) {
        lockKey = true;
    } else if (kind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI) {
        lockKey = true;
        difficulty = m_room->getDifficulty();
    }
    if (lockKey) {
        m_passView = QuestPassViewButton::create([this](engine::ui::Widget*) { lockRoom(); });
        if (m_passView) {
            m_passView->setPosition(slot);
            addChild(m_passView, kWidgetDepth);
            // Locking is left to a host whose quest brings no NPCs. For the others the button
            // stays in place and can still show the key.
            if (!isHost() || hasNpcs())
                m_passView->setEnableLock(false);
            // A room that already has a key when this screen is built shows it at once, without
            // waiting for the shared password message.
            if (!m_room->getRoomKey().empty())
                m_passView->openPassImage(m_room->getRoomKey());
        }
    }
    buildTitleMarks(title, difficulty);
}

// A pair of types fits if Menu has create, taking a touch callback, and onMenuEnableOff, and Popup
// has a static addNowScene taking parent, quest id and kind. Id and kind are read once here and
// carried by value in the callback.
template <class Menu, class Popup>
void QuestStartingWaitScene::addTeaserMenu(const engine::Vec2& slot)
{
    const std::uint32_t questId = m_room->getQuestId();
    const std::uint8_t kind = m_room->getQuestKind();
    Menu* menu = Menu::create([this, questId, kind](engine::Ref*) { Popup::addNowScene(this, questId, kind); });
    if (!menu)
        return;
    menu->setPosition(slot);
    addChild(menu, kWidgetDepth);
    // A guest sees the teaser but cannot send it.
    if (!isHost())
        menu->onMenuEnableOff();
}

void QuestStartingWaitScene::buildTitleMarks(engine::Node* title, std::uint8_t difficulty)
{
    const Define define = DefineUtil::getDefine();
    const float y = title->getContentSize().height - 1;
    engine::Vec2 levelAt(18, y);
    if (difficulty != 0) {
        // Any difficulty other than 0, hard and very hard falls to the normal icon. The level text
        // moves right to make room: with an icon 30 wide it starts at 18 + 30 + 8 = 56 instead of
        // 18.
        const char* image = difficulty == define.DEF_QUEST_DIFFICULTY_HARD ? "Parts/Quest/IconDiffHard.png"
            : difficulty == define.DEF_QUEST_DIFFICULTY_VERY_HARD        ? "Parts/Quest/IconDiffVeryHard.png"
                                                                         : "Parts/Quest/IconDiffNormal.png";
        engine::Sprite* icon = Layout::createSpriteOrEmpty(image);
        icon->setAnchorPoint(engine::Vec2(0, 0.5f));
        icon->setPosition(18, y);
        title->addChild(icon);
        levelAt = engine::Vec2(icon->getPositionX() + icon->getContentSize().width + 8, y);
    }
    engine::Label* level = Layout::createDefaultLabel("Lv." + std::to_string(m_room->getQuestLv()), 12);
    level->setAnchorPoint(engine::Vec2(0, 0.5f));
    level->enableOutline(engine::Color4B::BLACK, 1);
    level->setLineHeight(level->getLineHeight() * 0.6f);
    level->setPosition(levelAt);
    title->addChild(level, kWidgetDepth, kLevelTag);
}

void QuestStartingWaitScene::buildMotionButton(engine::Node* title)
{
    engine::Sprite* button = Layout::createSpriteOrEmpty(kMotionButtonImage);
    const engine::Size size = button->getContentSize();
    const engine::Size titleSize = title->getContentSize();
    // Lines the button's left edge up with the title's and leaves 50 between the title's bottom
    // and the button's top. A title 300 wide centred at 160 and a button 60 wide give x = 160 -
    // 150 + 30 = 40.
    button->setPosition(title->getPositionX() - titleSize.width / 2 + size.width / 2,
        title->getPositionY() - titleSize.height / 2 - size.height / 2 - 50);
    addChild(button, kWidgetDepth);
    m_motionButton = button;
    TouchNode::addTouchNode(button,
        [this](engine::Ref*) {
            // No flag records whether the picker is open; the child under kMotionTag does. A press
            // on the button while it is there closes it instead of adding a second one.
            if (getChildByTag(kMotionTag)) {
                closeMotionDetail();
                return;
            }
            RoomMotion* picker = RoomMotion::create(2, { 125, 210 }, m_motionButton->getPosition(), engine::Vec2::ZERO,
                [this](std::uint8_t motion) { selectMotion(motion); });
            if (picker)
                addChild(picker, 54, kMotionTag);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
}

// The picker is closed first, so a choice also ends the picking.
void QuestStartingWaitScene::selectMotion(std::uint8_t motion)
{
    closeMotionDetail();
    selectMyMotion(motion);
}

void QuestStartingWaitScene::closeMotionDetail()
{
    if (engine::Node* picker = getChildByTag(kMotionTag))
        picker->removeFromParentAndCleanup(true);
}

// A touch that reaches the layer closes the motion picker and is still passed on to the room, so
// one tap does both.
bool QuestStartingWaitScene::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    closeMotionDetail();
    return RoomCommon::onTouchBegan(touch, event);
}

// Must run after m_waiting is set and before it connects. The short handlers are written out here,
// while the longer ones hand over to a method.
void QuestStartingWaitScene::registerWaitingHandlers()
{
    BattleReadyWaiting* waiting = m_waiting;
    waiting->errorCallback = [this](const std::string& message) { onErrorFromBattleReadyWaiting(message); };
    waiting->setJoinCallback([this](std::uint8_t order, std::uint32_t time) { onJoin(order, time); });
    waiting->setAvatarRequestCallback([this](const std::string& socketId) { onAvatarRequest(socketId); });
    waiting->setAvatarCallback([this](const VariantMap& message) { onAvatarArrival(message); });
    waiting->setAvatarPosCallback([this](std::uint32_t avatarId, const engine::Vec2& position) {
        // The player's own avatar already moved on this device. Applying its own position again
        // from a message could pull it back to an older place, and the motion handler below skips
        // it for the same reason.
        if (avatarId != ownAvatarId())
            updateAvatarPos(avatarId, position);
    });
    waiting->setAvatarMotionCallback([this](std::uint32_t avatarId, std::uint8_t motion) {
        if (avatarId != ownAvatarId())
            updateAvatarMotion(avatarId, motion);
    });
    waiting->setNiceCallback([this](std::uint32_t avatarId, std::uint16_t points) {
        // Unlike position and motion, points are also shown on the player's own avatar. An id
        // without an avatar in the room is ignored.
        if (RoomAvatar* avatar = findAvatar(avatarId))
            avatar->viewGetPoint(points);
    });
    waiting->setReadyCallback([this](std::uint32_t avatarId, bool ready) { onReady(avatarId, ready); });
    waiting->setAllReadyCallback([this](bool ready) {
        // Once the departure has begun, a late readiness message must not put a view over the way
        // into the battle. The room state error further down is held back by the same flag.
        if (!m_departing)
            addAllReadyView(ready);
    });
    waiting->setSharePassCallback([this](const std::string& key) { onSharePassword(key); });
    waiting->setGetQuestRuleCallback([this](std::uint8_t rule) { onQuestRule(rule); });
    waiting->setCheckDepartureCallback([this](std::uint8_t state) { onCheckDeparture(state); });
    waiting->setStartCallback([this](const VariantMap& message) { onWaitEnd(message); });
    waiting->setDissolutionCallback([this] { callbackDissolutionPopup(); });
    waiting->setRoomStateCheckCallback([this](std::uint8_t state) { onRoomState(state); });
    waiting->setRoomStateCheckErrorCallback([this] {
        if (!m_departing)
            showDissolutionPopup();
    });
}

// Runs again when a screen pushed over the room is closed. m_joined keeps a room that has already
// joined from connecting a second time, and m_firstEntry decides whether the chat has to be
// reconnected.
void QuestStartingWaitScene::onEnterTransitionDidFinish()
{
    RoomCommon::onEnterTransitionDidFinish();
    if (!m_joined) {
        if (BattlePlayerCheckManager* manager = getPlayerCheckManager()) {
            scheduleOnce(
                [this](float) {
                    // The manager is asked for again when the timer fires, because it may have
                    // been taken away during the 0.2 seconds.
                    if (BattlePlayerCheckManager* held = getPlayerCheckManager()) {
                        held->connect();
                        held->emitJoin();
                    }
                },
                0.2f, "playerCheckManager_connect");
            (void)manager;
        }
        if (isRaid()) {
            replaceWithBattleDownload();
        } else {
            // With 0.1 against 0.2 seconds, the waiting socket connects before the player check
            // although it is scheduled after it.
            scheduleOnce(
                [this](float) {
                    if (m_waiting)
                        m_waiting->connect(getParent());
                },
                0.1f, "waitingSocket_connect");
        }
    }
    // The first entry has no earlier chat connection to restore. Each later one, such as the
    // return from the equipment screen, does.
    if (!m_firstEntry)
        reconnectChat();
    m_firstEntry = false;
}

void QuestStartingWaitScene::replaceWithBattleDownload()
{
    // The room, the companions and the manager are copied into the callback, two of them as
    // counted references. The next screen is built later, so the callback must not depend on this
    // layer's members.
    engine::RefPtr<BattleRoom> room = m_room;
    Companions companions = m_companions;
    engine::RefPtr<BattlePlayerCheckManager> manager = getPlayerCheckManager();
    // The download screen is built at the fade's middle; its gauge's pictures decode meanwhile.
    WaitDownloadEx::loadImagesAhead();
    MyTransition::fadeReplace([room, companions, manager]() -> engine::Scene* {
        return BattleDownloadScene::scene(room.get(), companions, manager.get());
    });
}

void QuestStartingWaitScene::addLoadingLayer()
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), visible.width, visible.height);
    layer->setPosition(origin);
    // Without the animation the dim layer is still added and still blocks touches.
    if (AnimBase* anim = AnimBase::create(LoadingAnimationModel::genLoadingAnimationPath(), 2.0f, 0, nullptr)) {
        anim->setPosition(visible.width / 2, visible.height / 2);
        anim->playMotion("start", true, AnimBase::AnimCallback {});
        layer->addChild(anim);
    }
    // Every touch stops at the layer while the room connects: the bar under
    // it is greyed, and acts from the join on.
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and together with swallowing this keeps it from the
    // listeners below.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    addChild(layer, 100);
    layer->setName(kLoadingLayerName);
    // Scene graph priority binds the listener to the layer, so removeLoadingLayer has no listener
    // to unregister: it goes with the node.
    layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}

void QuestStartingWaitScene::removeLoadingLayer()
{
    removeChildByName(kLoadingLayerName);
}

// Removes an earlier modal layer first, so that no more than one stands under the tag. If creation
// fails, the room is left without one.
void QuestStartingWaitScene::createModalLayer()
{
    removeChildByTag(kModalTag);
    if (ModalLayer* modal = ModalLayer::create(this)) {
        modal->setEnable(true, true);
        addChild(modal, kTopmost, kModalTag);
    }
}

// Switches the bar's three buttons together and records the state in m_menuEnabled. Without a menu
// it returns at once, before the record and the back key lock are touched.
void QuestStartingWaitScene::setWaitMenuEnabled(bool enabled)
{
    if (!m_menu)
        return;
    m_menu->setBattleStartEnabled(enabled);
    m_menu->setBattleDissolutionEnabled(enabled);
    m_menu->setEquipEnabled(enabled);
    m_menuEnabled = enabled;
    // Enabling also gives the back key free. Disabling later does not put the lock back, since the
    // node is created once in buildWidgets.
    if (enabled)
        removeChildByName(kLockKeyBoardName);
}

void QuestStartingWaitScene::lockRoom()
{
    // The callback reads the key from the room when it runs, not when the lock screen opens, so
    // the new key must be in the room by then. It is sent to the others first and then shown on
    // the button here.
    QuestMatchingLockRoomScene* lock = QuestMatchingLockRoomScene::create(m_room.get(), [this] {
        if (m_waiting)
            m_waiting->emitSharePassword(m_room->getRoomKey());
        if (m_passView)
            m_passView->openPassImage(m_room->getRoomKey());
    });
    if (lock)
        addChild(lock, kTopmost);
}

void QuestStartingWaitScene::createInviteButton()
{
    if (!isHost())
        return;
    engine::Sprite* button = Layout::createSpriteOrEmpty(kInviteButtonImage);
    const engine::Size size = button->getContentSize();
    const engine::Size titleSize = m_title->getContentSize();
    // Mirrors the motion button at the title's right edge. The size is read before the scaling to
    // 0.9, so a button 60 wide shrinks to 54 around its centre and ends 3 short of the title's
    // edge.
    button->setPosition(m_title->getPositionX() + titleSize.width / 2 - size.width / 2,
        m_title->getPositionY() - titleSize.height / 2 - size.height / 2 - 50);
    button->setScale(0.9f);
    addChild(button, kWidgetDepth);
    m_inviteButton = TouchNode::addTouchNode(
        button, [this](engine::Ref*) { openInvite(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    // Sets the first state at once, since a quest with NPCs or without cooperation has no one to
    // invite from the start.
    changeEnableInviteButton();
}

// Depends on the entrant list, so it has to run again whenever someone enters or leaves. With
// battle_user_num at 4, three entrants, no NPCs and the flag at 0 the button is on; a fourth
// entrant turns it off.
void QuestStartingWaitScene::changeEnableInviteButton()
{
    if (!isHost() || !m_inviteButton)
        return;
    const bool off = isFull() || hasNpcs() || m_quest.no_cooperation_flg != 0;
    m_inviteButton->setEnabled(!off);
    // The touch node's switch and the picture's colour are set separately, so both have to follow
    // the same condition.
    if (engine::Node* target = m_inviteButton->getTargetNode())
        target->setColor(off ? NamedColor::GRAY : NamedColor::WHITE);
}

void QuestStartingWaitScene::openInvite()
{
    setPopupOpenFlg(true);
    const std::uint8_t kind = m_room->getQuestKind();
    const auto after = [this] { inviteAfterCallBack(); };
    // Both popups take the same arguments; the quest kind alone decides which one opens.
    if (QuestInvitePopup::isChatOnlyOne(kind)) {
        QuestInviteSelectPopup::addNowScene(
            this, kind, m_room->getQuestName(), m_room->getQuestLv(), m_room->getRoomName(), m_room->getRoomKey(), after);
    } else {
        QuestInvitePopup::addNowScene(
            this, kind, m_room->getQuestName(), m_room->getQuestLv(), m_room->getRoomName(), m_room->getRoomKey(), after);
    }
    // The popup flag is lowered by a timer without delay, not by the popup's closing, so it covers
    // the opening and not the popup's whole stay.
    scheduleOnce([this](float) { setPopupOpenFlg(false); }, 0, "end_quest_invite_select_popup");
}

void QuestStartingWaitScene::inviteAfterCallBack()
{
    // Before the first entry has finished there is no chat connection to restore.
    if (!m_firstEntry)
        reconnectChat();
}

void QuestStartingWaitScene::callbackEquipChange()
{
    const auto& builder = equipChangeScene();
    MyScene* scene = builder ? builder() : nullptr;
    // Without the equipment screen there is nowhere to go.
    if (!scene)
        return;
    setPopupOpenFlg(true);
    engine::Director::getInstance()->pushScene(scene);
    // The end handler goes through this layer's scheduler instead of being called directly,
    // because it reads the equipment as it stands after the pushed screen.
    scheduleOnce([this](float) { callbackEquipChangeEnd(); }, 0, "equip_change");
}

// Reads name, rank and equipment total afresh, so calling it again after an equipment change
// brings the plate up to date. Without a user avatar the plate is left as it is.
void QuestStartingWaitScene::addOwnPlate()
{
    const std::uint32_t own = ownAvatarId();
    engine::RefPtr<UserAvatar> model(UserAvatar::createWithNowAvatar());
    if (!model)
        return;
    const TotalEquipStatusData total = EquipmentData::createTotalParam(own);
    // A negative total is raised to 0 before the cast; as an unsigned number, -1 would show as
    // 4294967295.
    addAvatarParamView(getMyAvatar(), own, model->getAvatarName(), m_room->getHostId(), m_room->getPairId(own),
        model->getRank(), static_cast<std::uint32_t>(std::max(total.total, 0)));
}

// Without a main weapon the kind is 0.
std::uint8_t QuestStartingWaitScene::getOwnEquipKind()
{
    const UserEquipment* weapon = UserEquipmentManager::getMainData(DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON);
    return weapon ? weapon->getKind() : 0;
}

// Lowers the flag raised in callbackEquipChange, then brings the own avatar up to date: weapon
// kind, plate, appearance. The message to the others goes last and carries the current place and
// motion along.
void QuestStartingWaitScene::callbackEquipChangeEnd()
{
    setPopupOpenFlg(false);
    RoomAvatar* own = getMyAvatar();
    own->setEquipKind(getOwnEquipKind());
    addOwnPlate();
    own->setAppear(AvatarData::getAppearanceDataBattleView());
    if (m_waiting)
        m_waiting->emitSendAvatarData(m_lastSocketId, own->getNowPos(), own->getNowPlayMotion());
}

// The message goes out through the chat, so without a chat view it is dropped.
void QuestStartingWaitScene::onNice(const std::string& avatarName)
{
    if (m_chatView)
        m_chatView->emitFreeMsg(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_BATTLE_WAIT, ChatUtil::getMsgNice(avatarName), true);
}

void QuestStartingWaitScene::reloadQuestCpuSelectScene()
{
    // The cast gives null both when no popup is open and when the tag belongs to another kind of
    // node, and either way nothing is reloaded.
    if (auto* popup = dynamic_cast<QuestCpuSelectScene*>(getChildByTag(QuestCpuSelectScene::kThisLayerTag)))
        popup->reloadData(m_shortage);
}
