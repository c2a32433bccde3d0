#include "login/requests/LoginUsualWriters.h"

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"
#include "data/DataAnswerFields.h"
#include "data/Define.h"
#include "equip/data/EquipAnswerFields.h"
#include "equip/data/UserEquipmentRepository.h"
#include "event/data/EventAnswerFields.h"
#include "event/data/SpecialEventData.h"
#include "friend/data/FriendAnswerFields.h"
#include "gacha/data/GachaAnswerFields.h"
#include "guardian/data/GuardianAnswerFields.h"
#include "guild/data/GuildAnswerFields.h"
#include "guild/data/UserGuild.h"
#include "letter/data/LetterAnswerFields.h"
#include "login/lobby/LobbyAnswerFields.h"
#include "outfit/data/AvatarFopperySave.h"
#include "outfit/data/OutfitAnswerFields.h"
#include "partner/data/PartnerAnswerFields.h"
#include "partner/data/UserPartner.h"
#include "quest/data/QuestAnswerFields.h"
#include "reward/data/RewardAnswerFields.h"
#include "room/data/ChatAnswerFields.h"
#include "shop/data/ShopAnswerFields.h"
#include "tutorial/data/TutorialAnswerFields.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"

#include <array>
#include <span>

namespace {

using Section = LoginUsual::LoginUsualSection;
using Field = AnswerFieldRegistry::Field;
using Registry = AnswerFieldRegistry;

constexpr std::array<Field, 10> kUserFields { DataAnswerFields::kUser, Registry::kAvatarData,
    AvatarAnswerFields::kAppearance, AvatarAnswerFields::kAppearanceFoppery, AvatarAnswerFields::kSlot,
    AvatarFopperySave::kAnswerKey, UserUnlockSystem::kAnswerKey, DataAnswerFields::kSetting,
    LetterAnswerFields::kFixedPhrases, LetterAnswerFields::kSendHistory };
constexpr std::array<Field, 1> kDeviceTokenFields { DataAnswerFields::kUser };
constexpr std::array<Field, 11> kEquipFields { Registry::kUserEquipment, Registry::kAvatarEquipData,
    OutfitAnswerFields::kUserStamp, UserEquipmentRepository::kAnswerKey, EquipAnswerFields::kDeposit,
    EquipAnswerFields::kExpTable, EquipAnswerFields::kPowerUpRate, EquipAnswerFields::kIntimacyTable,
    EquipAnswerFields::kSave, OutfitAnswerFields::kStamps, DataAnswerFields::kResources };
constexpr std::array<Field, 3> kQuestFields { QuestAnswerFields::kQuests, TutorialAnswerFields::kQuestSetting,
    DataAnswerFields::kResources };
constexpr std::array<Field, 2> kEventQuestFields { SpecialEventData::kAnswerKey, DataAnswerFields::kResources };
constexpr std::array<Field, 2> kGuardianFields { GuardianAnswerFields::kAllGuardians, GuardianAnswerFields::kTreasure };
// "present_cnt" goes the common way of every answer (Connect).
constexpr std::array<Field, 7> kLobbyFields { LobbyAnswerFields::kIncentive, LobbyAnswerFields::kLobbyBg,
    LobbyAnswerFields::kInfo, LobbyAnswerFields::kInfoBanner, DataAnswerFields::kResources,
    EventAnswerFields::kWeekRankingResult, EventAnswerFields::kWeekRankingPantheonResult };
constexpr std::array<Field, 2> kItemFields { Registry::kUserItem, RewardAnswerFields::kGlobalItem };
constexpr std::array<Field, 3> kEtcVoiceFields { DataAnswerFields::kDeleteResources, DataAnswerFields::kResources,
    DataAnswerFields::kCollationKey };
// The other download sends an empty deletion list when there is nothing to delete.
constexpr std::array<Field, 4> kOtherFields { AvatarAnswerFields::kOfficialChara, LobbyAnswerFields::kLoadingAnimations,
    DataAnswerFields::kResources, Registry::filled(DataAnswerFields::kDeleteOtherResources) };
constexpr std::array<Field, 8> kChatFields { ChatAnswerFields::kAllStamps, ChatAnswerFields::kPresetStamps,
    ChatAnswerFields::kFavoriteStamps, ChatAnswerFields::kBlocks, ChatAnswerFields::kOfficials,
    ChatAnswerFields::kWords, ChatAnswerFields::kStampUpdateDate, UserTutorialData::kAnswerKey };
constexpr std::array<Field, 5> kFriendFields { FriendAnswerFields::kFriends, FriendAnswerFields::kApplies,
    QuestAnswerFields::kCpuSelect, QuestAnswerFields::kNpcSelect, UserTutorialData::kAnswerKey };
constexpr std::array<Field, 3> kShopFields { ShopAnswerFields::kShopList, ShopAnswerFields::kPaymentCampaign,
    UserTutorialData::kAnswerKey };
// The invitation count is taken for a player outside a guild only, and the
// requests are the guild's for a member, the player's own otherwise: both
// after the player's guild is known.
constexpr std::array<Field, 5> kGuildFields { UserGuild::kAnswerKey, GuildAnswerFields::kGuild,
    GuildAnswerFields::kInviteCnt, GuildAnswerFields::kRequests, UserTutorialData::kAnswerKey };
constexpr std::array<Field, 5> kPartnerFields { PartnerAnswerFields::kPair, UserPartner::kAnswerKey,
    PartnerAnswerFields::kInviteCnt, PartnerAnswerFields::kRequests, UserTutorialData::kAnswerKey };
constexpr std::array<Field, 1> kTutorialFields { UserTutorialData::kAnswerKey };
constexpr std::array<Field, 1> kGachaFields { GachaAnswerFields::kFooter };

} // namespace

std::span<const AnswerFieldRegistry::Field> LoginUsualWriters::fieldsOf(Section section)
{
    switch (section) {
    case Section::UserData:
        return kUserFields;
    case Section::DeviceToken:
        return kDeviceTokenFields;
    case Section::UserEquip:
        return kEquipFields;
    case Section::Quest:
        return kQuestFields;
    case Section::EventQuest:
        return kEventQuestFields;
    case Section::Guardian:
        return kGuardianFields;
    case Section::Lobby:
        return kLobbyFields;
    case Section::Item:
        return kItemFields;
    case Section::EtcVoice:
        return kEtcVoiceFields;
    case Section::Other:
        return kOtherFields;
    case Section::Chat:
        return kChatFields;
    case Section::Friend:
        return kFriendFields;
    case Section::Shop:
        return kShopFields;
    case Section::Guild:
        return kGuildFields;
    case Section::Partner:
        return kPartnerFields;
    case Section::Start:
    case Section::Mission:
    case Section::Tutorial:
        return kTutorialFields;
    case Section::Gacha:
        return kGachaFields;
    case Section::Finish:
        break;
    }
    return {};
}

void LoginUsualWriters::write(Section section, const VariantMap& answer, std::uint32_t avatarId)
{
    AnswerFieldRegistry::write(fieldsOf(section), answer,
        { avatarId, static_cast<std::uint8_t>(DefineUtil::getDefine().DEF_QUEST_KIND_MAIN) });
}
