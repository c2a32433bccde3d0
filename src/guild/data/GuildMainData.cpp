#include "guild/data/GuildMainData.h"

#include "core/ServerResponse.h"

#include <memory>

namespace {
std::unique_ptr<GuildMainData>& instance()
{
    static std::unique_ptr<GuildMainData> held;
    return held;
}
} // namespace

GuildMainData* GuildMainData::getInstance()
{
    if (!instance())
        instance().reset(new GuildMainData());
    return instance().get();
}

void GuildMainData::delInstance()
{
    instance().reset();
}

void GuildMainData::setData(const VariantMap& map)
{
    m_data.guild_id = static_cast<std::uint32_t>(ServerResponse::getIVal(map, "guild_id", 0));
    m_data.guild_name = ServerResponse::getString(map, "guild_name", "");
}

void GuildMainData::setAllData(const VariantMap& map)
{
    setData(map);
    m_all = map;
}
