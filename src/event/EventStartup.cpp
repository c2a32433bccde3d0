/*
 * Connects the event, raid, quest, gacha and reward features by giving their screens callbacks at
 * start-up. Some callbacks are sources, which read the open event, the current raid or the chips;
 * others are openers, which build the scene to show next. The lambdas capture nothing and look up
 * their data when they are called, so a change of event after start-up is seen without installing
 * again. The larger sets are filled as a local struct and then moved into a static setter of the
 * class that uses them. The install method at the end runs the parts together.
 */
#include "event/EventStartup.h"

#include "battle/engine/BattleEvaluation.h"
#include "battle/engine/BattlePointAggregateData.h"
#include "battle/flow/BattleConfluenceDownloadScene.h"
#include "battle/flow/BattleHelpRequestScene.h"
#include "battle/flow/BattleResultDownloadScene.h"
#include "battle/flow/BattleResultHooks.h"
#include "battle/flow/BattleResultRaidScene.h"
#include "data/Define.h"
#include "event/data/EventAnswerFields.h"
#include "event/data/PickupManager.h"
#include "event/data/SpecialEventBase.h"
#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventKindData.h"
#include "event/data/SpecialEventRaidData.h"
#include "event/data/UserSpecialEventChip.h"
#include "event/data/UserSpecialEventRaidBattleHelpRequestData.h"
#include "event/data/UserSpecialEventRaidHelpRequestData.h"
#include "event/requests/SpecialEventDownloadConnect.h"
#include "event/screens/RaidBossLayer.h"
#include "event/screens/RaidPopups.h"
#include "event/screens/SpecialEventAreaAggressionDedendPopup.h"
#include "event/screens/SpecialEventDifficultySelectScene.h"
#include "event/screens/SpecialEventHelpListJoinOverPopup.h"
#include "event/screens/SpecialEventHelpListScene.h"
#include "event/screens/SpecialEventRewardScene.h"
#include "event/screens/SpecialEventScene.h"
#include "event/screens/SpecialEventScreens.h"
#include "event/screens/SpecialEventTradeScene.h"
#include "gacha/data/GachaManager.h"
#include "gacha/screens/GachaScene.h"
#include "gacha/screens/PickupView.h"
#include "quest/data/QuestRoomInviteDataBase.h"
#include "quest/data/SpecialEventQuestData.h"
#include "quest/requests/EventListDownloadConnect.h"
#include "quest/requests/QuestKindDownloadTable.h"
#include "quest/requests/QuestMatchingMakeRoomScene.h"
#include "quest/requests/QuestMatchingRoomListScene.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "quest/requests/QuestRoomInviteData.h"
#include "quest/screens/EventListScene.h"
#include "quest/screens/MainQuestDedEndPopup.h"
#include "quest/screens/QuestAllAreaCompleteAnimScene.h"
#include "quest/screens/QuestClearRewardScene.h"
#include "quest/screens/QuestEntryOverPopup.h"
#include "quest/screens/QuestEntryScene.h"
#include "quest/screens/QuestPassInputScene.h"
#include "quest/screens/QuestSelectScene.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "reward/screens/RewardDetailPart.h"
#include "reward/screens/RewardTreasureAnim.h"
#include "shop/screens/MenuWebPageScene.h"
#include "story/screens/AdvDownloadScene.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/SpecialEventHeaderEx.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The result may be null, and the callbacks below test it before use. They ask again on each call
// instead of keeping the pointer, so none of them holds on to an event that has since been
// replaced. The header callbacks and the raid callbacks do not come through here: they ask for the
// current event or the current raid.
const SpecialEventBase* openEvent()
{
    return SpecialEventData::getInstance()->getOpenEventKindData();
}

// What the quest screens read of the open event and the raid.
void installOpenEventSources()
{
    // An event whose id is 0 or less counts as no event. The test has to come before the cast to
    // unsigned: an id of -1 would otherwise become 4294967295 and look like a real event.
    SpecialEventQuestData::setOpenEventSource([]() -> std::optional<SpecialEventQuestData::OpenEvent> {
        const SpecialEventBase* event = openEvent();
        if (!event || event->getSpecialEventId() <= 0)
            return std::nullopt;
        return SpecialEventQuestData::OpenEvent { static_cast<std::uint32_t>(event->getSpecialEventId()),
            event->getQuestKind() };
    });
    QuestSelectScene::SpecialEventSource quests;
    quests.background = []() -> engine::Node* {
        const SpecialEventBase* event = openEvent();
        return event ? event->getBgImg() : nullptr;
    };
    quests.name = [] {
        const SpecialEventBase* event = openEvent();
        return event ? event->getName() : std::string();
    };
    // Picture id 0 means there is no map picture. It is the answer both without an event and for
    // an id that is not positive, so -1 gives 0 and not a huge unsigned id.
    quests.mapPictureId = [] {
        const SpecialEventBase* event = openEvent();
        return event && event->getMapImgId() > 0 ? static_cast<std::uint32_t>(event->getMapImgId()) : 0u;
    };
    // The request object is held by the RefPtr for the length of this call only, and the player's
    // own request is reached through it. The name is therefore returned by value. An empty name is
    // the answer when the object or the player's request is missing.
    quests.raidHelpRoomName = [] {
        engine::RefPtr<UserSpecialEventRaidHelpRequestData> requests = UserSpecialEventRaidHelpRequestData::create();
        const UserSpecialEventRaidHelpRequestDataBase* own = requests ? requests->getMyData() : nullptr;
        return own ? own->getRoomName() : std::string();
    };
    quests.raidJoinable = [] {
        engine::RefPtr<UserSpecialEventRaidHelpRequestData> requests = UserSpecialEventRaidHelpRequestData::create();
        return requests && requests->isJoinBattle();
    };
    // A negative count is raised to 0 before the cast, so -1 gives 0 and not 4294967295. No
    // current raid gives 0 too, so a reader of this source cannot tell a missing raid from a
    // used-up count. The header's source of the same name keeps the two apart.
    quests.raidNorap = []() -> std::uint32_t {
        const SpecialEventRaidData* raid = getNowSpecialEventRaidData();
        return raid ? static_cast<std::uint32_t>(std::max(raid->getUserRaidData()->getNorap(), 0)) : 0u;
    };
    QuestSelectScene::setSpecialEventSource(std::move(quests));
    // Kind 0 is the answer when there is no request to read, whether the wrapper could not be
    // created or it holds no request data.
    BattleHelpRequestScene::setRequestedKindSource([] {
        engine::RefPtr<UserSpecialEventRaidBattleHelpRequestData> battle
            = UserSpecialEventRaidBattleHelpRequestData::create();
        return battle && battle->getHelpRequestData() ? battle->getHelpRequestData()->getHelpRequestKind()
                                                      : std::uint8_t { 0 };
    });
    // The argument is ignored: whatever the caller passes, the background is that of the open
    // event, or null without one.
    QuestPassInputScene::setBackgroundSource([](std::uint8_t) -> engine::Sprite* {
        const SpecialEventBase* event = openEvent();
        return event ? event->getBgImg() : nullptr;
    });
    // The banner decides whether there is a recommended event: an open event without a banner is
    // treated like no event. A banner that is not null also proves that the event is not null,
    // which is why the end date below is read without a second test.
    EventListScene::setRecomEventSource([]() -> std::optional<EventListScene::RecomEvent> {
        const SpecialEventBase* event = openEvent();
        engine::Node* banner = event ? event->getBannerImg() : nullptr;
        if (!banner)
            return std::nullopt;
        return EventListScene::RecomEvent { banner, event->getEndDate() };
    });
}

// Works from the current event, not from the open event that the quest sources use. The source is
// moved away by the last statement, so a new callback has to be set before that.
void installHeader()
{
    SpecialEventHeaderSource header;
    // Unlike the quest source, this one passes the event's id on without testing that it is above
    // 0.
    header.nowEvent = []() -> std::optional<SpecialEventHeaderSource::RunningEvent> {
        const SpecialEventBase* event = SpecialEventData::getInstance()->getNowEventKindData();
        if (!event)
            return std::nullopt;
        return SpecialEventHeaderSource::RunningEvent { event->getQuestKind(), event->getSpecialEventId() };
    };
    header.chipList = [] {
        std::map<std::int32_t, std::int32_t> chips;
        // The header's map has signed 32-bit keys. An event id above 2147483647 is left out,
        // because the cast would turn 2147483648 into -2147483648 and file the chips under a wrong
        // event. The counts go through the title's own conversion, so the map holds the numbers to
        // show and not the raw ones.
        for (const auto& [eventId, count] : UserSpecialEventChip::getInstance()->getUserChipList()) {
            if (eventId <= INT32_MAX)
                chips[static_cast<std::int32_t>(eventId)] = HeaderTitle::shownCount(count);
        }
        return chips;
    };
    // The argument is ignored, and the total is always asked for the event that is current at the
    // time of the call.
    header.userTotalPoint = [](std::uint8_t) {
        return getSpecialEventTotalPoint(SpecialEventData::getInstance()->getNowEventKindData());
    };
    // An empty optional means that no raid is current, which differs from a raid in which the
    // player has 0 points. The next source follows the same rule and does not clamp negative
    // values.
    header.raidPoint = []() -> std::optional<std::int32_t> {
        const SpecialEventRaidData* raid = getNowSpecialEventRaidData();
        return raid ? std::optional<std::int32_t>(raid->getUserRaidData()->getPoint()) : std::nullopt;
    };
    header.raidNorap = []() -> std::optional<std::int32_t> {
        const SpecialEventRaidData* raid = getNowSpecialEventRaidData();
        return raid ? std::optional<std::int32_t>(raid->getUserRaidData()->getNorap()) : std::nullopt;
    };
    // Passes a value on unchanged. The three followers below share it and differ only in the
    // update event they are built for. A follower whose event needs its number converted first
    // would need a function of its own.
    const auto shown = [](const std::int32_t& value) { return value; };
    header.followPoint = HeaderTitle::following<std::int32_t>(UserSpecialEventPointBase::kUpdateEvent, shown);
    header.followNorap = HeaderTitle::following<std::int32_t>(UserSpecialEventRaidBase::kNorapUpdateEvent, shown);
    header.followChip = HeaderTitle::following<std::int32_t>(UserSpecialEventChip::kUpdateEvent, shown);
    SpecialEventHeaderTitle::setSource(std::move(header));
}

// What the event screens open of the other features.
void installEventOpeners()
{
    SpecialEventOpeners eventOpeners;
    eventOpeners.eventList = [] { return static_cast<engine::Scene*>(EventListScene::scene(false)); };
    eventOpeners.eventMap = [](std::uint32_t eventId, std::uint32_t areaId) -> engine::Scene* {
        return QuestStageSelectScene::sceneSpecialEvent(eventId, areaId, true);
    };
    eventOpeners.info = &InfoScene::scene;
    eventOpeners.passInput = &QuestPassInputScene::scene;
    eventOpeners.tradeScreen = &SpecialEventTradeScene::scene;
    eventOpeners.helpList = &SpecialEventHelpListScene::scene;
    // The evaluation is built from the room name when the result is opened, and the local RefPtr
    // gives up its reference when the lambda returns. The scene gets a bare pointer, so it has to
    // hold a reference of its own if it uses the evaluation later. The raid result opener of the
    // quest screens works alike, but starts from the running scene and passes a different last
    // argument.
    eventOpeners.raidResultDownload = [](engine::Node* list, const std::string& roomName) -> engine::Scene* {
        const Define define = DefineUtil::getDefine();
        engine::RefPtr<BattleEvaluation> evaluation(BattleEvaluation::create(roomName, define.DEF_QUEST_FLG_RAID));
        return BattleResultRaidDownloadScene::scene(
            list, define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID, evaluation.get(), BattleResultRaidScene::HelpList);
    };
    eventOpeners.confluence
        = &BattleConfluenceDownloadScene::scene;
    eventOpeners.dropBattlePoints = &BattlePointAggregateData::dropData;
    eventOpeners.raidWait = [](UserSpecialEventRaidHelpRequestDataBase* request) -> engine::Scene* {
        return RaidWaitPopup::scene(request);
    };
    eventOpeners.raidNoNorap = [](UserSpecialEventRaidHelpRequestDataBase* request) -> engine::Scene* {
        return RaidNoNorapPopup::scene(request);
    };
    eventOpeners.rewardScreen = [] { return static_cast<engine::Scene*>(SpecialEventRewardScene::scene()); };
    eventOpeners.rewardDetail = [](const std::vector<std::pair<std::uint32_t, RewardModel>>& rewards,
                                    std::uint32_t startId) -> engine::Scene* {
        return RewardDetailPart::listScene(rewards, startId);
    };
    eventOpeners.makeRoom = &QuestMatchingMakeRoomScene::scene;
    // A number outside the range from Standard to RecycleTrade opens the Standard gacha, so the
    // cast never yields a kind beyond these bounds. A kind added after RecycleTrade also falls
    // back to Standard until the upper bound here is moved.
    eventOpeners.gacha = [](std::uint8_t gachaKind) -> engine::Scene* {
        const bool known = gachaKind >= static_cast<std::uint8_t>(GachaKind::Standard)
            && gachaKind <= static_cast<std::uint8_t>(GachaKind::RecycleTrade);
        return GachaScene::scene(known ? static_cast<GachaKind>(gachaKind) : GachaKind::Standard, true, 0);
    };
    // Picture id 0 is an event without a gacha: no banner, not a placeholder
    // waiting for a pack that does not exist.
    eventOpeners.gachaBanner = [](std::int32_t bannerImgId) -> engine::Node* {
        // The test also stops negative ids, which the cast would turn into large picture ids.
        return bannerImgId > 0 ? GachaManager::getGachaBannerImg(static_cast<std::uint32_t>(bannerImgId)) : nullptr;
    };
    eventOpeners.pickupView = [](PickupManager* pickup, const std::string& title) -> engine::Node* {
        // An event without a pick-up gets no view, and the caller receives null.
        return pickup ? PickupView::create(pickup, title) : nullptr;
    };
    SpecialEventScreens::setOpeners(std::move(eventOpeners));
    QuestAllAreaCompleteAnimScene::setEndNoticeBuilder(
        [] { return static_cast<engine::Scene*>(SpecialEventAreaAggressionDedendPopup::scene()); });
    // The waiting rooms of the event kinds download their event's state first.
    QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::SpecialEvent,
        [] { return static_cast<ConnectBase*>(SpecialEventDownloadConnect::create()); });
    QuestKindDownloadTable::setBuilder(QuestKindDownloadTable::Data::EventList,
        [] { return static_cast<ConnectBase*>(EventListDownloadConnect::create()); });
}

// What the quest screens and the battle results open of the events, the
// rooms, the rewards and the stories.
void installQuestOpeners()
{
    // This is the same help list that the event screens open, so a change to that scene's
    // parameters affects both registrations.
    BattleResultHooks::setHelpListScene(&SpecialEventHelpListScene::scene);
    QuestSelectScene::Openers questOpeners;
    questOpeners.makeRoom = &QuestMatchingMakeRoomScene::scene;
    // A quest the player does not host joins a room of its kind by an empty name.
    questOpeners.joinRoom = [](std::uint8_t questKind) -> engine::Scene* {
        return QuestMatchingSearchRoomScene::sceneSpecifyJoin(questKind, "", 0, 0, false);
    };
    questOpeners.entryOver = &QuestEntryOverPopup::scene;
    questOpeners.roomList = [](std::uint8_t questKind, std::vector<ReadyRoomData>* openRooms) -> engine::Scene* {
        return QuestMatchingRoomListScene::scene(questKind, 0, openRooms);
    };
    questOpeners.raidJoinOver = [] { return static_cast<engine::Scene*>(SpecialEventHelpListJoinOverPopup::scene()); };
    // The raid is looked up when the panel is built, while the choice comes from the quest screen.
    // The two therefore belong together only as long as the current raid has not changed in
    // between.
    questOpeners.raidPanel = [](engine::Node* frame, const QuestSelectScene::RaidChoice& choice) -> engine::Node* {
        return RaidBossQuestSelectLayer::create(frame, getNowSpecialEventRaidData(), choice);
    };
    questOpeners.raidResult = [](const std::string& roomName) -> engine::Scene* {
        const Define define = DefineUtil::getDefine();
        engine::RefPtr<BattleEvaluation> evaluation(BattleEvaluation::create(roomName, define.DEF_QUEST_FLG_RAID));
        return BattleResultRaidDownloadScene::scene(engine::Director::getInstance()->getRunningScene(),
            define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID, evaluation.get(), BattleResultRaidScene::QuestSelect);
    };
    questOpeners.raidHelpFailure
        = &SpecialEventHelpListFailurePopup::scene;
    // This opener and the next two take the raid that is current when they are called. The event
    // screens' openers for waiting and for a missing norap take the help request that the caller
    // hands them instead, so the two sets cannot be swapped.
    questOpeners.raidWait = [] { return static_cast<engine::Scene*>(RaidWaitPopup::scene(getNowSpecialEventRaidData())); };
    questOpeners.raidChallenge
        = [] { return static_cast<engine::Scene*>(RaidChallengePopup::scene(getNowSpecialEventRaidData())); };
    questOpeners.raidNoNorap
        = [] { return static_cast<engine::Scene*>(RaidNoNorapPopup::scene(getNowSpecialEventRaidData())); };
    questOpeners.clearReward = &QuestClearRewardScene::scene;
    questOpeners.specialEventNewStage = &QuestStageSelectScene::sceneSpecialEventNewStage;
    questOpeners.advDownload = [](std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId,
                                   std::uint8_t questKind) -> engine::Scene* {
        return AdvDownloadScene::scene(advKind, advId, questId, questKind);
    };
    // Shared by the quest selection and the stage selection, so that both return to the same event
    // top. It is copied into each set and not moved, which keeps it usable for the second one.
    const auto eventTop = [] {
        return static_cast<engine::Scene*>(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
    };
    questOpeners.eventTop = eventTop;
    questOpeners.difficultySelect
        = [] { return static_cast<engine::Scene*>(SpecialEventDifficultySelectScene::scene()); };
    QuestSelectScene::setOpeners(std::move(questOpeners));
    QuestStageSelectScene::Openers stageOpeners;
    stageOpeners.mainQuestEndScene = &MainQuestDedEndPopup::scene;
    stageOpeners.hasRoomInvite = &QuestRoomInviteDataBase::isRoomInviteData;
    stageOpeners.roomInviteScene
        = []() -> engine::Scene* { return QuestRoomInviteData::create()->createQuestScene(false); };
    // Returns no scene, unlike the openers around it: the entry is added to the screen that is
    // passed in.
    stageOpeners.questEntry
        = [](engine::Node* screen, std::uint8_t questKind) { QuestEntryScene::addNowScene(screen, questKind); };
    stageOpeners.eventTop = eventTop;
    stageOpeners.rewardScene = &RewardTreasureAnim::scene;
    QuestStageSelectScene::setOpeners(std::move(stageOpeners));
}

} // namespace

// Has to run before the first event or quest screen opens, because those screens reach their data
// and their next scenes through what is set here. The four local parts only register callbacks and
// read no event, raid or chip record themselves, so the event data need not be loaded yet. None of
// the four uses what another has set.
void EventStartup::install()
{
    SpecialEventScreens::install();
    installOpenEventSources();
    installHeader();
    installEventOpeners();
    installQuestOpeners();
    EventAnswerFields::install();
}
