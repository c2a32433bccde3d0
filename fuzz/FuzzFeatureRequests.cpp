// The answer handlers of the features' other requests, for the generic
// answers target: each request made as its screen makes it (create, and the
// model or id the screen hands it), named by its class, so that the target
// hands an answer to its success handler. The answers target names the rest
// of its table.

#include "FuzzFeatureRequests.h"

#include "FuzzAnswers.h"

#include "avatar/requests/AvatarAppearanceConnect.h"
#include "battle/requests/BattleBreakConnect.h"
#include "data/requests/TipsConnect.h"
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
#include "guardian/data/BaseGuardian.h"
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
#include "login/requests/PassConnect.h"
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
#include "room/requests/ChatImgScaleConnect.h"
#include "tutorial/data/TutorialModel.h"
#include "tutorial/data/TutorialSettingModel.h"
#include "tutorial/requests/TutorialBeginUpdate.h"
#include "tutorial/requests/TutorialEndUpdate.h"
#include "tutorial/requests/TutorialEquipLessonConnects.h"
#include "tutorial/requests/TutorialGetResourceConnect.h"
#include "tutorial/requests/TutorialGuardianLessonConnects.h"
#include "tutorial/requests/TutorialMainQuestStartDownload.h"
#include "tutorial/requests/TutorialMakeAvatarConnect.h"
#include "tutorial/requests/TutorialMakeAvatarUpdateConnect.h"
#include "tutorial/requests/TutorialSettingConnect.h"
#include "tutorial/requests/TutorialSkipDebugConnect.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "tutorial/tours/TutorialTextDownload.h"

#include "engine/RefPtr.h"

#include <cstdint>

namespace {

// Shorthand for the entries that set nothing on their request. The class has to be named at each
// use, since there is no argument to deduce it from. A request that needs an id or a model from
// its screen goes through fuzzWith and a setup lambda instead.
template <typename Request> FuzzRequestMaker made()
{
    return fuzzMade<Request>();
}

// Fixture ids of the stand-in's world.
constexpr std::uint32_t kGuardianKind = 101;
// The evolve, food and sale entries share this uid, so all three requests name the same guardian.
constexpr std::uint32_t kCaredGuardian = 5003;
// Used by every treasure entry that names a guardian, and kept apart from kCaredGuardian. It is
// unsigned like the other ids here, so its uses cast it for setGuardianUId.
constexpr std::uint32_t kTreasureGuardian = 5002;
// Goes together with kTreasureGuardian: wherever an entry sets this slot, it sets that guardian
// too.
constexpr std::int8_t kTreasureSlot = 2;
constexpr std::uint32_t kFood = 20;
// With kOtherAvatar this names somebody else's account: 1002 and 2002 stand beside the player's
// own 1001 and 2001 from FuzzAnswers. If they were made equal, the request for another player's
// status would ask for the player's own.
constexpr std::uint32_t kOtherOwn = 1002;
constexpr std::uint32_t kOtherAvatar = 2002;
// A 64-bit value with a single bit set (1 << 3). It serves as the flag of the two text downloads
// and as the id given to TutorialEachUpdate, so a change here moves all three.
constexpr std::uint64_t kTutorialFlag = 8;
// For the two entries made by mainQuest() only. Other entries that set a kind of 1 write it out
// themselves, so changing this constant leaves them alone.
constexpr std::uint8_t kQuestKind = 1;

// One of the player's guardians, as the care screens hand it.
UserGuardian* ownGuardian(std::uint32_t uid)
{
    // No reference is kept here, unlike in baseGuardian(): how long the guardian lives depends on
    // create() and on the request that is given it.
    UserGuardian* guardian = UserGuardian::create();
    // When create() gives nothing, the setters are skipped and the caller gets null.
    if (guardian) {
        // The uid is the one value that differs between calls; kind and owner are fixed.
        // ownGuardian(5003) is thus guardian 5003 of kind 101, held by avatar 2001.
        guardian->setUId(uid);
        guardian->setGuardianId(kGuardianKind);
        // The owner is the account that FuzzAnswers::stage() sets in UserData, which makes this
        // guardian one of the player's and not a stranger's.
        guardian->setOwnId(FuzzAnswers::kOwnId);
        guardian->setAvatarId(FuzzAnswers::kAvatarId);
    }
    return guardian;
}

// The base guardian the download fills is the screen's; this one stands in
// for it until the next request is made.
BaseGuardian* baseGuardian()
{
    // Static, because the function hands out a plain pointer: a local RefPtr would drop its
    // reference on return, before the request could use the object.
    static engine::RefPtr<BaseGuardian> kept;
    // Drops the reference to the guardian of the call before, so a pointer from an earlier call
    // must not be used after this one unless somebody else holds it. In return each request starts
    // from a new object and not from one that an earlier answer has filled.
    kept = BaseGuardian::create();
    if (kept)
        kept->setGuardianId(kGuardianKind);
    // Null when create() gave nothing. The reference stays with `kept`, so the caller has nothing
    // to release.
    return kept.get();
}

// Shared by the cancel, finish, shortcut and start entries, which need a slot and the guardian in
// it and nothing more. The skill entry sets a third value and therefore has a lambda of its own in
// the table.
template <typename Request> FuzzRequestMaker treasureSlot()
{
    // The lambda captures nothing, as the constants live at namespace scope. It can therefore be
    // kept and run long after this function has returned, as a maker in a static table has to be.
    return fuzzWith<Request>([](Request* request) {
        request->setSlotId(kTreasureSlot);
        // The uid is signed on this side. 5002 is far below 2147483647, so the cast keeps its
        // value; a fixture uid above that limit would turn negative.
        request->setGuardianUId(static_cast<std::int32_t>(kTreasureGuardian));
    });
}

// A story of the main quests, as the story's result screen reports it read.
template <typename Request> FuzzRequestMaker mainQuest()
{
    // One body serves both QuestAdventureConnect and QuestGetDataConnect. They need no common base
    // class for it: the template only asks that Request has these two setters, and a class without
    // them fails to compile.
    return fuzzWith<Request>([](Request* request) {
        // Kind and id are set together, so both requests name the same quest: kind 1, id 1.
        request->setQuestKind(kQuestKind);
        request->setQuestId(1);
    });
}

// For the two downloads that take their tutorial through setTutorialFlg. TutorialEachUpdate takes
// the same value through setUpdateEachId, so it cannot use this helper and is written out in the
// table.
template <typename Request> FuzzRequestMaker tutorialTexts()
{
    // The full 64-bit constant is passed without a cast, unlike the guardian uids and the item id.
    return fuzzWith<Request>([](Request* request) { request->setTutorialFlg(kTutorialFlag); });
}

} // namespace

// The table is const and lives until the process ends, so a caller may keep the reference or
// pointers to its entries. Look a name up with find() or at(), since operator[] does not exist on
// a const map.
const std::map<std::string, FuzzRequestMaker>& fuzzFeatureRequests()
{
    // Built once, on the first call. The compiler does not tie a key to its class, so a new or
    // renamed request needs both the string and the template argument changed. The map orders
    // entries by key, whatever their order here, and a key written twice would leave a single
    // entry without any error. An input that picks an entry by its position would therefore mean
    // another request once a row is added.
    static const std::map<std::string, FuzzRequestMaker> table {
        { "AvatarAppearanceConnect", made<AvatarAppearanceConnect>() },
        { "AvatarFopperyAddConnect", made<AvatarFopperyAddConnect>() },
        { "AvatarFopperyLoadConnect", made<AvatarFopperyLoadConnect>() },
        { "AvatarFopperyNameChangeConnect", made<AvatarFopperyNameChangeConnect>() },
        { "AvatarFopperyRegistConnect", made<AvatarFopperyRegistConnect>() },
        { "BattleBreakConnect", made<BattleBreakConnect>() },
        { "BirthDayViewChengeConnect", made<BirthDayViewChengeConnect>() },
        { "ChatImgScaleConnect", made<ChatImgScaleConnect>() },
        { "EquipBaseGetConnect", fuzzWith<EquipBaseGetConnect>([](EquipBaseGetConnect* r) {
             // Id and level are both given, here 1 and 1. With one of them left out, the request
             // would keep whatever create() put there.
             r->setPostEquipId(1);
             r->setPostEquipLv(1);
         }) },
        { "EquipPowerupConnect", made<EquipPowerupConnect>() },
        { "EquipRepositoryDepositConnect",
            fuzzWith<EquipRepositoryDepositConnect>([](EquipRepositoryDepositConnect* r) { r->setSlotId(1); }) },
        { "EquipRepositoryNameChangeConnect", made<EquipRepositoryNameChangeConnect>() },
        { "EquipRepositoryRecieveConnect",
            fuzzWith<EquipRepositoryRecieveConnect>([](EquipRepositoryRecieveConnect* r) { r->setSlotId(1); }) },
        { "EquipSaleConnect", made<EquipSaleConnect>() },
        { "EquipSaveAddConnect", made<EquipSaveAddConnect>() },
        { "EquipSaveLoadConnect", made<EquipSaveLoadConnect>() },
        { "EquipSaveNameChangeConnect", made<EquipSaveNameChangeConnect>() },
        { "EquipSaveRegistConnect", made<EquipSaveRegistConnect>() },
        { "EquipStampChangeConnent", made<EquipStampChangeConnent>() },
        { "EquipSubRecommendConnect", fuzzWith<EquipSubRecommendConnect>([](EquipSubRecommendConnect* r) {
             // The avatar is the staged player's own (2001), so the recommendation is asked for
             // the account whose database and ids are set up.
             r->setAvatarId(FuzzAnswers::kAvatarId);
             // Written out and not taken from kQuestKind: the two are equal only by value, and
             // this one has nothing to do with quests.
             r->setKind(1);
         }) },
        { "EquipmentChangeConnent", made<EquipmentChangeConnent>() },
        { "EventListDownloadConnect", made<EventListDownloadConnect>() },
        { "FriendApplyConnect", made<FriendApplyConnect>() },
        { "FriendApplyGetStatusConnect", made<FriendApplyGetStatusConnect>() },
        { "FriendDownloadConnect", made<FriendDownloadConnect>() },
        { "FriendSearchConnect", made<FriendSearchConnect>() },
        { "FriendTradeConnect", made<FriendTradeConnect>() },
        { "FriendTradeDownloadConnect", made<FriendTradeDownloadConnect>() },
        { "FriendTradeTutorialConnect", made<FriendTradeTutorialConnect>() },
        { "GuardianBaseDownloadController",
            fuzzWith<GuardianBaseDownloadController>([](GuardianBaseDownloadController* r) {
                // The same constant that baseGuardian() puts on the object handed over below, so
                // the id asked for and the id of the object to be filled agree (both 101).
                r->setGuardianId(kGuardianKind);
                r->setLv(1);
                // Called inside the lambda, so a new object is made each time the lambda runs.
                // Called once while the table is built, it would give every later request the same
                // object, still holding what earlier answers wrote to it.
                r->setBaseGuardian(baseGuardian());
            }) },
        { "GuardianEvolveUpdateController",
            fuzzWith<GuardianEvolveUpdateController>(
                [](GuardianEvolveUpdateController* r) { r->setTarget(ownGuardian(kCaredGuardian)); }) },
        { "GuardianFoodUpdateController", fuzzWith<GuardianFoodUpdateController>([](GuardianFoodUpdateController* r) {
             // Made anew on each run of the lambda, so whatever one answer does to its target is
             // not carried over to the next input.
             r->setTarget(ownGuardian(kCaredGuardian));
             // The food's id is unsigned here and signed in the setter's argument; 20 is the same
             // in both.
             r->setItemId(static_cast<std::int32_t>(kFood));
             // One piece of food, the smallest amount that still feeds the guardian something.
             r->setNum(1);
         }) },
        { "GuardianSaleUpdateController", fuzzWith<GuardianSaleUpdateController>([](GuardianSaleUpdateController* r) {
             // The sale takes a list, here with a single guardian. The braces build it for this
             // call, so the list is new each time, as is the guardian in it.
             r->setSaleVector({ ownGuardian(kCaredGuardian) });
         }) },
        { "GuardianTreasureCancelConnect", treasureSlot<GuardianTreasureCancelConnect>() },
        { "GuardianTreasureDowmloadController", made<GuardianTreasureDowmloadController>() },
        { "GuardianTreasureFinishConnect", treasureSlot<GuardianTreasureFinishConnect>() },
        { "GuardianTreasureShortCutConnect", treasureSlot<GuardianTreasureShortCutConnect>() },
        { "GuardianTreasureSkillSetConnect",
            fuzzWith<GuardianTreasureSkillSetConnect>([](GuardianTreasureSkillSetConnect* r) {
                // The same slot and guardian as in treasureSlot(), repeated because that helper
                // has no room for the skill. Both places read the constants, so a changed fixture
                // id reaches them together.
                r->setSlotId(kTreasureSlot);
                r->setGuardianUId(static_cast<std::int32_t>(kTreasureGuardian));
                // The one value the other treasure entries lack. It is a literal because no other
                // entry uses it.
                r->setSkillId(502);
            }) },
        { "GuardianTreasureStartConnect", treasureSlot<GuardianTreasureStartConnect>() },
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
        { "LetterFixedPhraseNameChangeConnect",
            fuzzWith<LetterFixedPhraseNameChangeConnect>(
                [](LetterFixedPhraseNameChangeConnect* r) { r->setSlotId(1); }) },
        { "LetterFixedPhraseTextChangeConnect",
            fuzzWith<LetterFixedPhraseTextChangeConnect>(
                [](LetterFixedPhraseTextChangeConnect* r) { r->setSlotId(1); }) },
        { "LetterInboxDeleteConnect", made<LetterInboxDeleteConnect>() },
        { "LetterInboxProtectChengeConnect", made<LetterInboxProtectChengeConnect>() },
        { "LetterInboxReadConnect", made<LetterInboxReadConnect>() },
        { "LetterInboxRecieveConnect", made<LetterInboxRecieveConnect>() },
        { "MyStatusDownloadConnect", made<MyStatusDownloadConnect>() },
        { "MyStatusDownloadVoice", made<MyStatusDownloadVoice>() },
        { "MyStatusLoginTimeUpdateConnect", made<MyStatusLoginTimeUpdateConnect>() },
        { "OtherStatusDownloadConnect", fuzzWith<OtherStatusDownloadConnect>([](OtherStatusDownloadConnect* r) {
             // The two ids belong together: 1002 with 2002. One of them combined with an id from
             // FuzzAnswers would describe an account that is half the player's and half somebody
             // else's.
             r->setOwnId(kOtherOwn);
             r->setAvatarId(kOtherAvatar);
         }) },
        { "PassConnect", fuzzWith<PassConnect>([](PassConnect* r) { r->setPass("kestrel42"); }) },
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
        { "QuestAdventureConnect", mainQuest<QuestAdventureConnect>() },
        { "QuestGetDataConnect", mainQuest<QuestGetDataConnect>() },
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
        { "SpecialEventTradeConnect",
            fuzzWith<SpecialEventTradeConnect>([](SpecialEventTradeConnect* r) { r->setSpecialEventTradeId(1); }) },
        { "StatusPointConnect", made<StatusPointConnect>() },
        { "TipsConnect", made<TipsConnect>() },
        { "TutorialBeginTextDownload", tutorialTexts<TutorialBeginTextDownload>() },
        { "TutorialBeginUpdate", made<TutorialBeginUpdate>() },
        { "TutorialEachTextDownload", tutorialTexts<TutorialEachTextDownload>() },
        { "TutorialEachUpdate",
            fuzzWith<TutorialEachUpdate>([](TutorialEachUpdate* r) { r->setUpdateEachId(kTutorialFlag); }) },
        { "TutorialEndUpdateSkip", made<TutorialEndUpdateSkip>() },
        { "TutorialEquipPowerupConnect", made<TutorialEquipPowerupConnect>() },
        { "TutorialEquipPowerupStart", fuzzWith<TutorialEquipPowerupStart>([](TutorialEquipPowerupStart* r) {
             // The player's own avatar again, the same id the staged account and its database are
             // opened with.
             r->setAvatarId(FuzzAnswers::kAvatarId);
         }) },
        { "TutorialGetResourceConnect", made<TutorialGetResourceConnect>() },
        { "TutorialGuardianBattleDownloadConnect", made<TutorialGuardianBattleDownloadConnect>() },
        { "TutorialGuardianFinishConnect", made<TutorialGuardianFinishConnect>() },
        { "TutorialInitGuardianBattleGetDummyGuardian", made<TutorialInitGuardianBattleGetDummyGuardian>() },
        { "TutorialInitGuardianBattleReadyGetNpcConnect", made<TutorialInitGuardianBattleReadyGetNpcConnect>() },
        { "TutorialMainQuestStartDownload", made<TutorialMainQuestStartDownload>() },
        { "TutorialMakeAvatarConnect", fuzzWith<TutorialMakeAvatarConnect>([](TutorialMakeAvatarConnect* r) {
             // The model is the screen's in the game; here each run of the lambda makes an empty
             // one. No reference is kept in this file, so from here on it lives by what create()
             // and the request hold.
             r->setModel(TutorialModel::create());
         }) },
        { "TutorialMakeAvatarUpdateConnect", made<TutorialMakeAvatarUpdateConnect>() },
        { "TutorialSettingConnect", fuzzWith<TutorialSettingConnect>([](TutorialSettingConnect* r) {
             // As with the avatar model above, a new one on each run, so settings that one answer
             // stored in it do not show up in the next.
             r->setTutorialSettingModel(TutorialSettingModel::create());
         }) },
        { "TutorialSkipDebugConnect", made<TutorialSkipDebugConnect>() },
        { "UserGuildPushSettingConnect", made<UserGuildPushSettingConnect>() },
        { "UserPartnerPushSettingConnect", made<UserPartnerPushSettingConnect>() },
        { "WeekRankingRewardController", made<WeekRankingRewardController>() },
        { "WeekRankingTopListController", made<WeekRankingTopListController>() },
    };
    // The reference is to the static table, so returning it copies none of the makers and repeated
    // calls give the same map.
    return table;
}
