/*
 * Gives the quest screens and battle results the scenes of other features as functions, so they
 * can open rooms, raids, rewards and stories without including them. Two opener sets are filled
 * field by field and then moved, each in one call, into the quest select and the stage select. The
 * remaining hooks are set one at a time. Raid data and server constants are read inside the
 * functions, at the moment a screen opens, so nothing from start-up is kept.
 */
#include "startup/QuestSources.h"

#include "battle/engine/BattleEvaluation.h"
#include "battle/flow/BattleDownloadScene.h"
#include "battle/flow/BattleResultDownloadScene.h"
#include "battle/flow/BattleResultHooks.h"
#include "battle/flow/BattleResultRaidScene.h"
#include "data/Define.h"
#include "event/data/SpecialEventRaidData.h"
#include "event/screens/RaidBossLayer.h"
#include "event/screens/RaidPopups.h"
#include "event/screens/SpecialEventDifficultySelectScene.h"
#include "event/screens/SpecialEventHelpListJoinOverPopup.h"
#include "event/screens/SpecialEventHelpListScene.h"
#include "event/screens/SpecialEventScene.h"
#include "quest/data/QuestRoomInviteDataBase.h"
#include "quest/requests/QuestMatchingMakeRoomScene.h"
#include "quest/requests/QuestMatchingRoomListScene.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "quest/requests/QuestRoomInviteData.h"
#include "quest/screens/MainQuestDedEndPopup.h"
#include "quest/screens/QuestClearRewardScene.h"
#include "quest/screens/QuestEntryOverPopup.h"
#include "quest/screens/QuestEntryScene.h"
#include "quest/screens/QuestPeriodEndPopup.h"
#include "quest/screens/QuestSelectScene.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "reward/screens/RewardTreasureAnim.h"
#include "story/screens/AdvDownloadScene.h"
#include "ui/AppDelegate.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

void QuestSources::install()
{
    // The same treasure scene is also given to the battle results and the stage select below, so a
    // change to its parameters has to be made in all three places.
    QuestClearRewardScene::setTreasureScene([](std::uint8_t kind, const RewardModel& reward) -> engine::Scene* {
        return RewardTreasureAnim::scene(kind, reward);
    });
    BattleResultHooks::setHelpListScene([] { return SpecialEventHelpListScene::scene(); });
    BattleResultHooks::setRewardScene(
        [](std::uint8_t kind, const RewardModel& reward) { return RewardTreasureAnim::scene(kind, reward); });
    // The scene type tells the popup that it opens from the battle download; the other values pass
    // through unchanged.
    BattleDownloadScene::setPeriodEndPopup(
        [](std::uint8_t questKind, std::uint32_t questId, std::uint8_t hostFlg, std::int16_t code) {
            return QuestPeriodEndPopup::scene(
                QuestPeriodEndPopup::SceneType::BattleDownload, questKind, questId, hostFlg, code);
        });
    // Collected in a local and handed over once it is complete, so the quest select does not
    // receive a half-filled set.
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
    // The raid data is fetched when the panel is built. The wait, challenge and no-norap popups
    // below do the same, so each shows the raid as it stands at that moment.
    questOpeners.raidPanel = [](engine::Node* frame, const QuestSelectScene::RaidChoice& choice) -> engine::Node* {
        return RaidBossQuestSelectLayer::create(frame, getNowSpecialEventRaidData(), choice);
    };
    questOpeners.raidResult = [](const std::string& roomName) -> engine::Scene* {
        // One copy of the constants serves both the evaluation's quest flag and the result's quest
        // kind.
        const Define define = DefineUtil::getDefine();
        // The RefPtr holds the evaluation while the scene is being built. That hold ends when the
        // function returns, so whatever uses the evaluation later needs a hold of its own.
        engine::RefPtr<BattleEvaluation> evaluation(BattleEvaluation::create(roomName, define.DEF_QUEST_FLG_RAID));
        // Takes the scene running at the time of the call, and marks the quest select as the place
        // the result was opened from.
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
    // A story is entered through its download scene, not through the player directly; the quest id
    // and kind go along with the story's own id and kind.
    questOpeners.advDownload = [](std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId,
                                   std::uint8_t questKind) -> engine::Scene* {
        return AdvDownloadScene::scene(advKind, advId, questId, questKind);
    };
    // Shared by both opener sets. Being const, it is copied by each assignment, so the second set
    // still gets a usable function after the first has been moved away.
    const auto eventTop = [] {
        return static_cast<engine::Scene*>(SpecialEventScene::scene(SpecialEventScene::kNextTop, false));
    };
    questOpeners.eventTop = eventTop;
    questOpeners.difficultySelect
        = [] { return static_cast<engine::Scene*>(SpecialEventDifficultySelectScene::scene()); };
    // Has to follow the last assignment to questOpeners: the set is moved from here, and a field
    // filled afterwards would not reach the scene.
    QuestSelectScene::setOpeners(std::move(questOpeners));
    QuestStageSelectScene::Openers stageOpeners;
    // The written return type makes the function yield engine::Scene*, as the static_cast does in
    // other entries.
    stageOpeners.mainQuestEndScene = []() -> engine::Scene* { return MainQuestDedEndPopup::scene(); };
    // Asks the same store that the invite link handler at the end of this method writes to.
    stageOpeners.hasRoomInvite = [] { return QuestRoomInviteDataBase::isRoomInviteData(); };
    stageOpeners.roomInviteScene
        = []() -> engine::Scene* { return QuestRoomInviteData::create()->createQuestScene(false); };
    // Unlike its neighbours this returns no scene; the entry is added to the screen passed in.
    stageOpeners.questEntry
        = [](engine::Node* screen, std::uint8_t questKind) { QuestEntryScene::addNowScene(screen, questKind); };
    stageOpeners.eventTop = eventTop;
    stageOpeners.rewardScene = [](std::uint8_t kind, const RewardModel& reward) -> engine::Scene* {
        return RewardTreasureAnim::scene(kind, reward);
    };
    QuestStageSelectScene::setOpeners(std::move(stageOpeners));
    // A link only records the invite and opens nothing by itself. The stage select learns of it
    // through hasRoomInvite and gets the scene for it from roomInviteScene.
    AppDelegate::setOnRoomInvite([](const std::string& url) { QuestRoomInviteDataBase::writeRoomInviteData(url); });
}
