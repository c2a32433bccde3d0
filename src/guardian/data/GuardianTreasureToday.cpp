/*
 * Turns the stored map of the day's expeditions into objects. Loading from the file reads the map
 * and passes it to the ordinary create, whose init fills the record through setDataValueMap;
 * writeFile stores a given map under the same file name and touches no live record. Filling takes
 * the caution text, the expeditions, the reward skills and the reward items in turn.
 */
#include "guardian/data/GuardianTreasureToday.h"

#include "reward/data/RewardOperation.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

std::int32_t readInt(const VariantMap& map, const char* key) { return ServerResponse::getIVal(map, key, 0); }

// The key's leading decimal digits; 0 when it does not begin with one.
std::int64_t leadingNumber(const std::string& key)
{
    // strtoll by itself would accept leading blanks and a sign. Testing the first character makes
    // "-5" give 0, while "12a" still gives 12.
    if (key.empty() || key[0] < '0' || key[0] > '9')
        return 0;
    return std::strtoll(key.c_str(), nullptr, 10);
}

} // namespace

GuardianTreasure* GuardianTreasure::create(const VariantMap& map)
{
    auto* treasure = new GuardianTreasure();
    return engine::autoreleaseIfInitialised(treasure, treasure->init(map));
}

bool GuardianTreasure::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    // Numbers are read as 32-bit integers and then cut to the width of their field, so an area_id
    // of 257 would be stored as 1.
    m_treasureId = static_cast<std::uint16_t>(readInt(map, "guardian_treasure_id"));
    m_name = ServerResponse::getString(map, "name", "");
    m_areaId = static_cast<std::uint8_t>(readInt(map, "area_id"));
    m_minutes = static_cast<std::uint16_t>(readInt(map, "minutes"));
    m_iconId = static_cast<std::uint32_t>(readInt(map, "icon_id"));
    m_attrId = static_cast<std::uint8_t>(readInt(map, "attr_id"));
    m_tribeId = static_cast<std::uint8_t>(readInt(map, "tribe_id"));
    m_motivationId = static_cast<std::uint8_t>(readInt(map, "motivation_id"));
    return true;
}

VariantMap GuardianTreasure::getValueMap() const
{
    // The icon id is written as 64 bits because an unsigned 32-bit value above 2147483647 does not
    // fit a signed 32-bit one. The other numbers have 16 bits or fewer and fit.
    return VariantMap {
        { "guardian_treasure_id", static_cast<std::int32_t>(m_treasureId) },
        { "name", m_name },
        { "area_id", static_cast<std::int32_t>(m_areaId) },
        { "minutes", static_cast<std::int32_t>(m_minutes) },
        { "icon_id", static_cast<std::int64_t>(m_iconId) },
        { "attr_id", static_cast<std::int32_t>(m_attrId) },
        { "tribe_id", static_cast<std::int32_t>(m_tribeId) },
        { "motivation_id", static_cast<std::int32_t>(m_motivationId) },
    };
}

GuardianTreasureToday* GuardianTreasureToday::createWidthFileData()
{
    return create(FileAsync::getInstance()->readValueMap(kFileName, false));
}

GuardianTreasureToday* GuardianTreasureToday::create(const VariantMap& map)
{
    auto* today = new GuardianTreasureToday();
    return engine::autoreleaseIfInitialised(today, today->init(map));
}

bool GuardianTreasureToday::writeFile(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFileName, map, false);
}

bool GuardianTreasureToday::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    // An empty map only skips the filling and still counts as success; init fails just when the
    // node's own init does.
    if (!map.empty())
        setDataValueMap(map);
    return true;
}

// The title is replaced and expeditions overwrite by area, but caution lines, skills and items are
// added to what is there. Calling this twice with the same map doubles those three lists.
void GuardianTreasureToday::setDataValueMap(const VariantMap& map)
{
    const VariantMap caution = ServerResponse::getMap(map, "caution");
    m_cautionTitle = ServerResponse::getString(caution, "title", "");
    // Each line is paired with its key's number, since an order by key text would put "10" before
    // "2".
    std::vector<std::pair<std::int64_t, std::string>> lines;
    for (const auto& [key, value] : ServerResponse::getMap(caution, "msg_vec"))
        lines.emplace_back(leadingNumber(key), ServerResponse::getString(value, ""));
    // Stable, so that lines of one number keep the map's order.
    std::stable_sort(
        lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& line : lines)
        m_cautionMsgVec.push_back(std::move(line.second));

    for (const auto& [key, value] : ServerResponse::getMap(map, "today")) {
        GuardianTreasure* treasure = GuardianTreasure::create(ServerResponse::getMap(value));
        if (!treasure)
            continue;
        addChild(treasure);
        // When two entries name the same area, the map moves on to the later one, while the
        // earlier stays a child node that the map no longer reaches.
        m_treasureMap[static_cast<std::int8_t>(treasure->getAreaId())] = treasure;
    }
    for (const auto& [key, value] : ServerResponse::getMap(map, "reward_skill")) {
        // The skill arrives autoreleased, so the counted pointer in the list is what keeps it
        // alive afterwards.
        if (GuardianSkillBase* skill = GuardianSkillBase::create(ServerResponse::getMap(value)))
            m_rewardSkill.emplace_back(skill);
    }
    for (const auto& [key, value] : ServerResponse::getMap(map, "reward_item"))
        m_rewardItem.push_back(RewardOperation::getRewardModel(ServerResponse::getMap(value)));
}
