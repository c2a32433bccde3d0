/*
 * Turns the stored map of expedition slots into one child node per slot and computes how long each
 * expedition still runs. Data goes from the file through create and init to setData, which makes a
 * record per entry and files it under the slot number inside that record. The slot list holds
 * plain pointers, and adding a record as a child is what ties its lifetime to the manager.
 * writeFile changes only the stored file, so a manager built earlier shows the new contents of a
 * slot after reloadSlot.
 */
#include "guardian/data/UserGuardianTreasureManager.h"

#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/FileAsync.h"

#include <cmath>
#include <cstdio>

namespace {

std::int32_t readInt(const VariantMap& map, const char* key) { return ServerResponse::getIVal(map, key, 0); }

VariantMap readStored() { return FileAsync::getInstance()->readValueMap(UserGuardianTreasureManager::kFileName, false); }

} // namespace

UserGuardianTreasure* UserGuardianTreasure::create(const VariantMap& map)
{
    auto* treasure = new UserGuardianTreasure();
    return engine::autoreleaseIfInitialised(treasure, treasure->init(map));
}

bool UserGuardianTreasure::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    m_slot = static_cast<std::uint8_t>(readInt(map, "slot"));
    m_guardianUId = static_cast<std::uint32_t>(readInt(map, "guardian_uid"));
    m_treasureName = ServerResponse::getString(map, "guardian_treasure_name", "");
    m_endTime = readInt(map, "end_time");
    m_startTime = readInt(map, "start_time");
    return true;
}

std::int32_t UserGuardianTreasure::getRestTime() const
{
    // Widened to 64 bits before subtracting, so no pair of 32-bit times can overflow. An end time
    // of 1000 gives 60 at server time 940, and 0 from 1000 on.
    const std::int64_t rest = static_cast<std::int64_t>(m_endTime) - ServerTime::getInstance()->getNow();
    return rest > 0 ? static_cast<std::int32_t>(rest) : 0;
}

std::uint32_t UserGuardianTreasure::getNecessaryShortCutNum(std::uint32_t unitMinutes) const
{
    const std::int32_t rest = getRestTime();
    if (rest == 0)
        return 0;
    const float unit = static_cast<float>(unitMinutes == 0 ? 1 : unitMinutes);
    // The division is done in floating point to keep the fraction that ceil rounds up: 150 seconds
    // in units of 1 minute is 2.5, so 3 units, and in units of 30 minutes it is still 1.
    return static_cast<std::uint32_t>(std::ceil(static_cast<float>(rest) / 60.0f / unit));
}

std::string UserGuardianTreasure::getRestTimeBuf() const
{
    const std::int32_t rest = getRestTime();
    // Hours are not wrapped into days: 90061 seconds reads 25:01:01.
    const std::int32_t hours = rest / 3600;
    const std::int32_t minutes = (rest - hours * 3600) / 60;
    const std::int32_t seconds = rest - hours * 3600 - minutes * 60;
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
}

UserGuardianTreasureManager* UserGuardianTreasureManager::createWidthFileData() { return create(readStored()); }

UserGuardianTreasureManager* UserGuardianTreasureManager::create(const VariantMap& map)
{
    auto* manager = new UserGuardianTreasureManager();
    return engine::autoreleaseIfInitialised(manager, manager->init(map));
}

bool UserGuardianTreasureManager::writeFile(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFileName, map, false);
}

bool UserGuardianTreasureManager::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    if (!map.empty())
        setData(map);
    return true;
}

// Merges into the list: a slot the map does not name keeps its record.
void UserGuardianTreasureManager::setData(const VariantMap& map)
{
    for (const auto& [key, value] : map) {
        UserGuardianTreasure* treasure = UserGuardianTreasure::create(ServerResponse::getMap(value));
        if (!treasure)
            continue;
        // The key is the slot number as a signed byte; getSlot and reloadSlot cast the same way,
        // so their lookups match.
        const auto slot = static_cast<std::int8_t>(treasure->getSlot());
        // Without this the old record would stay a child that the list no longer reaches. If two
        // entries name the same slot, the one visited later stays.
        dropSlot(slot);
        m_list[slot] = treasure;
        addChild(treasure);
    }
}

UserGuardianTreasure* UserGuardianTreasureManager::getSlot(std::uint8_t slot) const
{
    const auto found = m_list.find(static_cast<std::int8_t>(slot));
    return found == m_list.end() ? nullptr : found->second;
}

void UserGuardianTreasureManager::reloadSlot(std::uint8_t slot)
{
    const VariantMap stored = readStored();
    const auto key = static_cast<std::int8_t>(slot);
    // Dropped before the search, so a slot the file no longer names ends up free. Pointers taken
    // from getSlot earlier should not be used after this.
    dropSlot(key);
    for (const auto& [name, value] : stored) {
        const VariantMap entry = ServerResponse::getMap(value);
        if (static_cast<std::uint8_t>(readInt(entry, "slot")) != slot)
            continue;
        UserGuardianTreasure* treasure = UserGuardianTreasure::create(entry);
        if (!treasure)
            continue;
        // Matters when the file names the slot more than once: the record added by the previous
        // match is detached first.
        dropSlot(key);
        m_list[key] = treasure;
        addChild(treasure);
    }
}

std::uint32_t UserGuardianTreasureManager::getFinishedSlotNum() const
{
    std::uint32_t finished = 0;
    for (const auto& [slot, treasure] : m_list) {
        if (treasure && treasure->getRestTime() == 0)
            ++finished;
    }
    return finished;
}

void UserGuardianTreasureManager::dropSlot(std::int8_t slot)
{
    const auto found = m_list.find(slot);
    if (found == m_list.end())
        return;
    // Leaves the node tree before the list entry goes, since that entry is how the manager finds
    // the child.
    if (found->second)
        found->second->removeFromParent();
    m_list.erase(found);
}
