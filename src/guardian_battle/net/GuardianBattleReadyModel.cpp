/*
 * Turns room messages into slots, a count and a host flag, and runs the countdown while this
 * client is host. Each room message rewrites the slots first, then the count, then the host flag,
 * and gaining the flag starts the one-second timer.
 */
#include "guardian_battle/net/GuardianBattleReadyModel.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"

#include <algorithm>
#include <climits>

namespace {

GuardianBattleReadyModel::EntryData readEntry(const VariantMap& map)
{
    // Fields missing from the map replace the struct's defaults, so an absent name ends up empty,
    // not "None".
    GuardianBattleReadyModel::EntryData entry;
    entry.ownId = ServerResponse::getIVal(map, "own_id", 0);
    entry.avatarId = ServerResponse::getIVal(map, "avatar_id", 0);
    entry.ownName = ServerResponse::getString(map, "own_name", "");
    entry.imgId = ServerResponse::getIVal(map, "img_id", 0);
    entry.tribeId = static_cast<std::int8_t>(std::clamp<std::int32_t>(ServerResponse::getIVal(map, "tribe_id", 0), INT8_MIN, INT8_MAX));
    return entry;
}

} // namespace

GuardianBattleReadyModel* GuardianBattleReadyModel::create()
{
    auto* model = new GuardianBattleReadyModel();
    return engine::autoreleaseIfInitialised(model, model->init());
}

void GuardianBattleReadyModel::setEntryData(const VariantMap& map)
{
    m_entries[0] = readEntry(ServerResponse::getMap(map, "host"));
    for (std::int8_t slot = 1; slot < kSlots; ++slot) {
        const std::string key = "gest" + std::to_string(slot);
        const VariantMap guest = ServerResponse::getMap(map, key);
        // A default entry overwrites the slot of a guest who has left, so no old member reaches
        // the match data.
        m_entries[slot] = map.count(key) && !ServerResponse::getString(guest, "own_id", "").empty() ? readEntry(guest) : EntryData {};
    }
    setCount(static_cast<std::int8_t>(std::clamp<std::int32_t>(ServerResponse::getIVal(map, "count", 0), INT8_MIN, INT8_MAX)));
    const auto ownId = static_cast<std::int32_t>(UserData::getInstance()->getOwnId());
    const bool ownHost = m_entries[0].ownId == ownId;
    if (!m_hostFlg && ownHost)
        setHostFlg(true);
    else if (m_hostFlg && !ownHost)
        setHostFlg(false);
    // Called last, so the listener sees slots, count and host flag from the same message.
    if (m_entriesChanged)
        m_entriesChanged();
}

void GuardianBattleReadyModel::setCount(std::int8_t count)
{
    m_count = count;
    if (m_countChanged)
        m_countChanged(count);
}

void GuardianBattleReadyModel::setHostFlg(bool flag)
{
    // Compared before the flag is overwritten, so setting true again does not schedule again.
    const bool became = flag && !m_hostFlg;
    m_hostFlg = flag;
    if (became)
        schedule([this](float dt) { countProcess(dt); }, 1.0f, kCountKey);
}

void GuardianBattleReadyModel::countProcess(float /*dt*/)
{
    // Losing the host flag leaves the timer scheduled; this check is what silences it.
    if (!m_hostFlg)
        return;
    // A count of 3 gives 2, and 0 stays 0, which is sent again each second until the timer is
    // unscheduled.
    const auto next = static_cast<std::int8_t>(std::max<std::int32_t>(m_count - 1, 0));
    if (m_countEmit)
        m_countEmit(next);
    setCount(next);
}
