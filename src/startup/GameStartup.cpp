#include "startup/GameStartup.h"

#include "startup/ChatSources.h"
#include "startup/FooterSources.h"
#include "startup/FriendSources.h"
#include "startup/GuardianSources.h"
#include "startup/GuildSources.h"
#include "startup/LetterSources.h"
#include "startup/PartnerSources.h"
#include "startup/ProfileSources.h"
#include "startup/UnlockSources.h"

#include "avatar/AvatarThum.h"
#include "avatar/AvatarThumCache.h"
#include "avatar/data/AvatarAnswerFields.h"
#include "avatar/data/AvatarScreenSources.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleEvaluation.h"
#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattlePointAggregateData.h"
#include "battle/flow/BattleConfluenceDownloadScene.h"
#include "battle/flow/BattleDownloadScene.h"
#include "battle/flow/BattlePreload.h"
#include "battle/flow/BattleResultHooks.h"
#include "battle/flow/BattleHelpRequestScene.h"
#include "battle/flow/BattleResultIntimacyUpPopup.h"
#include "battle/flow/BattleResultDownloadScene.h"
#include "battle/flow/BattleScene.h"
#include "battle/view/BattleCharacterLayer.h"
#include "battle/view/BattleCommandLayer.h"
#include "battle/view/BattleObjectEnergy.h"
#include "battle/view/BattleObjectMenu.h"
#include "battle/view/BattleStagingDefence.h"
#include "battle/view/BattleStagingDirection.h"
#include "battle/view/BattleStagingGuardianSummon.h"
#include "battle/view/BattleStagingSummonEffect.h"
#include "battle/view/BattleStagingTarget.h"
#include "battle/view/BattleStagingTimeAdd.h"
#include "battle/view/BattleStagingTreasure.h"
#include "battle/view/BattleSubjectAnim.h"
#include "battle/view/BattleSubjectLayer.h"
#include "battle/view/MyActionFocusCamera.h"
#include "data/Define.h"
#include "equip/data/EquipAnswerFields.h"
#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipScreens.h"
#include "equip/screens/EquipTopScene.h"
#include "outfit/screens/StampScreens.h"
#include "outfit/screens/OutfitScreens.h"
#include "event/data/SpecialEventBase.h"
#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventKindData.h"
#include "event/data/UserSpecialEventChip.h"
#include "event/data/SpecialEventRaidData.h"
#include "event/data/UserSpecialEventRaidBattleHelpRequestData.h"
#include "event/data/UserSpecialEventRaidHelpRequestData.h"
#include "event/requests/SpecialEventDownloadConnect.h"
#include "event/screens/SpecialEventAreaAggressionDedendPopup.h"
#include "event/screens/SpecialEventDifficultySelectScene.h"
#include "event/screens/RaidBossLayer.h"
#include "event/screens/RaidPopups.h"
#include "event/screens/SpecialEventHelpListJoinOverPopup.h"
#include "event/screens/SpecialEventScene.h"
#include "event/screens/SpecialEventScreens.h"
#include "event/screens/SpecialEventTradeScene.h"
#include "event/screens/SpecialEventHelpListScene.h"
#include "event/screens/SpecialEventRewardScene.h"
#include "guardian/data/BaseGuardian.h"
#include "guardian/data/GuardianAnswerFields.h"
#include "guardian_battle/screens/GuardianBattleScreens.h"
#include "letter/data/LetterAnswerFields.h"
#include "login/lobby/InfoData.h"
#include "login/lobby/LobbyBanner.h"
#include "login/lobby/LobbyHooks.h"
#include "login/screens/LoginScreens.h"
#include "quest/requests/QuestRoomInviteData.h"
#include "quest/data/QuestRoomInviteDataBase.h"
#include "quest/data/SpecialEventQuestData.h"
#include "quest/requests/EventListDownloadConnect.h"
#include "quest/requests/QuestKindDownloadTable.h"
#include "quest/requests/QuestMatchingMakeRoomScene.h"
#include "quest/requests/QuestMatchingRoomListScene.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "quest/screens/EventListScene.h"
#include "quest/screens/QuestAllAreaCompleteAnimScene.h"
#include "quest/screens/EventListScreens.h"
#include "quest/screens/QuestCpuSelectScene.h"
#include "quest/screens/MainQuestDedEndPopup.h"
#include "quest/screens/QuestClearRewardScene.h"
#include "quest/screens/QuestEntryOverPopup.h"
#include "quest/screens/QuestEntryScene.h"
#include "quest/screens/QuestPassInputScene.h"
#include "quest/screens/QuestPeriodEndPopup.h"
#include "quest/screens/QuestSelectScene.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "reward/data/RewardAnswerFields.h"
#include "reward/requests/LoginBonusConnect.h"
#include "reward/screens/LoginBonusScene.h"
#include "reward/screens/ItemDetailLoadPart.h"
#include "reward/screens/RewardDetailPart.h"
#include "reward/data/UserItem.h"
#include "reward/screens/RewardScreens.h"
#include "reward/screens/RewardTreasureAnim.h"
#include "room/data/ChatAnswerFields.h"
#include "room/data/ChatLog.h"
#include "room/screens/ChatFullScreenScene.h"
#include "story/data/AdvResource.h"
#include "story/data/AdvRoot.h"
#include "story/screens/AdvChoice.h"
#include "story/screens/AdvDownloadScene.h"
#include "story/screens/AdvMessageLogPopup.h"
#include "story/screens/AdvPrevEndPopup.h"
#include "gacha/data/GachaManager.h"
#include "event/data/PickupManager.h"
#include "gacha/screens/GachaScene.h"
#include "gacha/screens/GachaScreens.h"
#include "gacha/screens/PickupView.h"
#include "shop/screens/ShopScreens.h"
#include "shop/screens/MenuScreens.h"
#include "shop/screens/MenuWebPageScene.h"
#include "tutorial/TutorialDownloads.h"
#include "tutorial/TutorialScreens.h"
#include "tutorial/TutorialTourScreens.h"
#include "tutorial/lessons/TutorialGuardianLessonScreens.h"
#include "tutorial/lessons/TutorialEquipLessonScreens.h"
#include "tutorial/lessons/TutorialCoopLessonScreens.h"
#include "tutorial/lessons/mainquest/TutorialMainQuestScreens.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/AppDelegate.h"
#include "ui/CompelDLVersion.h"
#include "ui/GroundWiring.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"
#include "ui/SpecialEventHeaderEx.h"
#include "ui/WaitDownloadEx.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>
#include <string>
#include <utility>

namespace {

// What the ground and the quest screens read of the running special event:
// the registry's open event (which becomes the current one) and the chips.
void installRunningEventSources()
{
    const auto open = [] { return SpecialEventData::getInstance()->getOpenEventKindData(); };
    SpecialEventQuestData::setOpenEventSource([open]() -> std::optional<SpecialEventQuestData::OpenEvent> {
        const SpecialEventBase* event = open();
        if (!event || event->getSpecialEventId() <= 0)
            return std::nullopt;
        return SpecialEventQuestData::OpenEvent { static_cast<std::uint32_t>(event->getSpecialEventId()),
            event->getQuestKind() };
    });
    QuestSelectScene::SpecialEventSource quests;
    quests.background = [open]() -> engine::Node* {
        const SpecialEventBase* event = open();
        return event ? event->getBgImg() : nullptr;
    };
    quests.name = [open] {
        const SpecialEventBase* event = open();
        return event ? event->getName() : std::string();
    };
    quests.mapPictureId = [open] {
        const SpecialEventBase* event = open();
        return event && event->getMapImgId() > 0 ? static_cast<std::uint32_t>(event->getMapImgId()) : 0u;
    };
    quests.raidHelpRoomName = [] {
        engine::RefPtr<UserSpecialEventRaidHelpRequestData> requests = UserSpecialEventRaidHelpRequestData::create();
        const UserSpecialEventRaidHelpRequestDataBase* own = requests ? requests->getMyData() : nullptr;
        return own ? own->getRoomName() : std::string();
    };
    quests.raidJoinable = [] {
        engine::RefPtr<UserSpecialEventRaidHelpRequestData> requests = UserSpecialEventRaidHelpRequestData::create();
        return requests && requests->isJoinBattle();
    };
    quests.raidNorap = []() -> std::uint32_t {
        const SpecialEventRaidData* raid = getNowSpecialEventRaidData();
        return raid ? static_cast<std::uint32_t>(std::max(raid->getUserRaidData()->getNorap(), 0)) : 0u;
    };
    QuestSelectScene::setSpecialEventSource(std::move(quests));
    BattleHelpRequestScene::setRequestedKindSource([] {
        engine::RefPtr<UserSpecialEventRaidBattleHelpRequestData> battle
            = UserSpecialEventRaidBattleHelpRequestData::create();
        return battle && battle->getHelpRequestData() ? battle->getHelpRequestData()->getHelpRequestKind()
                                                      : std::uint8_t { 0 };
    });
    QuestPassInputScene::setBackgroundSource([open](std::uint8_t) -> engine::Sprite* {
        const SpecialEventBase* event = open();
        return event ? event->getBgImg() : nullptr;
    });
    SpecialEventHeaderSource header;
    header.nowEvent = []() -> std::optional<SpecialEventHeaderSource::RunningEvent> {
        const SpecialEventBase* event = SpecialEventData::getInstance()->getNowEventKindData();
        if (!event)
            return std::nullopt;
        return SpecialEventHeaderSource::RunningEvent { event->getQuestKind(), event->getSpecialEventId() };
    };
    header.chipList = [] {
        std::map<std::int32_t, std::int32_t> chips;
        for (const auto& [eventId, count] : UserSpecialEventChip::getInstance()->getUserChipList()) {
            if (eventId <= INT32_MAX)
                chips[static_cast<std::int32_t>(eventId)] = static_cast<std::int32_t>(std::min<std::uint32_t>(count, INT32_MAX));
        }
        return chips;
    };
    header.userTotalPoint = [](std::uint8_t) {
        return getSpecialEventTotalPoint(SpecialEventData::getInstance()->getNowEventKindData());
    };
    header.raidPoint = []() -> std::optional<std::int32_t> {
        const SpecialEventRaidData* raid = getNowSpecialEventRaidData();
        return raid ? std::optional<std::int32_t>(raid->getUserRaidData()->getPoint()) : std::nullopt;
    };
    header.raidNorap = []() -> std::optional<std::int32_t> {
        const SpecialEventRaidData* raid = getNowSpecialEventRaidData();
        return raid ? std::optional<std::int32_t>(raid->getUserRaidData()->getNorap()) : std::nullopt;
    };
    SpecialEventHeaderTitle::setSource(std::move(header));
    EventListScene::setRecomEventSource([open]() -> std::optional<EventListScene::RecomEvent> {
        const SpecialEventBase* event = open();
        engine::Node* banner = event ? event->getBannerImg() : nullptr;
        if (!banner)
            return std::nullopt;
        return EventListScene::RecomEvent { banner, event->getEndDate() };
    });
    SpecialEventScreens::install();
    SpecialEventOpeners eventOpeners;
    eventOpeners.eventList = [] { return static_cast<engine::Scene*>(EventListScene::scene(false)); };
    eventOpeners.eventMap = [](std::uint32_t eventId, std::uint32_t areaId) -> engine::Scene* {
        return QuestStageSelectScene::sceneSpecialEvent(eventId, areaId, true);
    };
    eventOpeners.info = [](std::uint32_t infoId) -> engine::Scene* { return InfoScene::scene(infoId); };
    eventOpeners.passInput = [](std::uint8_t questKind) -> engine::Scene* { return QuestPassInputScene::scene(questKind); };
    eventOpeners.tradeScreen = [](std::uint8_t tradeKind, std::uint8_t sceneKind) -> engine::Scene* {
        return SpecialEventTradeScene::scene(tradeKind, sceneKind);
    };
    eventOpeners.helpList = []() -> engine::Scene* { return SpecialEventHelpListScene::scene(); };
    eventOpeners.raidResultDownload = [](engine::Node* list, const std::string& roomName) -> engine::Scene* {
        const Define define = DefineUtil::getDefine();
        engine::RefPtr<BattleEvaluation> evaluation(BattleEvaluation::create(roomName, define.DEF_QUEST_FLG_RAID));
        return BattleResultRaidDownloadScene::scene(
            list, define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID, evaluation.get(), BattleResultRaidScene::HelpList);
    };
    eventOpeners.confluence
        = [](std::uint32_t organizer) -> engine::Scene* { return BattleConfluenceDownloadScene::scene(organizer); };
    eventOpeners.dropBattlePoints = [](const std::string& roomName) { BattlePointAggregateData::dropData(roomName); };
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
    eventOpeners.makeRoom = [](std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty) -> engine::Scene* {
        return QuestMatchingMakeRoomScene::scene(questKind, questId, difficulty);
    };
    eventOpeners.gacha = [](std::uint8_t gachaKind) -> engine::Scene* {
        const bool known = gachaKind >= static_cast<std::uint8_t>(GachaKind::Standard)
            && gachaKind <= static_cast<std::uint8_t>(GachaKind::RecycleTrade);
        return GachaScene::scene(known ? static_cast<GachaKind>(gachaKind) : GachaKind::Standard, true, 0);
    };
    // Picture id 0 is an event without a gacha: no banner, not a placeholder
    // waiting for a pack that does not exist.
    eventOpeners.gachaBanner = [](std::int32_t bannerImgId) -> engine::Node* {
        return bannerImgId > 0 ? GachaManager::getGachaBannerImg(static_cast<std::uint32_t>(bannerImgId)) : nullptr;
    };
    eventOpeners.pickupView = [](PickupManager* pickup, const std::string& title) -> engine::Node* {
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

// What the battle result and the quest screens read of the owned and worn
// equipment.
void installEquipmentSources()
{
    BattleResultIntimacyUpPopup::setItemReader(
        [](std::uint32_t uid) -> std::optional<BattleResultIntimacyUpPopup::Item> {
            UserEquipmentManager* owned = UserEquipmentManager::createWithNowAvatar();
            UserEquipment* item = owned ? owned->getData(uid) : nullptr;
            if (!item || item->getUId() == 0)
                return std::nullopt;
            return BattleResultIntimacyUpPopup::Item { item->getEquipmentName(), item->getImgId(),
                item->getEquipKind(), item->getAttrId(), item->getRareId(), item->getKind(), item->getLv(),
                item->getIntimacyLv() };
        });
    QuestCpuSelectScene::setMainWeaponSpecialtySource([]() -> std::uint8_t {
        const UserEquipment* weapon = UserEquipmentManager::getMainData(DefineUtil::getDefine().DEF_EQUIPMENT_WEAPON);
        return weapon ? weapon->getSpecialty() : 0;
    });
}

// The lobby banners' targets whose screens stand: the gacha top, the shop,
// the equipment power-up, the event list (with its download) and the
// special event's top.
void installLobbyBannerTargets()
{
    LobbyBanner::setTargetOpener([](LobbyBanner::Target target, std::uint32_t infoId) {
        // The news opens over the lobby, which stays under it.
        if (target == LobbyBanner::Target::Info) {
            if (MyScene* news = InfoScene::scene(infoId))
                engine::Director::getInstance()->pushScene(news);
            return;
        }
        SceneTable::Screen screen;
        if (target == LobbyBanner::Target::Gacha)
            screen = SceneTable::Screen::Gacha;
        else if (target == LobbyBanner::Target::Shop)
            screen = SceneTable::Screen::ShopTopLinked;
        else if (target == LobbyBanner::Target::EquipPowerup)
            screen = SceneTable::Screen::EquipPowerup;
        else if (target == LobbyBanner::Target::Event)
            screen = SceneTable::Screen::EventList;
        else if (target == LobbyBanner::Target::SpecialEvent)
            screen = SceneTable::Screen::SpecialEventTop;
        else
            return;
        MyTransition::fadeReplace([screen] { return SceneTable::create(screen); });
    });
}

} // namespace

void GameStartup::install()
{
    // The ground's own floors first: core reaches data/ and ui/ through them.
    GroundWiring::install();
    // The order of the answer fields is the client's (core/AnswerFieldRegistry),
    // not the order of these calls.
    RewardAnswerFields::install();
    LoginBonusScene::install();
    LetterAnswerFields::install();
    EquipAnswerFields::install();
    EquipScreens::install();
    StampScreens::install({ [] { return EquipTopScene::scene(false); } });
    OutfitScreens::install();
    installEquipmentSources();
    GuardianAnswerFields::install();
    GuardianBattleScreens::install();
    // The quest battle's guardian cut-in shows the guardian's own picture
    // once its sheet is downloaded; the battle record's figure id names it.
    BattleStagingGuardianCutin::setCutinFrameSource([](const BattleGuardian* guardian) -> std::string {
        if (!guardian || !BaseGuardian::loadCutinSpriteFrame(guardian->getGuardianId(), guardian->getTribeId()))
            return {};
        return BaseGuardian::cutinFrameName(guardian->getGuardianId());
    });
    AvatarAnswerFields::install();
    AvatarScreenSources::install();

    LoginScreens::install();
    ShopScreens::install();
    GachaScreens::install();
    MenuScreens::install();
    RewardScreens::install();
    QuestClearRewardScene::setTreasureScene([](std::uint8_t kind, const RewardModel& reward) -> engine::Scene* {
        return RewardTreasureAnim::scene(kind, reward);
    });
    BattleResultHooks::setHelpListScene([] { return SpecialEventHelpListScene::scene(); });
    BattleResultHooks::setRewardScene(
        [](std::uint8_t kind, const RewardModel& reward) { return RewardTreasureAnim::scene(kind, reward); });
    EventListScreens::install();
    QuestSelectScene::install();
    BattleDownloadScene::setPeriodEndPopup(
        [](std::uint8_t questKind, std::uint32_t questId, std::uint8_t hostFlg, std::int16_t code) {
            return QuestPeriodEndPopup::scene(
                QuestPeriodEndPopup::SceneType::BattleDownload, questKind, questId, hostFlg, code);
        });
    QuestSelectScene::Openers questOpeners;
    questOpeners.makeRoom = [](std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty) -> engine::Scene* {
        return QuestMatchingMakeRoomScene::scene(questKind, questId, difficulty);
    };
    // A quest the player does not host joins a room of its kind by an empty name.
    questOpeners.joinRoom = [](std::uint8_t questKind) -> engine::Scene* {
        return QuestMatchingSearchRoomScene::sceneSpecifyJoin(questKind, "", 0, 0, false);
    };
    questOpeners.entryOver = [] { return static_cast<engine::Scene*>(QuestEntryOverPopup::scene()); };
    questOpeners.roomList = [](std::uint8_t questKind, std::vector<ReadyRoomData>* openRooms) -> engine::Scene* {
        return QuestMatchingRoomListScene::scene(questKind, 0, openRooms);
    };
    questOpeners.raidJoinOver = [] { return static_cast<engine::Scene*>(SpecialEventHelpListJoinOverPopup::scene()); };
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
        = [](const std::string& roomName) -> engine::Scene* { return SpecialEventHelpListFailurePopup::scene(roomName); };
    questOpeners.raidWait = [] { return static_cast<engine::Scene*>(RaidWaitPopup::scene(getNowSpecialEventRaidData())); };
    questOpeners.raidChallenge
        = [] { return static_cast<engine::Scene*>(RaidChallengePopup::scene(getNowSpecialEventRaidData())); };
    questOpeners.raidNoNorap
        = [] { return static_cast<engine::Scene*>(RaidNoNorapPopup::scene(getNowSpecialEventRaidData())); };
    questOpeners.clearReward = [](QuestSelectScene* layer, const QuestSelectScene::Rewards& rewards,
                                   std::uint8_t questKind) -> engine::Scene* {
        return QuestClearRewardScene::scene(layer, rewards, questKind);
    };
    questOpeners.specialEventNewStage = [](std::uint32_t eventId, std::uint32_t areaId) -> engine::Scene* {
        return QuestStageSelectScene::sceneSpecialEventNewStage(eventId, areaId);
    };
    questOpeners.advDownload = [](std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId,
                                   std::uint8_t questKind) -> engine::Scene* {
        return AdvDownloadScene::scene(advKind, advId, questId, questKind);
    };
    const auto eventTop = [] {
        return static_cast<engine::Scene*>(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
    };
    questOpeners.eventTop = eventTop;
    questOpeners.difficultySelect
        = [] { return static_cast<engine::Scene*>(SpecialEventDifficultySelectScene::scene()); };
    QuestSelectScene::setOpeners(std::move(questOpeners));
    AdvScene::Openers advOpeners;
    advOpeners.choice = [](AdvScene* layer, AdvControlChoiceManager* choices, AdvScene::PendingJump jump)
        -> engine::Scene* { return AdvChoice::scene(layer, choices, std::move(jump)); };
    advOpeners.log = [](AdvScene* layer) -> engine::Scene* {
        return AdvMessageLogPopup::scene(layer, layer->getScript()->getMessageLog());
    };
    advOpeners.previewEnd
        = [](const SendLetterData& letter) -> engine::Scene* { return AdvPrevEndPopup::scene(letter); };
    LetterSources::addStoryOpeners(advOpeners);
    AdvScene::setOpeners(std::move(advOpeners));
    QuestLetterBgUnlockPopupScene::setBgThumbnail(
        [](std::uint32_t imgId) -> engine::Node* { return AdvResource::getAdvBgThumImg(imgId); });
    QuestStageSelectScene::install();
    installRunningEventSources();
    BattleStagingDefence::install();
    // The battle's energy panel, command layer and direction, beside the
    // makers other features installed.
    BattlePreload::ViewMakers battleViews = BattlePreload::getViewMakers();
    battleViews.energy = [](BattlePreload& preload) -> engine::Node* {
        BattleAvatar* own = preload.getBattleChara() ? preload.getBattleChara()->getMyAvatar() : nullptr;
        if (own == nullptr)
            return nullptr;
        BattleObjectEnergy::preload();
        return BattleObjectEnergy::create(own);
    };
    battleViews.command = [](BattlePreload& preload) -> engine::Node* {
        BattleAvatar* own = preload.getBattleChara() ? preload.getBattleChara()->getMyAvatar() : nullptr;
        return own ? BattleCommandLayer::create(own, engine::Director::getInstance()->getVisibleSize()) : nullptr;
    };
    battleViews.direction = [](BattlePreload& preload) -> engine::Node* {
        return BattleStagingDirection::create(preload.getQuest(), preload.getBattleChara());
    };
    BattlePreload::setViewMakers(std::move(battleViews));
    BattleScene::install();
    // What the battle scene asks of the direction, the command layer, the
    // energy panel, the menu and the skill camera.
    BattleScene::ViewHooks sceneViews = BattleScene::getViewHooks();
    sceneViews.placeCharaLayer = [](engine::Node* node, BattleScene& scene, const engine::Rect& area) {
        if (auto* field = dynamic_cast<BattleCharacterLayer*>(node)) {
            field->setMainLayer(&scene);
            field->setCharaAreaRect(area);
            field->placementAvatarLayer();
        }
    };
    sceneViews.placeEnemyLayer = [](engine::Node* node) {
        if (auto* field = dynamic_cast<BattleCharacterLayer*>(node))
            field->placementEnemyLayer();
    };
    sceneViews.updateCharaLayer = [](engine::Node* node, float dt, bool withBattle) {
        auto* field = dynamic_cast<BattleCharacterLayer*>(node);
        if (field == nullptr)
            return;
        if (withBattle)
            field->updateBattle(dt);
        field->updateUsual(dt);
    };
    sceneViews.enemyAnimPos = [](engine::Node* node, std::uint32_t enemyId) {
        auto* field = dynamic_cast<BattleCharacterLayer*>(node);
        return field ? field->getEnemyAnimPos(enemyId) : engine::Vec2::ZERO;
    };
    sceneViews.myAvatarAnim = [](engine::Node* node) -> engine::Node* {
        auto* field = dynamic_cast<BattleCharacterLayer*>(node);
        BattleSubjectLayer* own = field ? field->getMyAvatarLayer() : nullptr;
        return own ? own->getAnim() : nullptr;
    };
    sceneViews.playDirection = [](engine::Node* node, BattleScene::DirectionMotion motion, std::uint16_t) {
        auto* direction = dynamic_cast<BattleStagingDirection*>(node);
        if (direction == nullptr)
            return;
        switch (motion) {
        case BattleScene::DirectionMotion::Start:
            direction->playMotionStart();
            break;
        case BattleScene::DirectionMotion::Wave:
            direction->playMotionWave();
            break;
        case BattleScene::DirectionMotion::RareBoss:
            direction->playMotionRareBoss();
            break;
        case BattleScene::DirectionMotion::Boss:
            direction->playMotionBoss();
            break;
        case BattleScene::DirectionMotion::Clear:
            direction->playMotionClear();
            break;
        case BattleScene::DirectionMotion::GameOver:
            direction->playMotionGameOver();
            break;
        }
    };
    sceneViews.setTouchEnabled = [](engine::Node* view, bool enabled) {
        if (auto* command = dynamic_cast<BattleCommandLayer*>(view))
            command->setTouchEnabled(enabled);
        else if (auto* energy = dynamic_cast<BattleObjectEnergy*>(view))
            energy->setTouchEnabled(enabled);
    };
    sceneViews.playCloseGuide = [](engine::Node* view) {
        if (auto* command = dynamic_cast<BattleCommandLayer*>(view))
            command->playCloseGuide();
    };
    sceneViews.makeMenu = [](BattleRoom* room, std::uint8_t speedFlg) -> engine::Node* {
        return BattleObjectMenu::create(room, speedFlg);
    };
    sceneViews.refreshMenu = [](engine::Node* view) {
        if (auto* menu = dynamic_cast<BattleObjectMenu*>(view))
            menu->setVisible();
    };
    // Both report what the battle waits for even without their pool.
    sceneViews.playTreasure = &BattleStagingTreasure::playOn;
    sceneViews.playSummonEffectAll = &BattleStagingSummonEffectAll::playOn;
    sceneViews.focusCamera = [](engine::Node* anim) -> engine::FiniteTimeAction* {
        return engine::Sequence::create(MyActionFocusCameraZoomIn::create(0.15f, anim, 1.4f),
            MyActionFocusCamera::create(0.5f, anim), MyActionFocusCameraZoomOut::create(0.15f, anim));
    };
    BattleScene::setViewHooks(std::move(sceneViews));
    BattleResultDownloadScene::install();
    BattleStagingTarget::install();
    BattleStagingTimeAdd::install();
    BattleCharacterLayer::install();
    QuestStageSelectScene::Openers stageOpeners;
    stageOpeners.mainQuestEndScene = []() -> engine::Scene* { return MainQuestDedEndPopup::scene(); };
    stageOpeners.hasRoomInvite = [] { return QuestRoomInviteDataBase::isRoomInviteData(); };
    stageOpeners.roomInviteScene
        = []() -> engine::Scene* { return QuestRoomInviteData::create()->createQuestScene(false); };
    stageOpeners.questEntry
        = [](engine::Node* screen, std::uint8_t questKind) { QuestEntryScene::addNowScene(screen, questKind); };
    stageOpeners.eventTop = eventTop;
    stageOpeners.rewardScene = [](std::uint8_t kind, const RewardModel& reward) -> engine::Scene* {
        return RewardTreasureAnim::scene(kind, reward);
    };
    QuestStageSelectScene::setOpeners(std::move(stageOpeners));
    InfoData::installNewsSource();
    LobbyHooks lobbyHooks = LobbyHooks::get();
    lobbyHooks.startLoginBonusCheck = &LoginBonusConnect::startCheck;
    lobbyHooks.specialEventOpen = [] { return SpecialEventData::getInstance()->getOpenEventKindData() != nullptr; };
    lobbyHooks.makeThumCircle = [](std::uint32_t avatarId, const AvatarAppearanceData& appearance) -> engine::Node* {
        return AvatarThum::makeThumCircle(avatarId, appearance);
    };
    LobbyHooks::install(std::move(lobbyHooks));
    installLobbyBannerTargets();
    CompelDLVersion::install();
    ChatLog::followScreenChanges();
    ChatAnswerFields::install();
    ChatFullScreenScene::install();
    ChatSources::install();
    FooterSources::install();
    FriendSources::install();
    GuardianSources::install();
    GuildSources::install();
    PartnerSources::install();
    LetterSources::install();
    ProfileSources::install();
    UnlockSources::install();
    // The header's ticket counter shows item id 5 by a fixed id, not a server constant.
    HeaderTitle::setCounterSource(
        HeaderTitle::Counter::GachaTicket, { [] { return UserItem::getInstance()->getNum(5); }, nullptr });
    TutorialDownloads::install();
    TutorialScreens::install();
    TutorialTourScreens::install();
    TutorialGuardianLessonScreens::install();
    TutorialEquipLessonScreens::install();
    TutorialCoopLessonScreens::install();
    TutorialMainQuestScreens::install();
    WaitDownloadEx::setTutorialBeginFlagHook([] {
        const UserTutorialData* data = UserTutorialData::createWithFile();
        return data ? data->getBeginFlg() : 0;
    });

    AppDelegate::setOnEnterBackground([] { AvatarThumCache::delInstance(); });
    AppDelegate::setOnRoomInvite([](const std::string& url) { QuestRoomInviteDataBase::writeRoomInviteData(url); });
}
