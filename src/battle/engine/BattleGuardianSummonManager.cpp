/*
 * Keeps three lists of avatars per line, for start, time-out and run requests, and decides from
 * them when a summon goes on. Starts and time-outs are judged by checkSummon, which calls the
 * summon-run callback and leaves the lists of an agreed line in place. Runs are judged by
 * checkSummonRun, which clears the line and then sends the events. A run request counts just from
 * a starter, so the start has to come first.
 */
#include "battle/engine/BattleGuardianSummonManager.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"

#include "core/MyListener.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::uint16_t kFilterController = 4;
// The scene and the controller.
constexpr std::uint16_t kFilterSummonRun = 6;

} // namespace

BattleGuardianSummonManager* BattleGuardianSummonManager::create(BattleAvatarManager* avatars)
{
    auto* manager = new BattleGuardianSummonManager();
    return engine::autoreleaseIfInitialised(manager, manager->init(avatars));
}

bool BattleGuardianSummonManager::init(BattleAvatarManager* avatars)
{
    if (!engine::Node::init())
        return false;
    // Not retained: the world owns both.
    m_avatars = avatars;
    m_starts.clear();
    m_timeouts.clear();
    m_runs.clear();
    m_summonRun = nullptr;
    MyListener* listener
        = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(kFilterController, 0));
    if (listener != nullptr) {
        addChild(listener);
        listener->setCallBack(BattleEventName::PlayerUpdate, [this]() { callbackPlayerUpdate(); });
    }
    return true;
}

// Looks under the line the avatar reports now and compares pointers; the avatar must not be null,
// so callers test that first.
bool BattleGuardianSummonManager::holds(const Requests& requests, BattleAvatar* avatar)
{
    const auto line = requests.find(avatar->getLine());
    return line != requests.end()
        && std::any_of(line->second.begin(), line->second.end(),
            [avatar](const engine::RefPtr<BattleAvatar>& held) { return held.get() == avatar; });
}

// A repeated request adds nothing, so a list's size counts different avatars, as the sum in
// checkSummon needs.
void BattleGuardianSummonManager::add(Requests& requests, BattleAvatar* avatar)
{
    if (!holds(requests, avatar))
        requests[avatar->getLine()].emplace_back(avatar);
}

bool BattleGuardianSummonManager::isSummon(BattleAvatar* avatar) const
{
    return avatar != nullptr && holds(m_starts, avatar);
}

bool BattleGuardianSummonManager::isTimeout(BattleAvatar* avatar) const
{
    return avatar != nullptr && holds(m_timeouts, avatar);
}

bool BattleGuardianSummonManager::requestSummonStart(BattleAvatar* avatar)
{
    if (avatar == nullptr)
        return false;
    add(m_starts, avatar);
    checkSummon(avatar->getLine());
    return true;
}

bool BattleGuardianSummonManager::requestSummonTimeout(BattleAvatar* avatar)
{
    if (avatar == nullptr)
        return false;
    const auto line = m_starts.find(avatar->getLine());
    if (line == m_starts.end() || line->second.empty())
        return false;
    add(m_timeouts, avatar);
    checkSummon(avatar->getLine());
    return true;
}

bool BattleGuardianSummonManager::requestSummonRun(BattleAvatar* avatar)
{
    if (avatar == nullptr)
        return false;
    if (holds(m_starts, avatar))
        add(m_runs, avatar);
    checkSummonRun(avatar->getLine());
    return true;
}

void BattleGuardianSummonManager::cancelSummon(BattleAvatar* avatar)
{
    if (avatar == nullptr)
        return;
    // Takes the avatar out but leaves the map entry, so a line can be present with an empty list;
    // the checks test for both.
    for (Requests* requests : { &m_starts, &m_timeouts, &m_runs }) {
        const auto line = requests->find(avatar->getLine());
        if (line == requests->end())
            continue;
        std::erase_if(line->second, [avatar](const engine::RefPtr<BattleAvatar>& held) { return held.get() == avatar; });
    }
}

void BattleGuardianSummonManager::checkSummon(std::uint8_t line)
{
    const auto starts = m_starts.find(line);
    const auto timeouts = m_timeouts.find(line);
    // Two starts make 2 and pass, as do one start and one time-out; a lone start makes 1 and
    // waits.
    const std::size_t started = starts != m_starts.end() ? starts->second.size() : 0;
    const std::size_t timedOut = timeouts != m_timeouts.end() ? timeouts->second.size() : 0;
    if (started + timedOut <= 1)
        return;
    if (started == 0) {
        m_starts.erase(line);
        m_timeouts.erase(line);
        return;
    }
    BattleAvatar* own = m_avatars != nullptr ? m_avatars->getMyAvatar() : nullptr;
    // The lists stay as they are after the callback, so a later check can call it again until the
    // line runs or a request is cancelled.
    if (own == nullptr || own->getLine() != line || !holds(m_starts, own))
        return;
    if (m_summonRun)
        m_summonRun();
}

void BattleGuardianSummonManager::checkSummonRun(std::uint8_t line)
{
    const auto starts = m_starts.find(line);
    const auto runs = m_runs.find(line);
    if (starts == m_starts.end() || starts->second.empty() || runs == m_runs.end() || runs->second.empty())
        return;
    // A computer-controlled starter never asks: it runs with its partner.
    for (const engine::RefPtr<BattleAvatar>& starter : starts->second)
        if (!starter->getNpcFlg() && !holds(m_runs, starter.get()))
            return;
    // A copy, because the erase below destroys the list that runs points to. The line is cleared
    // before the events, so a listener that calls back into this manager finds no old requests.
    const std::vector<engine::RefPtr<BattleAvatar>> runners = runs->second;
    m_starts.erase(line);
    m_timeouts.erase(line);
    m_runs.erase(line);
    VariantMap payload { { "line", std::to_string(line) } };
    int counter = 0;
    for (const engine::RefPtr<BattleAvatar>& runner : runners) {
        if (runner->getNowHp() == 0)
            continue;
        runner->emitListenerMyself(BattleEventName::AvatarSummonRun);
        const std::string id = std::to_string(runner->getSubjectId());
        payload["summon_id_" + std::to_string(++counter)] = id;
        payload["run_subject_id"] = id;
    }
    if (runners.size() == 1 && runners.front()->getPairAvatar() != nullptr)
        runners.front()->getPairAvatar()->emitListenerMyself(BattleEventName::AvatarSummonCancel);
    BattleRootEmitter::getInstance()->emitListener(BattleEventName::AvatarSummonRun, payload, kFilterSummonRun, 0);
}

void BattleGuardianSummonManager::callbackPlayerUpdate()
{
    // The line numbers are copied first because checkSummon may erase an entry of m_starts, which
    // would break a loop running over the map itself.
    std::vector<std::uint8_t> lines;
    for (const auto& [line, avatars] : m_starts)
        lines.push_back(line);
    for (const std::uint8_t line : lines)
        checkSummon(line);
}
