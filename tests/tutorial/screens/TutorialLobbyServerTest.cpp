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
#include "avatar/data/AvatarData.h"
#include "login/lobby/LobbyHooks.h"
#include "login/lobby/LobbyMyStatus.h"
#include "login/lobby/LobbyNiceAnim.h"
#include "login/lobby/LobbyTutorialLesson.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomGuardian.h"
#include "tutorial/TutorialTourScreens.h"
#include "tutorial/lessons/TutorialFooter.h"
#include "tutorial/lessons/TutorialGachaConfirmPopScene.h"
#include "tutorial/lessons/TutorialGachaScenes.h"
#include "tutorial/requests/TutorialGachaConnects.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/tours/TutorialTextDownload.h"
#include "tutorial/screens/TutorialLobby.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ui/Text.h"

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
    // The gacha's lobby tour talked through and its gacha button tapped.
    static TutorialGachaScene* openGuidedDraw()
    {
        start(id(Step::Adv4));
        if (!reaches("TutorialLobby"))
            return nullptr;
        talkThrough();
        press(runningChild<TutorialLobby>()->getFooter()->getButtonNode(TutorialLobby::kGachaButton));
        return reaches("TutorialGachaScene") ? runningChild<TutorialGachaScene>() : nullptr;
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
            TutorialLobby::kGachaButton, 1, "TutorialGachaScene", "TutorialGachaScene" },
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
        doubleTap(button);
        ASSERT_TRUE(reaches(form.tapLeadsTo));
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
        if (auto* gacha = runningChild<TutorialGachaScene>()) {
            EXPECT_EQ(gacha->getSectionType(), TutorialGachaScene::SectionType::Guided);
        }
    }
}

// A lesson's result applied while the lobby is under another screen (the
// gacha's lesson, the settings) shows on its status panel: the panel reads
// the own record's every write, not the copy the lobby read at its start.
TEST_F(TutorialLobbyServerTest, TheStatusPanelFollowsTheOwnRecordUnderAPushedScreen)
{
    start(id(Step::Adv3));
    ASSERT_TRUE(reaches("TutorialLobby"));
    auto* lobby = runningChild<TutorialLobby>();
    ASSERT_TRUE(lobby);
    LobbyMyStatus* panel = findBelow<LobbyMyStatus>(lobby, [](LobbyMyStatus*) { return true; });
    ASSERT_TRUE(panel);
    engine::Director::getInstance()->pushScene(MyScene::create());
    step(3);
    VariantMap record = AvatarData::readAvatarData();
    ASSERT_FALSE(record.empty());
    record["rank"] = 13;
    record["purchase_point"] = 0;
    record["give_point"] = 75;
    record["friend_pt"] = 55;
    record["money"] = 4321;
    ASSERT_TRUE(AvatarData::writeAvatarData(record));
    EXPECT_EQ(panel->getRankLabel()->getString(), "Rank 13");
    EXPECT_EQ(panel->getStoneLabel()->getString(), "75");
    EXPECT_EQ(panel->getFriendPointLabel()->getString(), "55");
    EXPECT_EQ(panel->getMoneyLabel()->getString(), "4,321");
    engine::Director::getInstance()->popScene();
    step(3);
    EXPECT_EQ(panel->getMoneyLabel()->getString(), "4,321");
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

// The guided draw from the lobby tour's gacha button: the dimmed gacha top
// points at the first gacha's multi draw, whose tap alone pushes the
// confirmation; its one button draws once (a double tap sends one draw of
// the step), the staging is a multi draw, the result's talk, then its back
// button leads to the step after the draw.
TEST_F(TutorialLobbyServerTest, TheGuidedDrawConfirmsDrawsOnceStagesAndLeadsToTheOtherGachas)
{
    auto* gacha = openGuidedDraw();
    ASSERT_TRUE(gacha);
    EXPECT_EQ(gacha->getSectionType(), TutorialGachaScene::SectionType::Guided);
    ASSERT_TRUE(dynamic_cast<TutorialFooter*>(gacha->getFooter()));
    ASSERT_TRUE(stepUntil([&] { return gacha->getMultiDrawButton() != nullptr; }));
    engine::Node* multi = gacha->getMultiDrawButton();
    // The first gacha's panel stands on the screen.
    const engine::Vec2 centre = multi->convertToWorldSpace(
        engine::Vec2(multi->getContentSize().width / 2, multi->getContentSize().height / 2));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_TRUE(centre.x > 0 && centre.x < visible.width && centre.y > 0 && centre.y < visible.height)
        << centre.x << ", " << centre.y;
    talkThrough([&](std::size_t message) {
        if (message == 1)
            expectPointsAt(gacha->getArrow(), multi);
    });
    EXPECT_EQ(gacha->getSection(), TutorialGachaScene::Section::SingleTap);
    EXPECT_FALSE(gacha->getArrow()->isVisible());
    step(20);
    expectPointsAt(gacha->getFinger(), multi);
    EXPECT_GT(multi->getGlobalZOrder(), BubbleNodeLayer::kDimmingZ);
    // Under the dimming the tabs and the footer take nothing.
    press(gacha->getTabs().at(GachaKind::RecycleTrade));
    press(gacha->getFooter()->getButtonNode(Footer::Shop));
    step(20);
    EXPECT_EQ(gacha->getKind(), GachaKind::Standard);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);

    press(multi);
    press(multi);
    ASSERT_TRUE(stepUntil([] { return runningName() == "TutorialGachaConfirmPopScene"; }));
    step(20);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 2u);
    auto* confirm = runningChild<TutorialGachaConfirmPopScene>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->getOrder().gachaId, 11u);
    EXPECT_FALSE(confirm->getOrder().multiFlg);
    // The stand-in's gacha has a message: the form with its place.
    engine::Node* layout = confirm->getLayout();
    ASSERT_TRUE(engine::layout::findNodeByTag(layout, TutorialGachaConfirmPopScene::kMessageBox));
    auto* message = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(layout, "confirm_msg"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getString(), "50個で11回引けます");
    auto* price = dynamic_cast<engine::Label*>(engine::layout::findNodeByName(layout, "price_text"));
    ASSERT_TRUE(price);
    EXPECT_EQ(price->getString(), "50個");
    const auto text = [&](int group, int tag) {
        auto* field = dynamic_cast<engine::ui::Text*>(
            engine::layout::findNodeByTag(engine::layout::findNodeByTag(layout, group), tag));
        return field ? field->getString() : std::string("(none)");
    };
    using Pop = TutorialGachaConfirmPopScene;
    EXPECT_EQ(text(Pop::kHeld, Pop::kHeldBefore), "0");
    EXPECT_EQ(text(Pop::kHeld, Pop::kHeldAfter), "0");
    EXPECT_EQ(text(Pop::kCost, Pop::kCostPrice), "50");
    EXPECT_EQ(text(Pop::kCost, Pop::kCostAfter), "0");
    ASSERT_TRUE(stepUntil([&] { return confirm->getFinger() && confirm->getFinger()->isVisible(); }));
    expectPointsAt(confirm->getFinger(), confirm->getButton());
    EXPECT_GT(confirm->getButton()->getGlobalZOrder(), BubbleNodeLayer::kDimmingZ);
    // No cancel: a tap beside the button does nothing.
    press(engine::layout::findNodeByTag(layout, Pop::kHeld));
    step(10);
    EXPECT_TRUE(httpLog(TutorialGachaRunConnect::kPath).empty());

    doubleTapTag(layout, Pop::kButton);
    ASSERT_TRUE(reaches("TutorialGachaAnimScene"));
    ASSERT_EQ(httpLog(TutorialGachaRunConnect::kPath).size(), 1u);
    const VariantMap sent = postedParams(TutorialGachaRunConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "gacha_id", ""), "11");
    EXPECT_EQ(ServerResponse::getIVal(sent, "multi_flg", 0), 1);
    EXPECT_EQ(ServerResponse::getString(sent, "check_str", ""), "g11-multi-0");
    EXPECT_EQ(ServerResponse::getIVal(sent, "update_tutorial_id", -1), id(Step::Gacha));
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    auto* staging = runningChild<TutorialGachaAnimScene>();
    ASSERT_TRUE(staging);
    EXPECT_EQ(staging->getResult().multiFlg, 1);
    EXPECT_EQ(staging->getResult().hitItems.size(), 11u);
    staging->finish();

    ASSERT_TRUE(reaches("TutorialGachaResultScene"));
    auto* result = runningChild<TutorialGachaResultScene>();
    ASSERT_TRUE(result);
    talkThrough();
    EXPECT_EQ(result->getSection(), TutorialGachaResultScene::EndTouch);
    step(20);
    expectPointsAt(result->getFinger(), result->getBackButton());
    press(result->getBackButton());
    ASSERT_TRUE(reaches("TutorialGachaScene"));
    EXPECT_EQ(runningChild<TutorialGachaScene>()->getSectionType(), TutorialGachaScene::SectionType::OtherGachas);
    EXPECT_EQ(httpLog(TutorialGachaRunConnect::kPath).size(), 1u);
    std::size_t grants = 0;
    for (const auto& [key, entry] : ServerResponse::getMap(
             ServerResponse::getMap(control("GET", "grants"), "grants"), std::to_string(kAvatar)))
        grants += ServerResponse::getString(entry.getMap(), "source", "") == "tutorial_gacha/11";
    EXPECT_EQ(grants, 1u);
}

// A skipped talk of the guided draw draws at once on the lesson screen;
// when the player declines that draw's retry, the finger shows the multi
// draw button again, whose tap opens the confirmation.
TEST_F(TutorialLobbyServerTest, TheGuidedDrawsSkipDrawsOnTheScreenAndADeclinedRetryGivesTheButtonBack)
{
    auto* gacha = openGuidedDraw();
    ASSERT_TRUE(gacha);
    scriptAnswer(TutorialGachaRunConnect::kPath, R"({"code": 4242})");
    ASSERT_NO_FATAL_FAILURE(skipTalk());
    PopupError* error = waitForPopup();
    ASSERT_TRUE(error);
    EXPECT_EQ(httpLog(TutorialGachaRunConnect::kPath).size(), 1u);
    error->callbackNo(nullptr);
    step(5);
    ASSERT_EQ(runningName(), "TutorialGachaScene");
    EXPECT_EQ(gacha->getSection(), TutorialGachaScene::Section::SingleTap);
    engine::Node* multi = gacha->getMultiDrawButton();
    expectPointsAt(gacha->getFinger(), multi);
    press(multi);
    ASSERT_TRUE(stepUntil([] { return runningName() == "TutorialGachaConfirmPopScene"; }));
    EXPECT_EQ(httpLog(TutorialGachaRunConnect::kPath).size(), 1u);
}

// The skip path's draw: its result leaves out the closing talk, though the
// lesson's texts are held, and points at its back button at once.
TEST_F(TutorialLobbyServerTest, TheSkipPathsDrawLeavesOutTheResultsTalk)
{
    // The gacha step's texts held, as after its lobby tour.
    engine::Director::getInstance()->replaceRootScene(TutorialLobby::scene(Type::Gacha));
    ASSERT_TRUE(stepUntil([] { return talk() != nullptr; }));
    ASSERT_TRUE(TutorialTextManager::getInstance()->isExistsBeginText(id(Step::Gacha)));
    start(id(Step::MakeAvatarSkip), true);
    ASSERT_TRUE(reaches("TutorialGachaAnimScene"));
    runningChild<TutorialGachaAnimScene>()->finish();
    ASSERT_TRUE(reaches("TutorialGachaResultScene"));
    auto* result = runningChild<TutorialGachaResultScene>();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getSection(), TutorialGachaResultScene::EndTouch);
    step(30);
    EXPECT_EQ(talk(), nullptr);
    expectPointsAt(result->getFinger(), result->getBackButton());
    press(result->getBackButton());
    ASSERT_TRUE(reaches("TutorialSettingBirthSecondScene"));
}

} // namespace
} // namespace tutorialtest
