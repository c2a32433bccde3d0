// The co-op lesson's battle against the stand-in server: the battle
// download of kind 1 builds its room from the stored battle data and opens
// the scripted co-op battle, whose script starts in its opening; hostile
// answers to the kind-1 download show the error and its retry asks again;
// the result and the friend candidate are made on the device.

#include "tutorial/battle/TutorialBattleServerEnv.h"

#include "tutorial/battle/TutorialBattleDownloadScene.h"
#include "tutorial/lessons/coop/BattleTutorialEachResultScene.h"
#include "tutorial/lessons/coop/BattleTutorialEachScene.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/flow/BattleResult.h"
#include "battle/requests/BattleUtil.h"
#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/DefineBattle.h"
#include "friend/data/FriendBase.h"
#include "reward/data/UserItem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace tutorialtest;

constexpr std::chrono::seconds kLoaded { 40 };
constexpr std::uint32_t kPartner = 9101;

// The lesson's battle data as the free join stores it.
VariantMap lessonMap()
{
    return VariantMap {
        { "room_data",
            VariantMap { { "room_name", std::string("lesson2001") }, { "quest_kind", std::string("1") },
                { "quest_id", std::string("101") }, { "host_id", std::string("2001") },
                { "difficulty", std::string("1") }, { "max_entry_num", 2 } } },
        { "pair_data",
            VariantMap { { "avatar_data",
                VariantMap { { "avatar_id", static_cast<int>(kPartner) }, { "avatar_name", std::string("リタ") },
                    { "avatar_rank", 8 }, { "total_point", 620 },
                    { "appear_data", VariantMap { { "hair_front", 1 }, { "skin", 1 } } } } } } },
    };
}

class BattleTutorialEachServerTest : public TutorialBattleServerEnv<BattleTutorialEachScene> {
protected:
    void SetUp() override
    {
        TutorialBattleServerEnv::SetUp();
        BattleTutorialEachScene::install();
        BattleUtil::getInstance()->setTutorialMap(lessonMap());
    }
    void TearDown() override
    {
        TutorialBattleDownloadScene::setBattleSceneBuilder(TutorialBattleDownloadScene::kCoopBattle, nullptr);
        TutorialBattleServerEnv::TearDown();
    }
    static void openDownload()
    {
        engine::Director::getInstance()->replaceScene(
            TutorialBattleDownloadScene::scene(TutorialBattleDownloadScene::kCoopBattle));
    }
    static BattleTutorialEachScene* waitForBattle()
    {
        BattleTutorialEachScene* scene = nullptr;
        waitFor(
            [&] {
                step();
                return (scene = battle()) != nullptr;
            },
            kLoaded);
        return scene;
    }
};

} // namespace

TEST_F(BattleTutorialEachServerTest, TheKindOneDownloadBuildsTheLessonRoomAndOpensTheScriptOnItsOpening)
{
    openDownload();
    BattleTutorialEachScene* scene = waitForBattle();
    ASSERT_TRUE(scene);
    ASSERT_EQ(httpLog(TutorialBattleDownloadScene::kPath).size(), 1u);
    EXPECT_EQ(ServerResponse::getString(postedParams(TutorialBattleDownloadScene::kPath), "tutorial_kind", ""), "1");

    // The room of the stored battle data, the player and the partner in the
    // battle beside each other, played on the device.
    BattleRoom* room = scene->getRoom();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->getRoomName(), "lesson2001");
    EXPECT_EQ(room->getQuestId(), 101u);
    EXPECT_TRUE(room->isSinglePlay());
    BattleAvatar* own = scene->getBattleChara()->getMyAvatar();
    BattleAvatar* pair = scene->getBattleChara()->getAvatarManager()->getPairAvatar();
    ASSERT_TRUE(own);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->getAvatarId(), kPartner);
    EXPECT_EQ(own->getLine(), pair->getLine());

    // Every talk has a skip button; the script is on its opening, in order.
    EXPECT_EQ(scene->getSkipMode(), 2);
    EXPECT_EQ(scene->getSectionId(), static_cast<int>(TutoSection::Opening));
    ASSERT_EQ(scene->getSections().size(), BattleTutorialEachScene::sectionOrder().size());
    for (std::size_t i = 0; i < scene->getSections().size(); ++i)
        EXPECT_EQ(scene->getSections()[i].first, BattleTutorialEachScene::sectionOrder()[i]) << i;
    EXPECT_EQ(BattleTutorialEachScene::sectionOrder().front(), TutoSection::Opening);
    EXPECT_EQ(BattleTutorialEachScene::sectionOrder().back(), TutoSection::Closing);
}

TEST_F(BattleTutorialEachServerTest, AHostileKindOneAnswerShowsTheErrorAndItsRetryAsksAgain)
{
    const char* answers[] = {
        R"({"code": 1})",
        R"({"code": 1, "quest_data": "x", "user_battle_data": {}, "enemy_data": {}, "useful_item_data": {}})",
        R"({"code": 1, "quest_data": {}, "user_battle_data": [], "enemy_data": {}, "useful_item_data": {}})",
        R"({"code": 1, "quest_data": {}, "user_battle_data": {}, "enemy_data": 5, "useful_item_data": {}})",
        R"({"code": 900})",
    };
    for (const char* answer : answers)
        scriptAnswer(TutorialBattleDownloadScene::kPath, answer);
    openDownload();
    for (std::size_t asked = 1; asked <= std::size(answers); ++asked) {
        PopupError* popup = waitForPopup();
        ASSERT_TRUE(popup) << answers[asked - 1];
        EXPECT_EQ(httpLog(TutorialBattleDownloadScene::kPath).size(), asked);
        EXPECT_TRUE(BattleUtil::getInstance()->getQuestMap().empty()) << answers[asked - 1];
        EXPECT_FALSE(battle());
        popup->callbackYes(nullptr);
        step(2);
    }
    // The server's own answer after the retries: on to the lesson's battle,
    // its constants and settings asked for once.
    ASSERT_TRUE(waitForBattle());
    EXPECT_EQ(httpLog(TutorialBattleDownloadScene::kPath).size(), std::size(answers) + 1);
    EXPECT_EQ(httpLog("battle/get_setting.php").size(), 1u);
}

TEST_F(BattleTutorialEachServerTest, TheResultAndTheFriendCandidateAreMadeOnTheDevice)
{
    const engine::RefPtr<BattleResult> result(BattleTutorialEachResultScene::makeResult(4, 120, 300));
    ASSERT_TRUE(result);
    // The lesson grants nothing: the player's rank and experience stand.
    const ResultRankData rank = result->getRankData();
    EXPECT_EQ(std::vector<std::int32_t>({ rank.before_rank, rank.before_exp, rank.after_rank, rank.after_exp }),
        std::vector<std::int32_t>({ 4, 120, 4, 120 }));
    EXPECT_EQ(result->getExpTable(), (std::map<std::uint16_t, std::uint32_t> { { 4, 300 } }));
    EXPECT_EQ(result->getPointData().exp, 0);
    EXPECT_EQ(result->getPointData().coin_bonus_up, 1);
    const DefineBattle define = DefineBattleUtil::getDefine();
    const std::map<std::uint8_t, bool> evaluations = result->getEvaluationData();
    EXPECT_TRUE(evaluations.count(define.DEF_BATTLE_EVALUATION_COOPERATION) != 0
        && evaluations.at(define.DEF_BATTLE_EVALUATION_COOPERATION));
    EXPECT_TRUE(evaluations.count(define.DEF_BATTLE_EVALUATION_NO_INJURIES) != 0
        && evaluations.at(define.DEF_BATTLE_EVALUATION_NO_INJURIES));
    EXPECT_FALSE(result->getTreasureData().rare_flg);

    // The partner of the stored battle data, last seen now.
    const std::int32_t now = DateTime::toUnixTime("20261231041500", DateTime::TimeDiff::Japan);
    const engine::RefPtr<FriendApplyBase> candidate(
        BattleTutorialEachFriendApplyPopup::makeCandidate(lessonMap(), now));
    ASSERT_TRUE(candidate);
    EXPECT_EQ(candidate->getAvatarName(), "リタ");
    EXPECT_EQ(candidate->getRank(), 8);
    EXPECT_EQ(candidate->getHp(), 620);
    EXPECT_EQ(candidate->getLastLoginDate(), now);
    // Without a pair the candidate is empty, never a crash.
    const engine::RefPtr<FriendApplyBase> nobody(BattleTutorialEachFriendApplyPopup::makeCandidate({}, now));
    ASSERT_TRUE(nobody);
    EXPECT_EQ(nobody->getAvatarName(), "");
}
