#include "guild/requests/GuildEquipmentConnect.h"

#include "guild/data/GuildEquipmentData.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/UserGuild.h"
#include "guild/requests/GuildConnectMaking.h"

#include "core/ServerResponse.h"

#include <string>

GuildEquipmentConnect* GuildEquipmentConnect::create() { return guildMadeConnect(new GuildEquipmentConnect()); }

bool GuildEquipmentConnect::init() { return ConnectBase::init() && guildPointAt(m_url, kPath); }

VariantMap GuildEquipmentConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["equipment_id"] = std::to_string(m_equipmentId);
    params["investment"] = std::to_string(m_investment);
    return params;
}

void GuildEquipmentConnect::writeAnswer(const VariantMap& answer)
{
    // A part the answer lacks keeps its record: zeroing the facilities or
    // the guild would show a level drop that never happened.
    if (const VariantMap* guild = ServerResponse::findMap(answer, "user_guild"))
        UserGuild::getInstance()->setData(*guild);
    if (const VariantMap* own = ServerResponse::findMap(answer, "guild_data"))
        GuildMainData::getInstance()->setAllData(*own);
    if (const VariantMap* facilities = ServerResponse::findMap(answer, "guild_equipment_data"))
        GuildEquipmentData::getInstance()->setData(*facilities);
}

void GuildEquipmentConnect::onConnectSuccess(VariantMap& answer)
{
    writeAnswer(answer);
    removeWaitLayer();
}
