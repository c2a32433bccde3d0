/*
 * Builds the battle's characters from the start data, steps them and answers who stands with or
 * against whom. The node tree holds the characters as children, while m_chars finds them by entry
 * id through plain pointers. HP changes enter through setHpStock, and on the host stockParamUpdate
 * turns them into calls of the characters' shared function 4.
 */
#include "guardian_battle/engine/GuardianBattleCharManager.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"

#include "core/ServerResponse.h"

#include <map>
#include <vector>

GuardianBattleCharManager* GuardianBattleCharManager::create()
{
    auto* manager = new GuardianBattleCharManager();
    return engine::autoreleaseIfInitialised(manager, manager->init());
}

void GuardianBattleCharManager::releaseGuardianBattleCharAll()
{
    for (auto& [entryId, character] : m_chars)
        character->removeFromParentAndCleanup(true);
    // The pointers must go together with the nodes, since nothing in the map keeps a removed
    // character alive.
    m_chars.clear();
}

void GuardianBattleCharManager::setData(const VariantMap& data)
{
    releaseGuardianBattleCharAll();
    // Built in the map's order, so the cool-time draws fall on the entries in
    // that order on every client. Of several records of one entry the last
    // that makes a guardian stands; only that one is built, so a start data
    // of many records for few entries builds a guardian an entry, not one a
    // record.
    const auto aiTypeOf = [](const VariantMap& map) {
        // Only the low byte counts: an ai_type of 257 is read as 1.
        return static_cast<std::uint8_t>(ServerResponse::getIVal(map, "ai_type", 0) & 0xFF);
    };
    const auto entryOf = [](const VariantMap& map) {
        return static_cast<std::int8_t>(ServerResponse::getIVal(map, "entry_id", 0));
    };
    std::vector<const VariantMap*> records;
    std::map<std::int8_t, const VariantMap*> standing;
    for (const auto& [key, value] : data) {
        const VariantMap* map = value.getMapIf();
        // Skipped before it can enter the standing map, so a record with an unknown AI type never
        // displaces an earlier usable one of the same entry.
        if (!map || !GuardianBattleChar::isKnownAiType(aiTypeOf(*map)))
            continue;
        records.push_back(map);
        standing[entryOf(*map)] = map;
    }
    // Records are told apart by address, which holds because data is not changed here. With A for
    // entry 1, B for entry 2 and C for entry 1, A is skipped and B and C are built in that order.
    for (const VariantMap* map : records) {
        if (standing[entryOf(*map)] != map)
            continue;
        GuardianBattleChar* character = GuardianBattleChar::createWithAiType(aiTypeOf(*map), *map);
        if (!character)
            continue;
        m_chars[character->getEntryId()] = character;
        character->setParentManager(this);
        addChild(character);
    }
}

GuardianBattleChar* GuardianBattleCharManager::getData(std::int8_t entryId) const
{
    const auto character = m_chars.find(entryId);
    return entryId == 0 || character == m_chars.end() ? nullptr : character->second;
}

void GuardianBattleCharManager::loopChild(const std::function<void(GuardianBattleChar*)>& callback) const
{
    // The loop runs over a copy, so a callback may add or remove entries of m_chars without
    // breaking the iteration. The copy holds plain pointers and keeps no character alive.
    const CharMap chars = m_chars;
    for (const auto& [entryId, character] : chars)
        callback(character);
}

std::int32_t GuardianBattleCharManager::getCharGroupId(std::int8_t entryId) const
{
    const GuardianBattleGroupManager* groups = m_parentModel ? m_parentModel->getGroupManager() : nullptr;
    return groups ? groups->getEntryGroupId(entryId) : 0;
}

GuardianBattleCharManager::CharMap GuardianBattleCharManager::getCharMapGroup(std::int8_t entryId) const
{
    CharMap members;
    const bool grouped = m_parentModel && m_parentModel->getGroupManager();
    const std::int32_t groupId = getCharGroupId(entryId);
    for (const auto& [id, character] : m_chars) {
        // With entries 1 and 2 in group 1 and entry 3 in group 2, entry 1 gets { 1, 2 }. Group 0
        // means no group, so an entry without one gets an empty map instead of all the other
        // ungrouped entries.
        if (grouped ? (groupId != 0 && getCharGroupId(id) == groupId) : id == entryId)
            members[id] = character;
    }
    return members;
}

GuardianBattleCharManager::CharMap GuardianBattleCharManager::getCharMapGroupElse(std::int8_t entryId) const
{
    CharMap others;
    const bool grouped = m_parentModel && m_parentModel->getGroupManager();
    const std::int32_t groupId = getCharGroupId(entryId);
    for (const auto& [id, character] : m_chars) {
        if (grouped ? getCharGroupId(id) != groupId : id != entryId)
            others[id] = character;
    }
    return others;
}

bool GuardianBattleCharManager::isHost() const { return m_parentModel && m_parentModel->getHost(); }

void GuardianBattleCharManager::setHpStock(const HpStockData& data)
{
    // Off the host the change is dropped, not kept for later.
    if (!isHost())
        return;
    m_hpStock.push_back(data);
    stockParamUpdate();
}

void GuardianBattleCharManager::stockParamUpdate()
{
    if (m_hpStock.empty())
        return;
    // Taken out first: applying one change can stock another.
    std::vector<HpStockData> stock;
    stock.swap(m_hpStock);
    // Higher orders go first, and equal ones keep the sequence in which they were stocked.
    std::stable_sort(stock.begin(), stock.end(), [](const HpStockData& a, const HpStockData& b) { return a.order > b.order; });
    for (const HpStockData& record : stock) {
        GuardianBattleChar* character = getData(record.entryId);
        if (!character)
            continue;
        // HP is read again for each record, not once per entry. The sum is taken in 64 bits and
        // held to the 32-bit range, so 50 + 2147483647 gives 2147483647 instead of wrapping to a
        // loss.
        const std::int64_t hp = static_cast<std::int64_t>(character->getHp()) + record.value;
        character->shareFuncRun(4, VariantMap { { "hp", static_cast<std::int32_t>(std::clamp<std::int64_t>(hp, INT32_MIN, INT32_MAX)) },
                                       { "unique", record.unique } });
    }
}

void GuardianBattleCharManager::setFeaver()
{
    loopChild([](GuardianBattleChar* character) { character->setFeaver(); });
}

void GuardianBattleCharManager::updateMain(float dt)
{
    loopChild([dt](GuardianBattleChar* character) { character->updateMain(dt); });
    if (isHost())
        stockParamUpdate();
}

void GuardianBattleCharManager::updateEnd(float dt)
{
    loopChild([dt](GuardianBattleChar* character) { character->updateEnd(dt); });
}

void GuardianBattleCharManager::initShare(ShareFuncParts* parent, const std::string& tag)
{
    ShareFuncParts::initShare(parent, tag);
    // Only characters already in m_chars get a tag, such as "c_3" for entry 3, so setData has to
    // come before this call.
    for (auto& [entryId, character] : m_chars)
        character->initShare(this, "c_" + std::to_string(entryId));
}

void GuardianBattleCharManager::setShareFuncInit()
{
    setShareFunc(1, [this](VariantMap&) { resetStockParam(); });
}
