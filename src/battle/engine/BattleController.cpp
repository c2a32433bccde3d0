/*
 * Drives a battle through its sections and keeps the party in step. Bus handlers ask for the next
 * section, usually through switchingSectionImmediate, which parks the controller in Wait until the
 * frame step has counted the delay; switchingSection then enters it, announces it on the bus and
 * reports it to the party. In the waiting sections the host compares these reports and sends the
 * common start or end once they agree. Pausing saves the running section, and work that must wait
 * for a section is kept by addSectionFunc until sectionFuncCheck finds the controller there.
 */
#include "battle/engine/BattleController.h"

#include "battle/engine/BattleAffectPool.h"
#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleCommon.h"
#include "battle/engine/BattleConnect.h"
#include "battle/engine/BattleEvaluation.h"
#include "battle/engine/BattlePointAggregateData.h"
#include "battle/engine/BattleUsefulItem.h"
#include "battle/requests/BattleUtil.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/engine/BattleTimer.h"
#include "battle/data/BattleValueRead.h"
#include "battle/engine/EventSyncManager.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/DefineBattle.h"
#include "data/UserData.h"
#include "ui/AppDelegate.h"
#include "ui/ListenerManager.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <utility>

namespace ev = BattleEventName;

namespace {

using Section = BattleController::Section;

// Each filter is one bit and masks are their sums: 50 is 32 + 16 + 2, 130 is 128 + 2, and 0xFFFE
// is every bit but this one.
constexpr std::uint16_t kFilterConnect = 1;
constexpr std::uint16_t kFilterScene = 2;
constexpr std::uint16_t kFilterController = 4;
constexpr std::uint16_t kFilterAvatar = 32;
constexpr std::uint16_t kFilterEnemy = 64;
constexpr std::uint16_t kFilterWorld = 128;
// Every filter but the channel.
constexpr std::uint16_t kMaskNotConnect = 0xFFFE;
// The scene, the view layers and the avatars.
constexpr std::uint16_t kMaskQuestStart = 50;
// The scene and the world.
constexpr std::uint16_t kMaskRestart = 130;

// Seconds a scheduled section is held in Wait before it is entered.
constexpr float kSectionWait = 0.25f;
// Seconds between two reports of a client that stands in a waiting section.
constexpr float kReportInterval = 0.5f;
constexpr float kConfluenceDelay = 0.1f;
constexpr char kConfluenceNoticeKey[] = "callbackSocketConfluenceNotice";

std::uint8_t number(Section section)
{
    return static_cast<std::uint8_t>(section);
}

// The event a section announces on entry; exact, sections without one say nothing.
const char* sectionEvent(Section section)
{
    switch (section) {
    case Section::Connect:
        return ev::ConnectConnect;
    case Section::QuestStartWait:
        return ev::SceneQuestStartWait;
    case Section::QuestStart:
        return ev::SceneQuestStart;
    case Section::WaveReady:
        return ev::SceneWaveReady;
    case Section::RareReady:
        return ev::SceneRareReady;
    case Section::BossReady:
        return ev::SceneBossReady;
    case Section::BattleStart:
        return ev::SceneBattleStart;
    case Section::Battle:
        return ev::SceneBattle;
    case Section::WaveEnd:
        return ev::SceneWaveEnd;
    case Section::GameOver:
        return ev::SceneGameOver;
    case Section::Clear:
        return ev::SceneClear;
    case Section::Retire:
        return ev::SceneRetire;
    default:
        return nullptr;
    }
}

std::string decimal(std::int32_t value)
{
    return std::to_string(value);
}

} // namespace

BattleController* BattleController::create(
    BattleRoom* room, BattleQuest* quest, BattleCharacter* world, BattlePlayerCheckManager* playerCheck)
{
    auto* controller = new BattleController();
    return engine::autoreleaseIfInitialised(controller, controller->init(room, quest, world, playerCheck));
}

bool BattleController::init(
    BattleRoom* room, BattleQuest* quest, BattleCharacter* world, BattlePlayerCheckManager* playerCheck)
{
    // The room and the world are required. The quest may be null: the evaluation then takes the
    // room's own name and a quest flag of 0.
    if (!Node::init() || !room || !world)
        return false;
    m_nowSection = Section::None;
    m_confluence = false;
    m_sectionFuncs.clear();
    resetSummon();
    m_sectionTimer = 0;
    m_activePause = false;
    m_restartFlg = false;
    m_room = room;
    m_quest = quest;
    m_world = world;
    m_world->updateSyncRoomData();
    m_eventSync = EventSyncManager::create();
    m_speedFlg = UserData::getInstance()->getAvatarBattleSpeed();
    setTimeScale(BattleCommon::getBattleSpeed(m_speedFlg));
    m_evaluation = BattleEvaluation::create(
        quest ? quest->getRoomName() : room->getRoomName(), quest ? quest->getQuestFlg() : 0);
    m_usefulItem = BattleUsefulItemManager::create(BattleUtil::getInstance()->getUsefulItemMap());
    BattleAffectPool::getInstance();
    BattleOccurredPool::getInstance();
    // Until the quest starts the channel delivers only what may come before it.
    BattleConnect::getInstance()->setQuestStartCheck([this] { return isQuestStart(); });
    BattleConnect::getInstance()->createConnect(room, world, this);
    setListeners();
    // Nothing is scheduled yet, so the controller stays in Created until an event asks for a
    // section.
    m_nextSection = Section::Wait;
    switchingSection(Section::Created);
    // Last: the manager replays at once a loss it heard while no screen
    // listened, and that loss needs the whole controller.
    return BattlePlayerCheckListener::init(playerCheck);
}

BattleController::~BattleController()
{
    // Saved only from a battle played alone: in multi play the speed comes from the host's
    // "ConnectBattleSpeedChange" and need not be this player's choice.
    if (m_room && (m_room->isSinglePlay() || m_room->getToSinglePlay()))
        UserData::getInstance()->setAvatarBattleSpeed(m_speedFlg);
    m_room = nullptr;
    m_quest = nullptr;
    m_world = nullptr;
    m_eventSync = nullptr;
    m_evaluation = nullptr;
    // The battle's shared instances end with the controller, so the next battle's controller has
    // to be set up after this one is destroyed; set up earlier, it would lose them.
    BattleConnect::delInstance();
    BattleRootEmitter::delInstance();
    BattleAffectPool::delInstance();
    BattleOccurredPool::delInstance();
    BattleTimer::delInstance();
    BattleShare::delInstance();
    BattleSetting::delInstance();
    // The battle constants come again with the next battle's download.
    DefineBattleUtil::delInstance();
    setTimeScale(1.0f);
}

void BattleController::setTimeScale(float scale)
{
    // The scale belongs to the director's scheduler and not to the battle, which is why the end
    // sections and the destructor put it back to 1. Without a director the call does nothing.
    if (engine::Director::hasInstance())
        engine::Director::getInstance()->getScheduler()->setTimeScale(scale);
}

std::uint32_t BattleController::ownAvatarId() const
{
    return UserData::getInstance()->getAvatarId();
}

bool BattleController::isMultiPlay() const
{
    return !m_room->isSinglePlay() && !m_room->getToSinglePlay();
}

void BattleController::emit(const std::string& name, const VariantMap& payload, std::uint16_t mask)
{
    BattleRootEmitter::getInstance()->emitListener(name, payload, mask, 0);
}

void BattleController::emitConnect(const std::string& name, const VariantMap& payload)
{
    emit(name, payload, kFilterConnect);
}

void BattleController::askRoomMember()
{
    if (BattlePlayerCheckManager* manager = getPlayerCheckManager())
        manager->emitGetRoomMember();
}

void BattleController::addSectionFunc(Section section, const std::function<void()>& function)
{
    // Functions of one section run once, in the order they were added. Adding one for the current
    // section does not run it; it waits for the next sectionFuncCheck.
    m_sectionFuncs[section].push_back(function);
}

// ---- Sections ----

bool BattleController::isConnected() const
{
    // Relies on the numeric order of Section, so a value inserted in the enum shifts this test and
    // the next one. A scheduled section counts as reached: in Wait with a next section numbered 6
    // this answers true and isQuestStart false, with 7 both answer true.
    return number(m_nowSection) > 5 || (m_nowSection == Section::Wait && number(m_nextSection) > 5);
}

bool BattleController::isQuestStart() const
{
    // The channel asks this before it delivers anything beyond the pre-quest events, so those
    // messages pass as soon as the quest start is scheduled and not only once it is entered.
    return number(m_nowSection) > 6 || (m_nowSection == Section::Wait && number(m_nextSection) > 6);
}

bool BattleController::isGameOver() const
{
    return m_nowSection == Section::GameOver || m_nowSection == Section::GameOverEnd;
}

bool BattleController::isGameClear() const
{
    return m_nowSection == Section::Clear || m_nowSection == Section::ClearEnd;
}

bool BattleController::isQuestEnd() const
{
    return isGameOver() || isGameClear();
}

void BattleController::switchingSection(Section section)
{
    // A section is not announced twice in a row, and a direct switch is ignored while paused or
    // after RetireEnd. switchingSectionImmediate makes no such test.
    if (section == m_nowSection || m_nowSection == Section::RetireEnd || m_nowSection == Section::Pause)
        return;
    m_nowSection = section;
    m_sectionTimer = 0;
    if (m_confluencePausePending && isQuestEnd()) {
        // The battle ended before the pause a joining player asked for: it
        // would wait for the host's state for good; it gets the end instead.
        m_confluencePausePending = false;
        unschedule(kConfluenceNoticeKey);
        emitQuestEndToJoiner();
    }
    if (section == Section::SummonEnd) {
        // The summon is over: the battle goes on without a new "SceneBattle".
        m_nowSection = Section::Battle;
    } else {
        // The Connect section is announced to the channel alone. The other events go to every
        // filter except the channel, since each client enters its sections itself and must not
        // send its scene events to the party.
        if (const char* event = sectionEvent(section))
            emit(event, VariantMap(), section == Section::Connect ? kFilterConnect : kMaskNotConnect);
        // Reported on entry so that the host need not wait for the next half-second report.
        if (isConnected())
            emitNowSection();
    }
    // Left to the scheduler so that the switch is finished before the waiting functions run, as
    // they may pause or switch again. The check uses the section of that moment: after SummonEnd
    // it runs what waits for Battle.
    scheduleOnce([this](float) { sectionFuncCheck(); }, 0, "sectionFuncCheck");
}

void BattleController::switchingSectionImmediate(Section section)
{
    // The section is entered from the frame step, not here. A second call before that replaces the
    // target and restarts the count. As m_nowSection is overwritten whatever it was, this also
    // leads out of Pause.
    m_sectionTimer = 0;
    m_nextSection = section;
    m_nowSection = Section::Wait;
}

void BattleController::switchingSectionPause()
{
    // The saved section may be Wait. m_nextSection and the timer stay untouched, so a resume
    // carries on with the section that was scheduled.
    m_savedSection = m_nowSection;
    m_nowSection = Section::Pause;
    // Called directly, as no switchingSection is involved: it releases what waits for Pause, such
    // as a joiner's request for the battle's state.
    sectionFuncCheck();
}

void BattleController::switchingSectionResume()
{
    if (m_nowSection != Section::Pause)
        return;
    // Set without switchingSection, so the section is not announced a second time. The check below
    // runs what was added for it during the pause.
    m_nowSection = m_savedSection;
    sectionFuncCheck();
}

void BattleController::sectionFuncCheck()
{
    const auto found = m_sectionFuncs.find(m_nowSection);
    if (found == m_sectionFuncs.end())
        return;
    // Taken out of the map before the calls, because a function may add itself again for the same
    // section, as pauseForConfluence does. Such an entry waits for the next check and does not
    // disturb this loop.
    const std::vector<std::function<void()>> functions = std::move(found->second);
    m_sectionFuncs.erase(found);
    for (const auto& function : functions)
        function();
}

void BattleController::sectionRetryFunc(Section section)
{
    // Only the side that decides checks again. It is needed when the host or the number of players
    // changes: the reports already held may then be enough, and no new one need come.
    if (!m_room->getHostFlg() && !m_room->isSinglePlay())
        return;
    if (section == Section::QuestStartWait || section == Section::WaveStartWait || section == Section::WaveEndWait)
        callbackSectionCheck();
}

void BattleController::update(float dt)
{
    // Keeps the controller alive for the whole step: an event emitted below may end the battle and
    // release it, and m_world is still used at the end.
    engine::RefPtr<BattleController> self(this);
    switch (m_nowSection) {
    case Section::Wait:
        if (m_nextSection != Section::Wait) {
            m_sectionTimer += dt;
            // Strictly more than 0.25: with steps of 0.1 seconds the section is entered on the
            // third, at 0.3.
            if (m_sectionTimer > kSectionWait) {
                m_sectionTimer = 0;
                // Reset before the switch, so that a handler of the new section's event can
                // schedule the one after it without its request being overwritten. A next section
                // of Wait means that none is due.
                const Section pending = std::exchange(m_nextSection, Section::Wait);
                switchingSection(pending);
            }
        }
        break;
    case Section::QuestStartWait:
    case Section::WaveStartWait:
    case Section::WaveEndWait:
        m_sectionTimer += dt;
        if (m_sectionTimer > kReportInterval) {
            m_sectionTimer = 0;
            // The wait cannot end while a player who has gone is still counted, so the member list
            // is asked for together with the repeated report.
            askRoomMember();
            emitNowSection();
        }
        break;
    case Section::Battle:
        // Runs in Battle alone, so this part of the world stands still during pauses, summons and
        // section waits; updateAlways goes on in each of them.
        m_world->update(dt);
        break;
    case Section::Summon:
        // Sent in each frame until the section has changed. The message from onSummonEnd can
        // arrive while Summon is still scheduled, and its handler ignores it then; without this
        // repeat the party would stay in Summon.
        if (m_room->getHostFlg() && m_pendingSummons == 0)
            emitConnect(ev::ConnectSummonEnd);
        break;
    default:
        break;
    }
    m_world->updateAlways(dt);
}

// ---- Keeping the party in step ----

void BattleController::emitNowSection()
{
    // Goes through the channel and comes back to the sender too, so the host's own place stands in
    // m_playerSections beside the others. onSectionCheck reads the three values back as avatar,
    // wave and section number.
    emitConnect(ev::ConnectSectionCheck,
        VariantMap { { "_1", decimal(static_cast<std::int32_t>(ownAvatarId())) },
            { "_2", decimal(m_world->getEnemyWaveId()) }, { "_3", decimal(number(m_nowSection)) } });
}

void BattleController::onSectionCheck(const VariantMap& payload)
{
    const std::uint32_t avatarId = battleread::u32(payload, "_1");
    if (avatarId == 0 || m_world->isNpcAvatar(avatarId))
        return;
    // A report in the name of an avatar that plays no part would count
    // towards the players the host waits for.
    const std::vector<std::string> players = m_world->getPlayerKey();
    if (std::find(players.begin(), players.end(), std::to_string(avatarId)) == players.end())
        return;
    // The latest report replaces the one before, so the size of the map is the number of different
    // players heard from, not the number of reports.
    m_playerSections[avatarId]
        = PlayerSection { battleread::u16(payload, "_2"), static_cast<Section>(battleread::u8(payload, "_3")) };
    callbackSectionCheck();
}

void BattleController::callbackSectionCheck()
{
    const std::uint16_t wave = m_world->getEnemyWaveId();
    if (!m_room->getHostFlg()) {
        // A guest decides nothing about sections. It looks only at the host's report: if the host
        // already waits at the end of the wave in which enemies still live here, they are all told
        // to die, so that this client can reach the same wait.
        const auto host = m_playerSections.find(m_room->getHostId());
        if (host != m_playerSections.end() && host->second.section == Section::WaveEndWait
            && host->second.waveId == wave && m_world->isAliveEnemy())
            BattleRootEmitter::getInstance()->emitListener(ev::SubjectAllKill, kFilterEnemy, 0);
        return;
    }
    // With three players and two reports nothing is decided yet.
    if (m_playerSections.size() < m_world->getNowPlayerNum())
        return;
    bool agreed = true;
    for (const auto& [avatarId, place] : m_playerSections) {
        // A player whose avatar has become an NPC since its last report no longer holds the others
        // back.
        if (m_world->isNpcAvatar(avatarId))
            continue;
        if (place.waveId == wave && place.section == m_nowSection)
            continue;
        // With the host on wave 3, a client that reports WaveEndWait on wave 2 is sent the end of
        // wave 2 once more. Clients on wave 3 ignore it, because the handler compares the number
        // with their own wave.
        agreed = false;
        // That client missed the end of the wave before.
        if (place.section == Section::WaveEndWait && place.waveId + 1 == wave)
            emitWaveEnd(place.waveId);
    }
    if (!agreed)
        return;
    // Agreement leads to a message in the three waiting sections only. The host does not move on
    // here either: it changes section when its own message comes back through the channel, like
    // the guests.
    if (m_nowSection == Section::QuestStartWait) {
        emitQuestStart();
    } else if (m_nowSection == Section::WaveStartWait) {
        emitWaveStart(-1);
    } else if (m_nowSection == Section::WaveEndWait) {
        emitWaveEnd(-1);
        m_world->emitSnapshotAll();
    }
}

void BattleController::emitQuestStart()
{
    // Reports that arrive after the start was scheduled must not send it again.
    if (!isQuestStart())
        emitConnect(ev::ConnectStartQuest);
}

void BattleController::emitWaveStart(std::int32_t wave)
{
    emitConnect(ev::ConnectStartWave, VariantMap { { "_1", decimal(wave < 0 ? m_world->getEnemyWaveId() : wave) } });
}

void BattleController::emitWaveEnd(std::int32_t wave)
{
    // A negative number stands for the world's current wave; 0 and above are sent as given, which
    // lets callbackSectionCheck end an earlier wave for a client that is behind.
    emitConnect(ev::ConnectEndWave, VariantMap { { "_1", decimal(wave < 0 ? m_world->getEnemyWaveId() : wave) } });
}

void BattleController::forceDisConnect()
{
    BattleConnect::getInstance()->disConnect();
    if (BattlePlayerCheckManager* manager = getPlayerCheckManager())
        manager->disConnect();
}

void BattleController::resetSummon()
{
    // The set recognises a subject that is reported twice, and the count says how many summons
    // have still to end. They are cleared together so that they stay matched.
    m_pendingSummons = 0;
    m_summoningSubjects.clear();
}

// ---- Handlers ----

void BattleController::onWaveEnd()
{
    // Adds the time since "SceneBattle", where the timer was begun. The tests below run in order
    // of weight: a finished last wave clears the quest whatever else would hold, and a boss goes
    // before a rare wave.
    m_evaluation->addElapsedTime(BattleTimer::setEnd());
    if (m_world->isNowEndWave())
        switchingSectionImmediate(Section::Clear);
    else if (m_world->isNextBossWave())
        switchingSectionImmediate(Section::BossReady);
    else if (m_world->isNextRareWave())
        switchingSectionImmediate(Section::RareReady);
    else
        switchingSectionImmediate(Section::WaveReady);
    // Summons still open when the wave ends must not hold up the next wave.
    resetSummon();
}

void BattleController::onSummonRun(const VariantMap& payload)
{
    const std::uint32_t runner = battleread::u32(payload, "run_subject_id");
    // A repeated message for a subject that is already summoning is not counted again.
    if (runner != 0 && m_summoningSubjects.insert(runner).second)
        ++m_pendingSummons;
    if (m_nowSection == Section::Battle || m_nowSection == Section::Summon) {
        // The count never exceeds the subjects known to be summoning: 3 pending with 2 subjects
        // becomes 2. A surplus would have no end message to take it away.
        m_pendingSummons = static_cast<std::uint8_t>(std::min<std::size_t>(m_pendingSummons, m_summoningSubjects.size()));
        if (m_nowSection == Section::Battle)
            switchingSectionImmediate(Section::Summon);
    }
    BattleAvatar* own = m_world->getMyAvatar();
    // Counts as cooperation only with both summoners named, on this player's own line and with
    // others in the battle.
    if (isMultiPlay() && own && battleread::u8(payload, "line") == own->getLine() && payload.contains("summon_id_1")
        && payload.contains("summon_id_2")) {
        m_evaluation->setCoopFlg(DefineBattleUtil::getDefine().DEF_BATTLE_COOPERATION_SUMMON);
        m_evaluation->addTagSummonCnt();
    }
    const std::vector<std::string> players = m_world->getPlayerKey();
    for (const char* key : { "summon_id_1", "summon_id_2" }) {
        if (!payload.contains(key))
            continue;
        const std::string id = ServerResponse::getString(payload, key, "");
        // The success goes to the named avatars that are players; an id outside the player list is
        // passed over.
        if (std::find(players.begin(), players.end(), id) == players.end())
            continue;
        const std::uint32_t subjectId = battleread::u32(payload, key);
        BattleRootEmitter::getInstance()->emitListener(
            ev::AvatarSummonRunSuccess, VariantMap { { "subject_id", id } }, kFilterAvatar, subjectId);
    }
}

void BattleController::onSummonEnd(std::uint32_t subjectId)
{
    m_summoningSubjects.erase(subjectId);
    // An end without a counted start must not take the count below zero.
    if (m_pendingSummons == 0)
        return;
    --m_pendingSummons;
    // With two summons open, the first end leaves 1 and sends nothing, and the second sends the
    // message. Guests only count, so the party gets one end, from the host.
    if (m_pendingSummons == 0 && m_room->getHostFlg())
        emitConnect(ev::ConnectSummonEnd);
}

void BattleController::onCandidacyHost()
{
    // A new host has to pick up what the old one may have left undone: a running battle restarts
    // in the scene and the world, a summon with none pending is ended, and a waiting section is
    // judged again by the reports held here.
    if (m_nowSection == Section::Battle)
        emit(ev::SceneRestart, VariantMap(), kMaskRestart);
    else if (m_nowSection == Section::Summon && m_pendingSummons == 0 && m_room->getHostFlg())
        emitConnect(ev::ConnectSummonEnd);
    if (!isQuestStart())
        m_world->checkBattleStart();
    sectionRetryFunc(m_nowSection);
}

void BattleController::onConnectBattlePause()
{
    if (m_nowSection == Section::Battle)
        switchingSectionPause();
    else
        addSectionFunc(Section::Battle, [this] { switchingSectionPause(); });
}

void BattleController::onSyncRequest(const VariantMap& payload)
{
    const auto send = [this, payload] { emit(ev::ConnectSyncRequest, payload, kFilterWorld); };
    // A scheduled section (a wave's end, say) may have ended the joining's
    // pause before the joiner asked: waiting for a pause that never comes
    // would leave the joiner without the battle's state for good.
    if (m_nowSection == Section::Pause || !m_confluencePausePending)
        send();
    else
        addSectionFunc(Section::Pause, send);
}

void BattleController::onConfluenceNotice(const VariantMap& payload)
{
    if (isQuestEnd()) {
        emitQuestEndToJoiner();
        return;
    }
    // Stays set until the pause has happened or the quest has ended. onSyncRequest reads it to
    // tell whether a pause is still to come.
    m_confluencePausePending = true;
    pauseForConfluence(payload);
}

void BattleController::pauseForConfluence(const VariantMap& payload)
{
    if (!m_confluencePausePending)
        return;
    // Only the battle proper pauses for a joiner: paused on the way to a
    // wave's end or the clear, the host would hand over a wave whose
    // enemies are gone, and the joiner's state would never be complete.
    if (m_nowSection != Section::Battle) {
        // Comes back through the same method, so a pause called off in the meantime is noticed by
        // the first test.
        addSectionFunc(Section::Battle, [this, payload] { pauseForConfluence(payload); });
        return;
    }
    scheduleOnce(
        [this, payload](float) {
            // The section may have changed during the 0.1 seconds. The request then goes back to
            // waiting for the next Battle and is not lost.
            if (m_nowSection != Section::Battle) {
                pauseForConfluence(payload);
                return;
            }
            // Pausing comes first: it releases the sync requests that wait for Pause, and later
            // ones see the paused section themselves. The world gets the joiner's notice after
            // that, when the battle stands still.
            switchingSectionPause();
            m_confluencePausePending = false;
            emit(ev::ConnectConfluenceNotice, payload, kFilterWorld);
        },
        kConfluenceDelay, kConfluenceNoticeKey);
}

void BattleController::emitQuestEndToJoiner()
{
    // The receiver takes a value above 0 as the clear and 0 as the game over.
    emitConnect(ev::ConnectEndQuest, VariantMap { { "flg", isGameOver() ? "0" : "1" } });
}

void BattleController::setListeners()
{
    listenController();
    listenSides();
    ListenerManager* application = ListenerManager::create();
    addChild(application);
    // In the background the presence manager is let go.
    application->setListener(AppDelegate::kBackgroundEvent.name(), [this](engine::EventCustom*) { setPlayerCheckManager(nullptr); });
}

void BattleController::listenController()
{
    MyListener* on = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(kFilterController, 0));
    // Added as a child so that the listener goes with the controller, whose address its handlers
    // hold.
    addChild(on);
    using Plain = std::function<void()>;
    using WithPayload = std::function<void(VariantMap)>;
    const auto schedule = [this](Section section) { return Plain([this, section] { switchingSectionImmediate(section); }); };

    on->setCallBack(ev::SceneConnect, schedule(Section::Connect));
    on->setCallBack(ev::SceneQuestStart, Plain([this] {
        scheduleOnce(
            [this](float) {
                // A quest that opens with a rare wave, or whose first wave is also its last, is
                // introduced as rare or boss instead of with the usual start.
                const char* next = m_world->isNowRareWave() ? ev::SceneRareReady
                    : m_world->isNowEndWave()               ? ev::SceneBossReady
                                                            : ev::SceneQuestStart;
                // The mask 50 leaves out filter 4, so "SceneQuestStart" sent again here does not
                // come back to this handler.
                emit(next, VariantMap(), kMaskQuestStart);
            },
            0, "callbackQuestStart");
    }));
    for (const char* ready : { ev::SceneWaveReady, ev::SceneRareReady, ev::SceneBossReady })
        on->setCallBack(ready, Plain([this] { emit(ev::ScrollStart, VariantMap(), kFilterScene); }));
    on->setCallBack(ev::SceneBattle, Plain([this] {
        emit(ev::ScrollEnd, VariantMap(), kFilterScene);
        BattleTimer::setBegin();
    }));
    on->setCallBack(ev::SceneWaveEnd, Plain([this] { onWaveEnd(); }));
    on->setCallBack(ev::AvatarSummonRun, WithPayload([this](VariantMap payload) { onSummonRun(payload); }));
    on->setCallBack(ev::AvatarSummonEnd,
        WithPayload([this](VariantMap payload) { onSummonEnd(battleread::u32(payload, "subject_id")); }));
    on->setCallBack(ev::ConnectSummonEnd, Plain([this] {
        if (m_nowSection == Section::Summon)
            switchingSection(Section::SummonEnd);
    }));
    on->setCallBack(ev::ConnectConnect, Plain([this] {
        // Set when the battle turned single play: the connect message then ends that pause, and
        // the room is not entered a second time.
        if (m_restartFlg) {
            m_restartFlg = false;
            switchingSectionResume();
        } else {
            emitConnect(ev::ConnectEnterRoom);
        }
    }));
    on->setCallBack(ev::ConnectEnterRoom, Plain([this] { askRoomMember(); }));
    on->setCallBack(ev::ConnectEnterRoomOther, Plain([this] {
        // Someone who enters the room does not know the battle's speed yet; the host sends its own
        // to the party.
        if (m_room->getHostFlg())
            emitConnect(ev::ConnectBattleSpeedChange, VariantMap { { "speed_flg", decimal(m_speedFlg) } });
    }));
    on->setCallBack(ev::ConnectStartQuest, Plain([this] {
        if (m_nowSection == Section::QuestStartWait)
            switchingSectionImmediate(Section::QuestStart);
    }));
    // The quest start's title ends the quest start as a wave's title ends its
    // ready section; without it a battle whose direction is shown never starts.
    on->setCallBack(ev::StagingDirectionQuestStartEnd, schedule(Section::BattleStart));
    on->setCallBack(ev::StagingDirectionWaveEnd, schedule(Section::BattleStart));
    on->setCallBack(ev::ConnectStartWave, WithPayload([this](VariantMap payload) {
        // A start meant for another wave is ignored: on wave 3 only "3" passes.
        if (ServerResponse::getString(payload, "_1", "") != decimal(m_world->getEnemyWaveId()))
            return;
        // The host repeats the start while stale reports of the wait reach it;
        // on a slow link a repeat lands in the running wave, and entering the
        // battle again would restart its clock and its fighters mid-wave.
        const bool waiting = m_nowSection == Section::WaveStartWait
            || (m_nowSection == Section::Wait && m_nextSection == Section::WaveStartWait);
        if (!waiting)
            return;
        // Opens the way for this wave's end message; the handler below lets one through per wave.
        m_waveEndSent = false;
        switchingSectionImmediate(Section::Battle);
    }));
    on->setCallBack(ev::ConnectEndWave, WithPayload([this](VariantMap payload) {
        if (ServerResponse::getString(payload, "_1", "") != decimal(m_world->getEnemyWaveId()) || m_waveEndSent)
            return;
        // The host may send the end more than once. A second one would schedule WaveEnd anew, and
        // its time would be added again.
        m_waveEndSent = true;
        switchingSectionImmediate(Section::WaveEnd);
    }));
    on->setCallBack(ev::ConnectEndQuest, WithPayload([this](VariantMap payload) {
        if (isQuestEnd())
            return;
        switchingSectionImmediate(ServerResponse::getIVal(payload, "flg", 0) > 0 ? Section::Clear : Section::GameOver);
    }));
    const std::pair<const char*, Section> ends[] { { ev::SceneGameOver, Section::GameOverEnd },
        { ev::SceneClear, Section::ClearEnd }, { ev::SceneRetire, Section::RetireEnd } };
    // Entering one of these sections emits the event that is heard here, and the answer is to
    // schedule the matching end section, with the time scale back to normal.
    for (const auto& [event, next] : ends) {
        on->setCallBack(event, Plain([this, section = next] {
            setTimeScale(1.0f);
            switchingSectionImmediate(section);
        }));
    }
    on->setCallBack(ev::Retire, schedule(Section::Retire));
    on->setCallBack(ev::GetRoomMember, Plain([this] { askRoomMember(); }));
    on->setCallBack(ev::ActivePause, Plain([this] { m_activePause = true; }));
    on->setCallBack(ev::ActivePauseEnd, Plain([this] { m_activePause = false; }));
    on->setCallBack(ev::SpeedChange, Plain([this] {
        // Only the host asks for a new speed, and m_speedFlg does not change here: it does so when
        // the message comes back, so that the clients change at the same place in the timeline.
        if (m_room->getHostFlg())
            emitConnect(ev::ConnectBattleSpeedChange,
                VariantMap { { "speed_flg", decimal(BattleCommon::getBattleSpeedNextFlg(m_speedFlg)) } });
    }));
    on->setCallBack(ev::ConnectBattleSpeedChange, WithPayload([this](VariantMap payload) {
        m_speedFlg = battleread::u8(payload, "speed_flg");
        setTimeScale(BattleCommon::getBattleSpeed(m_speedFlg));
    }));
    on->setCallBack(ev::ConnectBattlePause, Plain([this] { onConnectBattlePause(); }));
    on->setCallBack(ev::ConnectBattleResume, Plain([this] {
        if (!m_confluence) {
            switchingSectionResume();
            return;
        }
        // A client that is itself joining has no section to resume. It goes straight to Battle
        // unless its quest has already started, and with the flag dropped later resumes work as
        // usual.
        if (!isQuestStart())
            switchingSectionImmediate(Section::Battle);
        m_confluence = false;
    }));
    on->setCallBack(ev::ConnectSyncRequest, WithPayload([this](VariantMap payload) { onSyncRequest(payload); }));
    on->setCallBack(
        ev::ConnectConfluenceNotice, WithPayload([this](VariantMap payload) { onConfluenceNotice(payload); }));
    on->setCallBack(ev::PlayerUpdate, WithPayload([this](VariantMap payload) {
        BattlePlayerCheckManager* manager = getPlayerCheckManager();
        const std::uint32_t subjectId = battleread::u32(payload, "subject_id");
        if (m_room->getHostFlg() && manager && m_world->isNpcAvatar(subjectId))
            manager->emitKick(subjectId);
        // The change may leave fewer players to wait for, so the reports are judged again.
        sectionRetryFunc(m_nowSection);
    }));
    on->setCallBack(ev::ToSinglePlay, Plain([this] { updateToSinglePlay(); }));
    // The world passes the avatars' bonus end on once every avatar has appeared.
    on->setCallBack(ev::AvatarEffectBonusEndAll, Plain([this] { switchingSectionImmediate(Section::QuestStartWait); }));
    on->setCallBack(ev::DeadNum, Plain([this] { m_evaluation->addDeadNum(1); }));
    on->setCallBack(ev::StagingEventPoint, WithPayload([this](VariantMap payload) { callbackEventPointAggregate(payload); }));
    on->setCallBack(ev::ConnectBurstDefence, WithPayload([this](VariantMap payload) {
        BattleAvatar* own = m_world->getMyAvatar();
        BattleAvatar* defender = m_world->getCheckAliveAvatar(battleread::u32(payload, "from_avatar_id"));
        if (!isMultiPlay() || !own || !defender || defender->getLine() != own->getLine())
            return;
        m_evaluation->setCoopFlg(DefineBattleUtil::getDefine().DEF_BATTLE_COOPERATION_BURST);
        m_evaluation->addBurstDefenceCnt();
    }));
    on->setCallBack(ev::AvatarComboUpdate, WithPayload([this](VariantMap payload) {
        if (isMultiPlay() && ServerResponse::getIVal(payload, "combo", 0) >= 2)
            m_evaluation->setCoopFlg(DefineBattleUtil::getDefine().DEF_BATTLE_COOPERATION_COMBO);
    }));
    on->setCallBack(ev::ConnectSectionCheck, WithPayload([this](VariantMap payload) { onSectionCheck(payload); }));
}

void BattleController::listenSides()
{
    using Plain = std::function<void()>;
    MyListener* avatars = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(kFilterAvatar, 0));
    addChild(avatars);
    avatars->setCallBack(ev::SubjectDownEndAll, Plain([this] { switchingSectionImmediate(Section::GameOver); }));
    avatars->setCallBack(ev::SubjectDownEnd, std::function<void(VariantMap)>([this](VariantMap payload) {
        const std::uint32_t subjectId = battleread::u32(payload, "subject_id");
        // A summoner that goes down counts as having ended its summon; otherwise the party could
        // wait in Summon for it.
        if (m_summoningSubjects.contains(subjectId))
            onSummonEnd(subjectId);
    }));
    avatars->setCallBack(ev::ConnectCandidacyHost, Plain([this] { onCandidacyHost(); }));

    MyListener* enemies = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(kFilterEnemy, 0));
    addChild(enemies);
    enemies->setCallBack(ev::SubjectAppearEndAll, Plain([this] {
        // While this client is joining, the appearance of enemies does not mean that a wave is
        // about to start.
        if (!m_confluence)
            switchingSectionImmediate(Section::WaveStartWait);
    }));
    enemies->setCallBack(ev::SubjectDownEndAll, Plain([this] { switchingSectionImmediate(Section::WaveEndWait); }));
}

// ---- Event points ----

void BattleController::callbackEventPointAggregate(const VariantMap& payload)
{
    BattlePointAggregateData* points = m_evaluation ? m_evaluation->getBattlePointAggregateData() : nullptr;
    if (points == nullptr)
        return;
    const std::uint32_t subjectId = battleread::u32(payload, "subject_id");
    const std::uint32_t param = battleread::u32(payload, "param");
    const std::uint32_t point = battleread::u32(payload, "point");
    const bool own = subjectId == ownAvatarId();
    using Add = void (BattlePointAggregateData::*)(std::uint32_t, std::uint32_t);
    using AddOther = void (BattlePointAggregateData::*)(std::uint32_t, std::uint32_t, std::uint32_t);
    // By "flg": 1 damage, 2 heal, 3 buff, 4 debuff; anything else counts nothing.
    static constexpr std::pair<Add, AddOther> kAdds[] = {
        { &BattlePointAggregateData::addDamage, &BattlePointAggregateData::addDamageOther },
        { &BattlePointAggregateData::addHeal, &BattlePointAggregateData::addHealOther },
        { &BattlePointAggregateData::addBuff, &BattlePointAggregateData::addBuffOther },
        { &BattlePointAggregateData::addDebuff, &BattlePointAggregateData::addDebuffOther },
    };
    const std::int32_t flag = ServerResponse::getIVal(payload, "flg", 0);
    if (flag < 1 || flag > 4)
        return;
    // The range test above keeps the index within 0 to 3. Flag 2 with param 40 adds 40 as heal;
    // flag 3 with the same param in a quest of level 25 adds 25 as buff.
    const auto& [add, addOther] = kAdds[flag - 1];
    // A buff or debuff is counted by the quest's level, not by its own size.
    const std::uint32_t value = flag <= 2 ? param : (m_quest ? m_quest->getQuestLv() : 0);
    if (own)
        (points->*add)(value, point);
    else
        (points->*addOther)(value, point, subjectId);
    // Only a raid's counts outlive the battle (its restart reads them back).
    if (m_quest && m_quest->isRaid())
        BattlePointAggregateData::writeData(points->getValueMap(), points->getRoomName());
}

// ---- Chat ----

void BattleController::onBattleChatMessage(std::uint32_t avatarId, const std::string& text)
{
    BattleRootEmitter::getInstance()->emitListener(
        ev::AvatarChatComment, VariantMap { { "comment", text } }, kFilterAvatar, avatarId);
}

void BattleController::onBattleChatStamp(std::uint32_t avatarId, std::uint32_t stampId, bool bonus)
{
    BattleRootEmitter::getInstance()->emitListener(ev::AvatarChatStamp,
        VariantMap { { "avatar_id", decimal(static_cast<std::int32_t>(avatarId)) },
            { "chat_stamp_id", decimal(static_cast<std::int32_t>(stampId)) }, { "bonus", bonus ? "1" : "0" } },
        kFilterAvatar, avatarId);
    if (!bonus)
        return;
    BattleRootEmitter::getInstance()->emitListener(ev::AvatarReceiveStampBonus, kFilterAvatar, 0);
    if (isMultiPlay())
        m_evaluation->setCoopFlg(DefineBattleUtil::getDefine().DEF_BATTLE_COOPERATION_STAMP);
}

void BattleController::onBattleHelpRequest(std::uint8_t kind)
{
    emitConnect(ev::ConnectSetHelpRequest,
        VariantMap { { "organizer_avatar_id", decimal(static_cast<std::int32_t>(m_room->getHostId())) },
            { "help_request_kind", decimal(kind) } });
}

// ---- Players leaving ----

void BattleController::callbackPlayerLeave(const VariantMap& payload)
{
    if (isQuestEnd())
        return;
    if (!isConnected() && !m_confluence && m_nowSection != Section::QuestStartWait) {
        // The call is put off as a whole and makes its tests again when it runs, so a leave is
        // dropped if the quest has ended by then.
        addSectionFunc(Section::QuestStartWait, [this, payload] { callbackPlayerLeave(payload); });
        return;
    }
    const std::uint32_t avatarId = battleread::u32(payload, "avatar_id");
    if (avatarId != 0)
        m_world->updatePlayerLeave(avatarId);
}

void BattleController::callbackGetRoomMember(const std::vector<std::uint32_t>& avatarIds)
{
    for (const std::uint32_t avatarId : m_room->getDownloadSceneLeaves()) {
        callbackPlayerLeave(VariantMap { { "avatar_id", decimal(static_cast<std::int32_t>(avatarId)) } });
        m_room->eraseDownloadSceneLeaves(avatarId);
    }
    for (const std::string& key : m_world->getPlayerKey()) {
        // The world's keys are decimal texts; one that does not read as a number gives 0 and is
        // skipped.
        const auto avatarId = static_cast<std::uint32_t>(ServerResponse::getIVal(Variant(key), 0));
        // A member list that misses this client says nothing about its own avatar.
        if (avatarId == 0 || avatarId == ownAvatarId() || m_room->isFailureLeaves(avatarId))
            continue;
        if (std::find(avatarIds.begin(), avatarIds.end(), avatarId) != avatarIds.end())
            continue;
        callbackPlayerLeave(VariantMap { { "avatar_id", key } });
        // Remembered because the member list is asked for again every half second in the waiting
        // sections; without this the same absence would be handled as a new leave each time.
        m_room->addFailureLeaves(avatarId);
    }
    m_world->updatePlayerAlive(avatarIds);
}

void BattleController::callbackPlayerClose()
{
    updateToSinglePlay();
}

void BattleController::updateToSinglePlay()
{
    // A second loss (the other socket, a repeated error) finds the battle alone already.
    if (m_room->getToSinglePlay())
        return;
    if (!m_confluence && !isConnected() && m_nowSection != Section::QuestStartWait) {
        // Put off as a leave is: before the client is connected there is no running section to
        // pause and come back to.
        addSectionFunc(Section::QuestStartWait, [this] { updateToSinglePlay(); });
        return;
    }
    // Makes the next "ConnectConnect" end the pause set below instead of entering the room.
    m_restartFlg = true;
    switchingSectionPause();
    // Has to be set before recreateConnect: BattleConnectBase::create looks at this flag to choose
    // the looped-back connection, and without it would open the socket again.
    m_room->setToSinglePlay(true);
    m_world->updateToSinglePlay();
    // The room's host waits on every member of the presence room: one that
    // goes on alone leaves it, so that the others take its avatar over now
    // and not once its own battle has ended.
    if (BattlePlayerCheckManager* manager = getPlayerCheckManager())
        manager->disConnect();
    emit(ev::ToSinglePlay, VariantMap(), kFilterScene);
    BattleConnect::getInstance()->recreateConnect(m_room.get(), m_world.get(), this);
    // Sent over the new connection, so it arrives in a later frame step, after this method has
    // finished its changes.
    emitConnect(ev::ConnectConnect);
    emit(ev::SceneRestart, VariantMap(), kMaskRestart);
    sectionRetryFunc(m_savedSection);
    if (m_savedSection == Section::Created || m_savedSection == Section::Connect) {
        emitConnect(ev::ConnectEnterRoom);
        // The resume returns to the saved section, so changing it here skips the rest of the
        // connecting, which needs no answer from others any more.
        m_savedSection = Section::QuestStartWait;
    }
    // Brings the battle to onCandidacyHost through the channel, so that what the lost host left
    // open is picked up here.
    emitConnect(ev::ConnectCandidacyHost,
        VariantMap { { "host_id", decimal(static_cast<std::int32_t>(m_room->getHostId())) } });
}
