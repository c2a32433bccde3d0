// The tutorial's first screens on a run against the stand-in server: the
// terms (their lines in key order, consent leaves the step and reports it,
// refusal returns to the title and reports nothing), the skip choice of a
// later avatar (the skip path or the full chain without the rules), and the
// story parts (the model's script plays; its end leads to the next step,
// through the story's result for a quest's story, or only to a given end
// callback; a broken script shows the story's error notice, then the title).

#include "tutorial/TutorialRunTest.h"

#include "core/ServerResponse.h"
#include "shop/requests/ContractDataConnect.h"
#include "story/screens/AdvError.h"
#include "tutorial/data/TutorialModel.h"
#include "tutorial/requests/TutorialBeginUpdate.h"
#include "tutorial/screens/TutorialAdvScene.h"
#include "tutorial/screens/TutorialRuleScene.h"
#include "tutorial/screens/TutorialSelectScenes.h"
#include "tutorial/screens/TutorialSkipSelectScene.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace tutorialtest;

class TutorialOpeningScreensServerTest : public TutorialRunTest {
public:
    TutorialOpeningScreensServerTest()
        : TutorialRunTest(true)
    {
    }

protected:
    void SetUp() override
    {
        TutorialRunTest::SetUp();
        // The first battle stands apart here: its step is a plain screen.
        TutorialStepTable::setScene(Step::FirstBattle, [] { return named(TutorialStepTable::getKey(Step::FirstBattle)); });
    }

    // The first node below the running scene that the test accepts.
    template <class T>
    static T* find(const std::function<bool(T*)>& accept = [](T*) { return true; })
    {
        std::function<T*(engine::Node*)> walk = [&](engine::Node* node) -> T* {
            if (auto* found = dynamic_cast<T*>(node); found && accept(found))
                return found;
            for (engine::Node* child : node->getChildren())
                if (T* found = walk(child))
                    return found;
            return nullptr;
        };
        return runningScene() ? walk(runningScene()) : nullptr;
    }

    // Taps a button of the screen's popup once the screen's fade-in has ended.
    static void choose(bool yes)
    {
        step(40);
        PopupBase* popup = find<PopupBase>();
        ASSERT_TRUE(popup);
        press(yes ? popup->getYesButton() : popup->getNoButton());
    }

    static std::vector<int> reportedSteps()
    {
        std::vector<int> steps;
        for (const VariantMap& entry : httpLog(TutorialBeginUpdate::kPath))
            steps.push_back(ServerResponse::getIVal(ServerResponse::getMap(entry, "params"), "begin_id", -1));
        return steps;
    }
};

} // namespace

TEST_F(TutorialOpeningScreensServerTest, TheTermsShowTheirLinesInOrderAndConsentLeavesTheStep)
{
    start(0);
    ASSERT_TRUE(reaches(TutorialRuleScene::kSceneName));
    const std::string text = TutorialRuleScene::ruleText(TutorialController::getInstance()->getModel()->getRuleData()->getTexts());
    EXPECT_EQ(text.find("第1条"), 0u);
    EXPECT_LT(text.find("第2条"), text.find("附則")) << "10 after 2";
    EXPECT_TRUE(find<engine::Label>([&](engine::Label* label) { return label->getString() == text; }));
    choose(true);
    ASSERT_TRUE(reaches(TutorialAdvScene::kSceneName));
    EXPECT_EQ(reportedSteps(), (std::vector<int> { id(Step::Rule) }));

    // No terms at all: an empty text, and both buttons still work.
    for (const bool agree : { true, false }) {
        SCOPED_TRACE(agree ? "agreed" : "refused");
        control("POST", "reset", "{}");
        scriptAnswer(ContractDataConnect::kRulePath, R"({"code":1,"contract_data":{}})");
        start(0);
        ASSERT_TRUE(reaches(TutorialRuleScene::kSceneName));
        choose(agree);
        ASSERT_TRUE(reaches(agree ? TutorialAdvScene::kSceneName : "TitleScene"));
        EXPECT_EQ(reportedSteps().size(), agree ? 1u : 0u) << "a refusal reports nothing";
    }
}

TEST_F(TutorialOpeningScreensServerTest, ALaterAvatarsSkipChoiceTakesTheSkipPathOrTheFullChainWithoutTheRules)
{
    for (const bool skip : { true, false }) {
        SCOPED_TRACE(skip ? "はい" : "いいえ");
        start(0, true);
        ASSERT_TRUE(reaches(TutorialSkipSelectScene::kSceneName));
        choose(skip);
        ASSERT_TRUE(reaches(skip ? TutorialSelectSexScene::kName : TutorialAdvScene::kSceneName));
        EXPECT_EQ(TutorialController::getInstance()->getSectionIds().size(), skip ? 7u : 17u);
        EXPECT_EQ(httpLog(ContractDataConnect::kRulePath).size(), 0u) << "the rules are passed over";
    }
}

TEST_F(TutorialOpeningScreensServerTest, AStoryPartPlaysTheModelsScriptAndEndsInTheNextStepOrItsEndCallback)
{
    start(id(Step::Rule));
    ASSERT_TRUE(reaches(TutorialAdvScene::kSceneName));
    auto* story = find<TutorialAdvScene>();
    ASSERT_TRUE(story);
    EXPECT_EQ(story->getAdvId(), 1u);
    EXPECT_EQ(story->getAdvKind(), kTutorialAdvKind);
    story->skipPlay();
    ASSERT_TRUE(reaches(TutorialStepTable::getKey(Step::FirstBattle)));
    EXPECT_EQ(reportedSteps().back(), id(Step::Adv1));

    // Only the end callback runs when one is given.
    int ended = 0;
    engine::Director::getInstance()->replaceScene(TutorialAdvScene::scene(
        "<root><scene><shot><message>x</message></shot></scene></root>", kTutorialAdvKind, 2, [&ended] { ++ended; }));
    ASSERT_TRUE(reaches(TutorialAdvScene::kSceneName));
    const std::size_t reports = reportedSteps().size();
    find<TutorialAdvScene>()->skipPlay();
    ASSERT_TRUE(waitFor([&] {
        step();
        return ended == 1;
    }));
    step(30);
    EXPECT_EQ(runningName(), TutorialAdvScene::kSceneName);
    EXPECT_EQ(reportedSteps().size(), reports);

    // A quest's story reports its read through the story's result first, then the next step.
    start(id(Step::Rule));
    ASSERT_TRUE(reaches(TutorialAdvScene::kSceneName));
    engine::Director::getInstance()->replaceScene(TutorialAdvScene::scene(
        "<root><scene><shot><message>x</message></shot></scene></root>", 1, 3, 106, 1, nullptr));
    ASSERT_TRUE(reaches(TutorialAdvScene::kSceneName));
    step(40);
    find<TutorialAdvScene>()->skipPlay();
    ASSERT_TRUE(reaches(TutorialStepTable::getKey(Step::FirstBattle)));
    const VariantMap read = postedParams("adv/read_adv.php");
    EXPECT_EQ(ServerResponse::getString(read, "quest_id", ""), "106");
    EXPECT_EQ(ServerResponse::getString(read, "adv_id", ""), "3");

    // A part the model does not hold gives no screen.
    for (const std::int8_t part : { 0, 3, 5 })
        EXPECT_FALSE(TutorialAdvScene::scene(part, nullptr)) << int(part);
}

TEST_F(TutorialOpeningScreensServerTest, ABrokenStoryShowsTheErrorNoticeThenTheTitleAndReportsNothing)
{
    scriptAnswer("adv/download_adv.php",
        R"({"code":1,"script":"<root><scene><shot><control type=\"BG\"/><message>x</message></shot></scene></root>","resource_data":{}})");
    start(id(Step::Rule));
    ASSERT_TRUE(reaches(TutorialAdvScene::kSceneName));
    const std::size_t reports = reportedSteps().size();
    AdvError* notice = nullptr;
    ASSERT_TRUE(waitFor([&] {
        step();
        return (notice = dynamic_cast<AdvError*>(runningScene()->getChildByTag(AdvError::kSceneTag))) != nullptr;
    }));
    notice->selectCallback(nullptr);
    ASSERT_TRUE(reaches("TitleScene"));
    EXPECT_EQ(reportedSteps().size(), reports);
}
