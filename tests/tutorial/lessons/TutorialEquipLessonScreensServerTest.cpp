// The equipment lesson's hub and power-up lesson against the stand-in
// server: the whole way from the hub's introduction through the lesson's
// power-up and closing pointer to the closing talk, its report and the
// normal hub, without a step machine or a key lock left behind; the skips;
// and the declined retries that end in the lobby instead of a held screen.

#include "equip/EquipScreensTestEnv.h"

#include "tutorial/TutorialController.h"
#include "equip/screens/EquipPowerupAnimPlayScene.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/lessons/TutorialEquipLessonTop.h"
#include "tutorial/lessons/TutorialEquipPowerupLesson.h"
#include "tutorial/requests/TutorialEquipLessonConnects.h"

#include "avatar/NpcMessageWindow.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr const char* kReportPath = "tutorial/tutorial_each_update_common.php";

class TutorialEquipLessonScreensServerTest : public equiptest::EquipScreensTestEnv {
protected:
    void SetUp() override
    {
        EquipScreensTestEnv::SetUp();
        TutorialTextManager::delInstance();
        SceneTable::setBuilder(SceneTable::Screen::Lobby, [] {
            MyScene* scene = MyScene::create();
            scene->setName("LobbyScene");
            return static_cast<engine::Scene*>(scene);
        });
    }
    void TearDown() override
    {
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        TutorialTextManager::delInstance();
        EquipScreensTestEnv::TearDown();
    }

    static std::string runningName()
    {
        engine::Scene* scene = runningScene();
        return scene ? scene->getName() : "";
    }

    static bool stepUntil(const std::function<bool()>& predicate)
    {
        return waitFor([&] {
            step();
            return predicate();
        });
    }

    static NpcMessageWindow* talk()
    {
        return findBelow<NpcMessageWindow>(runningScene(), [](NpcMessageWindow*) { return true; });
    }

    static void talkThrough()
    {
        ASSERT_TRUE(stepUntil([] { return talk() != nullptr; }));
        for (int message = 0; talk() && message < 20; ++message) {
            step(2);
            talk()->nextMsg();
            step(2);
        }
        EXPECT_EQ(talk(), nullptr);
    }

    static void skipTalk()
    {
        ASSERT_TRUE(stepUntil([] { return talk() != nullptr; }));
        step(2);
        talk()->skipPopup();
        step(20);
        auto* layer = childOf<PopupBaseScene>(runningScene());
        auto* ask = layer ? dynamic_cast<PopupBase*>(layer->getPopupNode()) : nullptr;
        ASSERT_TRUE(ask);
        press(ask->getYesButton());
        step(5);
    }

    static void open(engine::Scene* scene)
    {
        ASSERT_TRUE(scene);
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
    }

    static bool owns(std::uint32_t uid)
    {
        return !Database::getInstance()->selectQuery("select u_id from user_equip where u_id=" + std::to_string(uid)).empty();
    }

    template <class Screen> static Screen* screenOf()
    {
        return findBelow<Screen>(runningScene(), [](Screen*) { return true; });
    }

    static void declineError()
    {
        ASSERT_TRUE(stepUntil([] { return topPopup<PopupError>() != nullptr; }));
        topPopup<PopupError>()->callbackNo(nullptr);
        step(3);
    }

    static std::int64_t reportedFlag(std::size_t index)
    {
        return ServerResponse::getIVal(postedParams(kReportPath, index), "each_id", -1);
    }
};

TEST_F(TutorialEquipLessonScreensServerTest, TheLessonLeadsFromTheHubThroughThePowerupToTheNormalHub)
{
    open(TutorialEquipTopScene::scene(TutorialEquipTopScene::Lesson));
    auto* hub = screenOf<TutorialEquipTopScene>();
    ASSERT_TRUE(hub);
    talkThrough();
    ASSERT_TRUE(hub->getModel());
    const std::uint32_t base = hub->getModel()->getBaseEquipUid();
    const std::uint32_t material = hub->getModel()->getMaterialEquipUid();
    EXPECT_TRUE(owns(base) && owns(material));
    engine::Node* copy = hub->getOverlay().layer->getChildByName(TutorialEquipTopScene::kPowerupCopyName);
    ASSERT_TRUE(copy);
    press(copy);
    ASSERT_TRUE(stepUntil([] { return runningName() == "TutorialEquipPowerupScene"; }));
    // The answer plays the staging, then the lesson's result, whose close opens the closing form.
    ASSERT_TRUE(stepUntil([] { return runningName() == "EquipPowerupAnimPlayScene"; }));
    // The staging's end, as its motion reports it.
    findBelow<EquipPowerupAnimPlayScene>(runningScene(), [](auto*) { return true; })->endCallback(nullptr);
    ASSERT_TRUE(stepUntil([] { return runningName() == "TutorialEquipPowerupResult"; }));
    auto* result = screenOf<TutorialEquipPowerupResult>();
    ASSERT_TRUE(result);
    result->selectConfirm(nullptr);
    result->selectConfirm(nullptr);
    ASSERT_TRUE(stepUntil([] {
        auto* lesson = screenOf<TutorialEquipPowerupScene>();
        return lesson && lesson->getSection() == TutorialEquipPowerupScene::AnimeEnd && talk();
    }));
    EXPECT_EQ(httpLog(TutorialEquipPowerupConnect::kPath).size(), 1u);
    EXPECT_TRUE(owns(base));
    EXPECT_FALSE(owns(material));
    talkThrough();
    auto* lesson = screenOf<TutorialEquipPowerupScene>();
    ASSERT_TRUE(lesson);
    auto* header = dynamic_cast<HeaderEx*>(lesson->getChildByTag(TutorialEquipPowerupScene::kHeaderTag));
    ASSERT_TRUE(header);
    engine::Node* back = header->getHeaderTitle()->getReturn();
    ASSERT_TRUE(back);
    EXPECT_GE(back->getGlobalZOrder(), BubbleNodeLayer::kFloatZ);
    header->getHeaderTitle()->callbackReturn(back);
    ASSERT_TRUE(stepUntil([] { return screenOf<TutorialEquipTopScene>() != nullptr; }));
    EXPECT_EQ(screenOf<TutorialEquipTopScene>()->getSection(), TutorialEquipTopScene::Closing);
    talkThrough();
    ASSERT_TRUE(stepUntil([] { return runningName() == "EquipTopScene"; }));
    ASSERT_EQ(httpLog(kReportPath).size(), 1u);
    EXPECT_EQ(reportedFlag(0), DefineUtil::getDefine().DEF_TUTORIAL_EACH_EQUIPMENT_POWERUP);
    EXPECT_EQ(httpLog(TutorialEquipPowerupConnect::kPath).size(), 1u);
    // The lesson after the beginning tutorial leaves no step machine and no key lock behind.
    EXPECT_FALSE(TutorialController::hasInstance());
    EXPECT_FALSE(MySceneManager::getInstance()->getKeyLockFlg());
}

TEST_F(TutorialEquipLessonScreensServerTest, SkippingTheIntroductionPowersUpAtOnceAndSkippingTheClosingStillReports)
{
    open(TutorialEquipTopScene::scene(TutorialEquipTopScene::Lesson));
    auto* hub = screenOf<TutorialEquipTopScene>();
    ASSERT_TRUE(hub);
    skipTalk();
    ASSERT_TRUE(stepUntil([] { return runningName() == "TutorialEquipPowerupScene"; }));
    ASSERT_TRUE(stepUntil([] { return httpLog(TutorialEquipPowerupConnect::kPath).size() == 1; }));

    open(TutorialEquipTopScene::scene(TutorialEquipTopScene::Closing));
    skipTalk();
    ASSERT_TRUE(stepUntil([] { return runningName() == "EquipTopScene"; }));
    EXPECT_EQ(httpLog(kReportPath).size(), 1u);
}

// Declining a retry never leaves the player on a held screen.
TEST_F(TutorialEquipLessonScreensServerTest, DeclinedRetriesEndInTheLobbyAndAFailedReportStillOpensTheHub)
{
    struct Case {
        const char* name;
        const char* path;
        std::function<engine::Scene*()> open;
        const char* end;
    };
    const std::vector<Case> cases {
        { "the start", TutorialEquipPowerupStart::kPath, [] { return TutorialEquipTopScene::scene(TutorialEquipTopScene::Lesson); },
            "LobbyScene" },
        { "the texts", "tutorial/text/tutorial_text_download.php",
            [] { return TutorialEquipTopScene::scene(TutorialEquipTopScene::Lesson); }, "LobbyScene" },
        { "the power-up", TutorialEquipPowerupConnect::kPath,
            [] {
                const engine::RefPtr<TutorialEquipChangeModel> model(TutorialEquipChangeModel::create(
                    VariantMap { { "base_equip_uid", 14 }, { "material_equip_uid", 13 } }));
                return TutorialEquipPowerupScene::scene(TutorialEquipPowerupScene::Shortcut, model.get());
            },
            "LobbyScene" },
        { "the report", kReportPath, [] { return TutorialEquipTopScene::scene(TutorialEquipTopScene::Closing); }, "EquipTopScene" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptAnswer(c.path, R"({"code": 555})");
        open(c.open());
        declineError();
        ASSERT_TRUE(stepUntil([&] { return runningName() == c.end; }));
    }
}

TEST_F(TutorialEquipLessonScreensServerTest, OnlyTheTwoSectionsMakeAHub)
{
    for (std::uint8_t section : { 0, 2, 4, 255 })
        EXPECT_EQ(TutorialEquipTopScene::create(section), nullptr) << int(section);
}

} // namespace
