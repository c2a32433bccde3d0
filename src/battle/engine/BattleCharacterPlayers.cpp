// BattleCharacter: the players of the battle: their avatars' appearance,
// the start of the quest, hand-overs to the computer, the next host, the
// state a joining client takes over, and the waves' enemies coming on.

#include "battle/engine/BattleCharacter.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleTimer.h"
#include "battle/data/BattleValueRead.h"

#include "battle/view/BattleStagingGuardianSummon.h"

#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "data/DefineBattle.h"

#include "engine/Director.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace name = BattleEventName;

// Bits of a listener mask. The combined masks below are their sums: 6 is 2 + 4, and 130 is 2 for
// the scene + 128 for the world.
constexpr std::uint16_t kFilterScene = 2;
constexpr std::uint16_t kFilterController = 4;
constexpr std::uint16_t kFilterLayers = 16;
// The scene and the controller.
constexpr std::uint16_t kMaskPlayerUpdate = 6;
// The world and the scene.
constexpr std::uint16_t kMaskRestart = 130;
// Seconds by which the wait grows from one appearing enemy to the next.
constexpr float kAppearStep = 0.2f;
constexpr const char* kMoveSe = "Se/Avatar/Battle/AvatarMove.ogg";

// For events to whole groups: the target id is always 0 here, and the mask alone decides who is
// addressed. Events for a single subject go to the emitter directly, with its id.
void emit(const char* event, const VariantMap& payload, std::uint16_t mask)
{
    BattleRootEmitter::getInstance()->emitListener(event, payload, mask, 0);
}

} // namespace

// An avatar without HP still counts while it is due to revive, so the side is not lost yet. With
// no avatars at all the result is false.
bool BattleCharacter::isAliveAvatar() const
{
    for (const auto& [id, avatar] : m_avatars->getAll())
        if (avatar->getNowHp() > 0 || avatar->getToRevival())
            return true;
    return false;
}

// The limit itself still belongs to the window, and both sides are counted in frames.
// getEventPoint relies on this for heals, buffs and debuffs.
bool BattleCharacter::isSupportScoreJudgeTime()
{
    return BattleTimer::getTotalElapsedFrames()
        <= static_cast<std::uint32_t>(DefineBattleUtil::getDefine().DEF_BATTLE_SUPPORT_SCORE_JUDGE_TIME);
}

// Brings the enemies on one after another in a single sequence. Since the waits add up, four
// enemies appear at 0, 0.2, 0.6 and 1.2 seconds.
void BattleCharacter::appearNowEnemy()
{
    std::vector<engine::FiniteTimeAction*> steps;
    float delay = 0.0f;
    std::size_t index = 0;
    for (const auto& [id, enemy] : m_enemies->getBattleEnemy()) {
        // Each waits i × 0.2 s after the one before it.
        delay = static_cast<float>(index++) * kAppearStep;
        if (delay > 0.0f)
            steps.push_back(engine::DelayTime::create(delay));
        // The callback runs later, so it keeps the id and not a reference to the map entry.
        const std::uint32_t subjectId = id;
        steps.push_back(engine::CallFunc::create([subjectId]() {
            BattleRootEmitter::getInstance()->emitListener(
                name::SubjectAppear, BattleRootEmitter::kFilterEnemy, subjectId);
        }));
    }
    // With no enemies there is no sequence to run.
    if (!steps.empty())
        runAction(engine::Sequence::createWithList(steps));
}

// Builds one summon view per line, keyed by the line. A line without avatars or whose view could
// not be created has no entry, so callers must not expect one for every line.
std::map<std::uint8_t, engine::RefPtr<BattleStagingGuardianSummon>> BattleCharacter::createSummonView() const
{
    std::map<std::uint8_t, engine::RefPtr<BattleStagingGuardianSummon>> views;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const std::vector<std::uint8_t> lines = m_avatars->getAllLine();
    for (const std::uint8_t line : lines) {
        const BattleAvatarManager::AvatarMap avatars = m_avatars->getAvatarFromLine(line);
        if (avatars.empty())
            continue;
        // A lone avatar is its line's summoner, with no partner.
        BattleAvatar* first = avatars.begin()->second.get();
        // Takes the first and the last entry of the line's map; if a line held more than two
        // avatars, those between would not be passed on.
        BattleAvatar* last = avatars.size() > 1 ? avatars.rbegin()->second.get() : nullptr;
        // The count passed on is that of all lines, including those that end up without a view.
        BattleStagingGuardianSummon* view
            = BattleStagingGuardianSummon::create(line, static_cast<std::uint8_t>(lines.size()), first, last);
        if (view == nullptr)
            continue;
        // Centre of the visible area. The origin has to be added because that area need not start
        // at 0.
        view->setPosition(engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2));
        views[line] = view;
    }
    return views;
}

void BattleCharacter::callbackSectionWaveReady()
{
    // Switches to the next enemies first, then clears the wait state of each avatar, including
    // those without HP.
    m_enemies->setNextEnemy();
    for (const auto& [id, avatar] : m_avatars->getAll())
        avatar->resetWaitStateNone();
}

// ---- Entering and starting ----

void BattleCharacter::callbackSocketFinishedEnteringRoom(const VariantMap& message)
{
    // Lets avatars appear once the room has been entered: in single play the own one, otherwise
    // those listed in join_user, where element 0 of each entry is the avatar id. Ids without an
    // avatar are skipped.
    SoundManager::getInstance()->playSe(kMoveSe);
    if (m_room && m_room->isSinglePlay()) {
        if (BattleAvatar* own = getMyAvatar())
            own->emitListenerMyself(name::SubjectAppear);
    } else {
        for (const auto& [key, value] : ServerResponse::getMap(message, "join_user")) {
            BattleAvatar* avatar = m_avatars->getAvatar(static_cast<std::uint32_t>(ServerResponse::getIVal(value, 0)));
            if (avatar != nullptr)
                avatar->emitListenerMyself(name::SubjectAppear);
        }
    }
    // Computer-played avatars appear in both modes, as they are not taken from the list of joined
    // users.
    for (const auto& [id, avatar] : m_avatars->getNpc())
        avatar->emitListenerMyself(name::SubjectAppear);
}

// Gate before the start. While an avatar has not finished appearing, the computer-played ones are
// told to appear again and the call ends, so it must be called anew later.
void BattleCharacter::checkBattleStart()
{
    if (!m_avatars->isAllAppearEnd()) {
        for (const auto& [id, avatar] : m_avatars->getNpc())
            avatar->emitListenerMyself(name::SubjectAppear);
        return;
    }
    // If the host is played by the computer, a human host is sought first and the end of the bonus
    // effects is not reported in this call.
    if (m_avatars->isNpcHost())
        updateHostInheriting();
    else
        emit(name::AvatarEffectBonusEndAll, {}, kFilterController);
}

// A client that was there from the beginning goes on to the start check; one that joined late
// announces itself and waits for the others.
void BattleCharacter::callbackAvatarEffectBonusEndAll()
{
    if (!m_confluence) {
        checkBattleStart();
        return;
    }
    // Joined a running battle: the host's state is asked for once every
    // other player has seen this client arrive.
    m_eventSync->setEventVolatility(name::ConnectConfluenceComplete, EventSync::Timing::All, getPlayerKeyOtherOwn(),
        [](const std::string&) { emitConnect(name::ConnectSyncRequest, {}); });
    BattleAvatar* own = getMyAvatar();
    // Sent after the wait above is registered, so that a quick answer cannot arrive before
    // anything listens for it.
    emitConnect(name::ConnectConfluenceNotice,
        VariantMap { { "sort_id", decimal(own != nullptr ? own->getSortId() : 0) } });
    emit(name::GetRoomMember, {}, kFilterController);
}

// ---- Hand-overs and the host ----

void BattleCharacter::updateHostInheriting()
{
    // Picks the next human after the present host in the order of the map, starting over at the
    // front if needed. With avatars 1 to 4, host 2 and 3 played by the computer, the choice is 4;
    // with host 4 it is 1, if human. A host who has left must already be marked as
    // computer-played, or the second search could choose them again.
    if (!m_room || m_avatars->getAvatar(m_room->getHostId()) == nullptr)
        return;
    const BattleAvatarManager::AvatarMap& all = m_avatars->getAll();
    const auto human = [](const auto& entry) { return !entry.second->getNpcFlg(); };
    auto candidate = std::find_if(all.upper_bound(m_room->getHostId()), all.end(), human);
    if (candidate == all.end())
        candidate = std::find_if(all.begin(), all.end(), human);
    // Every client makes the same choice; only the chosen one speaks.
    if (candidate != all.end() && isMyAvatar(candidate->first))
        emitConnect(name::ConnectCandidacyHost, VariantMap { { "host_id", decimal(candidate->first) } });
}

void BattleCharacter::updateToSinglePlay()
{
    // Alone, no state of the wave's end comes back to wait for.
    m_waveEndSent = false;
    // Turns all other players over to the computer and makes the own avatar host directly, without
    // a candidacy.
    BattleAvatar* own = getMyAvatar();
    // A copy of the map, because setNpc changes who counts as a player while the loop runs.
    const BattleAvatarManager::AvatarMap players = m_avatars->getPlayer();
    for (const auto& [id, avatar] : players) {
        if (isMyAvatar(id))
            continue;
        if (m_room)
            m_room->setToNpc(id);
        m_avatars->setNpc(id);
    }
    if (own != nullptr && m_room) {
        m_room->setHostId(own->getAvatarId());
        m_avatars->setHostAvatar(own->getAvatarId());
    }
    // Runs after the hand-overs, so that it works with the players who remain.
    updateSyncEvent();
    emit(name::PlayerUpdate, {}, kMaskPlayerUpdate);
}

// Hands one player's avatar to the computer. The own avatar is ignored.
void BattleCharacter::updatePlayerLeave(std::uint32_t avatarId)
{
    if (isMyAvatar(avatarId) || !m_room)
        return;
    // Room and avatar manager each keep their own record and must change together, and before the
    // host is chosen, so that the leaver is no longer a candidate.
    m_room->setToNpc(avatarId);
    m_avatars->setNpc(avatarId);
    if (m_room->getHostId() == avatarId)
        updateHostInheriting();
    updateSyncEvent();
    if (BattleAvatar* leaving = m_avatars->getAvatar(avatarId)) {
        // An avatar that had not finished appearing is told to do so now; checkBattleStart would
        // otherwise keep waiting for it.
        if (!leaving->getAppearEnd())
            leaving->emitListenerMyself(name::SubjectAppear);
        // A summon in progress is broken off for both partners. They are told first, and the
        // summon itself is cancelled last.
        if (m_summons->isSummon(leaving)) {
            leaving->delOverlapState(SubjectOverlapState::Summoning);
            leaving->emitListenerMyself(name::AvatarSummonCancel);
            if (BattleAvatar* partner = leaving->getPairAvatar())
                partner->emitListenerMyself(name::AvatarSummonCancel);
            m_summons->cancelSummon(leaving);
        }
    }
    emit(name::PlayerUpdate, VariantMap { { "subject_id", decimal(avatarId) } }, kMaskPlayerUpdate);
    emit(name::SceneRestart, {}, kMaskRestart);
}

// Compares the players with the list of those still present and hands each missing one to the
// computer, except the own avatar.
void BattleCharacter::updatePlayerAlive(const std::vector<std::uint32_t>& memberIds)
{
    if (!m_room)
        return;
    bool hostLeft = false;
    const BattleAvatarManager::AvatarMap players = m_avatars->getPlayer();
    for (const auto& [id, avatar] : players) {
        if (isMyAvatar(id) || std::find(memberIds.begin(), memberIds.end(), id) != memberIds.end())
            continue;
        // Only noted here; the choice waits until all leavers are marked. With players 1, 2 and 3,
        // host 1 and only 3 present, choosing inside the loop would pick 2, who is gone too; after
        // the loop it picks 3.
        hostLeft = hostLeft || m_room->getHostId() == id;
        m_room->setToNpc(id);
        m_avatars->setNpc(id);
    }
    updateSyncEvent();
    if (hostLeft)
        updateHostInheriting();
    emit(name::PlayerUpdate, {}, kMaskPlayerUpdate);
}

// ---- Joining a running battle ----

void BattleCharacter::callbackSocketSyncParam(const VariantMap& message)
{
    // The running state is the host's alone: from anyone else it would
    // hand the host role to whoever sent it.
    if (!m_room || battleread::u32(message, "avatar_id") != m_room->getHostId())
        return;
    // The host named in the message may differ from the sender. It is taken over only if its
    // avatar exists here; the rest of the state is applied either way.
    const std::uint32_t hostId = battleread::u32(message, "host_id");
    if (m_avatars->getAvatar(hostId) != nullptr) {
        m_room->setHostId(hostId);
        m_avatars->setHostAvatar(hostId);
    }
    const VariantMap scene = ServerResponse::getMap(message, "scene");
    const std::uint16_t waveId = battleread::u16(scene, "wave_id");
    const auto timeLimit = static_cast<long long>(ServerResponse::getIVal(scene, "time_limit", 0));
    // Must come before UpdateView, whose wave_id is read back from the enemy manager.
    m_enemies->setNowEnemy(waveId);
    // Names the other players as those whose completion is awaited, before this client sends its
    // own.
    m_eventSync->setEventSubject(name::ConnectSyncComplete, getPlayerKeyOtherOwn());
    emit(name::UpdateView,
        VariantMap { { "wave_id", decimal(m_enemies->getNowWaveId()) },
            { "player_num", decimal(getNowPlayerNum()) }, { "time_limit", decimal(timeLimit) } },
        kFilterScene);
    // A client that joined late has to draw the enemies and let them appear; the others already
    // show them and just report that they are done.
    if (m_confluence) {
        emit(name::SceneDrawEnemy, {}, kFilterLayers);
        appearNowEnemy();
    } else {
        emitConnect(name::ConnectSyncComplete, {});
    }
}
