/*
 * Runs the screen of a battle: it takes the quest, the characters and the prepared views from the
 * preload, builds the controller and links the two over the event bus. The controller holds the
 * current section; each frame it is updated first, then the views according to that section. Its
 * events come back as callbacks that start motions, cover the screen, switch touches and open
 * popups. Several views are reached through hooks set from outside, each of which may be missing.
 * The controller is told to connect once the scene has been entered and the views stand. After the
 * end a tap leads on, to the result or back to where the quest was started.
 */
#include "battle/flow/BattleScene.h"

#include "battle/flow/BattleDownloadScene.h"
#include "battle/flow/BattleHelpRequestScene.h"
#include "battle/flow/BattlePauseScene.h"
#include "battle/flow/BattlePlayerLeaveScene.h"
#include "battle/flow/BattlePreload.h"
#include "battle/flow/BattleRetireScene.h"
#include "battle/flow/BattleRevivalScene.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattleEvaluation.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleLogWriter.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleUsefulItem.h"
#include "battle/requests/BattleBreakConnect.h"
#include "battle/requests/BattleUtil.h"
#include "battle/view/BattleOBjectRaid.h"
#include "battle/view/BattleObjectAvatarLineBase.h"
#include "battle/view/BattleObjectBg.h"
#include "battle/view/BattleObjectHelp.h"
#include "battle/view/BattleObjectMenu.h"
#include "battle/view/BattleObjectWave.h"
#include "battle/view/BattleStagingGuardianSummon.h"
#include "battle/view/BattleStagingPlayerWait.h"

#include "event/data/EventAnswerFields.h"
#include "quest/data/BaseQuestData.h"

#include "core/AnswerFieldRegistry.h"
#include "core/DateTime.h"
#include "core/DebugView.h"
#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "data/ResourceManager.h"
#include "ui/ModalLayer.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Camera.h"
#include "engine/Director.h"
#include "engine/DumpLine.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace ev = BattleEventName;
using Section = BattleController::Section;

namespace {

// The filters are bits: callbackCheckRevive joins two of them with | to address one event to both.
constexpr std::uint16_t kFilterScene = 2;
constexpr std::uint16_t kFilterController = 4;
constexpr std::uint16_t kFilterAvatar = BattleRootEmitter::kFilterAvatar;
constexpr std::uint16_t kFilterEnemy = BattleRootEmitter::kFilterEnemy;
// Above the modal cover at 500 and the menu at 501, but below the stretch handle at 999 and the
// chat at 1000.
constexpr int kZPopupTouch = 502;

BattleScene::ViewHooks& viewHooks()
{
    // A function-local static is built on first use, so a hook can be set at any point of
    // start-up, whatever the order of static initialisation.
    static BattleScene::ViewHooks hooks;
    return hooks;
}

BattleScene::ResultOpener& resultOpener()
{
    static BattleScene::ResultOpener opener;
    return opener;
}

engine::Size sizeOf(const engine::Node* node) { return node ? node->getContentSize() : engine::Size::ZERO; }

} // namespace

void BattleScene::setViewHooks(ViewHooks hooks) { viewHooks() = std::move(hooks); }

const BattleScene::ViewHooks& BattleScene::getViewHooks() { return viewHooks(); }

void BattleScene::setResultOpener(ResultOpener opener) { resultOpener() = std::move(opener); }

void BattleScene::install()
{
    BattleRetireScene::install();
    BattleDownloadScene::setBattleSceneBuilder(
        [](BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager) -> engine::Scene* {
            // The builder takes the non-confluence way in; a confluence scene has to be asked for
            // through sceneConfluence.
            return scene(room, preload, manager);
        });
}

MyScene* BattleScene::makeScene(bool confluence, BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager)
{
    // The layer comes first, so a failed init yields no scene at all instead of an empty one.
    BattleScene* layer = create(confluence, room, preload, manager);
    if (layer == nullptr)
        return nullptr;
    // The scene starts without music of its own; the layer starts the quest's track after it has
    // been entered.
    MyScene* scene = MyScene::createWithDefaultBgmNone();
    scene->enableTapAnim(false);
    scene->setName("BattleScene");
    scene->addChild(layer);
    return scene;
}

std::vector<std::string> BattleScene::getImageFiles()
{
    std::vector<std::string> files = ChatBase::getImageFiles(ChatUtil::ChatPlace::Battle);
    const std::vector<std::string> menu = BattleObjectMenu::getImageFiles();
    files.insert(files.end(), menu.begin(), menu.end());
    files.push_back(StretchHandle::kGrip);
    files.push_back(BattleObjectAvatarLineBase::kMountFrame);
    return files;
}

MyScene* BattleScene::scene(BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager)
{
    return makeScene(false, room, preload, manager);
}

MyScene* BattleScene::sceneConfluence(BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager)
{
    return makeScene(true, room, preload, manager);
}

BattleScene* BattleScene::create(bool confluence, BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager)
{
    auto* layer = new BattleScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(confluence, room, preload, manager));
}

std::int32_t BattleScene::raidTimeLeft(const std::string& updateDate, std::int32_t limit, std::int32_t now)
{
    const std::int32_t updated = DateTime::toUnixTime(updateDate, DateTime::TimeDiff::Japan);
    // An unreadable or missing time would count the limit from 1970: a time
    // left of minus fifty years, which ends the raid at once.
    if (updated <= 0 || limit <= 0)
        return std::max<std::int32_t>(limit, 0);
    // Added up in 64 bits, so a large limit and time cannot overflow. With a limit of 600 and an
    // update at 1000, the time 1200 leaves 400, the time 2000 leaves 0, and a clock still at 900
    // gives 700, held to 600.
    const std::int64_t left = std::int64_t { limit } + updated - now;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, limit));
}

bool BattleScene::init(bool confluence, BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager)
{
    // Everything below uses the room, the quest and the characters without testing them again, so
    // a missing one has to stop the build here.
    if (room == nullptr || preload == nullptr || preload->getQuest() == nullptr || preload->getBattleChara() == nullptr
        || !Layer::init())
        return false;
    setName("battle_screen");
    // The preloaded images stay for the battle.
    MySceneManager::getInstance()->setClearImageCacheFlg(false);
    m_preload = preload;
    m_room = room;
    // A battle that is already played alone has no change to announce, so callbackToSinglePlay
    // will find its notice done.
    m_singlePlayNoticeDone = room->getToSinglePlay() || room->isSinglePlay();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    DebugView::getInstance()->setWindow(
        this, engine::Size(visible.width * 0.85f, visible.height * 0.225f), DebugView::TopRight);

    m_quest = preload->getQuest();
    m_chara = preload->getBattleChara();
    addChild(m_quest.get());
    addChild(m_chara.get());
    // Set before the controller is built from these characters; the controller gets the same flag
    // right after its creation.
    m_chara->setConfluence(confluence);
    // A battle played alone gets no player check manager, even if the caller passed one.
    m_controller = BattleController::create(room, m_quest.get(), m_chara.get(), room->isSinglePlay() ? nullptr : manager);
    if (m_controller == nullptr)
        return false;
    m_controller->setConfluence(confluence);
    addChild(m_controller);
    // After the controller: the log listens on the bus and channel it made.
    if (BattleLogWriter* log = BattleLogWriter::createFromSetting(room, m_chara.get()))
        addChild(log);

    // Needs the characters for the own avatar's id, and placeViews needs the controller for the
    // menu's speed flag, so both come after those are made.
    setListeners();
    m_skillCamera = engine::Camera::create();
    m_skillCamera->setCameraFlag(engine::CameraFlag::User1);
    placeViews();
    // A lost connection is handed to the controller and does not close this scene.
    setDisconnectEvent([this](engine::EventCustom*) { m_controller->updateToSinglePlay(); });
    return true;
}

void BattleScene::addToScene(engine::Node* node, int z, int tag)
{
    // Callers pass optional views straight in, so none is accepted. A node can have just one
    // parent, which is why a view leaves its old one before it is added here.
    if (node == nullptr)
        return;
    // Without cleanup: the preloaded views keep their touch listeners (the
    // subjects' taps that choose targets), actions and schedules.
    node->removeFromParentAndCleanup(false);
    addChild(node, z, tag);
}

void BattleScene::placeViews()
{
    // The order matters, as views are placed against each other: the energy view on the chat, the
    // help view and the stretch handle beside the energy view, the raid panel below the wave view.
    // A missing view counts as size zero, so the others still find a place.
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float W = visible.width;
    const float H = visible.height;
    const ViewHooks& hooks = viewHooks();

    m_chat = BattleChat::create(this, m_room.get(), this);
    if (m_chat) {
        m_chat->setHelpRequestEnable(m_chara->canHelpRequest());
        m_chat->setPosition(origin.x + W / 2, origin.y);
        addChild(m_chat, 1000);
    }
    const engine::Size chatSize = sizeOf(m_chat);
    const float chatY = m_chat ? m_chat->getPositionY() : origin.y;

    if (hooks.makeMenu)
        m_menu = hooks.makeMenu(m_room.get(), m_controller->getSpeedFlg());
    const engine::Size menuSize = sizeOf(m_menu.get());
    const float menuY = H - menuSize.height / 2 - 5;
    if (m_menu) {
        m_menu->setPosition(W - menuSize.width / 2 - 10, menuY);
        addToScene(m_menu.get(), 501);
    }

    m_bg = m_preload->getBg();
    if (m_bg) {
        m_bg->setPosition(origin.x + W / 2, origin.y + H / 2);
        addToScene(m_bg.get(), 0);
    }
    m_wave = m_preload->getWaveView();
    const engine::Size waveSize = sizeOf(m_wave.get());
    if (m_wave) {
        m_wave->setPosition(10 + waveSize.width / 2, menuY);
        addToScene(m_wave.get(), 199);
    }
    // The raid panel is built for raids alone; later handlers test m_raid for that reason. The
    // time left starts from the raid's last update, and callbackSyncParam corrects it afterwards.
    if (m_quest->isRaid()) {
        const VariantMap raidMap = BattleUtil::getInstance()->getRaidMap();
        const std::int32_t left = raidTimeLeft(ServerResponse::getString(raidMap, "update_date", ""),
            DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_CHALLENG_TIME_LIMIT, ServerTime::getInstance()->getNow());
        m_raid = BattleOBjectRaid::create(m_chara->getNowPlayerNum(), left);
        if (m_raid) {
            const engine::Size raidSize = m_raid->getContentSize();
            const engine::Vec2 wavePos = m_wave ? m_wave->getPosition() : engine::Vec2(10, menuY);
            m_raid->setPosition(wavePos.x - 20, wavePos.y - waveSize.height / 2 - raidSize.height / 2 - 2);
            addChild(m_raid, 199);
        }
    }

    m_energy = m_preload->getEnergyView();
    const engine::Size energySize = sizeOf(m_energy.get());
    // Half the view's height plus a gap of 5 above the chat: with the chat at 0 and 100 high and
    // an energy view 40 high, the centre lies at 125.
    const engine::Vec2 energyPos(W / 2, chatY + chatSize.height + energySize.height / 2 + 5);
    m_energyPoint = energyPos;
    if (m_energy) {
        m_energy->setPosition(energyPos);
        addToScene(m_energy.get(), 199);
    }
    m_help = m_preload->getHelpView();
    if (auto* help = dynamic_cast<BattleObjectHelp*>(m_help.get())) {
        const engine::Size helpSize = help->getContentSize();
        help->setPosition(energyPos.x - energySize.width / 2 - 5 - helpSize.width / 2,
            energyPos.y - energySize.height / 2 + helpSize.height / 2);
        // Lets the help view open its popup during the fight alone, not between waves or after the
        // end.
        help->setCheckShowPopup([this] { return m_controller->getNowSection() == Section::Battle; });
        addToScene(help, 199);
    }
    if (StretchHandle* handle = StretchHandle::create(this, H * 0.95f, energyPos.y - energySize.height / 2, engine::Vec2::ZERO)) {
        const engine::Size handleSize = handle->getContentSize();
        handle->setPosition(energyPos.x + energySize.width / 2 + 5 + handleSize.width / 2,
            energyPos.y - energySize.height / 2 + handleSize.height / 2);
        addChild(handle, 999);
    }

    // The characters' area begins above the chat at its smallest height plus the energy view and
    // leaves 140 free at the top. If y0 is 300 and H 1136, it is 696 high and ends at 996.
    const float y0 = ChatBase::kLogBgHeightMini + 50 + energySize.height + origin.y;
    m_charaArea = engine::Rect(0, y0, W, H - y0 - 140);
    const engine::Vec2 centre(origin.x + W / 2, origin.y + H / 2);
    // Alone there is nobody to wait for; the handlers that play or stop this view test for it.
    if (!m_room->isSinglePlay()) {
        m_playerWait = BattleStagingPlayerWait::create();
        if (m_playerWait) {
            m_playerWait->setPosition(m_charaArea.getMidX(), m_charaArea.getMidY());
            addChild(m_playerWait, 200);
        }
    }
    m_command = m_preload->getBattleCommand();
    if (m_command) {
        m_command->setPosition(centre);
        addToScene(m_command.get(), 198);
    }
    m_direction = m_preload->getDirection();
    if (m_direction) {
        m_direction->setPosition(centre);
        addToScene(m_direction.get(), 200);
    }
    m_combo = m_preload->getComboView();
    if (m_combo) {
        m_combo->setPosition(origin.x + W - 10 - sizeOf(m_combo.get()).width / 2, origin.y + H * 0.9f);
        addToScene(m_combo.get(), 21);
    }
    m_charaLayer = m_preload->getBattleCharaLayer();
    if (m_charaLayer) {
        // Shares z-order 0 with the background, and nodes of equal order are drawn in the order
        // they were added. Adding it before the background would hide the characters.
        addToScene(m_charaLayer.get(), 0);
        if (hooks.placeCharaLayer)
            hooks.placeCharaLayer(m_charaLayer.get(), *this, m_charaArea);
    }
    // At 500 the cover lies over the battle's views, which stand at 200 or lower, and under the
    // menu and the tap node of setTouch.
    m_modal = ModalLayer::create(this);
    if (m_modal) {
        m_modal->setName("battle_modal");
        addChild(m_modal, 500);
    }
}

void BattleScene::setListeners()
{
    BattleRootEmitter* bus = BattleRootEmitter::getInstance();
    using Plain = std::function<void()>;
    using WithPayload = std::function<void(VariantMap)>;
    using Staging = void (BattleScene::*)(MyEmitter*, const VariantMap&);
    // Each listener is a child of this scene and so goes with it; the callbacks hold a bare
    // pointer to the scene and depend on that.
    auto listen = [this, bus](std::uint16_t filter, std::uint32_t id) {
        MyListener* listener = MyListener::create(bus->getEmitter(filter, id));
        addChild(listener);
        return listener;
    };
    // For handlers that need the emitter as well as the payload. The member pointer is copied into
    // the callback, so one helper serves them all.
    auto staging = [this](MyListener* listener, const char* event, Staging handler) {
        listener->setCallBack(event, MyListener::Callback([this, handler](MyEmitter* emitter, const VariantMap& payload) {
            (this->*handler)(emitter, payload);
        }));
    };

    MyListener* scene = listen(kFilterScene, 0);
    scene->setCallBack(ev::SceneQuestStart, Plain([this] { callbackSectionQuestStart(); }));
    scene->setCallBack(ev::SceneWaveReady, Plain([this] { callbackSectionWaveReady(); }));
    scene->setCallBack(ev::SceneRareReady, Plain([this] { callbackSectionRareReady(); }));
    scene->setCallBack(ev::SceneBossReady, Plain([this] { callbackSectionBossReady(); }));
    scene->setCallBack(ev::SceneBattle, Plain([this] { callbackSectionBattle(); }));
    scene->setCallBack(ev::SceneWaveEnd, Plain([this] { callbackSectionWaveEnd(); }));
    scene->setCallBack(ev::SceneGameOver, Plain([this] { callbackSectionGameOver(); }));
    scene->setCallBack(ev::SceneClear, Plain([this] { callbackSectionClear(); }));
    scene->setCallBack(ev::SceneRetire, Plain([this] { callbackSectionRetire(); }));
    scene->setCallBack(ev::SceneRestart, Plain([this] { callbackSectionRestart(); }));
    scene->setCallBack(ev::ConnectEnterRoom, Plain([this] { callbackSocketEnterRoom(); }));
    staging(scene, ev::AvatarComboUpdate, &BattleScene::callbackComboUpdate);
    staging(scene, ev::AvatarComboEnd, &BattleScene::callbackComoboEnd);
    staging(scene, ev::StagingEventPoint, &BattleScene::callbackEventPoint);
    staging(scene, ev::AvatarSummonRun, &BattleScene::callbackAvatarSummonRun);
    staging(scene, ev::AvatarSummonEffectAll, &BattleScene::callbackAvatarSummonEffectAll);
    staging(scene, ev::EnemyDrop, &BattleScene::callbackEnemyDrop);
    scene->setCallBack(ev::SyncParam, WithPayload([this](VariantMap payload) { callbackSyncParam(payload); }));
    // Shares its handler with SyncParam, so both payloads are read for the same wave, player count
    // and time.
    scene->setCallBack(ev::UpdateView, WithPayload([this](VariantMap payload) { callbackSyncParam(payload); }));
    scene->setCallBack(ev::PlayerUpdate, WithPayload([this](VariantMap payload) { callbackPlayerUpdate(payload); }));
    scene->setCallBack(
        ev::ConnectSetHelpRequest, WithPayload([this](VariantMap payload) { callbackSocketSetHelpRequest(payload); }));
    scene->setCallBack(ev::ActivePause, Plain([this] { callbackActivePause(); }));
    scene->setCallBack(ev::ToSinglePlay, Plain([this] { callbackToSinglePlay(); }));

    MyListener* avatars = listen(kFilterAvatar, 0);
    staging(avatars, ev::SubjectSkillEffectAll, &BattleScene::callbackSkillEffectAll);
    // Heard under id 0 and not under the own avatar's id, so callbackAvatarRevival must check
    // whose id the payload names.
    avatars->setCallBack(ev::SubjectRevival, WithPayload([this](VariantMap payload) { callbackAvatarRevival(payload); }));
    MyListener* enemies = listen(kFilterEnemy, 0);
    staging(enemies, ev::SubjectSkillEffectAll, &BattleScene::callbackSkillEffectAll);
    enemies->setCallBack(ev::SubjectDown, Plain([this] { callbackEnemyDown(); }));

    // The id is read once, at init, and the listener stays bound to it. Without an own avatar its
    // skills and its fall go unheard here.
    if (BattleAvatar* own = m_chara->getMyAvatar()) {
        MyListener* mine = listen(kFilterAvatar, own->getSubjectId());
        staging(mine, ev::SubjectFirstSkillStart, &BattleScene::callbackAvatarSkillStart);
        staging(mine, ev::SubjectSecondSkillStart, &BattleScene::callbackAvatarSkillStart);
        mine->setCallBack(ev::SubjectDown, Plain([this] { callbackMyAvatarDown(); }));
    }
}

void BattleScene::onEnter()
{
    Layer::onEnter();
    // Runs on every entry, also on the return from a pushed scene, so the menu catches up with
    // what changed there. What belongs to the first entry alone is guarded in updateTransitionEnd.
    refreshMenu();
    if (m_modal)
        m_modal->setEnable(true, true);
    updateTransitionEnd();
}

void BattleScene::updateTransitionEnd()
{
    // The controller waits for the view from its creation on; a later entry
    // (back from a pushed screen) finds it further on and changes nothing.
    if (m_viewReady || m_controller->getNowSection() != Section::Created)
        return;
    m_viewReady = true;
    if (m_preload) {
        for (const auto& [line, summon] : m_preload->getSummonView()) {
            if (summon == nullptr)
                continue;
            // Kept by line as well as added to the tree; unload drops these entries when the
            // battle is left.
            m_summonViews[line] = summon;
            addToScene(summon, 200);
        }
        // The last use of the preload. The other views have been taken into members by placeViews,
        // so later code must use those and not m_preload.
        m_preload = nullptr;
    }
    // Frames are counted from here on, so the controller is not stepped before the scene has been
    // entered.
    scheduleUpdate();
    scheduleOnce([this](float) { playBgm(); }, 0, "playBgm");
    // Sent last, when the summon views are in place and the updates are scheduled, because the
    // controller goes on from here.
    BattleRootEmitter::getInstance()->emitListener(ev::SceneConnect, kFilterController, 0);
}

void BattleScene::update(float dt)
{
    // An active pause stops the controller, the views and the queued events together.
    if (m_controller->getActivePause())
        return;
    updateControl(dt);
    updateView(dt);
    // Events queued in another section wait for the fight. The queue is swapped out before it
    // runs, so an event pushed by one that is running waits for the next frame and does not
    // disturb the loop.
    if (m_controller->getNowSection() == Section::Battle && !m_events.empty()) {
        std::deque<std::unique_ptr<Event>> due;
        due.swap(m_events);
        for (const std::unique_ptr<Event>& event : due)
            event->run();
    }
}

void BattleScene::updateControl(float dt) { m_controller->update(dt); }

void BattleScene::updateView(float dt)
{
    const ViewHooks& hooks = viewHooks();
    // The character layer is stepped in five sections and the background scrolls in the three
    // ready ones; elsewhere both stand still. Section::Pause still moves the characters, unlike
    // the active pause, which returns from update before this is reached.
    switch (m_controller->getNowSection()) {
    case Section::QuestStartWait:
    case Section::Battle:
    case Section::Pause:
        if (m_charaLayer && hooks.updateCharaLayer)
            hooks.updateCharaLayer(m_charaLayer.get(), dt, true);
        break;
    case Section::Summon:
    case Section::WaveEnd:
        if (m_charaLayer && hooks.updateCharaLayer)
            hooks.updateCharaLayer(m_charaLayer.get(), dt, false);
        break;
    case Section::WaveReady:
    case Section::RareReady:
    case Section::BossReady:
        if (auto* bg = dynamic_cast<BattleObjectBg*>(m_bg.get()))
            bg->updateScroll(dt);
        break;
    default:
        break;
    }
}

// ---- Sections ----

void BattleScene::playDirection(DirectionMotion motion)
{
    const ViewHooks& hooks = viewHooks();
    // The hook needs both the view and the function. Without either, the fallback below must
    // report the wave's end or the controller would wait for it; Clear and GameOver report nothing
    // there, as a tap leads on from them.
    if (m_direction && hooks.playDirection) {
        hooks.playDirection(m_direction.get(), motion, m_chara->getNowWave());
        return;
    }
    // Nobody shows the wave's title (the quest start's ends in the first
    // wave's): it ends at once, on the next frame, as the direction would
    // report it.
    if (motion != DirectionMotion::Clear && motion != DirectionMotion::GameOver)
        scheduleOnce([](float) {
            BattleRootEmitter::getInstance()->emitListener(ev::StagingDirectionWaveEnd, kFilterController, 0);
        }, 0, "directionEnd");
}

void BattleScene::setViewTouch(engine::Node* view, bool enabled)
{
    if (view && viewHooks().setTouchEnabled)
        viewHooks().setTouchEnabled(view, enabled);
}

void BattleScene::refreshMenu()
{
    if (m_menu && viewHooks().refreshMenu)
        viewHooks().refreshMenu(m_menu.get());
}

void BattleScene::refreshHelpRequest()
{
    if (m_chat)
        m_chat->setHelpRequestEnable(m_chara->canHelpRequest());
}

void BattleScene::callbackSectionQuestStart()
{
    // Everyone who is coming has arrived, so the waiting display that callbackSocketEnterRoom
    // started is stopped.
    if (m_playerWait)
        m_playerWait->playStop();
    if (m_charaLayer && viewHooks().placeEnemyLayer)
        viewHooks().placeEnemyLayer(m_charaLayer.get());
    playDirection(DirectionMotion::Start);
    playBgm();
}

void BattleScene::callbackSectionWaveReadyCommon()
{
    // Shared by the three ready sections: the enemies are placed before the wave's title plays,
    // and playBgm picks the track again because the kind of wave may have changed.
    if (m_charaLayer && viewHooks().placeEnemyLayer)
        viewHooks().placeEnemyLayer(m_charaLayer.get());
    SoundManager::getInstance()->playSe("Se/Avatar/Battle/AvatarMove.ogg");
    playBgm();
}

void BattleScene::callbackSectionWaveReady()
{
    callbackSectionWaveReadyCommon();
    if (auto* wave = dynamic_cast<BattleObjectWave*>(m_wave.get()))
        wave->setWave(m_chara->getNowWave());
    playDirection(DirectionMotion::Wave);
}

void BattleScene::callbackSectionRareReady()
{
    callbackSectionWaveReadyCommon();
    // A rare wave is marked as such and gets no number, unlike the other two ready sections.
    if (auto* wave = dynamic_cast<BattleObjectWave*>(m_wave.get()))
        wave->setRareWave();
    playDirection(DirectionMotion::RareBoss);
}

void BattleScene::callbackSectionBossReady()
{
    callbackSectionWaveReadyCommon();
    if (auto* wave = dynamic_cast<BattleObjectWave*>(m_wave.get()))
        wave->setWave(m_chara->getNowWave());
    playDirection(DirectionMotion::Boss);
}

void BattleScene::callbackSectionBattle()
{
    // Undoes what callbackSectionWaveEnd sets: the cover goes and the command and energy views
    // take touches again.
    if (m_modal)
        m_modal->setVisible(false);
    if (m_chat)
        m_chat->lotteryBonusStamp(0);
    setViewTouch(m_command.get(), true);
    setViewTouch(m_energy.get(), true);
}

void BattleScene::callbackSectionWaveEnd()
{
    if (m_command && viewHooks().playCloseGuide)
        viewHooks().playCloseGuide(m_command.get());
    setViewTouch(m_command.get(), false);
    setViewTouch(m_energy.get(), false);
    if (m_chat)
        m_chat->clearBonusStamp();
    switchMainCamera();
    // After the camera: its return must not lift the cover of the wave's end.
    if (m_modal)
        m_modal->setVisible(true);
}

void BattleScene::callbackSectionRestart() { refreshMenu(); }

// ---- The end ----

void BattleScene::callbackSectionClear()
{
    // Popups go first, so that none stays open over the end; this also cancels a revive check that
    // is still pending.
    closeAllPopup();
    stopBgm();
    if (m_modal)
        m_modal->setVisible(true);
    setViewTouch(m_command.get(), false);
    // If the fall of the own avatar has already put up a tap node, its action is replaced here,
    // and a tap no longer leads to the revive check.
    setTouch(true, [this] { callbackTouchClear(); });
    playDirection(DirectionMotion::Clear);
}

void BattleScene::callbackTouchClear()
{
    if (m_direction)
        m_direction->setVisible(false);
    callbackTouchClearNext();
}

void BattleScene::callbackTouchClearNext()
{
    // The clear display can be tapped repeatedly, but the result must be opened once.
    if (m_resultFlg)
        return;
    m_resultFlg = true;
    // Cooperation counts only with other players from the start; a battle
    // that went on alone keeps what it had.
    if (m_room->isSinglePlay())
        m_controller->getEvaluation()->clearCoopFlg();
    if (m_chat) {
        m_chat->closeKeyboard();
        m_chat->setDisable();
    }
    // The evaluation is read when the delay has run out, after the cooperation flag was settled
    // above.
    scheduleOnce(
        [this](float) {
            if (!resultOpener())
                return;
            // Pushed and not replaced, so this scene and the controller that owns the evaluation
            // stay in place beneath the result.
            if (engine::Scene* result
                = resultOpener()(this, m_quest->getQuestKind(), m_controller->getEvaluation(), m_quest->isRaid()))
                engine::Director::getInstance()->pushScene(result);
        },
        kToResultDelay, "to_result");
}

void BattleScene::callbackSectionGameOver()
{
    closeAllPopup();
    stopBgm();
    if (m_modal)
        m_modal->setVisible(true);
    setTouch(true, [this] { callbackTouchGameOver(); });
    playDirection(DirectionMotion::GameOver);
}

void BattleScene::callbackSectionRetire()
{
    closeAllPopup();
    stopBgm();
    if (m_modal)
        m_modal->setVisible(true);
    setTouch(true, [this] { callbackTouchGameOver(); });
    // Set before the disconnect: if that turns the battle into a single one, callbackToSinglePlay
    // sees the flag and spares the player the notice about leaving.
    m_retireFlg = true;
    m_controller->forceDisConnect();
    scheduleOnce([this](float) { playDirection(DirectionMotion::GameOver); }, 0, "retireMotion");
}

void BattleScene::callbackTouchGameOver()
{
    // One report at a time: a tap while it runs would send it again.
    if (m_breakSent)
        return;
    BattleBreakConnect* request = BattleBreakConnect::create();
    if (request == nullptr)
        return;
    // Set before connecting, so a further tap is turned away at once. It stays set after a
    // success, since the scene is then on its way out.
    m_breakSent = true;
    addChild(request);
    request->setOnSuccessCallback([this] {
        if (m_direction)
            m_direction->setVisible(false);
        pause();
        MyTransition::openAndCloseReplace(
            [this]() -> engine::Scene* {
                // This runs when the transition asks for the next screen, so the views and images
                // are kept until then. The lobby stands in when the quest has no entry screen to
                // go back to.
                unload();
                ResourceManager::getInstance()->removeImageCacheAll();
                if (engine::Scene* back = BaseQuestData::getEntrySceneData(false))
                    return back;
                return SceneTable::create(SceneTable::Screen::Lobby);
            },
            true);
    });
    // A failure offers its own retry; giving up lets the next tap try again.
    request->setOnErr([this] { m_breakSent = false; });
    request->connect();
}

void BattleScene::closeAllPopup()
{
    // Finds the popups by the names they give themselves in init, among this scene's direct
    // children. A popup that has to go at the battle's end needs its name in this list.
    for (const char* name : { BattlePauseScene::LAYER_NAME, BattleRetireScene::LAYER_NAME,
             BattleRevivalScene::LAYER_NAME, BattlePlayerLeaveScene::LAYER_NAME })
        removeChildByName(name);
    // Otherwise the delayed check could open a revive or retire popup over the finished battle.
    unschedule("revive_check");
}

// ---- The own avatar's fall ----

void BattleScene::callbackMyAvatarDown()
{
    BattleAvatar* own = m_chara->getMyAvatar();
    // The event alone does not settle it: with health left, a revival under way or the quest over,
    // there is nothing to ask.
    if (own == nullptr || own->getNowHp() != 0 || own->getToRevival() || m_controller->isQuestEnd())
        return;
    if (m_modal)
        m_modal->setVisible(true);
    // A tap asks at once; without one the timer asks after the delay. Both end in
    // callbackCheckRevive.
    setTouch(true, [this] { callbackTouchDropOut(); });
    scheduleOnce([this](float) { callbackCheckRevive(); }, kReviveCheckDelay, "revive_check");
}

void BattleScene::callbackTouchDropOut() { callbackCheckRevive(); }

void BattleScene::callbackCheckRevive()
{
    // Whichever comes first, tap or timer, cancels the timer, so it cannot ask a second time.
    unschedule("revive_check");
    BattleAvatarManager* avatars = m_chara->getAvatarManager();
    const bool someAlive = avatars != nullptr && !avatars->isAllDead();
    BattleUsefulItemManager* items = m_controller->getUsefulItem();
    // A revival is offered while someone on the side still stands and the items allow it. If all
    // are down, or nothing can pay for it, the question is whether to retire.
    if (someAlive && items != nullptr && items->canRevive()) {
        BattleRevivalScene::addNowScene(this, m_room.get(), m_chara->getMyAvatar(), items, [this] { reviveAction(); });
        return;
    }
    // No retire action is needed, as the popup itself sends the event. On a no, the side is looked
    // at again: if all are down, the avatars and the controller are told that the fall is
    // complete; else the battle goes on with the own avatar lying.
    BattleRetireScene::addNowScene(this, m_room.get(), false, nullptr, [this] {
        BattleAvatarManager* side = m_chara->getAvatarManager();
        if (side == nullptr || side->isAllDead())
            BattleRootEmitter::getInstance()->emitListener(ev::SubjectDownEndAll, kFilterAvatar | kFilterController, 0);
    });
}

void BattleScene::reviveAction()
{
    // The cover and the tap node go before the request is sent. The refusal callback below puts
    // both back, so the player can ask again.
    setTouch(false, nullptr);
    if (m_modal)
        m_modal->setVisible(false);
    BattleAvatar* own = m_chara->getMyAvatar();
    if (own == nullptr)
        return;
    // The refusal may come after this scene has gone (the server's answer).
    std::weak_ptr<int> alive = m_alive;
    // Queued and not sent here: update runs it in the battle section, so a yes given during
    // another section or a pause waits. The weak pointer expires with m_alive, which tells the
    // callback that the scene is gone before it touches any member.
    m_events.push_back(std::make_unique<PushedRevivalEvent>(own->getAvatarId(), m_controller->getUsefulItem(), [this, alive] {
        if (alive.expired())
            return;
        if (m_modal)
            m_modal->setVisible(true);
        setTouch(true, [this] { callbackTouchDropOut(); });
    }));
}

BattleScene::PushedRevivalEvent::PushedRevivalEvent(
    std::uint32_t avatarId, BattleUsefulItemManager* items, std::function<void()> refused)
    : m_avatarId(avatarId)
    , m_items(items)
    , m_refused(std::move(refused))
{
}

void BattleScene::PushedRevivalEvent::run()
{
    // m_refused is passed along for the refusal; a granted revival shows itself through
    // callbackAvatarRevival instead.
    BattleConnect::getInstance()->connectConsumeRevive(m_items.get(), m_avatarId, m_refused);
}

void BattleScene::callbackAvatarRevival(const VariantMap& payload)
{
    const auto subjectId = static_cast<std::uint32_t>(ServerResponse::getIVal(payload, "subject_id", 0));
    // Another player's revival must not uncover this screen, and after a game over the cover and
    // the tap that leads out have to stay.
    if (!m_chara->isMyAvatar(subjectId) || m_controller->isGameOver())
        return;
    setTouch(false, nullptr);
    if (m_modal)
        m_modal->setVisible(false);
}

void BattleScene::setTouch(bool enabled, const std::function<void()>& tap)
{
    // Clearing the pointer lets the next enabling call build a new node.
    if (!enabled) {
        if (m_touchNode) {
            m_touchNode->setEnabled(false);
            m_touchNode->removeFromParent();
            m_touchNode = nullptr;
        }
        return;
    }
    TouchNode::Callback single = [tap](engine::Ref*) {
        if (tap)
            tap();
    };
    // One node serves all uses. While it stands, just its action is exchanged, so taps do not pile
    // up on several nodes and the latest call decides what a tap does.
    if (m_touchNode) {
        m_touchNode->setSingleTouchCallback(single);
        return;
    }
    m_touchNode = TouchNode::addTouchNode(this, single, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    if (m_touchNode) {
        m_touchNode->setScaleFlg(false, 0, 1.2f);
        m_touchNode->setLocalZOrder(kZPopupTouch);
    }
}

// ---- Other handlers ----

void BattleScene::callbackSocketEnterRoom()
{
    if (m_playerWait)
        m_playerWait->playStart();
}

void BattleScene::callbackEnemyDown()
{
    // With the last enemy down there is no target left; callbackSectionBattle gives the touches
    // back in the next wave.
    if (!m_chara->isAliveEnemy())
        setViewTouch(m_command.get(), false);
}

void BattleScene::callbackActivePause()
{
    // A second request while paused would open another popup. The event that follows is what tells
    // the controller to pause.
    if (m_controller->getActivePause())
        return;
    BattlePauseScene::addNowScene(this);
    BattleRootEmitter::getInstance()->emitListener(ev::ActivePause, kFilterController, 0);
}

void BattleScene::callbackToSinglePlay()
{
    refreshMenu();
    // The menu is refreshed in any case, but the notice appears once at most; when the player has
    // retired, it is skipped and still counts as done.
    if (m_singlePlayNoticeDone)
        return;
    if (!m_retireFlg)
        BattleOwnLeaveScene::addNowScene(this);
    m_singlePlayNoticeDone = true;
}

void BattleScene::callbackPlayerUpdate(const VariantMap& payload)
{
    const auto subjectId = static_cast<std::uint32_t>(ServerResponse::getIVal(payload, "subject_id", 0));
    // The leaving popup takes its name from the avatar now marked as an NPC. Players the room
    // lists as gone since the download screen are passed over, while the counts below are still
    // brought up to date.
    if (!m_room->isDownloadSceneLeavesEnd(subjectId)) {
        if (BattleAvatar* npc = m_chara->getCheckNpcAvatar(subjectId))
            BattlePlayerLeaveScene::addNowScene(this, npc->getAvatarName());
    }
    if (m_raid)
        m_raid->setjoinPeopleCntNow(m_chara->getNowPlayerNum());
    refreshHelpRequest();
}

void BattleScene::callbackSyncParam(const VariantMap& payload)
{
    // A payload without "wave_id" is read as wave 0.
    if (auto* wave = dynamic_cast<BattleObjectWave*>(m_wave.get()))
        wave->setWave(static_cast<std::uint16_t>(ServerResponse::getIVal(payload, "wave_id", 0)));
    if (m_raid == nullptr)
        return;
    // The host's message: held within what a panel can show rather than
    // wrapped or counted below zero.
    m_raid->setjoinPeopleCntNow(
        static_cast<std::uint8_t>(std::clamp(ServerResponse::getIVal(payload, "player_num", 0), 0, 255)));
    const std::int32_t limit = DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_CHALLENG_TIME_LIMIT;
    // std::clamp requires an upper bound no lower than the lower one, so a negative limit is
    // raised to 0 first. With a limit of 600, a message of 900 shows 600 and one of -5 shows 0.
    m_raid->setTimeLimit(std::clamp(ServerResponse::getIVal(payload, "time_limit", 0), 0, std::max(limit, 0)));
    refreshHelpRequest();
}

void BattleScene::callbackSocketSetHelpRequest(const VariantMap& payload)
{
    // The request as it now stands, so a second popup ticks what went out.
    AnswerFieldRegistry::write({ EventAnswerFields::kRaidHelpRequests }, payload, {});
    if (ServerResponse::getIVal(payload, "flg", 0) != 0)
        BattleHelpRequestSuccessScene::addNowScene(this);
    else
        BattleHelpRequestFailureScene::addNowScene(this);
}

// ---- Music ----

void BattleScene::playBgm()
{
    std::string path;
    // The rare wave is tested first, so it wins if the wave is also the last. An empty path leaves
    // the current music as it is.
    if (m_chara->isNowRareWave())
        path = m_quest->getRareBgmPath();
    else if (m_chara->isNowEndWave())
        path = m_quest->getBossBgmPath();
    else
        path = m_quest->getNormalBgmPath();
    if (!path.empty())
        SoundManager::getInstance()->playBgm(path, true);
}

void BattleScene::stopBgm() { SoundManager::getInstance()->stopBgm(); }

void BattleScene::unload() { m_summonViews.clear(); }

// ---- The chat's listener ----

void BattleScene::onBattleChatMessage(std::uint32_t avatarId, const std::string& message)
{
    m_controller->onBattleChatMessage(avatarId, message);
}

void BattleScene::onBattleChatStamp(std::uint32_t avatarId, std::uint32_t stampImgId, bool bonus)
{
    m_controller->onBattleChatStamp(avatarId, stampImgId, bonus);
}

void BattleScene::onBattleHelpRequest(std::uint8_t kind) { m_controller->onBattleHelpRequest(kind); }

void BattleScene::describe(engine::DumpLine& line) const
{
    Layer::describe(line);
    line.add("section", static_cast<int>(m_controller->getNowSection()));
    line.add("wave", static_cast<int>(m_chara->getNowWave()));
}

BattleScene::~BattleScene()
{
    DebugView::delInstance();
    // Events still waiting are dropped without being run, so a revival that was queued but not yet
    // sent is not requested.
    m_events.clear();
    m_summonViews.clear();
}
