#include "guild/requests/GuildDownloadConnect.h"

#include "guild/data/GuildBattleData.h"
#include "guild/data/GuildEquipmentData.h"
#include "guild/data/GuildEquipmentImageData.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/data/GuildSupportData.h"
#include "guild/data/GuildTradeData.h"
#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"

#include "quest/data/CpuSelectData.h"
#include "quest/data/QuestDataKinds.h"
#include "room/screens/RoomBgBase.h"

#include "core/ServerResponse.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"

#include "engine/RefPtr.h"

GuildDownloadConnect* GuildDownloadConnect::create()
{
    auto* request = new GuildDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool GuildDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void GuildDownloadConnect::writeAnswer(const VariantMap& answer)
{
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    const auto part = [&answer](const char* key) { return ServerResponse::getMap(answer, key); };

    UserGuild::getInstance()->setData(part("user_guild"));
    GuildMainData::getInstance()->setAllData(part("guild_data"));
    if (GuildMainData::getInstance()->isGuildMaster()) {
        GuildEntryInviteData::getInstance()->setAllData(part("guild_invite_data"), BaseGuildEntryData::RegistDate);
        GuildEntryRequestData::getInstance()->setAllData(part("guild_request_data"), BaseGuildEntryData::RegistDate);
    } else {
        GuildNotEntryInviteData::getInstance()->setAllData(part("guild_invite_data"));
        GuildNotEntryRequestData::getInstance()->setAllData(part("guild_request_data"));
    }
    GuildEquipmentData::getInstance()->setData(part("guild_equipment_data"));
    GuildEquipmentImageData::getInstance()->setAllData(part("guild_equipment_image_data"));
    GuildEquipmentExpData::getInstance()->setAllData(part("guild_equipment_exp_data"));
    GuildBattleData::writeSettingData(part("guild_battle_setting_data"));
    if (const engine::RefPtr<GuildQuestData> quests(GuildQuestData::create()); quests)
        quests->writeQuestData(avatarId, part("guild_quest_data"));
    if (const engine::RefPtr<GuildBattleQuestData> quests(GuildBattleQuestData::create()); quests)
        quests->writeQuestData(avatarId, part("guild_battle_quest_data"));
    UserGuildTrade::getInstance()->setAllData(part("user_guild_trade_data"));
    GuildTradeMasterData::writeData(part("guild_trade_master_data"));
    GuildSupportData::getInstance()->setAllData(part("guild_support_data"));
    GuildSupportMasterData::writeData(part("guild_support_master_data"));
    CpuSelectData::writeCpuGuildData(part("cpu_guild_select_data"));
    RoomBgGuild::writeData(part("guild_bg"));
    ResourceManager::getInstance()->setDownloadDataBackground(part("resource_data"));
}

void GuildDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    writeAnswer(answer);
    removeWaitLayer();
}
