/*
 * Registers permanent barriers under a key and fires them for avatar ids, which all pass through
 * idText so that subjects and fired ids agree as texts. The setEvent methods differ only in their
 * timing, and the Player forms fill the subjects from the avatar manager. The list is taken at the
 * moment of the call, so later changes among the players reach the barriers through
 * setSubjectsPlayer.
 */
#include "battle/engine/BattleEventSyncManager.h"

#include "battle/engine/BattleAvatarManager.h"

#include <cstdio>

namespace {

// "%d" of the id, as every client writes it.
std::string idText(std::uint32_t id)
{
    // The longest text, "-2147483648", takes 12 characters with its terminator.
    char text[16];
    // Ids above 2147483647 come out negative: 4294967295 is written as "-1". Printing them
    // unsigned here would no longer match the other clients' texts.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(id));
    return text;
}

} // namespace

BattleEventSyncManager* BattleEventSyncManager::create(BattleAvatarManager* avatarManager)
{
    auto* manager = new BattleEventSyncManager();
    const bool initialised = manager->init();
    // Set after init, which therefore runs without an avatar manager.
    manager->m_avatarManager = avatarManager;
    return engine::autoreleaseIfInitialised(manager, initialised);
}

void BattleEventSyncManager::setEventSomeone(const std::string& key, const std::vector<std::string>& subjects,
    const EventSync::Callback& callback)
{
    setEventPermanence(key, EventSync::Timing::Someone, subjects, callback);
}

void BattleEventSyncManager::setEventMajority(const std::string& key, const std::vector<std::string>& subjects,
    const EventSync::Callback& callback)
{
    setEventPermanence(key, EventSync::Timing::Majority, subjects, callback);
}

void BattleEventSyncManager::setEventAll(const std::string& key, const std::vector<std::string>& subjects,
    const EventSync::Callback& callback)
{
    setEventPermanence(key, EventSync::Timing::All, subjects, callback);
}

void BattleEventSyncManager::setEventSomeonePlayer(const std::string& key, const EventSync::Callback& callback)
{
    setEventSomeone(key, getPlayerIds(), callback);
}

void BattleEventSyncManager::setEventMajorityPlayer(const std::string& key, const EventSync::Callback& callback)
{
    setEventMajority(key, getPlayerIds(), callback);
}

void BattleEventSyncManager::setEventAllPlayer(const std::string& key, const EventSync::Callback& callback)
{
    setEventAll(key, getPlayerIds(), callback);
}

// Converts the id exactly as the subject lists do; any other format would match no subject.
bool BattleEventSyncManager::fire(const std::string& key, std::uint32_t id) { return eventFire(key, idText(id)); }

std::vector<std::string> BattleEventSyncManager::getSubjectsIds(const std::vector<std::uint32_t>& ids)
{
    std::vector<std::string> texts;
    texts.reserve(ids.size());
    for (std::uint32_t id : ids)
        texts.push_back(idText(id));
    return texts;
}

std::vector<std::string> BattleEventSyncManager::getPlayerIds() const
{
    std::vector<std::string> texts;
    // Without an avatar manager the list is empty, so the Player methods pass on no subjects.
    if (!m_avatarManager)
        return texts;
    for (const auto& entry : m_avatarManager->getPlayer())
        texts.push_back(idText(entry.first));
    return texts;
}

void BattleEventSyncManager::setSubjects(const std::vector<std::string>& subjects)
{
    // A copy of the references: a callback may change the map.
    const SyncMap barriers = getPermanent();
    for (const auto& entry : barriers)
        entry.second->setSubject(subjects);
}

void BattleEventSyncManager::setSubjects(const std::vector<std::uint32_t>& ids) { setSubjects(getSubjectsIds(ids)); }

// Replaces the subjects of every permanent barrier, including those registered with a list of
// their own.
void BattleEventSyncManager::setSubjectsPlayer() { setSubjects(getPlayerIds()); }
