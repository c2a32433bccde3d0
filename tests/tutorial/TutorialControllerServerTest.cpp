// The beginning tutorial's step machine against the stand-in server, which
// takes the begin updates: the full chain of a first avatar (screens, waiting
// screens, downloads, reports), the later avatar's choice and the skip path,
// resuming from a finished step, the placeholder of a missing screen, step
// ids that cannot be walked, and the first battle's section file.

#include "data/DataFlowServerFixture.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialStepTable.h"
#include "tutorial/screens/TutorialDownloadWaitScene.h"
#include "tutorial/screens/TutorialPlaceholderScene.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Step = TutorialStepTable::Step;
using Names = std::vector<std::string>;

constexpr const char* kWait = TutorialDownloadWaitScene::kSceneName;
constexpr int kEndId = 100;

std::uint8_t id(Step step)
{
    return TutorialController::getStepId(step);
}

std::string key(Step step)
{
    return TutorialStepTable::getKey(step);
}

// The step ids in key order from 1, the end 100, as the stand-in numbers them.
VariantMap stepIds(const std::function<int(int index)>& numbering)
{
    VariantMap ids;
    for (int index = 0; index < static_cast<int>(Step::Count); ++index)
        ids[key(static_cast<Step>(index))] = numbering(index);
    return ids;
}

MyScene* named(const std::string& name)
{
    MyScene* scene = MyScene::create();
    scene->setName(name);
    return scene;
}

class TutorialControllerServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        DefineUtil::getInstance()->setDefineContents(
            stepIds([](int index) { return index + 1 == static_cast<int>(Step::Count) ? kEndId : index + 1; }));
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(2001);
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] { return named("LobbyScene"); });
        SceneTable::setBuilder(SceneTable::Screen::Title, [] { return named("TitleScene"); });
        TutorialController::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }

    void TearDown() override
    {
        TutorialController::delInstance();
        TutorialController::setLogSink(nullptr);
        TutorialStepTable::clear();
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        SceneTable::setBuilder(SceneTable::Screen::Title, nullptr);
        DataFlowServerFixture::TearDown();
    }

    // Every step's screen is a scene named after its key; every download is
    // recorded and done at once.
    void fillTable()
    {
        for (int index = 0; index < static_cast<int>(Step::Count); ++index) {
            const auto step = static_cast<Step>(index);
            TutorialStepTable::setScene(step, [step] { return named(key(step)); });
            TutorialStepTable::setDownload(step, [this, step](TutorialController& controller) {
                m_downloads.push_back(key(step));
                controller.loadedSection();
            });
        }
    }

    static TutorialController* start(std::uint8_t finished, bool multi)
    {
        TutorialController* controller = TutorialController::getInstance();
        controller->initSet(finished);
        controller->setMultiFlg(multi);
        return controller;
    }

    // Puts up the machine's next screen and steps until a step's screen
    // stands; the screens that ran on the way, in order.
    static Names next()
    {
        Names seen;
        engine::Director::getInstance()->replaceScene(TutorialController::getInstance()->createNextScene());
        const bool settled = waitFor([&] {
            step();
            const engine::Scene* running = runningScene();
            const std::string name = running ? running->getName() : "";
            if (seen.empty() || seen.back() != name)
                seen.push_back(name);
            return name != kWait;
        });
        EXPECT_TRUE(settled);
        step(3);
        return seen;
    }

    // The steps the server was told were finished, in order.
    static std::vector<int> reported()
    {
        std::vector<int> ids;
        for (const VariantMap& entry : httpLog("tutorial/tutorial_begin_update_common.php"))
            ids.push_back(ServerResponse::getIVal(ServerResponse::getMap(entry, "params"), "begin_id", -1));
        return ids;
    }

    Names m_downloads;
    Names m_log;
};

} // namespace

TEST_F(TutorialControllerServerTest, AFirstAvatarWalksTheFullChainReportingEveryStepLeft)
{
    fillTable();
    start(0, false);
    EXPECT_TRUE(MySceneManager::getInstance()->getKeyLockFlg());
    // The skip choice is passed over for a first avatar. Each step left with
    // a report, and each step whose data is not loaded, waits first; after
    // the last load, the steps without a report open at once.
    const std::vector<Names> expected { { kWait, key(Step::Rule) }, { kWait, key(Step::Adv1) },
        { kWait, key(Step::FirstBattle) }, { kWait, key(Step::Adv2) }, { kWait, key(Step::MakeAvatar) },
        { kWait, key(Step::Adv3) }, { kWait, key(Step::MainQuestScenario) }, { kWait, key(Step::MainQuestBattle) },
        { kWait, key(Step::MainQuestBattleEnd) }, { kWait, key(Step::Adv4) }, { kWait, key(Step::Gacha) },
        { kWait, key(Step::GachaEnd) }, { kWait, key(Step::Setting) }, { key(Step::EndLogin) }, { "LobbyScene" } };
    for (const Names& screens : expected) {
        ASSERT_TRUE(TutorialController::hasInstance());
        EXPECT_EQ(next(), screens);
    }
    // The end step ends the machine and the key lock.
    EXPECT_FALSE(TutorialController::hasInstance());
    EXPECT_FALSE(MySceneManager::getInstance()->getKeyLockFlg());
    // A screen after the tutorial that creates the machine for its model
    // leaves the keys on.
    ASSERT_TRUE(TutorialController::getInstance()->getModel());
    EXPECT_FALSE(MySceneManager::getInstance()->getKeyLockFlg());
    TutorialController::delInstance();
    EXPECT_EQ(m_downloads,
        (Names { key(Step::InitDownload), key(Step::Rule), key(Step::Adv1), key(Step::Adv2), key(Step::MakeAvatar),
            key(Step::Adv3), key(Step::MainQuestScenario), key(Step::MainQuestBattleEnd), key(Step::Adv4),
            key(Step::Gacha), key(Step::Gacha) }));
    EXPECT_EQ(reported(),
        (std::vector<int> { id(Step::Rule), id(Step::Adv1), id(Step::FirstBattle), id(Step::Adv2),
            id(Step::MakeAvatar), id(Step::Adv3), id(Step::MainQuestScenario), id(Step::Adv4), id(Step::GachaEnd) }));
}

TEST_F(TutorialControllerServerTest, ALaterAvatarChoosesBetweenTheFullChainWithoutRulesAndTheSkipPath)
{
    fillTable();
    // The full chain: the rules are neither shown nor loaded for a later avatar.
    start(0, true);
    EXPECT_EQ(next(), (Names { kWait, key(Step::SkipSelect) }));
    EXPECT_EQ(next(), (Names { kWait, key(Step::Adv1) }));
    EXPECT_EQ(m_downloads, (Names { key(Step::InitDownload), key(Step::Adv1) }));
    TutorialController::delInstance();

    // The skip path, chosen on the skip choice: the avatar creation of the
    // full chain, the gacha, the birth date, the final login, the lobby. It
    // loads the avatar creation's data, and reports nothing itself.
    m_downloads.clear();
    start(0, true);
    EXPECT_EQ(next(), (Names { kWait, key(Step::SkipSelect) }));
    TutorialController::getInstance()->setSectionSkip();
    EXPECT_EQ(next(), (Names { kWait, key(Step::MakeAvatar) }));
    EXPECT_EQ(TutorialController::getInstance()->getNowTutorialId(), id(Step::MakeAvatarSkip));
    EXPECT_EQ(next(), (Names { kWait, key(Step::GachaSkip) }));
    EXPECT_EQ(next(), (Names { kWait, key(Step::SettingSkip) }));
    EXPECT_EQ(next(), (Names { key(Step::EndLoginSkip) }));
    EXPECT_EQ(next(), (Names { "LobbyScene" }));
    EXPECT_EQ(m_downloads, (Names { key(Step::InitDownload), key(Step::MakeAvatar) }));
    EXPECT_TRUE(reported().empty());
}

TEST_F(TutorialControllerServerTest, ALoginResumesAfterTheLastFinishedStep)
{
    fillTable();
    struct Case {
        Step finished;
        bool multi;
        bool skipPath;
        std::string screen;
        Names downloads; // after the first download of every run
        std::vector<int> reports;
    };
    const Case cases[] = {
        // The step's report is sent again; only the downloads marked always
        // run for steps already passed.
        { Step::Adv2, false, false, key(Step::MakeAvatar), { key(Step::MakeAvatar) }, { id(Step::Adv2) } },
        { Step::MainQuestBattle, false, false, key(Step::MainQuestBattleEnd),
            { key(Step::MakeAvatar), key(Step::MainQuestBattleEnd) }, {} },
        { Step::MakeAvatarSkip, true, true, key(Step::GachaSkip), { key(Step::MakeAvatar) }, {} },
        { Step::GachaSkip, true, true, key(Step::SettingSkip), { key(Step::MakeAvatar) }, {} },
        { Step::SettingSkip, true, true, key(Step::EndLoginSkip), { key(Step::MakeAvatar) }, {} },
        { Step::EndLoginSkip, true, true, "LobbyScene", { key(Step::MakeAvatar) }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(key(c.finished));
        control("POST", "reset", "{}");
        m_downloads.clear();
        start(id(c.finished), c.multi);
        EXPECT_EQ(TutorialController::getInstance()->getSectionIds().size(), c.skipPath ? 7u : 17u);
        EXPECT_EQ(next().back(), c.screen);
        Names downloads { key(Step::InitDownload) };
        downloads.insert(downloads.end(), c.downloads.begin(), c.downloads.end());
        EXPECT_EQ(m_downloads, downloads);
        EXPECT_EQ(reported(), c.reports);
        TutorialController::delInstance();
    }
}

TEST_F(TutorialControllerServerTest, AnIdOutsideTheChainStaysWhereItIs)
{
    fillTable();
    TutorialController* controller = start(77, false);
    EXPECT_EQ(controller->getNextTutorialId(), 0);
    const Names screens = next();
    EXPECT_EQ(TutorialController::getInstance()->getNowTutorialId(), 77);
    EXPECT_EQ(screens.back(), TutorialPlaceholderScene::kSceneName);
}

TEST_F(TutorialControllerServerTest, AMissingScreenOrDownloadIsLoggedAndAPlaceholderStandsIn)
{
    // Without the downloads the start-up filled in.
    TutorialStepTable::clear();
    start(0, false);
    EXPECT_EQ(next(), (Names { kWait, TutorialPlaceholderScene::kSceneName }));
    const auto* placeholder = DataFlowServerFixture::childOf<TutorialPlaceholderScene>(runningScene());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_NE(placeholder->getText().find("DEF_TUTORIAL_BEGIN_RULE (3)"), std::string::npos) << placeholder->getText();
    EXPECT_EQ(m_log,
        (Names { "no download for DEF_TUTORIAL_BEGIN_INIT_DOWNLOAD (id 1) yet: counted as loaded",
            "no download for DEF_TUTORIAL_BEGIN_RULE (id 3) yet: counted as loaded",
            "no screen for DEF_TUTORIAL_BEGIN_RULE (id 3) yet: a placeholder stands in" }));
}

TEST_F(TutorialControllerServerTest, AStepReadyOnlyAfterTheWaitingScreenEnteredFadesInOnce)
{
    fillTable();
    TutorialController* held = nullptr;
    TutorialStepTable::setDownload(Step::Rule, [&](TutorialController& controller) { held = &controller; });
    start(0, false);
    engine::Director::getInstance()->replaceScene(TutorialController::getInstance()->createNextScene());
    step(5);
    auto* wait = DataFlowServerFixture::childOf<TutorialDownloadWaitScene>(runningScene());
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(wait->getEnteredFlg());
    EXPECT_FALSE(wait->getReadyFlg());
    held->loadedSection();
    // A second announcement while the fade runs starts nothing more.
    held->emitListener(TutorialController::kEndSectionEvent);
    ASSERT_TRUE(waitFor([] { return runningScene() && runningScene()->getName() == key(Step::Rule); }));
    const engine::Scene* rules = runningScene();
    step(40);
    EXPECT_EQ(runningScene(), rules);
}

// A retried download can finish in the frame that pops its error popup,
// before the waiting screen is entered again: it leaves on that entry.
TEST_F(TutorialControllerServerTest, AStepReadyWhileAPopupIsBeingPoppedLeavesOnTheNextEntry)
{
    fillTable();
    TutorialController* held = nullptr;
    TutorialStepTable::setDownload(Step::Rule, [&](TutorialController& controller) { held = &controller; });
    start(0, false);
    engine::Director::getInstance()->replaceScene(TutorialController::getInstance()->createNextScene());
    step(5);
    ASSERT_NE(held, nullptr);
    engine::Director::getInstance()->pushScene(named("popup"));
    step(2);
    ASSERT_EQ(runningScene()->getName(), "popup");
    engine::Director::getInstance()->popScene();
    held->loadedSection();
    ASSERT_TRUE(waitFor([] { return runningScene() && runningScene()->getName() == key(Step::Rule); }));
}

TEST_F(TutorialControllerServerTest, StepIdsThatCannotBeWalkedEndOnTheTitle)
{
    fillTable();
    const std::function<int(int)> numberings[] = {
        [](int) { return 0; }, // a record without the ids
        [](int index) { return index == 5 ? 4 : index + 1; }, // two steps share an id
        [](int index) { return 30 - index; }, // descending
        [](int index) { return index == 20 ? 255 : index + 1; }, // the end at the load pointer's end
    };
    for (const auto& numbering : numberings) {
        DefineUtil::getInstance()->setDefineContents(stepIds(numbering));
        m_log.clear();
        TutorialController* controller = start(0, false);
        EXPECT_FALSE(controller->isValidOrder());
        EXPECT_EQ(next(), (Names { "TitleScene" }));
        EXPECT_FALSE(m_log.empty());
        TutorialController::delInstance();
    }
}

TEST_F(TutorialControllerServerTest, TheFirstBattlesSectionFileHoldsOneDecimalNumber)
{
    TutorialController* controller = TutorialController::getInstance();
    const std::string path = TutorialController::getBattleTutorialSectionPath();
    EXPECT_EQ(path, writable() + "battle_tutorial_section_file.dat");
    EXPECT_FALSE(controller->readBattleTutorialSection());
    EXPECT_TRUE(TutorialController::removeBattleTutorialSection());

    ASSERT_TRUE(TutorialController::writeBattleTutorialSection(13));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), "13");
    EXPECT_TRUE(controller->readBattleTutorialSection());
    EXPECT_EQ(controller->getBattleTutorialSectionNum(), 13);

    // A damaged file resumes nothing and keeps the number read before.
    for (const char* damaged : { "", "abc", "256", "-1", "13\n", "1 3", "99999999999" }) {
        SCOPED_TRACE(damaged);
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(damaged, path));
        EXPECT_FALSE(controller->readBattleTutorialSection());
        EXPECT_EQ(controller->getBattleTutorialSectionNum(), 13);
    }
    EXPECT_TRUE(TutorialController::removeBattleTutorialSection());
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(path));
}
