/*
 * Holds the guild's level and invested total for each of four facilities, along with the table of
 * thresholds and effects per level. GuildEquipmentProgress::of joins the two singletons into the
 * figures of the current level, so both must have been filled from their answers first. Facility
 * ids are resolved through facilityOf, and an unknown id ends in 0 or an empty text.
 */
#include "guild/data/GuildEquipmentData.h"

#include "guild/data/GuildAnswerRead.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include <algorithm>
#include <cstdio>

namespace {

enum class Facility { None, Gym, Cafe, Training, Spiritual };

// Maps the ids configured in Define to a fixed enum, so that the getters can switch over it.
// Should two ids be equal, the earlier test wins.
Facility facilityOf(std::uint8_t id)
{
    const Define d = DefineUtil::getDefine();
    if (id == d.DEF_GUILD_EQUIPMENT_GYM_ID)
        return Facility::Gym;
    if (id == d.DEF_GUILD_EQUIPMENT_CAFE_ID)
        return Facility::Cafe;
    if (id == d.DEF_GUILD_EQUIPMENT_TRAINING_ID)
        return Facility::Training;
    if (id == d.DEF_GUILD_EQUIPMENT_SPIRITUAL_ID)
        return Facility::Spiritual;
    return Facility::None;
}

std::int32_t whole(const VariantMap& map, const char* key)
{
    return static_cast<std::int32_t>(ServerResponse::getIVal(map, key, 0));
}

} // namespace

void GuildEquipmentData::setData(const VariantMap& map)
{
    // Starting from a fresh Data keeps values of the previous answer from surviving in a field
    // that is not read below.
    m_data = Data {};
    m_data.gym_lv = guildByte(map, "gym_lv");
    m_data.gym_gc = whole(map, "gym_gc");
    m_data.cafe_lv = guildByte(map, "cafe_lv");
    m_data.cafe_gc = whole(map, "cafe_gc");
    m_data.training_lv = guildByte(map, "training_lv");
    m_data.training_gc = whole(map, "training_gc");
    m_data.spiritual_lv = guildByte(map, "spiritual_lv");
    m_data.spiritual_gc = whole(map, "spiritual_gc");
}

std::uint8_t GuildEquipmentData::getEquipmentLv(std::uint8_t facilityId) const
{
    switch (facilityOf(facilityId)) {
    case Facility::Gym: return m_data.gym_lv;
    case Facility::Cafe: return m_data.cafe_lv;
    case Facility::Training: return m_data.training_lv;
    case Facility::Spiritual: return m_data.spiritual_lv;
    case Facility::None: break;
    }
    return 0;
}

// The figure is a running total over the levels, not the progress within the current one;
// GuildEquipmentProgress::of takes the previous level's threshold off it.
std::int32_t GuildEquipmentData::getEquipmentExp(std::uint8_t facilityId) const
{
    switch (facilityOf(facilityId)) {
    case Facility::Gym: return m_data.gym_gc;
    case Facility::Cafe: return m_data.cafe_gc;
    case Facility::Training: return m_data.training_gc;
    case Facility::Spiritual: return m_data.spiritual_gc;
    case Facility::None: break;
    }
    return 0;
}

std::string GuildEquipmentData::getEquipmentName(std::uint8_t facilityId)
{
    switch (facilityOf(facilityId)) {
    case Facility::Gym: return "ジム";
    case Facility::Cafe: return "食堂";
    case Facility::Training: return "修行場";
    case Facility::Spiritual: return "ルモ力室";
    case Facility::None: break;
    }
    return "";
}

std::string GuildEquipmentData::getEquipmentEffectName(std::uint8_t facilityId)
{
    switch (facilityOf(facilityId)) {
    case Facility::Gym: return "攻撃力";
    case Facility::Cafe: return "HP";
    case Facility::Training: return "初期精神値";
    case Facility::Spiritual: return "初期ペルモゲージ";
    case Facility::None: break;
    }
    return "";
}

void GuildEquipmentExpData::setAllData(const VariantMap& map)
{
    // The table is replaced whole, so a facility absent from the new map loses its rows. Pointers
    // from getRow end here too.
    m_rows.clear();
    for (const GuildKeyedEntry& facility : guildKeyedEntries(map, 0, 255)) {
        // The key bounds 0 to 255 make this cast lossless. The entry is created even when no
        // usable row follows, and getRow then finds nothing in it.
        std::vector<Row>& rows = m_rows[static_cast<std::uint8_t>(facility.key)];
        // The inner keys are ignored; a row's place comes from its own lv.
        for (const auto& [key, value] : *facility.map) {
            if (!value.isMap())
                continue;
            const VariantMap& row = value.getMap();
            rows.push_back({ guildByte(row, "lv"), whole(row, "exp"), whole(row, "param") });
        }
        // Being stable, the sort leaves rows of a repeated level in the order they were read, and
        // getRow answers with the first of them.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.lv < b.lv; });
    }
}

const GuildEquipmentExpData::Row* GuildEquipmentExpData::getRow(std::uint8_t facilityId, std::uint8_t level) const
{
    // Level 0 never has a row, even if the table carries one with lv 0.
    if (level == 0)
        return nullptr;
    const auto found = m_rows.find(facilityId);
    if (found == m_rows.end())
        return nullptr;
    // Looked up by the level itself: a table with a gap or a repeated level
    // never answers another level's row.
    for (const Row& row : found->second)
        if (row.lv == level)
            return &row;
    return nullptr;
}

std::int32_t GuildEquipmentExpData::getExpToNextlv(std::uint8_t facilityId, std::uint8_t level) const
{
    const Row* row = getRow(facilityId, level);
    // The exp of a row is the running total at which that level ends. A result of 0 can mean a
    // missing row as well as a last level.
    return row ? row->exp : 0;
}

std::string GuildEquipmentExpData::getEffectValueString(std::uint8_t facilityId, std::uint8_t level) const
{
    const Row* row = getRow(facilityId, level);
    char text[48];
    // The param is in thousandths of a percent: 12500 prints as ＋12.5%, and a missing row as
    // ＋0.0%. Even the longest 32-bit value fits the buffer with room to spare.
    std::snprintf(text, sizeof text, "＋%.1f%%", row ? static_cast<double>(row->param) / 1000.0 : 0.0);
    return text;
}

std::string GuildEquipmentExpData::getEffectNameString(std::uint8_t facilityId)
{
    return GuildEquipmentData::getEquipmentEffectName(facilityId);
}

std::string GuildEquipmentExpData::getEffectString(std::uint8_t facilityId, std::uint8_t level) const
{
    return getEffectNameString(facilityId) + getEffectValueString(facilityId, level);
}

// With level 3, thresholds of 300 for level 2 and 700 for level 3, and 450 invested, base is 300,
// progress 150, span 400 and remaining 250.
GuildEquipmentProgress GuildEquipmentProgress::of(std::uint8_t facilityId)
{
    const GuildEquipmentData* data = GuildEquipmentData::getInstance();
    const GuildEquipmentExpData* table = GuildEquipmentExpData::getInstance();
    const std::uint8_t level = data->getEquipmentLv(facilityId);
    // Levels 0 and 1 start from nothing, which also keeps level - 1 from wrapping to 255.
    const std::int64_t base = level > 1 ? table->getExpToNextlv(facilityId, static_cast<std::uint8_t>(level - 1)) : 0;
    const std::int64_t next = table->getExpToNextlv(facilityId, level);
    // The 64-bit base widens the subtraction, so no 32-bit overflow can occur. A total below the
    // base counts as no progress.
    const std::int64_t progress = std::max<std::int64_t>(0, data->getEquipmentExp(facilityId) - base);
    // At the last level (next 0) nothing is left to invest, and a table
    // whose next total stands below the base spans nothing either.
    const std::int64_t span = next > base ? next - base : 0;
    // Progress itself is not capped at the span: 800 invested in the case of 300 and 700 gives
    // progress 500, span 400 and remaining 0. Whoever divides by the span has to allow for 0.
    const std::int64_t remaining = std::max<std::int64_t>(0, span - progress);
    // Only the upper end is limited here; the three values passed in are already zero or more, and
    // a negative one would wrap to a huge number.
    const auto word = [](std::int64_t n) { return static_cast<std::uint32_t>(std::min<std::int64_t>(n, 0xffffffffLL)); };
    return { word(progress), word(span), word(remaining) };
}
