// The lobby's feature lessons against the stand-in server: the texts
// downloaded by the lesson's flag, taps that only advance the talk, the
// footer button lifted per kind and where its tap leads, and the skip that
// reports the lesson done for every kind but the guardian battle.

#include "LoginTestSupport.h"

#include "avatar/NpcMessageWindow.h"
#include "login/lobby/LobbyTutorialLesson.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each value is a single bit, so one integer can hold the done state of many lessons: 8 is 1 << 3,
// 128 is 1 << 7, 512 is 1 << 9 and 1024 is 1 << 10.
constexpr std::int64_t kFopperyMask = 8;
constexpr std::int64_t kGuardianMask = 128;
constexpr std::int64_t kGuildMask = 512;
constexpr std::int64_t kPartnerMask = 1024;

// An empty scene that carries just a name. The tests recognise which screen was opened by
// comparing the running scene's name, so the names given to the builders must differ.
MyScene* named(const std::string& name)
{
    MyScene* scene = MyScene::create();
    scene->setName(name);
    return scene;
}

class LobbyTutorialLessonServerTest : public logintest::LoginServerFixture {
protected:
    void SetUp() override
    {
        LoginServerFixture::SetUp();
        knownPlayer();
        ASSERT_NE(openDatabase(logintest::kKnownAvatarId), nullptr);
        // These definitions have to agree with the user data written below: tutorial_begin_flg is
        // 100, equal to DEF_TUTORIAL_BEGIN_END, and tutorial_each_flg is 0, so no lesson's bit is
        // set when a test starts.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_TUTORIAL_BEGIN_END", 100 },
            { "DEF_TUTORIAL_EACH_EQUIP_FOPPERY12", kFopperyMask }, { "DEF_TUTORIAL_EACH_GUARDIAN_BATTLE", kGuardianMask },
            { "DEF_TUTORIAL_EACH_GUILD_NOT_ENTRY4", kGuildMask }, { "DEF_TUTORIAL_EACH_GUILD_ENTRY5", 2048 },
            { "DEF_TUTORIAL_EACH_PARTNER_NOT_ENTRY6", kPartnerMask }, { "DEF_TUTORIAL_EACH_PARTNER_ENTRY7", 4096 } });
        ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_begin_flg", 100 }, { "tutorial_each_flg", 0 } }));
        // The pairs hold pointers to string literals, so the name a builder captures stays valid
        // after this loop has ended.
        for (auto [screen, name] : { std::pair { SceneTable::Screen::EquipTop, "equip top" },
                 std::pair { SceneTable::Screen::TutorialGuardianTop, "guardian lesson" },
                 std::pair { SceneTable::Screen::Guild, "guild" }, std::pair { SceneTable::Screen::Partner, "partner" } })
            SceneTable::setBuilder(screen, [name] { return named(name); });
        // The first builder receives the lesson's kind and puts it into the scene's name, which
        // lets a test check the number too: kind 9 gives "menu lesson 9".
        LobbyTutorialLesson::setScreens({ [](unsigned kind) { return named("menu lesson " + std::to_string(kind)); },
            [] { return named("foppery"); } });
    }
    void TearDown() override
    {
        // Sources, screens and builders are set through static functions and would outlive the
        // fixture, so they are emptied here before the base class tears down the rest.
        UserTutorialData::setTourSources({});
        LobbyTutorialLesson::setScreens({});
        for (auto screen : { SceneTable::Screen::EquipTop, SceneTable::Screen::TutorialGuardianTop,
                 SceneTable::Screen::Guild, SceneTable::Screen::Partner })
            SceneTable::setBuilder(screen, nullptr);
        TutorialTextManager::delInstance();
        LoginServerFixture::TearDown();
    }

    // Opens only the feature of the kind, so that it is the lesson offered.
    static void offer(unsigned kind)
    {
        // The sources start out empty and one is filled in, so no second feature competes for the
        // lesson. A kind that is none of the three named below opens the guardian battle.
        UserTutorialData::TourSources sources;
        const auto open = [] { return true; };
        if (kind == UserTutorialData::kKindFoppery)
            sources.fopperyOpen = open;
        else if (kind == UserTutorialData::kKindGuild)
            sources.guildOpen = open;
        else if (kind == UserTutorialData::kKindPartner)
            sources.partnerOpen = open;
        else
            sources.guardianOpen = open;
        UserTutorialData::setTourSources(sources);
    }
    // A lobby stand-in: a full-screen layer with the footer at tag 10.
    LobbyTutorialLesson* startLesson(unsigned kind)
    {
        // The sources must be in place before start is called, because start picks the lesson from
        // them and returns null when none is open.
        offer(kind);
        m_lobby = engine::Node::create();
        m_lobby->setContentSize({ 320, 568 });
        m_footer = Footer::create();
        m_footer->setPosition(160, m_footer->getContentSize().height / 2);
        m_lobby->addChild(m_footer, 53, LobbyTutorialLesson::kFooterTag);
        screen()->addChild(m_lobby);
        LobbyTutorialLesson* lesson = LobbyTutorialLesson::start(m_lobby);
        // EXPECT is used because ASSERT cannot return from a function with a result. The lambda
        // below therefore tests the pointer again, and a null lesson ends in a failed wait, not a
        // crash; callers assert on the returned pointer.
        EXPECT_NE(lesson, nullptr);
        EXPECT_TRUE(waitFor([lesson] { return lesson && lesson->getTalk() != nullptr; }));
        step(20);
        return lesson;
    }
    static bool sceneNamed(const std::string& name)
    {
        return waitFor([&] { return runningScene() && runningScene()->getName() == name; });
    }
    // Takes world coordinates and converts them to the screen coordinates the view expects. Began
    // and ended share touch id 9, so they form one tap.
    static void tapAt(const engine::Vec2& at)
    {
        engine::View* view = engine::Director::getInstance()->getView();
        view->handleTouchBegan(9, view->convertWorldToScreen(at));
        view->handleTouchEnded(9, view->convertWorldToScreen(at));
        step(3);
    }

    engine::Node* m_lobby { nullptr };
    Footer* m_footer { nullptr };
};

} // namespace

// One row per lesson kind. The button is the footer button the lesson lifts; pushed tells whether
// its tap stacks the next scene (depth 2) or replaces the current one (depth 1); reported tells
// whether skipping posts the lesson as done.
struct LessonCase {
    unsigned kind;
    std::int8_t button;
    const char* tapLeadsTo;
    bool pushed;
    bool reported;
    const char* skipLeadsTo;
};

class LobbyLessonKindTest : public LobbyTutorialLessonServerTest, public testing::WithParamInterface<LessonCase> { };

// For example, the guild row expects button 6 to be lifted, its tap to push "menu lesson 9", and a
// skip to post one report and open "guild". The generator names that instance "kind9".
INSTANTIATE_TEST_SUITE_P(Kinds, LobbyLessonKindTest,
    testing::Values(LessonCase { UserTutorialData::kKindFoppery, 3, "equip top", false, true, "foppery" },
        LessonCase { UserTutorialData::kKindGuardianBattle, 6, "menu lesson 7", true, false, "guardian lesson" },
        LessonCase { UserTutorialData::kKindGuild, 6, "menu lesson 9", true, true, "guild" },
        LessonCase { UserTutorialData::kKindPartner, 6, "menu lesson 10", true, true, "partner" }),
    [](const testing::TestParamInfo<LessonCase>& info) { return "kind" + std::to_string(info.param.kind); });

TEST_P(LobbyLessonKindTest, TapsOnlyAdvanceTheTalkThenTheKindsButtonIsLiftedAndLeadsOn)
{
    const LessonCase& c = GetParam();
    LobbyTutorialLesson* lesson = startLesson(c.kind);
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(ServerResponse::getString(postedParams(TutorialEachTextDownload::kPath), "tutorial_flg", ""),
        std::to_string(lesson->getLesson().id));
    NpcMessageWindow* talk = lesson->getTalk();
    ASSERT_NE(talk, nullptr);
    // A tap on the footer button before the talk has closed only advances the talk.
    engine::Node* button = m_footer->getButtonNode(c.button);
    ASSERT_NE(button, nullptr);
    // The button's centre in world space, worked out before anything is lifted. The first and the
    // last tap use this same point, so the differing results come from the lesson's state and not
    // from the position.
    const engine::Vec2 buttonAt = button->convertToWorldSpace(
        engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    tapAt(buttonAt);
    EXPECT_EQ(talk->getIndex(), 1u);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    EXPECT_EQ(lesson->getLiftedButton(), nullptr);
    // The second tap, away from the button, finishes the talk; then the button is lifted and the
    // finger shown.
    tapAt({ 160, 300 });
    EXPECT_EQ(lesson->getLiftedButton(), button);
    EXPECT_TRUE(lesson->getFinger()->isVisible());
    tapAt(buttonAt);
    ASSERT_TRUE(sceneNamed(c.tapLeadsTo));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), c.pushed ? 2u : 1u);
    // Following the button does not count as finishing the lesson: nothing has been reported at
    // this point.
    EXPECT_TRUE(httpLog(TutorialEachUpdate::kPath).empty());
}

TEST_P(LobbyLessonKindTest, SkippingReportsTheLessonDoneButForTheGuardianBattle)
{
    const LessonCase& c = GetParam();
    LobbyTutorialLesson* lesson = startLesson(c.kind);
    ASSERT_NE(lesson, nullptr);
    // Copied before the skip, because the scene holding the lesson has been replaced by the time
    // the report is compared.
    const std::uint64_t id = lesson->getLesson().id;
    ASSERT_NE(lesson->getTalk()->getSkipButton(), nullptr);
    press(lesson->getTalk()->getSkipButton());
    // The skip asks first. Its question is a popup layer attached to the running scene under a
    // fixed tag, and the lesson goes on once Yes is pressed.
    ASSERT_TRUE(waitFor([] { return runningScene() && runningScene()->getChildByTag(PopupBaseScene::kSceneTag); }));
    step(20);
    auto* question = dynamic_cast<PopupBaseScene*>(runningScene()->getChildByTag(PopupBaseScene::kSceneTag));
    ASSERT_NE(question, nullptr);
    press(dynamic_cast<PopupBase*>(question->getPopupNode())->getYesButton());
    ASSERT_TRUE(sceneNamed(c.skipLeadsTo));
    const std::vector<VariantMap> reports = httpLog(TutorialEachUpdate::kPath);
    // The exact count also catches a report sent twice, and for the guardian battle one sent at
    // all.
    ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
    if (c.reported) {
        EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(reports[0], "params"), "each_id", 0),
            static_cast<std::int32_t>(id));
        // The done bit must be in the local user data as well as in the report.
        EXPECT_TRUE(UserTutorialData::getEachFlgFromFile(static_cast<std::int64_t>(id)));
    }
}

// The report's error popup has popped itself when its give-up runs: the
// lesson then opens a fresh lobby instead of popping the last scene.
TEST_F(LobbyTutorialLessonServerTest, AFailedReportGivenUpOpensAFreshLobby)
{
    // The lobby is not among the screens the fixture handles, so this test installs that builder
    // itself and takes it out at its end.
    SceneTable::setBuilder(SceneTable::Screen::Lobby, [] { return named("fresh lobby"); });
    LobbyTutorialLesson* lesson = startLesson(UserTutorialData::kKindGuild);
    ASSERT_NE(lesson, nullptr);
    // Scripted after the lesson has started and for the report's path alone, so the text download
    // has already succeeded and the skip is what fails.
    scriptAnswer(TutorialEachUpdate::kPath, R"({"code": 555})");
    press(lesson->getTalk()->getSkipButton());
    ASSERT_TRUE(waitFor([] { return runningScene() && runningScene()->getChildByTag(PopupBaseScene::kSceneTag); }));
    step(20);
    auto* question = dynamic_cast<PopupBaseScene*>(runningScene()->getChildByTag(PopupBaseScene::kSceneTag));
    press(dynamic_cast<PopupBase*>(question->getPopupNode())->getYesButton());
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
    step(20);
    // No gives the report up.
    press(dynamic_cast<PopupBase*>(topPopup<PopupError>()->getPopupNode())->getNoButton());
    ASSERT_TRUE(sceneNamed("fresh lobby"));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
}

TEST_F(LobbyTutorialLessonServerTest, AKindWithoutLessonStartsNone)
{
    UserTutorialData::setTourSources({});
    engine::Node* lobby = engine::Node::create();
    screen()->addChild(lobby);
    EXPECT_EQ(LobbyTutorialLesson::start(lobby), nullptr);
    EXPECT_EQ(lobby->getChildrenCount(), 0u);
    // Kind 0 stands for no lesson, which is what the unassigned number 5 yields.
    EXPECT_EQ(LobbyTutorialLesson::lessonOf(5).kind, 0u);
    // Leaves a wrongly sent download some time to reach the server before its log is checked.
    step(5);
    EXPECT_TRUE(httpLog(TutorialEachTextDownload::kPath).empty());
}
