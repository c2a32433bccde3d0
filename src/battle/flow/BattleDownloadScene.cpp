/*
 * Runs the battle download as a state machine that does one section's work at a time. A result
 * calls nextSectionImmediate, which parks the machine in kDeferred; the next update restores the
 * section and nextSection enters the following one, starts its work and asks the members for their
 * progress. The answers fill m_progress, which decides when the waiting sections may be left.
 * Losses reported by the presence manager change the room and the controller together, and once
 * the room is single play a waiting section accepts any progress report. At the end the room, the
 * preload and the manager pass to the installed scene builder.
 */
#include "battle/flow/BattleDownloadScene.h"

#include "battle/flow/BattleDownloadGauge.h"
#include "battle/flow/BattlePlayerLeaveScene.h"
#include "battle/flow/BattlePopup.h"
#include "battle/flow/BattlePreload.h"
#include "battle/flow/BattleReadyPlayerDeadPopup.h"

#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRoom.h"
#include "battle/requests/BattleReadyDownload.h"

#include "quest/data/QuestAvatarData.h"

#include "core/DebugView.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "data/ResourceDownloadWait.h"
#include "data/UserData.h"
#include "data/WaitDownloadModel.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"

#include "engine/Director.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kOtherPlayer[] = "他のプレイヤー";

// A static inside the function is built on first use, so a builder can be installed even while
// other files' globals are still being initialised.
BattleDownloadScene::BattleSceneBuilder& battleSceneBuilder()
{
    static BattleDownloadScene::BattleSceneBuilder builder;
    return builder;
}

BattleDownloadScene::PeriodEndPopup& periodEndPopup()
{
    static BattleDownloadScene::PeriodEndPopup builder;
    return builder;
}

std::uint32_t ownAvatarId() { return UserData::getInstance()->getAvatarId(); }

bool contains(const std::vector<std::uint32_t>& ids, std::uint32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool isPeriodEnd(std::int16_t code)
{
    const DefineCode codes = DefineCodeUtil::getDefine();
    // A code the server has not sent (0) matches nothing.
    return (codes.DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END != 0 && code == codes.DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END)
        || (codes.DEF_RETURN_CODE_ERROR_QUEST_PERIOD_END != 0 && code == codes.DEF_RETURN_CODE_ERROR_QUEST_PERIOD_END);
}

// Pushes nothing when no builder is installed or the builder gives no popup.
void pushPeriodEnd(BattleRoom* room, std::int16_t code)
{
    if (!periodEndPopup())
        return;
    if (MyScene* popup = periodEndPopup()(room->getQuestKind(), room->getQuestId(), room->getHostFlg() ? 1 : 0, code))
        engine::Director::getInstance()->pushScene(popup);
}

} // namespace

void BattleDownloadScene::setBattleSceneBuilder(BattleSceneBuilder builder) { battleSceneBuilder() = std::move(builder); }

void BattleDownloadScene::setPeriodEndPopup(PeriodEndPopup builder) { periodEndPopup() = std::move(builder); }

MyScene* BattleDownloadScene::scene(BattleRoom* room, const Companions& companions, BattlePlayerCheckManager* manager)
{
    BattleDownloadScene* layer = create(room, companions, manager);
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (scene)
        scene->addChild(layer);
    return scene;
}

BattleDownloadScene* BattleDownloadScene::create(
    BattleRoom* room, const Companions& companions, BattlePlayerCheckManager* manager)
{
    auto* layer = new BattleDownloadScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(room, companions, manager));
}

bool BattleDownloadScene::init(BattleRoom* room, const Companions& companions, BattlePlayerCheckManager* manager)
{
    if (!room)
        return false;
    BattleDownloadGauge gauge;
    if (!gauge.build(
            this, [this] { nextSectionImmediate(); },
            [this](std::int16_t code, std::function<void()> retry) { showErrorPopup(code, std::move(retry)); }))
        return false;
    m_sectionModel = gauge.section;
    m_resourceModel = gauge.resources;
    m_preload = gauge.preload;

    // The members below are set only after the gauge is built; until m_built is true, onNext just
    // records that it was called.
    m_section = kStart;
    m_waitTimer = 0;
    m_room = room;
    m_companions = companions;
    m_progress.clear();
    // Only the own entry exists at first; another member gets one with the first report, and
    // everyEntrantAt takes a missing entry as not arrived.
    m_progress[ownAvatarId()] = kStart;

    m_controller = BattleReadyDownload::create(room);
    if (!m_controller)
        return false;
    addChild(m_controller);
    m_controller->setJoinEndCallback([this] { nextSectionImmediate(); });
    // Answers with the effective section, so a peer never hears the 1 of kDeferred. A member
    // leaving section 10 still reports 10 while the advance waits; a 1 would hold back peers who
    // wait for 10.
    m_controller->setProgressRequestCallback([this] { m_controller->emitResponseProgress(getEffectiveSection()); });
    m_controller->setProgressCallback(
        [this](std::uint32_t avatarId, std::uint8_t progress) { onProgress(avatarId, progress); });
    m_controller->setPeriodEndCallback([this](std::uint8_t code) { pushPeriodEnd(m_room.get(), code); });

    setDisconnectEvent([this](engine::EventCustom*) { onDisconnect(); });
    // After the room and the controller: the manager replays at once a loss
    // it heard while the waiting room handed it over.
    if (!BattlePlayerCheckListener::init(manager))
        return false;
    m_built = true;
    // The tip request may have ended while the screen was being built.
    if (m_nextPending)
        onNext();
    return true;
}

BattleDownloadScene::~BattleDownloadScene() = default;

// The room is single play from its start or was turned into it by toSinglePlay, which sets only
// the second flag.
bool BattleDownloadScene::isSingle() const { return m_room->isSinglePlay() || m_room->getToSinglePlay(); }

// The start jumps over kDeferred, which is a parking state with no work. After section 6 the host
// goes to 8 and a guest to 7; 13 stays 13, and the others go up by one, as 8 to 9.
std::uint8_t BattleDownloadScene::followingSection(std::uint8_t section, bool host)
{
    switch (section) {
    case kStart:
        return kJoin;
    case kWaitEntrants:
        return host ? kBattleData : kWaitHost;
    case kDone:
        return kDone;
    default:
        return static_cast<std::uint8_t>(section + 1);
    }
}

// Before init is through, the room and the controller may not be set, so the call is only
// remembered and init repeats it. Afterwards it acts only in the start section, so a repeated call
// skips nothing.
void BattleDownloadScene::onNext()
{
    if (!m_built) {
        m_nextPending = true;
        return;
    }
    if (m_section == kStart)
        nextSection(false);
}

// The first call saves the section; further calls before the next tick are counted, up to 255, so
// none is lost. Two calls in section 3 save 3 and count 1: the next tick enters 4, uses up the
// count and defers again, and the tick after that enters 5.
void BattleDownloadScene::nextSectionImmediate()
{
    if (m_section != kDeferred) {
        m_savedSection = m_section;
        m_section = kDeferred;
    } else if (m_extraAdvances < UINT8_MAX) {
        ++m_extraAdvances;
    }
}

void BattleDownloadScene::update(float seconds)
{
    WaitDownloadEx::update(seconds);
    if (m_section == kDeferred) {
        // Restored before advancing, because followingSection counts from it: from the parked 1 it
        // would give the join again.
        m_section = m_savedSection;
        nextSection(false);
        return;
    }
    // Only the three waiting sections poll; the others are moved on by the result of their own
    // work.
    if (m_section != kWaitEntrants && m_section != kWaitHost && m_section != kWaitLoaded)
        return;
    m_waitTimer += seconds;
    if (m_waitTimer < kPollInterval)
        return;
    m_waitTimer = 0;
    // In single play the progress answer alone ends the wait. With others in the room the member
    // list is asked for first, so that a lost member is noticed before the progress is judged.
    if (isSingle()) {
        emitGetProgress();
    } else if (m_entrants.size() >= 2 && getPlayerCheckManager()) {
        // The answer leads to emitGetProgress.
        getPlayerCheckManager()->emitGetRoomMember();
    }
}

// With retry false the machine moves to the following section; with true it stays and runs the
// same one again. Going from 4 to 5, the section gauge is first set to 4/12 and then led on to
// 5/12.
void BattleDownloadScene::nextSection(bool retry)
{
    m_sectionModel->setPercentage(static_cast<float>(m_section) / kSectionCount, "");
    if (!retry)
        m_section = followingSection(m_section, m_room->getHostFlg());
    char line[32];
    std::snprintf(line, sizeof line, "---> %d", m_section);
    DebugView::getInstance()->setLog(line);
    // Recorded before everyEntrantAt is asked below, or the own arrival would be missing from the
    // count.
    m_progress[ownAvatarId()] = m_section;
    m_sectionModel->setPercentageProcess(static_cast<float>(m_section) / kSectionCount, "");
    // A retry in the start section lands here; the start has no work to repeat, so the machine
    // goes on to the join.
    if (m_section == kStart) {
        nextSection(false);
        return;
    }
    runSection(m_section);
    m_waitTimer = 0;
    emitGetProgress();
    // The others' answers move a waiting member on; a room whose entrants
    // have all got here already (the host alone, as in a raid before its
    // helpers come) hears none, so its own arrival counts too.
    if (!isSingle() && (m_section == kWaitEntrants || m_section == kWaitLoaded) && everyEntrantAt(m_section)) {
        nextSectionImmediate();
        return;
    }
    // One counted advance is used per section entered, so each section's work is still started
    // before the next advance.
    if (m_extraAdvances > 0) {
        --m_extraAdvances;
        nextSectionImmediate();
    }
}

// Starts the section's work and returns; the finish callbacks move the machine on. The waiting
// sections 6, 7 and 10 have no work of their own and are left through progress reports.
void BattleDownloadScene::runSection(std::uint8_t section)
{
    switch (section) {
    case kJoin:
        m_controller->connect(getParent());
        break;
    case kEntrant:
        startBattleDownloadEntrant(m_room->getRoomName());
        break;
    case kSetting:
        startBattleDownloadSetting();
        break;
    case kDefine:
        startDefineDownload(DefineDownload::Battle);
        break;
    case kBattleData:
        // The host also sends the companions. A guest gets here only after section 7, when the
        // host has reported section 10 or later, or when the battle has become single play.
        if (m_room->getHostFlg())
            startBattleDownloadHost(m_room.get(), m_companions);
        else
            startBattleDownloadGuest(m_room.get());
        break;
    case kResources:
        m_resourceModel->startResourceDownload();
        break;
    case kPreload:
        m_preload->start(m_room.get());
        break;
    case kEnding:
        // Fills the section part of the gauge. No advance is requested here; the change of scene
        // is made in onEnd.
        m_sectionModel->setPercentage(1.0f, "");
        break;
    default:
        break;
    }
}

void BattleDownloadScene::retrySection() { nextSection(true); }

void BattleDownloadScene::emitGetProgress()
{
    // Any request restarts the poll interval, so the next poll comes a full 1.5 seconds after the
    // latest request.
    m_waitTimer = 0;
    m_controller->emitRequestProgress();
}

// Goes by the room's entrants, not by the keys of m_progress. A member further on counts as
// arrived: for section 6, reports of 6 and 8 pass and a 5 does not. An empty entrant list passes.
bool BattleDownloadScene::everyEntrantAt(std::uint8_t section) const
{
    for (const auto& [order, avatarId] : m_room->getEntrant()) {
        const auto found = m_progress.find(avatarId);
        // A member who has not reported blocks until counted as gone.
        if (found == m_progress.end() || found->second < section)
            return false;
    }
    return true;
}

void BattleDownloadScene::onProgress(std::uint32_t avatarId, std::uint8_t progress)
{
    // In single play the sender and the value do not matter and are not stored; the report only
    // serves to end a wait.
    if (isSingle()) {
        if (m_section == kWaitEntrants || m_section == kWaitHost || m_section == kWaitLoaded)
            nextSectionImmediate();
        return;
    }
    m_progress[avatarId] = progress;
    // A guest waits until the host reports 10, the section after the resources; a 9 is not enough.
    // Once the advance is deferred, m_section is 1, so further reports are stored without asking
    // for another advance.
    if (m_section == kWaitHost) {
        const auto host = m_progress.find(m_room->getHostId());
        if (host != m_progress.end() && host->second >= kWaitLoaded)
            nextSectionImmediate();
    } else if ((m_section == kWaitEntrants || m_section == kWaitLoaded) && everyEntrantAt(m_section)) {
        nextSectionImmediate();
    }
}

void BattleDownloadScene::onFinishedBattleDownloadEntrant(const std::vector<std::uint32_t>& avatarIds)
{
    // A list that arrives after the turn to single play is dropped, or it would replace the
    // own-only entrants that toSinglePlay gave the controller. Otherwise three holders take it:
    // m_entrants for the poll, the room for everyEntrantAt and the controller for finding leavers.
    if (!m_room->getToSinglePlay()) {
        m_entrants = avatarIds;
        m_room->setEntrant(avatarIds);
        m_controller->setEntrant(avatarIds);
    }
    nextSectionImmediate();
}

void BattleDownloadScene::onFinishedDefine() { nextSectionImmediate(); }

void BattleDownloadScene::onFinishedBattleDownloadSetting() { nextSectionImmediate(); }

void BattleDownloadScene::onFinishBattleDownload() { nextSectionImmediate(); }

void BattleDownloadScene::callbackGetRoomMember(const std::vector<std::uint32_t>& avatarIds)
{
    // The effective section is tested, since the raw 1 of a waiting advance would fall below
    // kSetting and the answer would be lost. Answers count in sections 4 to 11.
    const std::uint8_t section = getEffectiveSection();
    if (section < kSetting || section >= kEnding || isSingle())
        return;
    m_controller->setEntrant(avatarIds);
    // A copy, because leavePlayer can reach toSinglePlay, which sets the controller's entrants
    // again while the loop runs.
    const std::vector<std::uint32_t> leavers = m_controller->getLeave();
    for (const std::uint32_t avatarId : leavers)
        if (!contains(m_handledLeavers, avatarId))
            leavePlayer(avatarId, kOtherPlayer);
    // Replaced rather than added to: a member who is back in the room drops out of the list and is
    // handled anew if lost again.
    m_handledLeavers = leavers;
    emitGetProgress();
}

void BattleDownloadScene::callbackPlayerLeave(const VariantMap& payload)
{
    if (m_section == kStart || isSingle())
        return;
    // A peer's message: an id that is no avatar (absent, text, 0 or below)
    // changes nothing.
    const std::int32_t id = ServerResponse::getIVal(payload, "avatar_id", 0);
    if (id <= 0)
        return;
    const auto avatarId = static_cast<std::uint32_t>(id);
    m_controller->leaveEntrant(avatarId);
    // Marked as handled so that the next member list does not bring a second notice for the same
    // loss.
    if (!contains(m_handledLeavers, avatarId))
        m_handledLeavers.push_back(avatarId);
    m_room->addDownloadSceneLeaves(avatarId);
    leavePlayer(avatarId, ServerResponse::getString(payload, "avatar_name", ""));
    emitGetProgress();
}

// Without the host the others are recorded as gone too and the battle becomes single play. Any
// other member goes to computer control; an empty name shows no notice, and only the host sends
// the kick.
void BattleDownloadScene::leavePlayer(std::uint32_t avatarId, const std::string& name)
{
    if (avatarId == m_room->getHostId()) {
        for (const auto& [order, entrant] : m_room->getEntrant())
            if (entrant != ownAvatarId())
                m_room->addDownloadSceneLeaves(entrant);
        toSinglePlay();
        showSinglePlayPopup();
    } else {
        m_room->addDownloadSceneLeaves(avatarId);
        toNpc(avatarId);
        if (!m_room->getToSinglePlay()) {
            if (!name.empty())
                showToNpcPopup(name);
            if (m_room->getHostFlg() && getPlayerCheckManager())
                getPlayerCheckManager()->emitKick(avatarId);
        }
    }
    // Forgets the old report, so a section reached before the loss cannot count as an arrival
    // later.
    m_progress.erase(avatarId);
}

void BattleDownloadScene::toNpc(std::uint32_t avatarId) { m_room->setToNpc(avatarId); }

// The room, the controller and its entrants change together. From then on isSingle is true, which
// changes how update polls and how onProgress ends a wait.
void BattleDownloadScene::toSinglePlay()
{
    m_room->setToSinglePlay(true);
    m_controller->setToSingle();
    m_controller->setEntrant({ ownAvatarId() });
}

void BattleDownloadScene::callbackPlayerClose()
{
    if (!getPlayerCheckManager() || m_room->getToSinglePlay())
        return;
    toSinglePlay();
    showSinglePlayPopup();
    // Let the manager go on the next frame, outside its own report.
    scheduleOnce(
        [this](float) {
            setPlayerCheckManager(nullptr);
            // Asks at once, since in single play the answer itself carries a waiting section on.
            emitGetProgress();
        },
        0, "callbackPlayerClose");
}

// toSinglePlay makes isSingle true, so a second event does nothing, and a later
// callbackPlayerClose returns early as well.
void BattleDownloadScene::onDisconnect()
{
    if (isSingle())
        return;
    BattleOwnLeaveScene::addNowScene(this);
    toSinglePlay();
}

void BattleDownloadScene::callbackPlayerJoin(const VariantMap&) { }

void BattleDownloadScene::callbackPlayerAlive(const VariantMap&) { }

void BattleDownloadScene::showNotice(PopupInstantlyBase* notice)
{
    if (!notice)
        return;
    addChild(notice, BattlePopup::kLayerZOrder);
    notice->playStart(BattleReadyPlayerDeadPopupBase::kScaleTime, BattleReadyPlayerDeadPopupBase::kShowTime);
}

void BattleDownloadScene::showToNpcPopup(const std::string& name)
{
    if (m_section != kStart)
        showNotice(BattleReadyGuestPlayerDeadPopup::create(name));
}

void BattleDownloadScene::showSinglePlayPopup()
{
    if (m_section != kStart)
        showNotice(BattleReadyHostPlayerDeadPopup::create());
}

void BattleDownloadScene::onErrorDefine(std::int16_t& code) { showErrorPopup(code, nullptr); }

void BattleDownloadScene::onErrorBattleDownloadEntrant(std::int16_t code) { showErrorPopup(code, nullptr); }

void BattleDownloadScene::onErrorBattleDownloadSetting(std::int16_t code) { showErrorPopup(code, nullptr); }

void BattleDownloadScene::onErrorBattleDownload(std::int16_t code)
{
    // The end of the period offers no retry, unlike the other errors.
    if (isPeriodEnd(code)) {
        // The others are told and show the same popup.
        m_controller->emitRequestPeriodEnd(static_cast<std::uint8_t>(code));
        pushPeriodEnd(m_room.get(), code);
        return;
    }
    showErrorPopup(code, nullptr);
}

void BattleDownloadScene::showErrorPopup(std::int16_t code, std::function<void()> retry)
{
    if (m_section == kStart)
        return;
    // The resource download brings its own retry, which resumes that part without entering the
    // section again.
    if (!retry)
        retry = [this] { retrySection(); };
    if (MyScene* popup = PopupError::scene(this, code, std::move(retry)))
        engine::Director::getInstance()->pushScene(popup);
}

void BattleDownloadScene::onEnd() { nextScene(); }

void BattleDownloadScene::nextScene()
{
    // The battle scene listens to the manager from here on.
    resetPlayerCheckListener();
    // With no builder installed the screen stays as it is.
    if (!battleSceneBuilder())
        return;
    // The transition may call the closure after this screen is gone, and the screen holds the
    // preload as its child; the references keep the three objects alive until then.
    engine::RefPtr<BattleRoom> room = m_room;
    engine::RefPtr<BattlePreload> preload = m_preload;
    engine::RefPtr<BattlePlayerCheckManager> manager = getPlayerCheckManager();
    MyTransition::fadeReplace([room, preload, manager]() -> engine::Scene* {
        return battleSceneBuilder() ? battleSceneBuilder()(room.get(), preload.get(), manager.get()) : nullptr;
    });
}
