// The lobby tours of the beginning tutorial against the stand-in server, as
// the step machine opens them: each form's sections, guardian and texts,
// the lifted button of the talk and after it, where its tap and a skipped
// talk lead, and what the tutorial lobby leaves out (no socket, no chat
// connection, no event navigator, inert lobby buttons).

#include "tutorial/TutorialRunTest.h"
#include "tutorial/TutorialTalkSteps.h"

#include "avatar/AvatarMotionManager.h"
#include "avatar/NpcMessageWindow.h"
#include "data/Database.h"
#include "data/DefinePath.h"
#include "core/ServerResponse.h"
#include "login/lobby/LobbyHooks.h"
#include "login/lobby/LobbyNiceAnim.h"
#include "login/lobby/LobbyTutorialLesson.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomGuardian.h"
#include "tutorial/TutorialTourScreens.h"
#include "tutorial/lessons/TutorialFooter.h"
#include "tutorial/lessons/TutorialGachaScenes.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/requests/TutorialTextDownload.h"
#include "tutorial/screens/TutorialLobby.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/Footer.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Menu.h"

#include <gtest/gtest.h>

namespace tutorialtest {
namespace {

using Type = TutorialLobby::SectionType;
using Section = TutorialLobby::Section;

class TutorialLobbyServerTest : public TutorialTalkSteps<TutorialRunTest> {
protected:
    TutorialLobbyServerTest()
        : TutorialTalkSteps(true)
    {
    }
    void SetUp() override
    {
        TutorialTalkSteps::SetUp();
        loadWholeGeneral();
        TutorialTourScreens::install();
        // The room's figures use the package's lobby rig, found through the motion table.
        DefinePathUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_PATH_REFERENCE_AVATAR_MOTION", "Avatar/" } });
        Database* database = Database::createInstance(kAvatar);
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery("create table if not exists avatar_motion_master (u_id integer "
                                                       "primary key, weapon_kind integer, motion_kind integer, name integer)"));
        AvatarMotionManager::getInstance()->updateMaster(VariantMap { { "1",
            VariantMap { { "u_id", 1 }, { "weapon_kind", 0 }, { "motion_kind", 1 }, { "name", 100 } } } });
        // A special event runs: the tutorial's lobby still shows no navigator.
        LobbyHooks hooks = LobbyHooks::get();
        m_hooks = hooks;
        hooks.specialEventOpen = [] { return true; };
        LobbyHooks::install(hooks);
    }
    void TearDown() override
    {
        LobbyHooks::install(m_hooks);
        TutorialBaseScene::setTutorialFooterBuilder(nullptr);
        LobbyTutorialLesson::setTutorialMenuTop(nullptr);
        AvatarMotionManager::delInstance();
        DefinePathUtil::delInstance();
        Database::delInstance();
        TutorialTalkSteps::TearDown();
    }

    static bool stepUntil(const std::function<bool()>& predicate)
    {
        return waitFor([&] {
            step();
            return predicate();
        });
    }
    static std::size_t textRequests(std::uint64_t flag)
    {
        std::size_t count = 0;
        for (std::size_t i = 0; i < httpLog(TutorialTextDownload::kPath).size(); ++i)
            count += ServerResponse::getString(postedParams(TutorialTextDownload::kPath, i), "tutorial_flg", "")
                == std::to_string(flag);
        return count;
    }
    // Pointing at the node's centre, shown.
    static void expectPointsAt(const engine::Node* pointer, const engine::Node* node)
    {
        ASSERT_TRUE(pointer && node);
        EXPECT_TRUE(pointer->isVisible());
        const engine::Vec2 at = pointer->getParent()->convertToWorldSpace(pointer->getPosition());
        const engine::Size size = node->getContentSize();
        const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        EXPECT_NEAR(at.x, centre.x, 0.5f);
        EXPECT_NEAR(at.y, centre.y, 0.5f);
    }
    LobbyHooks m_hooks;
};

struct Form {
    Step finished;
    Type type;
    std::vector<Section> sections;
    bool guardian;
    int liftedButton; // 0: none
    std::uint16_t liftedAt;
    const char* tapLeadsTo;
    const char* skipLeadsTo;
};

const std::vector<Form>& forms()
{
    static const std::vector<Form> table {
        { Step::Adv3, Type::MainQuest,
            { Section::FadeOut, Section::MainQuestComment, Section::MainQuestSelect }, false, TutorialLobby::kQuestButton,
            2, "TutorialQuestStageSelectScene", "TutorialQuestSelectScene" },
        { Step::Adv4, Type::Gacha, { Section::FadeOut, Section::GachaComment, Section::GachaTap }, true,
            TutorialLobby::kGachaButton, 1, nullptr, "TutorialGachaScene" },
        { Step::GachaEnd, Type::Setting,
            { Section::FadeOut, Section::SettingMsg, Section::SettingProfilePop }, true, 0, 0,
            "TutorialSettingBirthScene", "TutorialSettingBirthScene" },
    };
    return table;
}

TEST_F(TutorialLobbyServerTest, EachFormTalksLiftsItsButtonAndLeadsOnByItsTap)
{
    for (const Form& form : forms()) {
        SCOPED_TRACE(static_cast<int>(form.type));
        start(id(form.finished));
        ASSERT_TRUE(reaches("TutorialLobby"));
        auto* lobby = runningChild<TutorialLobby>();
        ASSERT_TRUE(lobby);
        EXPECT_EQ(TutorialLobby::sectionsOf(form.type), form.sections);
        EXPECT_EQ(lobby->getSectionType(), form.type);
        ASSERT_TRUE(lobby->getMyAvatar());
        EXPECT_TRUE(lobby->getMyAvatar()->isVisible());
        EXPECT_EQ(lobby->getMyGuardian() && lobby->getMyGuardian()->isVisible(), form.guardian);
        EXPECT_FALSE(lobby->getChatView()->getAutoConnect());
        EXPECT_FALSE(findBelow<LobbyNaviEventAnim>(lobby, [](LobbyNaviEventAnim*) { return true; }));
        EXPECT_TRUE(dynamic_cast<engine::Menu*>(lobby->getLobbyMenu()));

        // The talk of the step's texts; its message lifts the button under the arrow.
        ASSERT_TRUE(stepUntil([] { return talk() != nullptr; }));
        EXPECT_EQ(lobby->getSection(), form.sections[1]);
        engine::Node* button
            = form.liftedButton ? lobby->getFooter()->getButtonNode(static_cast<std::int8_t>(form.liftedButton)) : nullptr;
        talkThrough([&](std::size_t message) {
            if (button && message == form.liftedAt)
                expectPointsAt(lobby->getArrow(), button);
        });
        if (!button) {
            ASSERT_TRUE(reaches(form.tapLeadsTo));
            continue;
        }
        EXPECT_EQ(lobby->getSection(), form.sections[2]);
        EXPECT_FALSE(lobby->getArrow()->isVisible());
        expectPointsAt(lobby->getFinger(), button);
        // Under the dimming nothing else takes a tap.
        press(lobby->getFooter()->getButtonNode(Footer::Shop));
        step(30);
        EXPECT_EQ(runningName(), "TutorialLobby");
        press(button);
        press(button);
        if (form.tapLeadsTo) {
            ASSERT_TRUE(reaches(form.tapLeadsTo));
            EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
        } else {
            // The guided draw is not there: the lobby stays and the player may tap again.
            step(30);
            EXPECT_EQ(runningName(), "TutorialLobby");
        }
    }
}

TEST_F(TutorialLobbyServerTest, ASkippedTalkLeadsToTheSkipsScreen)
{
    for (const Form& form : forms()) {
        SCOPED_TRACE(static_cast<int>(form.type));
        start(id(form.finished));
        ASSERT_TRUE(reaches("TutorialLobby"));
        ASSERT_NO_FATAL_FAILURE(skipTalk());
        ASSERT_TRUE(reaches(form.skipLeadsTo));
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    }
}

TEST_F(TutorialLobbyServerTest, TheTextsAreFetchedOnlyWhenMissingAndTheScriptStartsAfterTheirAnswer)
{
    const std::uint64_t flag = id(Step::Setting);
    engine::Director::getInstance()->replaceRootScene(TutorialLobby::scene(Type::Setting));
    ASSERT_TRUE(stepUntil([] { return runningChild<TutorialLobby>() != nullptr; }));
    ASSERT_TRUE(stepUntil([&] { return textRequests(flag) == 1; }));
    ASSERT_TRUE(stepUntil([] { return talk() != nullptr; }));

    // Held: no request, the script starts with the screen.
    ASSERT_TRUE(TutorialTextManager::getInstance()->isExistsBeginText(flag));
    engine::Director::getInstance()->replaceRootScene(TutorialLobby::scene(Type::Setting));
    ASSERT_TRUE(stepUntil([] { return talk() != nullptr; }));
    EXPECT_EQ(textRequests(flag), 1u);
}

TEST_F(TutorialLobbyServerTest, ALaterAvatarsSettingsAskOnlyTheVisibility)
{
    start(id(Step::GachaEnd), true);
    ASSERT_TRUE(reaches("TutorialLobby"));
    talkThrough();
    ASSERT_TRUE(reaches("TutorialSettingBirthSecondScene"));
}

// The step after the draw: the gacha top under the dimming with the
// tutorial's footer, the talk pointing at the exchange tab, then the lobby
// button, whose tap opens the settings' lobby tour.
TEST_F(TutorialLobbyServerTest, TheOtherGachasPointAtTheExchangeTabThenTheLobbyButtonLeadsOn)
{
    start(id(Step::Gacha));
    ASSERT_TRUE(reaches("TutorialGachaScene"));
    auto* gacha = runningChild<TutorialGachaScene>();
    ASSERT_TRUE(gacha);
    EXPECT_EQ(gacha->getSectionType(), TutorialGachaScene::SectionType::OtherGachas);
    ASSERT_TRUE(dynamic_cast<TutorialFooter*>(gacha->getFooter()));
    ASSERT_TRUE(stepUntil([&] { return gacha->getTabs().count(GachaKind::RecycleTrade) != 0; }));
    engine::Node* exchange = gacha->getTabs().at(GachaKind::RecycleTrade);
    talkThrough([&](std::size_t message) {
        if (message == 1 || message == 2)
            expectPointsAt(gacha->getArrow(), exchange);
        if (message == 3) {
            EXPECT_FALSE(gacha->getArrow()->isVisible());
        }
    });
    EXPECT_EQ(gacha->getSection(), TutorialGachaScene::Section::EndTap);
    engine::Node* lobby = gacha->getFooter()->getButtonNode(TutorialGachaScene::kLobbyButton);
    step(20);
    expectPointsAt(gacha->getFinger(), lobby);
    // The tabs under the dimming take nothing.
    press(exchange);
    step(10);
    EXPECT_EQ(gacha->getKind(), GachaKind::Standard);
    press(lobby);
    ASSERT_TRUE(reaches("TutorialLobby"));
    EXPECT_EQ(runningChild<TutorialLobby>()->getSectionType(), Type::Setting);
}

} // namespace
} // namespace tutorialtest
