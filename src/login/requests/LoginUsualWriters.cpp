#include "login/requests/LoginUsualWriters.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/OfficialChara.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "data/UserSetting.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentExpTable.h"
#include "equip/data/EquipmentIntimacy.h"
#include "equip/data/EquipmentPowerupRate.h"
#include "equip/data/EquipmentSave.h"
#include "equip/data/UserEquipmentDepositManager.h"
#include "equip/data/UserEquipmentRepository.h"
#include "letter/data/UserLetterFixedPhrase.h"
#include "letter/data/UserLetterSendHistory.h"
#include "event/data/SpecialEventData.h"
#include "event/data/WeekRankingResultModel.h"
#include "friend/data/UserFriend.h"
#include "gacha/data/GachaFooter.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/data/UserGuild.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardianTreasureManager.h"
#include "login/lobby/IncentiveData.h"
#include "login/lobby/InfoBannerData.h"
#include "login/lobby/InfoData.h"
#include "login/data/LoginRequest.h"
#include "outfit/data/AvatarFopperySave.h"
#include "outfit/data/EquipStampData.h"
#include "outfit/data/UserEquipStamp.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/UserPartner.h"
#include "quest/data/CpuSelectData.h"
#include "quest/data/QuestDataKinds.h"
#include "reward/data/PresentDataManager.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "room/data/ChatAnswerFields.h"
#include "room/screens/RoomBgBase.h"
#include "shop/data/PaymentCampaign.h"
#include "shop/data/ShopItem.h"
#include "tutorial/data/QuestTutorialData.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/LoadingAnimationModel.h"

#include "engine/RefPtr.h"

#include <string>

namespace {

using Section = LoginUsual::LoginUsualSection;

// A section that an answer lacks, or that is not a map, leaves its store as it was.
template <typename Store>
void storeMap(const VariantMap& answer, const char* key, Store store)
{
    if (const VariantMap* section = ServerResponse::findMap(answer, key))
        store(*section);
}

// As storeMap, but a list is also taken, keyed by its indexes in order.
template <typename Store>
void storeMapOrList(const VariantMap& answer, const char* key, Store store)
{
    const auto found = answer.find(key);
    if (found != answer.end() && (found->second.isMap() || found->second.isVector()))
        store(ServerResponse::getMap(found->second));
}

void downloadList(const VariantMap& answer)
{
    ResourceManager::getInstance()->setDownloadDataBackground(ServerResponse::getMap(answer, "resource_data"));
}

void writeUser(const VariantMap& answer)
{
    UserData::getInstance()->setData(ServerResponse::getMap(answer, "user_data"));
    AvatarData::writeAvatarData(ServerResponse::getMap(answer, "avatar_data"));
    AvatarData::writeAppearance(ServerResponse::getMap(answer, "avatar_appearance"));
    AvatarData::writeAppearanceFoppery(ServerResponse::getMap(answer, "avatar_appearance_foppery"));
    AvatarData::writeAvatarSlot(ServerResponse::getMap(answer, "avatar_slot_data"));
    UserUnlockSystem::writeAnswer(answer);
    AvatarFopperySave::writeAnswer(answer);
    UserSetting::getInstance()->saveSettingData(ServerResponse::getMap(answer, "user_setting"));
    storeMapOrList(
        answer, "letter_fixed_data", [](const VariantMap& phrases) { UserLetterFixedPhrase::writeData(phrases); });
    storeMapOrList(answer, "user_letter_send_history",
        [](const VariantMap& letters) { UserLetterSendHistory::writeData(letters); });
}

void writeEquip(const VariantMap& answer, std::uint32_t avatarId)
{
    if (answer.count("user_equipment") != 0)
        EquipmentData::addWriteUserEquipment(ServerResponse::getMap(answer, "user_equipment"));
    storeMap(answer, "avatar_equip_data",
        [avatarId](const VariantMap& worn) { EquipmentData::writeAvatarEquip(avatarId, worn); });
    storeMap(answer, "user_stamp", [](const VariantMap& stamps) { UserEquipStamp::getInstance()->setAllData(stamps); });
    UserEquipmentRepository::writeAnswer(answer);
    storeMap(answer, "stamp_data", EquipStampData::writeData);
    storeMap(answer, "user_equipment_deposit", UserEquipmentDepositManager::setDepositData);
    storeMap(answer, "equip_exp_table", EquipmentExpTable::writeData);
    storeMap(answer, "intimacy_table", EquipmentIntimacy::writeData);
    storeMap(answer, "avatar_equip_save", EquipmentSave::writeData);
    // An answer without the campaign rate keeps the stored one.
    if (const auto rate = answer.find("equip_power_up_rate"); rate != answer.end())
        EquipmentPowerupRate::writeData(ServerResponse::getFVal(rate->second, 1));
    downloadList(answer);
}

void writeGuardian(const VariantMap& answer)
{
    storeMap(answer, "guardian_data", [](const VariantMap& rows) {
        if (MyUserGuardianManager* guardians = MyUserGuardianManager::create())
            guardians->replaceAllData(rows);
    });
    storeMap(answer, "user_guardian_treasure", [](const VariantMap& slots) { UserGuardianTreasureManager::writeFile(slots); });
}

void writeEventQuest(const VariantMap& answer)
{
    SpecialEventData::writeAnswer(answer);
    downloadList(answer);
}

void writeFriend(const VariantMap& answer)
{
    storeMap(answer, "friend_data", [](const VariantMap& friends) { UserFriend::getInstance()->setList(friends); });
    storeMap(
        answer, "friend_apply_data", [](const VariantMap& applies) { UserFriendApply::getInstance()->setList(applies); });
    storeMap(answer, "cpu_select_data", CpuSelectData::writeCpuData);
    storeMap(answer, "npc_select_data", CpuSelectData::writeNpcData);
}

// A count that is missing or no whole number of 32 bits keeps the stored one.
template <typename Store>
void storeCount(const VariantMap& answer, const char* key, Store store)
{
    std::uint32_t count = 0;
    if (LoginRequest::readId(answer, key, count))
        store(count);
}

void writeGuild(const VariantMap& answer)
{
    UserGuild::writeAnswer(answer);
    storeMap(answer, "guild_data", [](const VariantMap& guild) { GuildMainData::getInstance()->setAllData(guild); });
    // The requests are the guild's join requests for a member, the player's
    // own requests otherwise.
    if (UserGuild::getInstance()->isEntryGuild()) {
        storeMap(answer, "guild_request_data",
            [](const VariantMap& requests) {
                GuildEntryRequestData::getInstance()->setAllData(requests, BaseGuildEntryData::RegistDate);
            });
        return;
    }
    storeCount(
        answer, "guild_invite_cnt", [](std::uint32_t count) { GuildNotEntryInviteData::getInstance()->setInviteCnt(count); });
    storeMap(answer, "guild_request_data",
        [](const VariantMap& requests) { GuildNotEntryRequestData::getInstance()->setAllData(requests); });
}

void writePartner(const VariantMap& answer)
{
    storeMap(answer, "partner_data", [](const VariantMap& pair) { PartnerMainData::getInstance()->setAllData(pair); });
    UserPartner::writeAnswer(answer);
    storeCount(answer, "partner_invite_cnt",
        [](std::uint32_t count) { PartnerNotEntryInviteData::getInstance()->setInviteCnt(count); });
    storeMap(answer, "partner_request_data",
        [](const VariantMap& requests) { PartnerNotEntryRequestData::getInstance()->setAllData(requests); });
}

void writeShop(const VariantMap& answer)
{
    storeMap(answer, "shop_list", [](const VariantMap& items) { ShopItem::getInstance()->setAllData(items); });
    storeMap(answer, "payment_campaign_data",
        [](const VariantMap& campaigns) { PaymentCampaign::getInstance()->setAllData(campaigns); });
}

void writeQuest(const VariantMap& answer, std::uint32_t avatarId)
{
    storeMap(answer, "quest_data", [avatarId](const VariantMap& quests) {
        engine::RefPtr<QuestData> data(QuestData::create());
        if (data)
            data->writeQuestData(avatarId, quests);
    });
    storeMap(answer, "tutorial_setting_data", QuestTutorialData::writeTutorialData);
    downloadList(answer);
}

void writeLobby(const VariantMap& answer)
{
    storeMap(answer, "user_battle_incentive",
        [](const VariantMap& incentives) { IncentiveData::getInstance()->setAllData(incentives); });
    storeMap(answer, "info_data", [](const VariantMap& news) { InfoData::getInstance()->setList(news); });
    storeMap(answer, "info_banner_data", InfoBannerData::writeInfoBannerData);
    storeMap(answer, "user_week_ranking_result", WeekRankingResultModel::writeWeekRankingResultData);
    storeMap(answer, "user_week_ranking_pantheon_result", WeekRankingResultModel::writeWeekRankingPantheonResultData);
    // Kept as sent: the lobby's field reads its seasons from it.
    storeMap(answer, "lobby_bg", RoomBgLobby::writeData);
    const std::int32_t presents = ServerResponse::getIVal(answer, "present_cnt", 0);
    PresentDataManager::writePresentCnt(presents > 0 ? static_cast<std::uint32_t>(presents) : 0);
    downloadList(answer);
}

void writeEtcVoice(const VariantMap& answer)
{
    ResourceManager* catalogue = ResourceManager::getInstance();
    catalogue->setDeleteDataBackground(ServerResponse::getMap(answer, "del_resource_data"));
    downloadList(answer);
    if (answer.count("collation_key") != 0)
        catalogue->setDownloadCollasionKey(ServerResponse::getMap(answer, "collation_key"));
}

void writeOther(const VariantMap& answer)
{
    storeMap(answer, "official_chara_data", OfficialChara::writeOfficialCharaData);
    const auto configs = answer.find("loading_animation_configs");
    if (configs != answer.end())
        LoadingAnimationModel::saveConfigs(configs->second.isVector() ? configs->second.getVector() : VariantVector());
    downloadList(answer);
    const VariantMap deleted = ServerResponse::getMap(answer, "delete_resources");
    if (!deleted.empty())
        ResourceManager::getInstance()->setDeleteDataBackground(deleted);
}

} // namespace

void LoginUsualWriters::write(Section section, const VariantMap& answer, std::uint32_t avatarId)
{
    switch (section) {
    case Section::UserData:
        writeUser(answer);
        break;
    case Section::DeviceToken:
        UserData::getInstance()->setData(ServerResponse::getMap(answer, "user_data"));
        break;
    case Section::UserEquip:
        writeEquip(answer, avatarId);
        break;
    case Section::Quest:
        writeQuest(answer, avatarId);
        break;
    case Section::EventQuest:
        writeEventQuest(answer);
        break;
    case Section::Guardian:
        writeGuardian(answer);
        break;
    case Section::Lobby:
        writeLobby(answer);
        break;
    case Section::Item:
        storeMap(answer, "user_item", [](const VariantMap& items) { UserItem::getInstance()->setAllData(items); });
        storeMap(answer, "global_item", [](const VariantMap& items) { GlobalItem::getInstance()->setAllData(items); });
        break;
    case Section::EtcVoice:
        writeEtcVoice(answer);
        break;
    case Section::Other:
        writeOther(answer);
        break;
    case Section::Chat:
        ChatAnswerFields::writeLoginChat(answer);
        UserTutorialData::writeAnswer(answer);
        break;
    case Section::Friend:
        writeFriend(answer);
        UserTutorialData::writeAnswer(answer);
        break;
    case Section::Shop:
        writeShop(answer);
        UserTutorialData::writeAnswer(answer);
        break;
    case Section::Guild:
        writeGuild(answer);
        UserTutorialData::writeAnswer(answer);
        break;
    case Section::Partner:
        writePartner(answer);
        UserTutorialData::writeAnswer(answer);
        break;
    case Section::Start:
    case Section::Mission:
    case Section::Tutorial:
        UserTutorialData::writeAnswer(answer);
        break;
    case Section::Gacha:
        storeMap(answer, "gacha_footer_data",
            [](const VariantMap& footer) { GachaFooter::getInstance()->setGachaFooterData(footer); });
        break;
    case Section::Finish:
        break;
    }
}
