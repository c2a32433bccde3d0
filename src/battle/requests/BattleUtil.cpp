/*
 * Keeps the maps of the last battle answer in one lazily created instance. getInstance makes it on
 * first use; delInstance destroys it with its maps, so a pointer taken earlier must not be used
 * afterwards.
 */
#include "battle/requests/BattleUtil.h"

#include "core/ServerResponse.h"

#include <array>
#include <memory>
#include <utility>

namespace {

std::unique_ptr<BattleUtil>& instance()
{
    static std::unique_ptr<BattleUtil> util;
    return util;
}

constexpr std::array<const char*, 4> kRequiredKeys { "quest_data", "user_battle_data", "enemy_data",
    "useful_item_data" };

} // namespace

BattleUtil* BattleUtil::getInstance()
{
    std::unique_ptr<BattleUtil>& util = instance();
    if (!util)
        util.reset(new BattleUtil());
    return util.get();
}

void BattleUtil::delInstance()
{
    instance().reset();
}

bool BattleUtil::setBattleMap(const VariantMap& answer)
{
    m_userMap.clear();
    m_enemyMap.clear();
    m_questMap.clear();
    m_usefulItemMap.clear();
    m_raidMap.clear();
    // Index for index the partner of kRequiredKeys: entry 0 pairs m_questMap with "quest_data".
    // Reordering one array alone would store maps behind the wrong getter.
    const std::array<VariantMap*, 4> targets { &m_questMap, &m_userMap, &m_enemyMap, &m_usefulItemMap };
    for (std::size_t i = 0; i < kRequiredKeys.size(); ++i) {
        if (answer.find(kRequiredKeys[i]) == answer.end())
            return false;
        *targets[i] = ServerResponse::getMap(answer, kRequiredKeys[i]);
    }
    if (answer.find("raid_data") != answer.end())
        m_raidMap = ServerResponse::getMap(answer, "raid_data");
    return true;
}

// Stricter than setBattleMap: a key whose value is not a map counts as missing.
bool BattleUtil::hasBattleMaps(const VariantMap& answer)
{
    for (const char* key : kRequiredKeys) {
        const auto found = answer.find(key);
        if (found == answer.end() || !found->second.isMap())
            return false;
    }
    return true;
}
