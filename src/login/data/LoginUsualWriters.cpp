/*
 * Stores one section of the login download: write picks the writer by section, and the writer
 * takes its keys from the answer and hands them to the classes that own the data. Several sections
 * also carry "resource_data", which goes to the resource manager through downloadList. Optional
 * keys are checked first where a missing one must not touch what is already stored.
 */
#include "login/data/LoginUsualWriters.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "data/UserSetting.h"
#include "equip/data/EquipmentData.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "reward/data/PresentDataManager.h"
#include "reward/data/UserItem.h"
#include "ui/LoadingAnimationModel.h"

#include <string>

namespace {

using Section = LoginUsual::LoginUsualSection;

void downloadList(const VariantMap& answer)
{
    ResourceManager::getInstance()->setDownloadDataBackground(ServerResponse::getMap(answer, "resource_data"));
}

// Only "avatar_data" is filed under the given avatar id; the appearance and slot maps are passed
// on without it.
void writeUser(const VariantMap& answer, std::uint32_t avatarId)
{
    UserData::getInstance()->setData(ServerResponse::getMap(answer, "user_data"));
    AvatarData::writeAvatarData(avatarId, ServerResponse::getMap(answer, "avatar_data"));
    AvatarData::writeAppearance(ServerResponse::getMap(answer, "avatar_appearance"));
    AvatarData::writeAppearanceFoppery(ServerResponse::getMap(answer, "avatar_appearance_foppery"));
    AvatarData::writeAvatarSlot(ServerResponse::getMap(answer, "avatar_slot_data"));
    UserSetting::getInstance()->saveSettingData(ServerResponse::getMap(answer, "user_setting"));
}

void writeEquip(const VariantMap& answer, std::uint32_t avatarId)
{
    // Equipment is optional in this answer, but the resource list is handed on either way.
    if (answer.count("user_equipment") != 0)
        EquipmentData::addWriteUserEquipment(avatarId, ServerResponse::getMap(answer, "user_equipment"));
    downloadList(answer);
}

void writeGuardian(const VariantMap& answer)
{
    // Without this check an answer lacking the key would still reach replaceAllData, which is
    // meant for a full set of guardians.
    if (answer.count("guardian_data") == 0)
        return;
    if (MyUserGuardianManager* guardians = MyUserGuardianManager::create())
        guardians->replaceAllData(ServerResponse::getMap(answer, "guardian_data"));
}

void writeLobby(const VariantMap& answer)
{
    const std::int32_t presents = ServerResponse::getIVal(answer, "present_cnt", 0);
    // A negative count becomes 0 before the cast; -3 cast directly would be stored as 4294967293
    // presents.
    PresentDataManager::writePresentCnt(presents > 0 ? static_cast<std::uint32_t>(presents) : 0);
    downloadList(answer);
}

void writeEtcVoice(const VariantMap& answer)
{
    ResourceManager* catalogue = ResourceManager::getInstance();
    // The delete list is handed over even when the answer has none, unlike in writeOther, which
    // skips an empty one.
    catalogue->setDeleteDataBackground(ServerResponse::getMap(answer, "del_resource_data"));
    downloadList(answer);
    if (answer.count("collation_key") != 0)
        catalogue->setDownloadCollasionKey(ServerResponse::getMap(answer, "collation_key"));
}

void writeOther(const VariantMap& answer)
{
    const auto configs = answer.find("loading_animation_configs");
    // A missing key keeps the saved configs, while a key that holds something other than a list
    // saves an empty list.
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
        writeUser(answer, avatarId);
        break;
    // The same "user_data" as in the UserData section, but without the avatar and setting parts.
    case Section::DeviceToken:
        UserData::getInstance()->setData(ServerResponse::getMap(answer, "user_data"));
        break;
    case Section::UserEquip:
        writeEquip(answer, avatarId);
        break;
    case Section::Quest:
    case Section::EventQuest:
        downloadList(answer);
        break;
    case Section::Guardian:
        writeGuardian(answer);
        break;
    case Section::Lobby:
        writeLobby(answer);
        break;
    case Section::Item:
        UserItem::getInstance()->setAllData(ServerResponse::getMap(answer, "user_item"));
        break;
    case Section::EtcVoice:
        writeEtcVoice(answer);
        break;
    case Section::Other:
        writeOther(answer);
        break;
    // These sections store nothing here. They are listed instead of caught by a default, so a
    // compiler can warn when a new section is added without a case.
    case Section::Start:
    case Section::Chat:
    case Section::Friend:
    case Section::Guild:
    case Section::Partner:
    case Section::Mission:
    case Section::Shop:
    case Section::Gacha:
    case Section::Tutorial:
    case Section::Finish:
        break;
    }
}
