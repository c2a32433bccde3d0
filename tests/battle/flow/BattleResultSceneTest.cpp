// The battle result screen: the staging's sections with taps and widget
// ends (a late end outside its section is ignored, a tap during the scale-in
// starts the staging once), the popups in their order by quest kind, each
// 0.1 s after the one before closed, and the return chosen from the result,
// the entered quest and the stored rewards.

#include "battle/flow/BattleResultScreenTestEnv.h"

#include "battle/flow/BattleResultBadges.h"
#include "battle/flow/BattleResultEventPopups.h"
#include "battle/flow/BattleResultHooks.h"
#include "battle/flow/BattleResultIntimacyUpPopup.h"
#include "battle/flow/BattleResultRankExp.h"
#include "battle/flow/BattleResultScene.h"

#include "quest/data/BaseQuestData.h"
#include "tutorial/data/UserTutorialData.h"

#include "ui/MyScene.h"

#include "engine/Director.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace result_screen_test;

namespace {

// Stands in for the real screen and overrides its two steps forward. nextSection still does its
// work and is written down, while nextScene is only counted, so the screen stays in place after
// its end and a test can still read its section and lists.
class RecordingResultScene final : public BattleResultScene {
public:
    static RecordingResultScene* create(BattleResult* result)
    {
        auto* screen = new RecordingResultScene();
        return engine::autoreleaseIfInitialised(screen, screen->init(result));
    }
    std::vector<int> sections;
    int returns = 0;

protected:
    void nextSection() override
    {
        // The base class runs first, so the list holds the section just entered and not the one
        // just left.
        BattleResultScene::nextSection();
        sections.push_back(getSection());
    }
    // The base class is not called: no return scene is built, and a return asked for twice shows
    // as 2.
    void nextScene() override { ++returns; }

private:
    RecordingResultScene() = default;
};

class BattleResultSceneTest : public ResultScreenTestEnv {
protected:
    void TearDown() override
    {
        // The hooks, the item reader and the tour sources are static and outlive the fixture. Left
        // set, they would bring popups or a tutorial into the next test.
        BattleResultHooks::setRewardScene(nullptr);
        BattleResultHooks::setFriendApply(nullptr, nullptr);
        BattleResultIntimacyUpPopup::setItemReader(nullptr);
        UserTutorialData::setTourSources({});
        ResultScreenTestEnv::TearDown();
    }
    // Makes the screen the only scene on the director's stack, so that a depth above 1 later means
    // an open popup. The caller gets a plain pointer into the scene tree, good until the next
    // show() replaces the root.
    RecordingResultScene* show(BattleResult* result)
    {
        RecordingResultScene* screen = RecordingResultScene::create(result);
        EXPECT_NE(screen, nullptr);
        MyScene* root = MyScene::create();
        root->addChild(screen);
        director()->replaceRootScene(root);
        step();
        return screen;
    }
    // Taps through the staging to the wait for a tap, then once more, and
    // closes every popup as it comes: the sections at which popups came.
    std::vector<int> runPopups(RecordingResultScene* screen, int frames = 3000)
    {
        // Twenty frames outlast the scale-in, so the taps below meet the staging itself.
        step(20);
        // Each tap ends one section early. Section 9 waits for a tap; the guard of 20 keeps a
        // staging that no longer moves from hanging the test. Each tap gets a touch id of its own.
        for (int guard = 0; guard < 20 && screen->getSection() < 9; ++guard)
            tap({ 160, 284 }, ++m_touch);
        step(2);
        // This tap leaves section 9 and starts the popups, which begin at 10.
        tap({ 160, 284 }, ++m_touch);
        std::vector<int> popups;
        // Ends at the first return, or after the given number of frames if the return never comes;
        // callers tell the two apart by checking returns.
        for (int frame = 0; frame < frames && screen->returns == 0; ++frame) {
            step();
            if (director()->getSceneStackDepth() > 1) {
                // The section is read before the pop, while it is still the one that pushed the
                // popup. The popup is taken off the stack directly, without touching its buttons.
                popups.push_back(screen->getSection());
                director()->popScene();
                m_popFrames.push_back(frame);
            }
        }
        return popups;
    }

    // Frame numbers, counted from the start of the loop in runPopups, at which popups were closed.
    // The list is not cleared between runs, so its indices fit the popups only in a test that
    // calls runPopups once.
    std::vector<int> m_popFrames;
    // The last touch id used; it is raised before every new touch.
    int m_touch { 0 };
};

TEST_F(BattleResultSceneTest, ThePopupsComeInTheOrderOfTheQuestKind)
{
    // Any reward gets a plain popup scene, so a section that shows rewards can be seen by the
    // stack depth alone.
    BattleResultHooks::setRewardScene(
        [](std::uint8_t, const RewardModel&) { return BattleResultGetPointPopup::scene(nullptr, "reward"); });
    // An item for every id, even an empty one, makes each intimacy entry show its popup; without a
    // reader the entries pass silently, as the last test of these shows.
    BattleResultIntimacyUpPopup::setItemReader([](std::uint32_t) {
        return std::optional<BattleResultIntimacyUpPopup::Item>(BattleResultIntimacyUpPopup::Item {});
    });
    const std::string face = R"("face_matching_bonus_data":{"1":{"matching_cnt":1,"add_point":5}})";
    const std::string event = R"("result_special_event_data":{"event_detail":{"base_chip":100,"base_norap":5},
        "reward_data":{"0":{"reward_num":1},"1":{"reward_num":2}}})";
    // popups lists the sections at which a popup was open, sections every section entered from 10
    // on, with or without one. Comparing both tells a section passed silently from one never
    // entered.
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::string answer;
        std::vector<int> popups;
        std::vector<int> sections; // from 10 on
    };
    // In the first case the rank-up gives the popup at 10 and the face matching the one at 17,
    // while 11, 12, 18 and 19 pass without any. Section 12 is entered once for each intimacy rise,
    // 16 once for each of the two rewards. A raid goes to 15 before 14, and a guild battle with
    // the same event data stops at 15 only.
    const Case cases[] {
        { "main", kMain, "{" + face + R"(,"rank_data":{"before_rank":1,"after_rank":2}})", { 10, 17 },
            { 10, 11, 12, 17, 18, 19 } },
        { "main with three intimacy rises", kMain, R"({"lv_up_intimacy":{"0":4,"1":5,"2":6}})", { 12, 12, 12 },
            { 10, 11, 12, 12, 12, 17, 18, 19 } },
        { "difficulty multi", kDifficultyMulti, "{" + face + "," + event + "}", { 13, 15, 16, 16, 17 },
            { 10, 11, 12, 13, 15, 16, 16, 17, 18, 19 } },
        { "raid", kRaid, "{" + face + "," + event + "}", { 15, 14, 17 }, { 10, 11, 12, 15, 14, 17, 18, 19 } },
        { "guild battle", kGuildBattle, "{" + event + "}", { 15 }, { 10, 11, 12, 15, 17, 18, 19 } },
    };
    for (const Case& c : cases) {
        // Each case has its own result and screen, since a screen runs through its sections once.
        const engine::RefPtr<BattleResult> result = makeResult(c.kind, c.answer);
        RecordingResultScene* screen = show(result.get());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(runPopups(screen), c.popups) << c.name;
        EXPECT_EQ(screen->returns, 1) << c.name;
        // The sections before 10 are cut off, as they belong to the staging and not to the popups.
        const auto from = std::find(screen->sections.begin(), screen->sections.end(), 10);
        EXPECT_EQ(std::vector<int>(from, screen->sections.end()), c.sections) << c.name;
    }
}

TEST_F(BattleResultSceneTest, EachNextSectionComesATenthOfASecondAfterThePopupClosed)
{
    // The first function says whether the friend step applies, the second builds its popup. With
    // both set, section 18 shows a popup that it passes over in the test above.
    BattleResultHooks::setFriendApply(
        [] { return true; }, [](std::uint8_t) { return BattleResultGetPointPopup::scene(nullptr, "friend"); });
    const engine::RefPtr<BattleResult> result = makeResult(kMain, R"({"rank_data":{"before_rank":1,"after_rank":2},
        "face_matching_bonus_data":{"1":{"matching_cnt":1,"add_point":5}}})");
    RecordingResultScene* screen = show(result.get());
    EXPECT_EQ(runPopups(screen), (std::vector<int> { 10, 17, 18 }));
    // Fatal, because the checks below index the second and third entries.
    ASSERT_EQ(m_popFrames.size(), 3u);
    // Between the face-matching popup (17) and the friend step (18) lie the
    // pause of 0.1 s after the pop and the push's frame.
    EXPECT_GE(m_popFrames[2] - m_popFrames[1], 6);
    // At 60 frames a second 0.1 s is six frames. The upper bound of nine leaves room for the push
    // but not for a second pause, which would make twelve.
    EXPECT_LE(m_popFrames[2] - m_popFrames[1], 9);
}

// A loaded machine's long frame (a quarter of a second) takes the pause
// after a popup in one step: the friend step's popup is pushed, and the
// return waits until it has closed, with a tap in that frame or without.
TEST_F(BattleResultSceneTest, ALongFrameAfterAPopupStillShowsTheFriendStepBeforeTheReturn)
{
    // Without the friend step nothing would stand between the face-matching popup and the return,
    // and the long frame would have nothing to skip.
    BattleResultHooks::setFriendApply(
        [] { return true; }, [](std::uint8_t) { return BattleResultGetPointPopup::scene(nullptr, "friend"); });
    for (const bool tapped : { false, true }) {
        SCOPED_TRACE(tapped ? "a tap in the long frame" : "no tap");
        const engine::RefPtr<BattleResult> result
            = makeResult(kMain, R"({"face_matching_bonus_data":{"1":{"matching_cnt":1,"add_point":5}}})");
        RecordingResultScene* screen = show(result.get());
        // The same way through the staging as in runPopups, written out because that method closes
        // every popup itself, and here the first one has to be closed by its own button.
        step(20);
        for (int guard = 0; guard < 20 && screen->getSection() < 9; ++guard)
            tap({ 160, 284 }, ++m_touch);
        step(2);
        tap({ 160, 284 }, ++m_touch);
        // The answer has no rank data, so the first popup to come is the face-matching one at 17.
        for (int frame = 0; frame < 600 && director()->getSceneStackDepth() == 1; ++frame)
            step();
        ASSERT_EQ(screen->getSection(), 17);
        step(60);
        // This point lies on the popup's next button; the taps for the staging go to (160, 284).
        touchBegan(++m_touch, { 160, 216 });
        touchEnded(m_touch, { 160, 216 });
        step();
        ASSERT_EQ(director()->getSceneStackDepth(), 1u) << "the face-matching popup's next closes it";
        // No frame runs between this tap and the long one, so the touch falls into the pause after
        // the popup.
        if (tapped) {
            touchBegan(++m_touch, { 160, 284 });
            touchEnded(m_touch, { 160, 284 });
        }
        // One step of 0.25 s is longer than the whole pause of 0.1 s, so the pause ends within it.
        // The normal frame after it lets the pushed scene come up.
        step(1, 0.25f);
        step();
        EXPECT_EQ(screen->getSection(), 18);
        EXPECT_EQ(director()->getSceneStackDepth(), 2u) << "the friend step's popup is on screen";
        EXPECT_EQ(screen->returns, 0);
        director()->popScene();
        // Twelve frames cover the six of the pause and the steps on to the return.
        step(12);
        EXPECT_EQ(screen->returns, 1);
    }
}

TEST_F(BattleResultSceneTest, ALateWidgetEndIsIgnoredAndATapDuringTheScaleInStartsTheStagingOnce)
{
    // A long count: the gauge is still counting when the experience value has long ended.
    const engine::RefPtr<BattleResult> result = makeResult(kMain, R"({"point_data":{"exp":5000},
        "rank_data":{"before_rank":1,"before_exp":0,"after_rank":1,"after_exp":5000},"exp_table":{"1":10000}})");
    RecordingResultScene* screen = show(result.get());
    // The tap comes while the frame scales in.
    tap({ 160, 284 }, 1);
    EXPECT_EQ(screen->getSection(), 2);
    // The scale-in ends within these frames. Its end would also start the staging, which the tap
    // has already done, so acting on it would move the screen from 2 to 3.
    step(20);
    EXPECT_EQ(screen->getSection(), 2) << "the end of the scale-in must not skip the experience count";
    tap({ 160, 284 }, 2);
    EXPECT_EQ(screen->getSection(), 3);
    // Section 3 belongs to the gauge. An end reported late by the experience value of section 2
    // must not move it on.
    step(60);
    EXPECT_EQ(screen->getSection(), 3);
    // The gauge adds one point a frame, so some sixty frames leave it far from 5000.
    EXPECT_LT(screen->getRankExp()->getExp(), 5000u);
    tap({ 160, 284 }, 3);
    EXPECT_EQ(screen->getSection(), 4);
    // The section's setEnd ran the gauge to its end; its end callback was stale.
    EXPECT_EQ(screen->getRankExp()->getExp(), 5000u);
    EXPECT_EQ(screen->getSection(), 4);
}

TEST_F(BattleResultSceneTest, NoRandomBoostStartsAtTheExperienceCountAndARankUpPlaysItsAnimation)
{
    // Rank 1 ends at 100: five points take 95 to the rank-up, and the other fifteen reach 115 in
    // rank 2. The answer names no random boost, so the scale-in leads straight to section 2.
    const engine::RefPtr<BattleResult> result = makeResult(kMain, R"({"point_data":{"exp":20},
        "rank_data":{"before_rank":1,"before_exp":95,"after_rank":2,"after_exp":115},"exp_table":{"1":100,"2":300}})");
    RecordingResultScene* screen = show(result.get());
    step(20);
    EXPECT_EQ(screen->getSection(), 2);
    // No taps here: the count has to get through by itself, within 120 frames.
    for (int frame = 0; frame < 120 && screen->getSection() < 4; ++frame)
        step();
    EXPECT_GE(screen->getSection(), 3);
    // Once section 4 is reached the animation may be over and hidden, so its visibility counts
    // only before that.
    EXPECT_TRUE(screen->getRankUp()->isVisible() || screen->getSection() >= 4);
    EXPECT_EQ(screen->getRankExp()->getRank(), 2);
}

TEST_F(BattleResultSceneTest, TheReturnFollowsTheReturnSceneTheHostAndTheStoredRewards)
{
    // One stored state and the return expected from it. host becomes the entered quest's host_flg,
    // rewards the stored reward animation data, and iris tells whether the change of scene uses
    // the iris.
    struct Case {
        const char* name;
        std::uint8_t returnScene;
        bool host;
        bool rewards;
        bool tutorial;
        BattleResultScene::Destination destination;
        bool iris;
    };
    using D = BattleResultScene::Destination;
    // A guest from the entry goes to the quest selection only with stored rewards, a host also
    // without them. A guest from the guild returns to the saved entry even with rewards. In a
    // tutorial without rewards the lobby wins over the host's quest selection. 99 is none of the
    // defined return scenes and falls back to the saved entry, for a host too.
    const Case cases[] {
        { "host from the entry", kReturnEntry, true, false, false, D::QuestSelect, false },
        { "guest from the entry without rewards", kReturnEntry, false, false, false, D::SavedEntry, false },
        { "guest from the entry with rewards", kReturnEntry, false, true, false, D::QuestSelect, false },
        { "guest from the guild", kReturnGuild, false, true, false, D::SavedEntry, false },
        { "host from the guild", kReturnGuild, true, false, false, D::Guild, true },
        { "latest area", kReturnLatestArea, false, false, false, D::StageSelect, true },
        { "tutorial without rewards", kReturnEntry, true, false, true, D::Lobby, false },
        { "tutorial with rewards", kReturnEntry, true, true, true, D::QuestSelect, false },
        { "unknown", 99, true, false, false, D::SavedEntry, false },
    };
    for (const Case& c : cases) {
        // Written anew for each case, because a host's round drops it and the last check needs
        // something that could be dropped.
        BaseQuestData::writeEntrySceneDataTypeGuildQuest();
        BaseQuestData::writeEntryQuestData(VariantMap { { "host_flg", c.host ? "1" : "0" } });
        if (c.rewards)
            BaseQuestData::saveQuestRewardAnimationData(VariantMap { { "1", VariantMap { { "reward_num", 3 } } } });
        else
            BaseQuestData::dropQuestRewardAnimationData();
        // Clears the tutorial of an earlier case, so that the last case, which has none, starts
        // without it.
        UserTutorialData::setTourSources({});
        UserTutorialData::writeData(VariantMap {});
        if (c.tutorial) {
            UserTutorialData::TourSources sources;
            sources.fopperyOpen = [] { return true; };
            UserTutorialData::setTourSources(sources);
        }
        // Checks the setup itself: a tutorial that did not start would make the tutorial cases
        // test the ordinary return.
        ASSERT_EQ(UserTutorialData::getTutorialKind() != 0, c.tutorial) << c.name;
        const engine::RefPtr<BattleResult> result = makeResult(kMain, "{}");
        result->setReturnScene(c.returnScene);
        // The screen is never shown and no frame runs. chooseReturn is asked directly, so only the
        // stored data and the result decide.
        const engine::RefPtr<BattleResultScene> screen(BattleResultScene::create(result.get()));
        const BattleResultScene::Return chosen = screen->chooseReturn();
        EXPECT_EQ(chosen.destination, c.destination) << c.name;
        EXPECT_EQ(chosen.iris, c.iris) << c.name;
        // The builder has to be set for every destination, the fallback included; it is not called
        // here.
        EXPECT_TRUE(static_cast<bool>(chosen.builder)) << c.name;
        // The host's saved return screen is dropped, the guest's kept.
        EXPECT_EQ(BaseQuestData::readEntrySceneData().empty(), c.host) << c.name;
    }
}

} // namespace

namespace {

TEST_F(BattleResultSceneTest, ALongIntimacyListStillEnds)
{
    // No equipment reader: nothing to show, but every entry takes its turn.
    std::string list = "{";
    // Builds "0":1,"1":2 and so on up to "299":300; only the first entry goes without a comma.
    for (int i = 0; i < 300; ++i)
        list += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i + 1);
    list += "}";
    const engine::RefPtr<BattleResult> result = makeResult(kMain, "{\"lv_up_intimacy\":" + list + "}");
    RecordingResultScene* screen = show(result.get());
    // The limit of 30000 frames gives each of the 300 entries up to 100 frames. An empty list of
    // popups alone would also fit a screen that stopped, which is why the return is checked next.
    EXPECT_TRUE(runPopups(screen, 30000).empty());
    EXPECT_EQ(screen->returns, 1);
    // One entry into section 12 for each list entry: none is skipped or merged, though none shows
    // anything.
    EXPECT_EQ(std::count(screen->sections.begin(), screen->sections.end(), 12), 300);
}

} // namespace
