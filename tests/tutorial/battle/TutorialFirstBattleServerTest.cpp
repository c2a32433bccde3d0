// The first battle on a tutorial run against the stand-in server: the
// download's sections in order (battle constants, settings, the tutorial
// battle's data, resources, the room made on the device, the preload), the
// scripted battle's set-up, its resume from a saved section and from a
// damaged file, the lesson delays, hostile battle answers, and the way on
// to the next step.

#include "tutorial/battle/TutorialBattleServerEnv.h"

#include "tutorial/battle/BattleTutorialCharacter.h"
#include "tutorial/battle/BattleTutorialPreload.h"
#include "tutorial/battle/TutorialBattleDownloadScene.h"
#include "tutorial/battle/TutorialBattleScene.h"
#include "tutorial/screens/TutorialDownloadWaitScene.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleController.h"
#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEnemyManager.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleShare.h"
#include "battle/requests/BattleUtil.h"
#include "battle/view/BattleObjectMenu.h"
#include "battle/view/BattleObjectWave.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "reward/data/UserItem.h"
#include "ui/BubbleNodeLayer.h"

#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace tutorialtest;

constexpr std::chrono::seconds kLoaded { 40 };

class TutorialFirstBattleServerTest : public TutorialBattleServerEnv<TutorialBattleScene> {
protected:
    // A run from after the first story up to the scripted battle's screen.
    static TutorialBattleScene* runToTheBattle()
    {
        start(id(Step::Adv1));
        TutorialBattleScene* scene = nullptr;
        waitFor(
            [&] {
                step();
                return (scene = battle()) != nullptr;
            },
            kLoaded);
        return scene;
    }

    static void saveSection(const std::string& text)
    {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
            text, TutorialController::getBattleTutorialSectionPath()));
    }

    static std::size_t waitingAvatars(TutorialBattleScene* scene)
    {
        return scene->getBattleChara()->getAvatarManager()->getWaiting().size();
    }

    // The opening runs the battle until its battle section starts the first
    // lesson, the one given. No views stand here: the avatars' and enemies'
    // appearances are reported as their layers would.
    static void runToTheFirstLesson(TutorialBattleScene* scene, TutoSection lesson)
    {
        using Section = BattleController::Section;
        ASSERT_TRUE(waitFor(
            [&] {
                step();
                return scene->getController()->getNowSection() == Section::Connect;
            },
            kLoaded));
        for (const auto& [avatarId, avatar] : scene->getBattleChara()->getAvatarManager()->getAll())
            avatar->emitListenerMyself(BattleEventName::SubjectAppearEnd);
        BattleRootEmitter::getInstance()->emitListener(BattleEventName::AvatarEffectBonusEndAll, {}, 32, 0);
        bool appeared = false;
        waitFor(
            [&] {
                step();
                const Section now = scene->getController()->getNowSection();
                if (!appeared && (now == Section::BattleStart || now == Section::WaveStartWait)) {
                    appeared = true;
                    for (const auto& [enemyId, enemy] : scene->getBattleChara()->getEnemyManager()->getBattleEnemy())
                        BattleRootEmitter::getInstance()->emitListener(BattleEventName::SubjectAppearEnd,
                            VariantMap { { "subject_id", std::to_string(enemy->getSubjectId()) } }, 64, 0);
                }
                return scene->getCursor() > 0;
            },
            kLoaded);
        ASSERT_TRUE(waitFor(
            [&] {
                step();
                return scene->isTutoSection(lesson);
            },
            kLoaded))
            << "battle section " << static_cast<int>(scene->getController()->getNowSection()) << ", lesson entry "
            << scene->getCursor();
    }
};

} // namespace

TEST_F(TutorialFirstBattleServerTest, TheDownloadRunsItsSectionsInOrderAndOpensTheScriptedBattle)
{
    TutorialBattleScene* scene = runToTheBattle();
    ASSERT_TRUE(scene);

    // Constants of the battle kind, then the settings, then the tutorial's
    // battle of kind 0.
    ASSERT_EQ(httpLog("define/download.php").size(), 1u);
    const VariantMap kinds = ServerResponse::getMap(postedParams("define/download.php"), "kind");
    EXPECT_EQ(ServerResponse::getString(kinds, "0", ""), "battle");
    EXPECT_EQ(httpLog("battle/get_setting.php").size(), 1u);
    ASSERT_EQ(httpLog(TutorialBattleDownloadScene::kPath).size(), 1u);
    EXPECT_EQ(ServerResponse::getString(postedParams(TutorialBattleDownloadScene::kPath), "tutorial_kind", ""), "0");

    // The room made on the device: the own avatar its host and only entrant.
    BattleRoom* room = scene->getRoom();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->getQuestKind(), 1);
    EXPECT_EQ(room->getQuestId(), 2u);
    EXPECT_EQ(room->getRoomName(), "tutorial");
    EXPECT_EQ(room->getHostId(), kAvatar);
    EXPECT_EQ(room->getDifficulty(), DefineUtil::getDefine().DEF_QUEST_DIFFICULTY_NORMAL);
    ASSERT_EQ(room->getEntrant().size(), 1u);
    EXPECT_EQ(room->getEntrant().begin()->first, 1);
    EXPECT_EQ(room->getEntrant().begin()->second, kAvatar);

    // The set-up: the tutorial's world and field, no skip button, the own
    // avatar's target and change locks, lines 2 and 3 kept waiting, the
    // menu hidden for good, the script on its opening.
    EXPECT_TRUE(dynamic_cast<BattleTutorialCharacter*>(scene->getBattleChara()));
    EXPECT_TRUE(scene->getTutorialCharaLayer());
    EXPECT_EQ(scene->getSkipMode(), 1);
    BattleAvatar* own = scene->getBattleChara()->getMyAvatar();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->isOverlapState(SubjectOverlapState::Untargetable));
    EXPECT_TRUE(own->isOverlapState(SubjectOverlapState::ChangeSealed));
    EXPECT_EQ(waitingAvatars(scene), 4u);
    if (auto* menu = dynamic_cast<BattleObjectMenu*>(scene->getMenuView())) {
        EXPECT_FALSE(menu->isVisible());
        EXPECT_TRUE(menu->isLocked());
    }
    EXPECT_EQ(scene->getSections().size(), TutorialBattleScene::sectionOrder().size());
    EXPECT_EQ(scene->getCursor(), 0u);
    EXPECT_FALSE(scene->getResumedSection());
    // The lessons' texts were asked for once the screen stood.
    ASSERT_TRUE(waitFor(
        [] {
            step();
            return !httpLog("tutorial/text/tutorial_text_download.php").empty();
        },
        kLoaded));
    EXPECT_EQ(ServerResponse::getString(postedParams("tutorial/text/tutorial_text_download.php"), "tutorial_flg", ""),
        std::to_string(id(Step::FirstBattle)));
}

TEST_F(TutorialFirstBattleServerTest, ASavedSectionResumesThereAndADamagedFileStartsFromTheBeginning)
{
    saveSection("13");
    TutorialBattleScene* resumed = runToTheBattle();
    ASSERT_TRUE(resumed);
    ASSERT_EQ(resumed->getResumedSection(), std::optional<std::uint8_t>(13));
    ASSERT_GE(resumed->getSections().size(), 2u);
    EXPECT_EQ(resumed->getSections()[0].first, TutoSection::NextWave);
    EXPECT_EQ(resumed->getSections()[1].first, TutoSection::BigEnemy);
    EXPECT_EQ(resumed->getCursor(), 0u);
    // Line 2 fights from the start; line 3 still waits.
    EXPECT_EQ(waitingAvatars(resumed), 2u);

    for (const std::string damaged : { "x13", "", "256", "-1", "1 3" }) {
        saveSection(damaged);
        TutorialController::delInstance();
        TutorialBattleScene* fresh = runToTheBattle();
        ASSERT_TRUE(fresh) << '"' << damaged << '"';
        EXPECT_FALSE(fresh->getResumedSection()) << '"' << damaged << '"';
        EXPECT_EQ(fresh->getSections().size(), TutorialBattleScene::sectionOrder().size()) << '"' << damaged << '"';
        EXPECT_EQ(waitingAvatars(fresh), 4u) << '"' << damaged << '"';
    }
}

TEST_F(TutorialFirstBattleServerTest, ALessonFreezesTheBattleADelayAdvancesOnceAndTheClearLeavesForTheNextStep)
{
    TutorialBattleScene* scene = runToTheBattle();
    ASSERT_TRUE(scene);
    const engine::RefPtr<TutorialBattleScene> keep(scene);
    ASSERT_NO_FATAL_FAILURE(runToTheFirstLesson(scene, TutoSection::UsualAction));
    EXPECT_TRUE(scene->getOverlay()->isVisible());
    BattleAvatar* own = scene->getBattleChara()->getMyAvatar();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->isOverlapState(SubjectOverlapState::NoCritical));
    // During a lesson the battle's own step does not run: no cool time passes.
    const float timeLeft = own->getActionTimeLeft();
    step(60);
    EXPECT_EQ(own->getActionTimeLeft(), timeLeft);
    EXPECT_TRUE(scene->isTutoSection(TutoSection::UsualAction));

    // A later call replaces a pending delay: one advance, 0.2 s on.
    const std::size_t before = scene->getCursor();
    scene->nextTutoSectionLater();
    scene->nextTutoSectionImmediate();
    EXPECT_FLOAT_EQ(scene->getDelay(), TutorialBattleSceneBase::kImmediate);
    step(10);
    EXPECT_EQ(scene->getCursor(), before);
    step(4);
    EXPECT_EQ(scene->getCursor(), before + 1);
    EXPECT_EQ(scene->getDelay(), 0.0f);
    step(60);
    EXPECT_EQ(scene->getCursor(), before + 1);

    // The clear leaves once: the section file goes, the next step follows.
    saveSection("7");
    scene->callbackTouchClearNext();
    scene->callbackTouchGameOver();
    ASSERT_TRUE(waitFor(
        [] {
            step();
            return runningName() != TutorialBattleScene::kSceneName;
        },
        kLoaded));
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(TutorialController::getBattleTutorialSectionPath()));
    // The step left is reported once, as finished.
    ASSERT_TRUE(waitFor(
        [] {
            step();
            return !httpLog("tutorial/tutorial_begin_update_common.php").empty();
        },
        kLoaded));
    const std::vector<VariantMap> reports = httpLog("tutorial/tutorial_begin_update_common.php");
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(reports.back(), "params"), "begin_id", -1),
        id(Step::FirstBattle));
}

TEST_F(TutorialFirstBattleServerTest, AGuardChangeOrASummonThatNeverEndsLetsTheLessonGoOn)
{
    struct Case {
        const char* what;
        TutoSection lesson;
        std::function<void(TutorialBattleScene*)> act;
        const char* logged;
    };
    const Case cases[] = {
        { "a guard change the sealed pair cannot answer, which runs out of time", TutoSection::GuardChange,
            [](TutorialBattleScene* scene) {
                BattleAvatar* pair = scene->getBattleChara()->getMyAvatar()->getPairAvatar();
                ASSERT_TRUE(pair);
                pair->setOverlapState(SubjectOverlapState::ChangeSealed);
                scene->callbackTargetFlick(nullptr, 90);
            },
            "first battle: the guard change in lesson 11 was refused" },
        // The summon's end as its staging reports it, the wave untouched.
        { "a summon that ends with the wave standing", TutoSection::GuardianSummon,
            [](TutorialBattleScene* scene) {
                scene->getBattleChara()->getMyAvatar()->emitListenerMyself(BattleEventName::AvatarSummonEnd);
            },
            "first battle: the summon in lesson 31 landed nothing" },
        { "a summon cancelled", TutoSection::GuardianSummon,
            [](TutorialBattleScene* scene) {
                scene->getBattleChara()->getMyAvatar()->emitListenerMyself(BattleEventName::AvatarSummonCancel);
            },
            "first battle: the summon in lesson 31 was cancelled" },
    };
    std::vector<std::string> lines;
    TutorialController::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        // The saved lesson is the one the battle's first battle section opens.
        saveSection(std::to_string(static_cast<int>(c.lesson)));
        TutorialController::delInstance();
        TutorialBattleScene* scene = runToTheBattle();
        ASSERT_TRUE(scene);
        const engine::RefPtr<TutorialBattleScene> keep(scene);
        ASSERT_NO_FATAL_FAILURE(runToTheFirstLesson(scene, c.lesson));
        step(5);
        ASSERT_TRUE(scene->isTutoSection(c.lesson));
        c.act(scene);
        EXPECT_TRUE(waitFor(
            [&] {
                step();
                return !scene->isTutoSection(c.lesson);
            },
            kLoaded));
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.logged), lines.end());
    }
}

TEST_F(TutorialFirstBattleServerTest, AHostileBattleAnswerShowsTheErrorAndItsRetryAsksAgainInTheSameSection)
{
    const char* answers[] = {
        R"({"code": 1})",
        R"({"code": 1, "quest_data": "x", "user_battle_data": {}, "enemy_data": {}, "useful_item_data": {}})",
        R"({"code": 1, "quest_data": {}, "user_battle_data": [], "enemy_data": {}, "useful_item_data": {}})",
        R"({"code": 900})",
    };
    for (const char* answer : answers)
        scriptAnswer(TutorialBattleDownloadScene::kPath, answer);
    start(id(Step::Adv1));
    for (std::size_t asked = 1; asked <= std::size(answers); ++asked) {
        PopupError* popup = waitForPopup();
        ASSERT_TRUE(popup) << answers[asked - 1];
        EXPECT_EQ(httpLog(TutorialBattleDownloadScene::kPath).size(), asked);
        EXPECT_TRUE(BattleUtil::getInstance()->getQuestMap().empty()) << answers[asked - 1];
        popup->callbackYes(nullptr);
        step(2);
    }
    // The server's own answer after the retries: on to the battle.
    TutorialBattleScene* scene = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            step();
            return (scene = battle()) != nullptr;
        },
        kLoaded));
    EXPECT_EQ(httpLog(TutorialBattleDownloadScene::kPath).size(), std::size(answers) + 1);
    EXPECT_EQ(httpLog("battle/get_setting.php").size(), 1u);
}
