/*
 * Builds the lobby and runs its entry sequence. init lays out the screen with chat, footer menu
 * and back key held back; onEnterTransitionDidFinish then starts the sections, which nextSection
 * steps through in the order given by followingSection while runSection does the work of each:
 * login bonus, news, incentive, weekly rankings, joining the room. connectEnd releases the last
 * step, which switches the inputs on. m_section holds the progress, and a section that neither
 * leaves the lobby nor stops for a lesson must lead to one nextSection call, or the sequence
 * stalls.
 */
#include "login/screens/LobbyScene.h"

#include "avatar/AvatarThum.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/AppsFlyer.h"
#include "data/Define.h"
#include "event/data/WeekRankingResultModel.h"
#include "login/lobby/IncentiveData.h"
#include "login/lobby/InfoData.h"
#include "login/lobby/LobbyBackTitleScene.h"
#include "login/lobby/LobbyBanner.h"
#include "login/lobby/LobbyHooks.h"
#include "login/lobby/LobbyIncentiveScene.h"
#include "login/lobby/LobbyInfoScene.h"
#include "login/lobby/LobbyMyStatus.h"
#include "login/lobby/LobbyTutorialLesson.h"
#include "login/lobby/LobbyNiceAnim.h"
#include "login/lobby/LobbyWeekRankingScene.h"
#include "reward/data/LoginBonus.h"
#include "reward/data/LoginBonusAnimStock.h"
#include "reward/data/MissionData.h"
#include "reward/data/PresentDataManager.h"
#include "reward/data/RewardDownload.h"
#include "reward/data/RewardOperation.h"
#include "room/data/ChatUtil.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomBgBase.h"
#include "room/screens/RoomMotion.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/Footer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/ListenerManager.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TutorialBaseScene.h"
#include "ui/WaitConnect.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/DumpLine.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

void replaceWithoutTransition(engine::Scene* scene)
{
    // With no scene to show, the current one keeps running.
    if (!scene)
        return;
    engine::Director::getInstance()->replaceRootScene(scene);
}

} // namespace

void LobbyScene::updateTutorial()
{
    LobbyTutorialLesson::start(this);
}

// Gathers the images of the room, the event sign and the lobby's own parts into one list. The
// sign's images are included even when no special event is open, since the hook that decides this
// is asked only in init.
void LobbyScene::loadImagesAhead()
{
    std::vector<std::string> files = RoomCommon::getImageFiles(SocketNameSpace::Lobby);
    const std::vector<std::string> navi = anim::AnimNode::getImageFiles(LobbyNaviEventAnim::kFile);
    files.insert(files.end(), navi.begin(), navi.end());
    for (const char* image : { "Parts/Footer/FooterDecor.png", AvatarThum::kDefaultMount,
             "Parts/Thum/RoundThumbnailFrameBlue.png", "Parts/Lobby/StatusMount.png", "Parts/Lobby/CircleBarEmpty.png",
             "Parts/Lobby/CircleBarFullRed.png", "Parts/General/PlusButtonRed.png", kMotionImage, kPresentImage,
             kMissionImage, kCautionImage, Footer::kCountImage })
        files.push_back(image);
    Layout::loadTextureCacheAhead(files);
}

MyScene* LobbyScene::scene()
{
    MyScene* scene = MyScene::create();
    scene->setName(kLayerName);
    // During a tutorial the keys are off for the whole scene, so the back key cannot break off a
    // lesson.
    if (UserTutorialData::getTutorialKind() != UserTutorialData::kKindNone)
        scene->setKeyEnabled(false);
    if (LobbyScene* layer = create())
        scene->addChild(layer);
    return scene;
}

LobbyScene* LobbyScene::create()
{
    auto* layer = new LobbyScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

// Zero and negative counts give 0, which addMissionBadge takes as no badge. The cast alone would
// turn -1 into 4294967295.
std::uint32_t LobbyScene::missionBadgeCount(std::int32_t cleared)
{
    // Counted in full (the badge caps what it shows): taken modulo 256, 256
    // cleared missions would show none.
    return cleared > 0 ? static_cast<std::uint32_t>(cleared) : 0;
}

engine::MenuItemSprite* LobbyScene::makeItem(const std::string& image, int tag, const char* name)
{
    engine::Sprite* sprite = Layout::createSpriteOrEmpty(image);
    engine::MenuItemSprite* item
        = Layout::createMenuItemSpriteScale(sprite, [this](engine::Ref* sender) { callbackSelect(sender); }, TouchSe::Select);
    item->setTag(tag);
    item->setName(name);
    // init places the item by its content size, so it must match the image.
    item->setContentSize(sprite->getContentSize());
    return item;
}

// Runs in init and again at each mission update. The old badge goes first, so badges do not pile
// up and a count that fell to 0 leaves none.
void LobbyScene::addMissionBadge(engine::Node* button)
{
    if (engine::Node* old = button->getChildByTag(BadgeTag))
        old->removeFromParent();
    const std::uint32_t count = missionBadgeCount(MissionData::getMissionClearCnt());
    if (count == 0)
        return;
    if (engine::Sprite* badge = Layout::makeEmphaisIcon(count)) {
        const engine::Size size = button->getContentSize();
        // Towards the upper right corner: on a button of 100 by 100 the badge sits at (80, 80).
        badge->setPosition(size.width * 0.8f, size.height * 0.8f);
        badge->setTag(BadgeTag);
        button->addChild(badge);
    }
}

bool LobbyScene::init()
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    // The room comes first because the event sign below is placed on its background. Its area is
    // 220 lower than the visible one: a height of 1136 leaves 916.
    if (!RoomCommon::init(SocketNameSpace::Lobby, engine::Rect(0, 0, visible.width, visible.height - 220), 0))
        return false;
    setName(kLayerName);
    m_section = 0;
    m_loginBonusRequestFlg = false;

    // A feature lesson lifts one button of the tutorial's inert footer.
    Footer* footer = nullptr;
    if (UserTutorialData::getTutorialKind() != UserTutorialData::kKindNone) {
        footer = TutorialBaseScene::createTutorialFooter(false);
    } else if ((footer = Footer::create())) {
        // Grey until the room has joined, so that a tap that does nothing
        // shows why.
        footer->setFootMenuEnable(false);
        footer->reload();
    }
    // The chat is placed by the footer's height and later steps switch its menu, so the lobby is
    // not built without one.
    if (!footer)
        return false;
    const float footerHeight = footer->getContentSize().height;
    footer->setPosition(visible.width / 2 + origin.x, footerHeight / 2 + origin.y);
    addChild(footer, FooterZ, FooterTag);

    m_chatView = ChatView::create(ChatUtil::ChatPlace::Lobby, this, engine::Vec2::ZERO, ChatView::kLogBgHeight);
    if (m_chatView) {
        // Two units short of the footer's height: with a footer of 120 and an origin of 0, y is
        // 118.
        m_chatView->setPosition(visible.width / 2 + origin.x, footerHeight - 2 + origin.y);
        // Stays off until section 9, when the room has joined.
        m_chatView->setAutoConnect(false);
        m_chatView->setChatBalloonListener(this);
        addChild(m_chatView, ChatZ);
    }

    // Must run before the cost button is decided on below, which reads the avatar's status points.
    refreshOwnAvatar();

    if (LobbyBanner* banner = LobbyBanner::create()) {
        const engine::Size size = banner->getContentSize();
        banner->setPosition(visible.width - size.width / 2 - 5, visible.height - size.height / 2 - 10);
        addChild(banner, 0);
    }
    // The figure in the room is renamed only when the avatar could be read again; otherwise its
    // plate keeps the old name.
    LobbyMyStatus* status = LobbyMyStatus::create([this] {
        if (refreshOwnAvatar())
            renameOwnFigure();
    });
    // Stays 0 when there is no status panel, and the buttons below it then move up into its place.
    float panelHeight = 0;
    if (status) {
        const engine::Size size = status->getContentSize();
        panelHeight = size.height;
        status->setPosition(5 + size.width / 2, visible.height - size.height / 2 - 6);
        addChild(status, StatusZ, StatusTag);
    }

    std::vector<engine::MenuItem*> items;
    engine::MenuItemSprite* motion = makeItem(kMotionImage, MotionTag, kMotionName);
    const engine::Size motionSize = motion->getContentSize();
    // Each height is taken off the top edge: with a visible height of 1136, a button of 80 and a
    // panel of 100, y is 1136 - 40 - 100 - 11 = 985.
    motion->setPosition(5 + motionSize.width / 2, visible.height - motionSize.height / 2 - panelHeight - 11);
    items.push_back(motion);

    if (LobbyHooks::get().specialEventOpen && LobbyHooks::get().specialEventOpen()) {
        // The position is worked out on the screen and converted into the background's
        // coordinates, so the sign first appears at the same place whatever the field's offset.
        if (LobbyNaviEventAnim* sign = LobbyNaviEventAnim::create()) {
            // On the field, so that it scrolls with the camera, under the
            // figures walking there, whose plates stay readable over it.
            sign->setPosition(getBg()->convertToNodeSpace(
                engine::Vec2(visible.width / 2 + origin.x, visible.height - 158 + origin.y)));
            sign->setName("lobby_event_sign");
            getBg()->addChild(sign, kEventSignZ);
            TouchNode* touch = TouchNode::addTouchNode(
                sign,
                [](engine::Ref*) {
                    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::SpecialEventTop); });
                },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
            // Swallowed, so that a tap on the sign does not reach the field beneath it as well.
            touch->setSwallowTouch(true);
            touch->setScaleFlg(false, 0, 1.2f);
        }
    }

    // A button placed by a function of its own size.
    auto addButton = [this](const char* image, int tag, const char* name,
                         const std::function<engine::Vec2(const engine::Size&)>& place) {
        engine::Sprite* button = Layout::createSpriteOrEmpty(image);
        button->setTag(tag);
        button->setName(name);
        // place is called at once and not kept, so the callers' functions may capture locals of
        // init by reference.
        button->setPosition(place(button->getContentSize()));
        addChild(button, 0);
        TouchNode::addTouchNode(
            button, [this](engine::Ref* sender) { callbackSelect(sender); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select);
        return button;
    };
    engine::Sprite* present = addButton(kPresentImage, PresentTag, kPresentName, [&](const engine::Size& size) {
        return engine::Vec2(visible.width - size.width / 2 - 5, visible.height - size.height / 2 - panelHeight - 11);
    });
    const engine::Size presentSize = present->getContentSize();
    // Set once, unlike the mission badge: a changed present count shows when the lobby is next
    // built.
    if (engine::Sprite* badge = Layout::makeEmphaisIcon(PresentDataManager::readPresentCnt())) {
        badge->setPosition(presentSize.width * 0.8f, presentSize.height * 0.8f);
        present->addChild(badge);
    }
    // Hangs below the present button with a gap of 10: with that button at y 1000 and 80 high, a
    // mission button of 60 lands at 1000 - 40 - 10 - 30 = 920.
    engine::Sprite* mission = addButton(kMissionImage, MissionTag, kMissionName, [&](const engine::Size& size) {
        return engine::Vec2(
            present->getPositionX(), present->getPositionY() - presentSize.height / 2 - 10 - size.height / 2);
    });
    addMissionBadge(mission);
    m_listeners = ListenerManager::create();
    addChild(m_listeners);
    // The handler keeps a plain pointer to the button. That holds as long as the button stays a
    // child of the lobby; code that removes it earlier must end this listener first.
    m_listeners->setListener(MissionData::kUpdateEvent, [this, mission](engine::EventCustom*) {
        addMissionBadge(mission);
    });

    // Built only here, when there are points to spend. costButtonDeleteCheck removes the button at
    // 0, and points gained later bring it back only in a new lobby.
    if (m_ownAvatar && m_ownAvatar->getStatusPoint() != 0) {
        engine::Sprite* cost = addButton(kCostImage, CostTag, kCostName, [&](const engine::Size& size) {
            return engine::Vec2(
                motion->getPositionX(), motion->getPositionY() - motionSize.height / 2 - 10 - size.height / 2);
        });
        engine::Sprite* caution = Layout::createSpriteOrEmpty(kCautionImage);
        const engine::Size size = cost->getContentSize();
        const engine::Size mark = caution->getContentSize();
        caution->setPosition(size.width - mark.width / 2, size.height - mark.height / 2);
        caution->setTag(CostCautionTag);
        cost->addChild(caution);
    }

    engine::Menu* menu = engine::Menu::createWithArray(items);
    // At zero the menu's coordinates equal the layer's, so the items can be placed like the
    // buttons added directly.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, MenuZ, MenuTag);

    m_keyHandler = KeyBoardBase::create(0);
    m_keyHandler->setCallBackAndroidBackKey([this] { popupBackTitle(); });
    // The key itself, not the listener: the handler stack switches listeners
    // whenever a handler comes or goes (the fade's own goes in the first
    // frames), and would give the lobby the key before it is ready.
    m_keyHandler->setEnabledKey(engine::KeyCode::Back, false);
    addChild(m_keyHandler);
    return true;
}

// Reads the stored avatar into a new object and swaps it in only on success; on failure the old
// one stays and the result is false. A pointer taken from m_ownAvatar before the call must not be
// used after it.
bool LobbyScene::refreshOwnAvatar()
{
    UserAvatar* fresh = UserAvatar::create(AvatarData::readAvatarData());
    if (!fresh)
        return false;
    if (m_ownAvatar)
        m_ownAvatar->removeFromParent();
    m_ownAvatar = fresh;
    addChild(m_ownAvatar);
    return true;
}

// Copies the stored name to the figure in the room. Before that figure exists there is nothing to
// rename.
void LobbyScene::renameOwnFigure()
{
    RoomAvatar* own = getMyAvatar();
    if (!own || !m_ownAvatar)
        return;
    own->setAvatarName(m_ownAvatar->getAvatarName());
    // The name plate is a view of its own, so it is set again after the figure has its new name.
    addAvatarParamView(own, own->getAvatarId(), own->getAvatarName());
}

// Null when no footer carries the tag, so callers check the result.
Footer* LobbyScene::getFooter() const { return dynamic_cast<Footer*>(getChildByTag(FooterTag)); }

void LobbyScene::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // Section 0 limits this to the first entry: coming back from a pushed screen must not start
    // the sequence twice. The delay of 0 lets the enter callback finish first.
    if (MyTransition::_transitionEndFlg && m_section == 0)
        scheduleOnce([this](float) { nextSection(); }, 0, "init_next_section");
    // Reached on a return to a lobby whose sequence is complete; during the sequence the name is
    // left alone.
    if (m_section == kSectionDone)
        updateAvatarName();
}

// The order is not numeric: 0, 1, 3, 2, 4, 5, 6, 7, 8, 9, then kSectionDone. Section 3 fetches the
// reward images that the login bonus screen of section 2 is to show, so it has to come before it.
int LobbyScene::followingSection(int section)
{
    switch (section) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 3:
        return 2;
    case 2:
        return 4;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return section + 1;
    default:
        return kSectionDone;
    }
}

// The number is stored before the work starts, because a section may call nextSection again from
// inside runSection and connectEnd compares it with 8.
void LobbyScene::nextSection()
{
    m_section = followingSection(m_section);
    runSection();
}

// Without a scene the sequence simply goes on through the scheduler, so callers pass null for a
// screen that has nothing to show.
void LobbyScene::pushAndContinue(MyScene* scene, const char* key)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
    // Held while the pushed screen is shown: runs once the lobby runs again.
    scheduleOnce([this](float) { nextSection(); }, 0, key);
}

void LobbyScene::rebuild() { replaceWithoutTransition(LobbyScene::scene()); }

void LobbyScene::loginBonusImages()
{
    // The shared end of the three ways out: no bonus, nothing to fetch, download done. The wait
    // display is looked up by name because it may not have been added.
    auto finish = [this] {
        if (engine::Node* wait = getChildByName(kWaitName))
            wait->removeFromParent();
        nextSection();
    };
    if (LoginBonus::readLoginBonusData().empty()) {
        finish();
        return;
    }
    // The wait display is added only when section 1 started no login bonus check.
    if (!m_loginBonusRequestFlg) {
        WaitConnect* wait = WaitConnect::create();
        wait->setName(kWaitName);
        addChild(wait, 1);
    }
    LoginBonusAnimStock* stock = LoginBonusAnimStock::getInstance();
    // Fills the stock from the login bonus data; it has to precede getRewards, which reads the
    // stock.
    stock->setLoginBonusAnimStockData();
    std::vector<RewardModel> rewards;
    for (const VariantMap& map : stock->getRewards())
        rewards.push_back(RewardOperation::getRewardModel(map));
    // Without a pack to fetch the download would only wait out its time-out.
    if (RewardDownload::getRewardUrlPaths(rewards).empty()) {
        finish();
        return;
    }
    RewardDownload::rewardDownloadAllCallback(rewards, this, finish);
}

void LobbyScene::runSection()
{
    switch (m_section) {
    case 1: {
        const auto& start = LobbyHooks::get().startLoginBonusCheck;
        // True means that the check has taken over and one of the two callbacks continues: the
        // first goes on in this lobby, the second replaces it. An unset hook counts as false.
        m_loginBonusRequestFlg = start
            && start(
                this, [this] { nextSection(); },
                [this] {
                    // A fresh lobby runs the check again.
                    scheduleOnce([this](float) { rebuild(); }, 0, "lobby_rebuild");
                });
        // No callback is to be expected in this case, so the sequence moves on directly.
        if (!m_loginBonusRequestFlg)
            nextSection();
        break;
    }
    case 3:
        loginBonusImages();
        break;
    case 2:
        // While bonus data are stored and the screen has a builder, each new lobby ends up here
        // again, so the data must be gone before a lobby can reach the news.
        if (!LoginBonus::readLoginBonusData().empty() && SceneTable::hasBuilder(SceneTable::Screen::LoginBonus)) {
            AppsFlyer::trackEvent("got_login_bonus");
            // The login bonus screen returns to a new lobby, whose sequence starts again.
            replaceWithoutTransition(SceneTable::create(SceneTable::Screen::LoginBonus));
            break;
        }
        nextSection();
        break;
    case 4: {
        InfoData* info = InfoData::getInstance();
        MyScene* news = nullptr;
        if (info->getFirstFlg()) {
            // Cleared before the news opens, so a lobby built later skips it unless the flag is
            // set again.
            info->setFirstFlg(false);
            news = LobbyInfoScene::scene();
        }
        pushAndContinue(news, "info_next_section");
        break;
    }
    case 5:
        pushAndContinue(IncentiveData::getInstance()->isData() ? LobbyIncentiveScene::scene() : nullptr,
            "incentive_next_section");
        break;
    case 6: {
        // Rank 0 stands for no result, and the ranking screen is left out.
        const std::uint32_t rank = WeekRankingResultModel::getWeekRankingResultRank();
        pushAndContinue(rank != 0 ? LobbyWeekRankingScene::scene(rank) : nullptr, "week_ranking_next_section");
        break;
    }
    case 7:
        pushAndContinue(WeekRankingResultModel::getWeekRankingPantheonResult()
                ? LobbyWeekRankingPantheonScene::scene()
                : nullptr,
            "week_ranking_pantheon_next_section");
        break;
    case 8:
        // The own figure gets its plate after viewStart; if there is no figure by then, the step
        // is skipped.
        viewStart();
        if (RoomAvatar* own = getMyAvatar())
            addAvatarParamView(own, own->getAvatarId(), own->getAvatarName());
        // A lesson leads the player out of the lobby: the room is never connected.
        if (UserTutorialData::getTutorialKind() != UserTutorialData::kKindNone) {
            // The sequence rests at section 8 here, so section 9 does not switch on chat, field
            // touch or the back key.
            updateTutorial();
            break;
        }
        // The room calls connectEnd once its socket is ready.
        connectStart();
        break;
    case 9:
        // Everything below was held back until the room had joined. Moving it to an earlier
        // section would let the player act in a room that is not connected.
        if (m_chatView) {
            m_chatView->setAutoConnect(true);
            m_chatView->setReconnection();
        }
        enableTouch(this, this, true);
        m_keyHandler->setEnabledKey(engine::KeyCode::Back, true);
        if (Footer* footer = getFooter()) {
            footer->setFootMenuEnable(true);
            footer->reload();
        }
        // Moves from 9 to kSectionDone, which lets onEnterTransitionDidFinish refresh the name
        // from then on.
        nextSection();
        break;
    default:
        break;
    }
}

void LobbyScene::connectEnd()
{
    // A connection reported in another section, such as a later reconnect, is ignored, so it
    // cannot push the sequence on.
    if (m_section == 8)
        nextSection();
}

void LobbyScene::onNice(const std::string& avatarName)
{
    // The nice goes out as a chat message of the lobby; without a chat view nothing is sent.
    if (m_chatView)
        m_chatView->emitFreeMsg(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_LOBBY, ChatUtil::getMsgNice(avatarName), true);
}

bool LobbyScene::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // A touch that reaches the room closes the motion picker first, then is handled as usual.
    closeMotionDetail();
    return RoomCommon::onTouchBegan(touch, event);
}

void LobbyScene::onNiceGetFriendPt()
{
    if (auto* status = dynamic_cast<LobbyMyStatus*>(getChildByTag(StatusTag)))
        status->updatefriendPt();
}

void LobbyScene::popupBackTitle()
{
    // While the chat's own tutorial runs, the back key opens no question.
    if (m_chatView && m_chatView->getNowTutorialFlg())
        return;
    // The question's handler stands above the lobby's while it is open.
    LobbyBackTitleScene::addNowScene(nullptr);
}

// Does nothing when no picker is open, so callers need not check.
void LobbyScene::closeMotionDetail()
{
    if (engine::Node* picker = getChildByTag(MotionPickerTag))
        picker->removeFromParent();
}

// Shared by the motion item and the buttons from addButton. The sender's tag picks the action, so
// a new button needs a tag of its own and a case below.
void LobbyScene::callbackSelect(engine::Ref* sender)
{
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node)
        return;
    // A second tap while the action runs does nothing.
    auto* item = dynamic_cast<engine::MenuItem*>(node);
    // A sender that is no menu item leaves item null, and both this and the switching on at the
    // end are skipped.
    if (item)
        item->setEnabled(false);
    closeMotionDetail();
    // A field tap still pending from the same touch does not walk.
    setTouchCancelFlg(true);
    switch (node->getTag()) {
    case MotionTag:
        // An open picker was already removed above, so tapping the motion button again replaces it
        // with a new one rather than closing it.
        if (!getChildByTag(MotionPickerTag)) {
            RoomMotion* picker = RoomMotion::create(2, engine::Size(kMotionPickerWidth, kMotionPickerHeight),
                engine::Vec2(node->getPositionX(), node->getPositionY() - kMotionPickerRaise),
                engine::Vec2(0, kMotionPickerRaise), [this](std::uint8_t motion) { selectMyMotion(motion); });
            if (picker)
                addChild(picker, MotionPickerZ, MotionPickerTag);
        }
        break;
    case PresentTag:
        MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::PresentBox); });
        break;
    case MissionTag:
        MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Mission); });
        break;
    case CostTag:
        // Without the hook a tap has no effect. The callback checks the points again once the
        // popup reports back.
        if (const auto& open = LobbyHooks::get().openStatusPointPopup)
            open(this, [this] { costButtonDeleteCheck(); });
        break;
    default:
        break;
    }
    if (item)
        item->setEnabled(true);
}

void LobbyScene::costButtonDeleteCheck()
{
    // The stored avatar is read again before the test, since the object held until now still has
    // the old points.
    refreshOwnAvatar();
    if (m_ownAvatar && m_ownAvatar->getStatusPoint() == 0)
        if (engine::Node* cost = getChildByTag(CostTag))
            cost->removeFromParent();
    if (Footer* footer = getFooter())
        footer->reload();
}

void LobbyScene::updateAvatarName()
{
    // A name changed on a pushed screen shows on the plate; the room stays.
    if (!getMyAvatar() || !m_ownAvatar)
        return;
    // A copy is needed, since refreshOwnAvatar replaces the object that the name comes from.
    const std::string before = m_ownAvatar->getAvatarName();
    // A read that fails or brings the same name leaves the plate untouched.
    if (refreshOwnAvatar() && m_ownAvatar->getAvatarName() != before)
        renameOwnFigure();
}

void LobbyScene::describe(engine::DumpLine& line) const
{
    RoomCommon::describe(line);
    // Shows at which step the entry sequence stands: a lobby waiting for its room reports 8.
    line.add("section", m_section);
}
