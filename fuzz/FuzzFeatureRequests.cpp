// The answer handlers of the features' other requests, for the generic
// answers target: each request made as its screen makes it (create), named
// by its class, so that the target hands an answer to its success handler.
// Requests that a screen must give a model or an id before they can read an
// answer are left out; the answers target names the rest of its table.

#include "FuzzFeatureRequests.h"

#include "avatar/requests/AvatarAppearanceConnect.h"
#include "equip/data/EquipmentBase.h"
#include "equip/data/UserEquipment.h"
#include "equip/requests/EquipBaseGetConnect.h"
#include "equip/requests/EquipPowerupConnect.h"
#include "equip/requests/EquipRepositoryConnect.h"
#include "equip/requests/EquipSaleConnect.h"
#include "equip/requests/EquipSaveConnect.h"
#include "equip/requests/EquipStampChangeConnent.h"
#include "equip/requests/EquipmentChangeConnent.h"
#include "event/requests/SpecialEventDownloadConnect.h"
#include "event/requests/SpecialEventHelpRequestConnect.h"
#include "event/requests/SpecialEventTradeConnect.h"
#include "event/requests/WeekRankingRewardController.h"
#include "event/requests/WeekRankingTopListController.h"
#include "friend/requests/FriendApplyConnect.h"
#include "friend/requests/FriendApplyGetStatusConnect.h"
#include "friend/requests/FriendDownloadConnect.h"
#include "friend/requests/FriendSearchConnect.h"
#include "friend/requests/FriendTradeConnects.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/requests/GuardianBaseDownloadController.h"
#include "guardian/requests/GuardianEvolveUpdateController.h"
#include "guardian/requests/GuardianFoodUpdateController.h"
#include "guardian/requests/GuardianSaleUpdateController.h"
#include "guardian/requests/GuardianTreasureConnects.h"
#include "guild/requests/GuildBattleConnects.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "guild/requests/GuildEquipmentConnect.h"
#include "guild/requests/GuildFormConnect.h"
#include "guild/requests/GuildLogConnects.h"
#include "guild/requests/GuildManageConnects.h"
#include "guild/requests/GuildNotEntryConnects.h"
#include "guild/requests/GuildNotEntrySearchConnect.h"
#include "guild/requests/GuildPlayerConnects.h"
#include "guild/requests/GuildPushSettingConnect.h"
#include "guild/requests/GuildSupportConnects.h"
#include "guild/requests/GuildTradeConnects.h"
#include "letter/requests/LetterFixedPhraseNameChangeConnect.h"
#include "letter/requests/LetterFixedPhraseTextChangeConnect.h"
#include "letter/requests/LetterInboxDeleteConnect.h"
#include "letter/requests/LetterInboxProtectChengeConnect.h"
#include "letter/requests/LetterInboxReadConnect.h"
#include "letter/requests/LetterInboxRecieveConnect.h"
#include "outfit/requests/AvatarFopperyConnects.h"
#include "partner/requests/PartnerBattleConnects.h"
#include "partner/requests/PartnerDownloadConnect.h"
#include "partner/requests/PartnerNotEntryConnects.h"
#include "partner/requests/PartnerPairConnects.h"
#include "partner/requests/PartnerScoutConnects.h"
#include "partner/requests/PartnerTradeConnects.h"
#include "profile/requests/BirthDayViewChengeConnect.h"
#include "profile/requests/MyStatusDownloadConnect.h"
#include "profile/requests/MyStatusDownloadVoice.h"
#include "profile/requests/MyStatusLoginTimeUpdateConnect.h"
#include "profile/requests/OtherStatusDownloadConnect.h"
#include "profile/requests/StatusPointConnect.h"
#include "quest/requests/EventListDownloadConnect.h"
#include "quest/requests/QuestAdventureConnect.h"
#include "quest/requests/QuestGetDataConnect.h"
#include "quest/requests/QuestMatchingTutorialDownload.h"
#include "quest/requests/QuestTeaserConnect.h"
#include "tutorial/data/TutorialModel.h"
#include "tutorial/data/TutorialSettingModel.h"
#include "tutorial/requests/TutorialBeginUpdate.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "tutorial/requests/TutorialEndUpdate.h"
#include "tutorial/requests/TutorialEquipLessonConnects.h"
#include "tutorial/requests/TutorialGetResourceConnect.h"
#include "tutorial/requests/TutorialGuardianLessonConnects.h"
#include "tutorial/requests/TutorialMainQuestStartDownload.h"
#include "tutorial/requests/TutorialMakeAvatarConnect.h"
#include "tutorial/requests/TutorialMakeAvatarUpdateConnect.h"
#include "tutorial/requests/TutorialSettingConnect.h"
#include "tutorial/requests/TutorialSkipDebugConnect.h"
#include "tutorial/tours/TutorialTextDownload.h"

namespace {

template <typename Request> FuzzRequestMaker made()
{
    return [] { return static_cast<ConnectBase*>(Request::create()); };
}

} // namespace

const std::map<std::string, FuzzRequestMaker>& fuzzFeatureRequests()
{
    static const std::map<std::string, FuzzRequestMaker> table {
        { "AvatarAppearanceConnect", made<AvatarAppearanceConnect>() },
        { "AvatarFopperyAddConnect", made<AvatarFopperyAddConnect>() },
        { "AvatarFopperyLoadConnect", made<AvatarFopperyLoadConnect>() },
        { "AvatarFopperyNameChangeConnect", made<AvatarFopperyNameChangeConnect>() },
        { "AvatarFopperyRegistConnect", made<AvatarFopperyRegistConnect>() },
        { "BirthDayViewChengeConnect", made<BirthDayViewChengeConnect>() },
        { "EquipBaseGetConnect", made<EquipBaseGetConnect>() },
        { "EquipPowerupConnect", made<EquipPowerupConnect>() },
        { "EquipRepositoryDepositConnect", made<EquipRepositoryDepositConnect>() },
        { "EquipRepositoryNameChangeConnect", made<EquipRepositoryNameChangeConnect>() },
        { "EquipRepositoryRecieveConnect", made<EquipRepositoryRecieveConnect>() },
        { "EquipSaleConnect", made<EquipSaleConnect>() },
        { "EquipSaveAddConnect", made<EquipSaveAddConnect>() },
        { "EquipSaveLoadConnect", made<EquipSaveLoadConnect>() },
        { "EquipSaveNameChangeConnect", made<EquipSaveNameChangeConnect>() },
        { "EquipSaveRegistConnect", made<EquipSaveRegistConnect>() },
        { "EquipStampChangeConnent", made<EquipStampChangeConnent>() },
        { "EquipSubRecommendConnect", made<EquipSubRecommendConnect>() },
        { "EquipmentChangeConnent", made<EquipmentChangeConnent>() },
        { "EventListDownloadConnect", made<EventListDownloadConnect>() },
        { "FriendApplyConnect", made<FriendApplyConnect>() },
        { "FriendApplyGetStatusConnect", made<FriendApplyGetStatusConnect>() },
        { "FriendDownloadConnect", made<FriendDownloadConnect>() },
        { "FriendSearchConnect", made<FriendSearchConnect>() },
        { "FriendTradeConnect", made<FriendTradeConnect>() },
        { "FriendTradeDownloadConnect", made<FriendTradeDownloadConnect>() },
        { "FriendTradeTutorialConnect", made<FriendTradeTutorialConnect>() },
        { "GuardianBaseDownloadController", made<GuardianBaseDownloadController>() },
        { "GuardianEvolveUpdateController", made<GuardianEvolveUpdateController>() },
        { "GuardianFoodUpdateController", made<GuardianFoodUpdateController>() },
        { "GuardianSaleUpdateController", made<GuardianSaleUpdateController>() },
        { "GuardianTreasureCancelConnect", made<GuardianTreasureCancelConnect>() },
        { "GuardianTreasureDowmloadController", made<GuardianTreasureDowmloadController>() },
        { "GuardianTreasureFinishConnect", made<GuardianTreasureFinishConnect>() },
        { "GuardianTreasureShortCutConnect", made<GuardianTreasureShortCutConnect>() },
        { "GuardianTreasureSkillSetConnect", made<GuardianTreasureSkillSetConnect>() },
        { "GuardianTreasureStartConnect", made<GuardianTreasureStartConnect>() },
        { "GuildBattleDownloadConnect", made<GuildBattleDownloadConnect>() },
        { "GuildBattleRankingConnect", made<GuildBattleRankingConnect>() },
        { "GuildBattleRewardDownloadConnect", made<GuildBattleRewardDownloadConnect>() },
        { "GuildBreakupConnect", made<GuildBreakupConnect>() },
        { "GuildCommentChangeConnect", made<GuildCommentChangeConnect>() },
        { "GuildConsentConnect", made<GuildConsentConnect>() },
        { "GuildDeleteConnect", made<GuildDeleteConnect>() },
        { "GuildDownloadConnect", made<GuildDownloadConnect>() },
        { "GuildEquipmentConnect", made<GuildEquipmentConnect>() },
        { "GuildExpulsionConnect", made<GuildExpulsionConnect>() },
        { "GuildFormConnect", made<GuildFormConnect>() },
        { "GuildIdSearchConnect", made<GuildIdSearchConnect>() },
        { "GuildInviteDeleteConnect", made<GuildInviteDeleteConnect>() },
        { "GuildInviteSetConnect", made<GuildInviteSetConnect>() },
        { "GuildLogInfoDownloadConnect", made<GuildLogInfoDownloadConnect>() },
        { "GuildLogThankDownloadConnect", made<GuildLogThankDownloadConnect>() },
        { "GuildLogThankNiceConnect", made<GuildLogThankNiceConnect>() },
        { "GuildMasterChangeConnect", made<GuildMasterChangeConnect>() },
        { "GuildNameChangeConnect", made<GuildNameChangeConnect>() },
        { "GuildNotEntryDeleteConnect", made<GuildNotEntryDeleteConnect>() },
        { "GuildNotEntryInviteConsentConnect", made<GuildNotEntryInviteConsentConnect>() },
        { "GuildNotEntryInviteDeleteConnect", made<GuildNotEntryInviteDeleteConnect>() },
        { "GuildNotEntryRequestSetConnect", made<GuildNotEntryRequestSetConnect>() },
        { "GuildNotEntrySearchConnect", made<GuildNotEntrySearchConnect>() },
        { "GuildNotEntrySearchGuildConnect", made<GuildNotEntrySearchGuildConnect>() },
        { "GuildStanceSearchConnect", made<GuildStanceSearchConnect>() },
        { "GuildSupportDownloadConnect", made<GuildSupportDownloadConnect>() },
        { "GuildTradeConnect", made<GuildTradeConnect>() },
        { "GuildTradeDownloadConnect", made<GuildTradeDownloadConnect>() },
        { "GuildUpdateChatConnect", made<GuildUpdateChatConnect>() },
        { "GuildUpdateRecruitmentTypeConnect", made<GuildUpdateRecruitmentTypeConnect>() },
        { "GuildUpdateStanceConnect", made<GuildUpdateStanceConnect>() },
        { "GuildWithdrawalConnect", made<GuildWithdrawalConnect>() },
        { "LetterFixedPhraseNameChangeConnect", made<LetterFixedPhraseNameChangeConnect>() },
        { "LetterFixedPhraseTextChangeConnect", made<LetterFixedPhraseTextChangeConnect>() },
        { "LetterInboxDeleteConnect", made<LetterInboxDeleteConnect>() },
        { "LetterInboxProtectChengeConnect", made<LetterInboxProtectChengeConnect>() },
        { "LetterInboxReadConnect", made<LetterInboxReadConnect>() },
        { "LetterInboxRecieveConnect", made<LetterInboxRecieveConnect>() },
        { "MyStatusDownloadConnect", made<MyStatusDownloadConnect>() },
        { "MyStatusDownloadVoice", made<MyStatusDownloadVoice>() },
        { "MyStatusLoginTimeUpdateConnect", made<MyStatusLoginTimeUpdateConnect>() },
        { "OtherStatusDownloadConnect", made<OtherStatusDownloadConnect>() },
        { "PartnerBattleDownloadConnect", made<PartnerBattleDownloadConnect>() },
        { "PartnerBattleRewardDownloadConnect", made<PartnerBattleRewardDownloadConnect>() },
        { "PartnerBreakupConnect", made<PartnerBreakupConnect>() },
        { "PartnerDownloadConnect", made<PartnerDownloadConnect>() },
        { "PartnerLogConnect", made<PartnerLogConnect>() },
        { "PartnerNameChangeConnect", made<PartnerNameChangeConnect>() },
        { "PartnerNotEntryInviteConsentConnect", made<PartnerNotEntryInviteConsentConnect>() },
        { "PartnerNotEntryInviteDeleteConnect", made<PartnerNotEntryInviteDeleteConnect>() },
        { "PartnerNotEntryRequestAndInviteSetConnect", made<PartnerNotEntryRequestAndInviteSetConnect>() },
        { "PartnerNotEntryRequestDeleteConnect", made<PartnerNotEntryRequestDeleteConnect>() },
        { "PartnerNotEntryStanceSearchConnect", made<PartnerNotEntryStanceSearchConnect>() },
        { "PartnerNotEntryUserSearchConnect", made<PartnerNotEntryUserSearchConnect>() },
        { "PartnerScoutDownloadConnect", made<PartnerScoutDownloadConnect>() },
        { "PartnerScoutGuardianUpdateConnect", made<PartnerScoutGuardianUpdateConnect>() },
        { "PartnerScoutInvestmentConnect", made<PartnerScoutInvestmentConnect>() },
        { "PartnerTradeConnect", made<PartnerTradeConnect>() },
        { "PartnerTradeDownloadConnect", made<PartnerTradeDownloadConnect>() },
        { "PartnerUserStanceConnect", made<PartnerUserStanceConnect>() },
        { "QuestAdventureConnect", made<QuestAdventureConnect>() },
        { "QuestGetDataConnect", made<QuestGetDataConnect>() },
        { "QuestMatchingTutorialDownload", made<QuestMatchingTutorialDownload>() },
        { "QuestTeaserFriendConnect", made<QuestTeaserFriendConnect>() },
        { "QuestTeaserGuildConnect", made<QuestTeaserGuildConnect>() },
        { "QuestTeaserPartnerConnect", made<QuestTeaserPartnerConnect>() },
        { "SpecialEventDownloadConnect", made<SpecialEventDownloadConnect>() },
        { "SpecialEventHelpRequestCheckConnect", made<SpecialEventHelpRequestCheckConnect>() },
        { "SpecialEventHelpRequestConnect", made<SpecialEventHelpRequestConnect>() },
        { "SpecialEventHelpRequestFailureConnect", made<SpecialEventHelpRequestFailureConnect>() },
        { "SpecialEventHelpRequestJoinBattleConnect", made<SpecialEventHelpRequestJoinBattleConnect>() },
        { "SpecialEventHelpRequestSuccessConnect", made<SpecialEventHelpRequestSuccessConnect>() },
        { "SpecialEventTradeConnect", made<SpecialEventTradeConnect>() },
        { "StatusPointConnect", made<StatusPointConnect>() },
        { "TutorialBeginTextDownload", made<TutorialBeginTextDownload>() },
        { "TutorialBeginUpdate", made<TutorialBeginUpdate>() },
        { "TutorialEachTextDownload", made<TutorialEachTextDownload>() },
        { "TutorialEachUpdate", made<TutorialEachUpdate>() },
        { "TutorialEndUpdateSkip", made<TutorialEndUpdateSkip>() },
        { "TutorialEquipPowerupConnect", made<TutorialEquipPowerupConnect>() },
        { "TutorialEquipPowerupStart", made<TutorialEquipPowerupStart>() },
        { "TutorialGetResourceConnect", made<TutorialGetResourceConnect>() },
        { "TutorialGuardianBattleDownloadConnect", made<TutorialGuardianBattleDownloadConnect>() },
        { "TutorialGuardianFinishConnect", made<TutorialGuardianFinishConnect>() },
        { "TutorialInitGuardianBattleGetDummyGuardian", made<TutorialInitGuardianBattleGetDummyGuardian>() },
        { "TutorialInitGuardianBattleReadyGetNpcConnect", made<TutorialInitGuardianBattleReadyGetNpcConnect>() },
        { "TutorialMainQuestStartDownload", made<TutorialMainQuestStartDownload>() },
        { "TutorialMakeAvatarConnect", made<TutorialMakeAvatarConnect>() },
        { "TutorialMakeAvatarUpdateConnect", made<TutorialMakeAvatarUpdateConnect>() },
        { "TutorialSettingConnect", made<TutorialSettingConnect>() },
        { "TutorialSkipDebugConnect", made<TutorialSkipDebugConnect>() },
        { "UserGuildPushSettingConnect", made<UserGuildPushSettingConnect>() },
        { "UserPartnerPushSettingConnect", made<UserPartnerPushSettingConnect>() },
        { "WeekRankingRewardController", made<WeekRankingRewardController>() },
        { "WeekRankingTopListController", made<WeekRankingTopListController>() },
    };
    return table;
}
