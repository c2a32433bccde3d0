/*
 * Posts one facility investment and writes the answer's parts into their records before the wait
 * layer goes.
 */
#include "guild/requests/GuildEquipmentConnect.h"

#include "guild/requests/GuildConnectMaking.h"

#include <string>

GuildEquipmentConnect* GuildEquipmentConnect::create() { return guildMadeConnect(new GuildEquipmentConnect()); }

bool GuildEquipmentConnect::init() { return ConnectBase::init() && guildPointAt(m_url, kPath); }

VariantMap GuildEquipmentConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // Both values start at 0, so the setters must run before the post; id 3 with 500 coins goes
    // out as "3" and "500".
    params["equipment_id"] = std::to_string(m_equipmentId);
    params["investment"] = std::to_string(m_investment);
    return params;
}

void GuildEquipmentConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}
