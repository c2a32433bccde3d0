#include "guild/data/UserGuild.h"

#include "core/AnswerMapStore.h"
#include "core/ServerResponse.h"

#include <memory>

namespace {
std::unique_ptr<UserGuild>& instance()
{
    static std::unique_ptr<UserGuild> held;
    return held;
}
} // namespace

UserGuild* UserGuild::getInstance()
{
    if (!instance())
        instance().reset(new UserGuild());
    return instance().get();
}

void UserGuild::delInstance() { instance().reset(); }

void UserGuild::setData(const VariantMap& map)
{
    m_data.guild_id = static_cast<std::uint32_t>(ServerResponse::getIVal(map, "guild_id", 0));
    m_data.teaser_recovery_date = ServerResponse::getIVal(map, "teaser_recovery_date", 0);
}

bool UserGuild::writeAnswer(const VariantMap& answer)
{
    return writeAnswerMap(answer, kAnswerKey, [](const VariantMap& map) { getInstance()->setData(map); });
}
