// The feeding screens against the stand-in server (whose known avatar owns
// guardian 5003 and twelve of food 20, personality 2, rising value 5): the
// preview and the bonus marks, the slider's refreshes, the decide button's
// cases, the check and one feeding, the staging and the values popup after
// the check has gone, the choice kept for the next visit, the food strip,
// and the feeding tour.

#include "guardian/screens/GuardianCareScreensFixture.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/requests/GuardianFoodUpdateController.h"
#include "guardian/screens/GuardianCareTour.h"
#include "guardian/screens/GuardianFoodAnimScene.h"
#include "guardian/screens/GuardianFoodCheckSceneEx.h"
#include "guardian/screens/GuardianFoodPanel.h"
#include "guardian/screens/GuardianFoodSceneEx.h"
#include "guardian/screens/GuardianSelectListTableLayer.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachUpdate.h"

#include "avatar/NpcMessageWindow.h"
#include "avatar/data/AvatarData.h"
#include "data/FileAsync.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "ui/AnimBase.h"

#include "anim/AnimNode.h"
#include "ui/BarPointedArrow.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderEx.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds guardians through the real screens and reads the outcome from node texts, the running
// scene's name, the scene stack depth and the requests the server logged. SetUp puts the same
// catalogue, stock and guardians into shared singletons and the manager's storage, so a test that
// needs other data overwrites them before it opens a screen. The screen is opened by replacing the
// root scene, and the check, the staging and the result then follow from decide(). Scene changes
// need frames, so tests step or wait before they look; a slider button's refresh can be read at
// once.
constexpr std::uint32_t kOwnId = guardian_test::GuardianServerFixture::kOwnId;
constexpr std::uint32_t kAvatarId = guardian_test::GuardianServerFixture::kAvatarId;
// A single bit, 1 << 17. The fixture marks the tour seen or unseen with it, and the tour test
// expects the same number as each_id in the one report posted.
constexpr std::int64_t kTour = 131072;
constexpr std::uint32_t kFood = 20;

// Builds one owned guardian. Emotion starts at 20, the base of each gain worked out below, and
// only the uid, the personality and the away flag differ between rows. With away set, treasure_flg
// is 1 and the guardian is listed but cannot be chosen for feeding.
VariantMap row(std::uint32_t uid, std::int32_t personality, bool away = false)
{
    return VariantMap { { "u_id", static_cast<std::int32_t>(uid) }, { "guardian_id", 101 }, { "img_id", 101 },
        { "own_id", static_cast<std::int32_t>(kOwnId) }, { "avatar_id", static_cast<std::int32_t>(kAvatarId) },
        { "lv", 30 }, { "lv_max", 30 }, { "name", "ペルモ" + std::to_string(uid) }, { "tribe_id", 1 }, { "rare_id", 2 },
        { "attr_id", 1 }, { "personality_id", personality }, { "treasure_flg", away ? 1 : 0 }, { "motivation", 40 },
        { "emotionally", 20 } };
}

// Builds a catalogue entry. Kind 3 is what these tests offer as food, so an entry of kind 2 must
// stay off the strip and out of the choice. Each unit raises emotion by 5 before any match bonus.
VariantMap item(std::int32_t id, std::int32_t kind, std::int32_t personality)
{
    return VariantMap { { "item_id", id }, { "img_id", id }, { "name", "ハピアメ" }, { "kind", kind },
        { "personality", personality }, { "rising_value", 5 } };
}

class GuardianFoodScreensServerTest : public guardian_test::GuardianCareScreensFixture {
protected:
    void SetUp() override
    {
        GuardianCareScreensFixture::SetUp();
        // The tour is marked as done first, because a screen opened with it still open would build
        // the tour and cover its header.
        tourDone(true);
        ASSERT_TRUE(AvatarData::writeAvatarData({ { "avatar_id", static_cast<std::int32_t>(kAvatarId) }, { "guardian_max", 100 } }));
        // Three roles: 20 is a food of personality 2, 21 is a food of personality 100 that suits
        // everyone but is not held, and 6 is no food at all.
        GlobalItem::getInstance()->setAllData({ { "0", item(kFood, 3, 2) }, { "1", item(21, 3, 100) }, { "2", item(6, 2, 0) } });
        held(12);
        // Against food 20, guardian 5003 does not match, 5004 does, and 5005 is away.
        own({ { "0", row(5003, 1) }, { "1", row(5004, 2) }, { "2", row(5005, 1, true) } });
    }
    void TearDown() override
    {
        // The text manager is a singleton that would outlive the test, so it is dropped before the
        // base class tears down the rest.
        TutorialTextManager::delInstance();
        GuardianCareScreensFixture::TearDown();
    }
    // Binds the fixture's two-argument version to this tour. The name here hides the inherited
    // one, so the call has to be qualified.
    static void tourDone(bool done) { GuardianCareScreensFixture::tourDone(kTour, done); }
    // Sets the stock of food 20. A count of zero stores an empty map, so the item has no record at
    // all instead of a record with num 0.
    static void held(std::int32_t count)
    {
        VariantMap items;
        if (count > 0)
            items["0"] = VariantMap { { "item_id", static_cast<std::int32_t>(kFood) }, { "num", count }, { "kind", 3 },
                { "personality", 2 }, { "rising_value", 5 } };
        UserItem::getInstance()->setAllData(items);
    }
    // Stores rows through a short-lived manager; a row with a known u_id takes the place of the
    // old one, which is how the feeding test changes the personality of 5003. The ASSERT leaves
    // this helper alone, not the calling test.
    static void own(const VariantMap& rows)
    {
        const engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        ASSERT_TRUE(manager->addSetData(rows));
    }
    // Makes a new feeding screen the root scene and returns its layer after three frames. The
    // result can be null, so callers assert on it. EXPECT is used inside because the fatal macros
    // need a function that returns void.
    static GuardianFoodSceneEx* open()
    {
        MyScene* scene = GuardianFoodSceneEx::scene();
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->replaceRootScene(scene);
        step(3);
        return childOf<GuardianFoodSceneEx>(runningScene());
    }
    // Looks the uid up in the grid's current items and gives null when it is not listed. An away
    // guardian is still found.
    static UserGuardian* guardian(GuardianFoodSceneEx* screen, std::uint32_t uid)
    {
        for (UserGuardian* shown : screen->getList()->getItems())
            if (shown->getUId() == uid)
                return shown;
        return nullptr;
    }
    // The emotion expected after the feeding. Its neighbour under tags 172, 226, 228 shows the
    // present value, so the two paths must not be mixed up.
    static std::string after(GuardianFoodSceneEx* screen) { return textOf(screen->headNode({ 172, 229, 231 })); }
    // Reads the stock and the chosen amount as one text, such as "12(-1)" for one of twelve.
    static std::string counts(GuardianFoodSceneEx* screen)
    {
        engine::Node* holder = screen->headNode({ GuardianFoodSceneEx::kCountHolderTag });
        return rowText(holder ? holder->getChildByName("colorText") : nullptr);
    }
    // Looks for the node named "bonus" below the guardian's thumbnail. A guardian that is not
    // listed, or has no thumbnail node, gives false as well.
    static bool hasBonus(GuardianFoodSceneEx* screen, std::uint32_t uid)
    {
        UserGuardian* shown = guardian(screen, uid);
        GuardianListTableIndex* index = shown ? screen->getList()->getIndex(shown) : nullptr;
        return index && index->thumbNode && engine::layout::findNodeByName(index->thumbNode, "bonus");
    }
};

TEST_F(GuardianFoodScreensServerTest, ThePreviewCountsTheGainWithTheMatchBonusCappedAndMarksTheSuitedGuardians)
{
    GuardianFoodSceneEx* screen = open();
    ASSERT_NE(screen, nullptr);
    // The smallest held food, one of it.
    EXPECT_EQ(screen->getFoodItemId(), kFood);
    EXPECT_EQ(screen->getCount(), 1);
    EXPECT_EQ(counts(screen), "12(-1)");
    EXPECT_FALSE(screen->isDecideEnabled()) << "no guardian yet";
    EXPECT_FALSE(screen->headNode({ 172, 229, 231 })->isVisible());
    // Food of personality 2: the guardian of that personality is marked.
    EXPECT_TRUE(hasBonus(screen, 5004));
    EXPECT_FALSE(hasBonus(screen, 5003));

    // Worked through: 5003 does not match, so 20 + 2 x 5 = 30. 5004 matches, so 20 + 2 x 5 x 1.5 =
    // 35. Twelve for 5004 would give 20 + 90 = 110, which is cut to 100.
    struct Case {
        std::uint32_t uid;
        float count;
        const char* emotion;
    };
    // 20 + count x 5 (x 1.5 on a match), never above 100.
    for (const Case& c : { Case { 5003, 2, "30" }, Case { 5004, 2, "35" }, Case { 5004, 12, "100" } }) {
        screen->getList()->setSelectUid(c.uid);
        // The handler is called directly with the Plus cause, which redraws inside the call, so
        // the texts below can be read without stepping a frame.
        screen->onChangeSliderValue(screen->getSlider(), c.count, ControlSliderLib::Plus);
        EXPECT_EQ(after(screen), c.emotion) << c.uid << " x" << c.count;
        EXPECT_EQ(counts(screen), "12(-" + std::to_string(static_cast<int>(c.count)) + ")");
        EXPECT_TRUE(screen->isDecideEnabled());
    }
    // Choosing an amount changes the preview alone; the present value stays at the stored 20 until
    // a feeding has been answered.
    EXPECT_EQ(textOf(screen->headNode({ 172, 226, 228 })), "20");
    EXPECT_TRUE(shows(screen->headNode({ GuardianFoodSceneEx::kButtonTag }), GuardianFoodSceneEx::kButtonOn));

    // A food of personality 100 suits every guardian.
    screen->changeFood(21);
    // 5003 had no mark under food 20, so this one can only come from the change of food, and it is
    // there without a frame in between.
    EXPECT_TRUE(hasBonus(screen, 5003));
    EXPECT_TRUE(hasBonus(screen, 5004));
}

// Drag events may come several times within one frame, so they store the count and leave the
// redraw to a later frame. The Minus event at the end is shown before the next step.
TEST_F(GuardianFoodScreensServerTest, ADragRefreshesOnceAFrameLaterAndTheButtonsAtOnce)
{
    GuardianFoodSceneEx* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->getList()->setSelectUid(5003);
    ControlSliderLib* slider = screen->getSlider();
    screen->onChangeSliderValue(slider, 3, ControlSliderLib::Drag);
    screen->onChangeSliderValue(slider, 4.4f, ControlSliderLib::Drag);
    // 4.4 becomes 4: the slider passes a float and the screen keeps a whole count. That count is
    // already up to date while the text still shows the old one.
    EXPECT_EQ(screen->getCount(), 4);
    EXPECT_EQ(counts(screen), "12(-1)") << "not before the frame";
    step(2);
    EXPECT_EQ(counts(screen), "12(-4)");
    // Guardian 5003 does not match the food, so 20 + 4 x 5 = 40.
    EXPECT_EQ(after(screen), "40");
    screen->onChangeSliderValue(slider, 5, ControlSliderLib::Minus);
    EXPECT_EQ(counts(screen), "12(-5)");
}

TEST_F(GuardianFoodScreensServerTest, WithoutAFoodHeldOrAGuardianThatCanBeFedNothingCanBeSent)
{
    // In each case choose is the guardian to select, while food and counts are what the screen
    // should show. A food that exists but is not held keeps its id and counts as "0(-0)"; with no
    // food in the catalogue the id is 0.
    struct Case {
        const char* what;
        VariantMap catalogue;
        std::int32_t held;
        std::uint32_t choose;
        std::uint32_t food;
        const char* counts;
    };
    const Case cases[] {
        { "no food in the catalogue", VariantMap { { "0", item(6, 2, 0) } }, 12, 5003, 0, "0(-0)" },
        { "the food not held", VariantMap { { "0", item(kFood, 3, 2) } }, 0, 5003, kFood, "0(-0)" },
        { "the guardian away", VariantMap { { "0", item(kFood, 3, 2) } }, 12, 5005, kFood, "12(-1)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalItem::getInstance()->setAllData(c.catalogue);
        held(c.held);
        // Not the guardian the case before chose.
        ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(GuardianFoodSceneEx::kSaveFile, {}, false));
        GuardianFoodSceneEx* screen = open();
        ASSERT_NE(screen, nullptr);
        UserGuardian* target = guardian(screen, c.choose);
        ASSERT_NE(target, nullptr);
        GuardianListTableIndex* index = screen->getList()->getIndex(target);
        ASSERT_TRUE(index && index->thumbNode);
        // The away guardian is pressed on its thumbnail, so the refusal is tested where a player's
        // tap arrives. The other two cases set the choice by uid, since there it is the food that
        // stops the feeding.
        if (c.choose != 5005)
            screen->getList()->setSelectUid(c.choose);
        else
            press(index->thumbNode);
        step(2);
        EXPECT_EQ(screen->getFoodItemId(), c.food);
        EXPECT_EQ(counts(screen), c.counts);
        EXPECT_FALSE(screen->isDecideEnabled());
        EXPECT_TRUE(shows(screen->headNode({ GuardianFoodSceneEx::kButtonTag }), GuardianFoodSceneEx::kButtonOff));
        // Calls the handler past the greyed button: decide() itself has to refuse, or the check
        // scene would open and the running name would change.
        screen->decide(nullptr);
        step(2);
        EXPECT_EQ(runningName(), "GuardianFoodSceneEx");
    }
    EXPECT_TRUE(httpLog(GuardianFoodUpdateController::kPath).empty());
}

// Takes one feeding through refusal, acceptance, staging and result, then back to the screen it
// began on. The scene stack depth tells which scenes are still there at each stage.
TEST_F(GuardianFoodScreensServerTest, AFeedingIsSentOnceAndItsValuesComeAfterTheCheckHasGone)
{
    // The server's guardian 5003 is of the food's personality.
    own({ { "0", row(5003, 2) } });
    GuardianFoodSceneEx* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->getList()->setSelectUid(5003);
    screen->onChangeSliderValue(screen->getSlider(), 2, ControlSliderLib::Plus);
    // With the matching personality, 20 + 2 x 5 x 1.5 = 35. The result popup and the refreshed
    // screen must later show this same number.
    EXPECT_EQ(after(screen), "35");

    // "いいえ" first: nothing leaves, and its button takes one tap.
    screen->decide(nullptr);
    step(3);
    ASSERT_EQ(runningName(), "GuardianFoodCheckSceneEx");
    auto* check = childOf<GuardianFoodCheckSceneEx>(runningScene());
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(rowText(engine::layout::findNodeByName(check->getLayout(), "foodCounts")), "12個→10個");
    EXPECT_EQ(textOf(engine::layout::getChildByTagPath(check->getLayout(), { 1011, 1014 })), "ペルモ5003");
    EXPECT_TRUE(check->getMatch());
    step(20);
    press(shownPopup()->getNoButton());
    step(3);
    EXPECT_EQ(runningName(), "GuardianFoodSceneEx");

    // After the refusal the screen must still hold guardian 5003 and the amount of two: neither is
    // set again, and both are expected in the request further down.
    screen->decide(nullptr);
    step(3);
    check = childOf<GuardianFoodCheckSceneEx>(runningScene());
    ASSERT_NE(check, nullptr);
    step(20);
    PopupBase* question = shownPopup();
    // Two presses with no frame between them, so the second arrives before any scene change could
    // take the button away.
    press(question->getYesButton());
    press(question->getYesButton());
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianFoodAnimScene"; }));
    // Two scenes are the feeding screen and the staging over it. A depth of three would mean the
    // check was still lying between them.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 2u) << "the check popped before the staging came";
    const auto log = httpLog(GuardianFoodUpdateController::kPath);
    ASSERT_EQ(log.size(), 1u) << "two taps, one feeding";
    const VariantMap params = ServerResponse::getMap(log[0], "params");
    EXPECT_EQ(ServerResponse::getIVal(params, "guardian_uid", 0), 5003);
    EXPECT_EQ(ServerResponse::getIVal(params, "num", 0), 2);
    EXPECT_EQ(ServerResponse::getIVal(params, "item_id", 0), 20);

    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianFoodResult"; }));
    PopupBase* result = shownPopup();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(rowText(engine::layout::findNodeByName(result, "emotionRow")), "なつき度20→35");
    // The stock is already down from 12 to 10 while the result popup is still open.
    EXPECT_EQ(UserItem::getInstance()->getNum(kFood), 10);
    step(20);
    press(result->getCloseButton());
    ASSERT_TRUE(waitFor([] { return runningName() == "GuardianFoodSceneEx"; }));
    // Back to the single scene opened at the start. The others were pushed over it and it was not
    // rebuilt, so the screen pointer from the beginning is still good to read.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    // The fresh collection's values, the same guardian chosen again.
    ASSERT_NE(screen->getList()->getSelect(), nullptr);
    EXPECT_EQ(screen->getList()->getSelect()->getUId(), 5003u);
    EXPECT_EQ(textOf(screen->headNode({ 172, 226, 228 })), "35");
    // The new stock is shown and the amount has gone back from two to one.
    EXPECT_EQ(counts(screen), "10(-1)");
}

// Runs the staging without the feeding screen, once for each outcome, with a callback that only
// counts. The scene therefore stays up after its end and can still be read.
TEST_F(GuardianFoodScreensServerTest, TheStagingPlaysTheMatchingRewardHidesTheGuardianInTheOutAndEndsOnce)
{
    for (const bool match : { false, true }) {
        int ends = 0;
        MyScene* scene = GuardianFoodAnimScene::scene(5003, match, [&ends] { ++ends; });
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->replaceRootScene(scene);
        step(3);
        auto* staging = childOf<GuardianFoodAnimScene>(runningScene());
        ASSERT_NE(staging, nullptr);
        if (match) {
            // A match shows its own pictures: two parts of the back animation and one of the front
            // must have been replaced by the time the scene runs.
            for (const auto& [anim, part] : { std::pair { staging->getBack(), "GuardianRewardBack_512x512.png" },
                     std::pair { staging->getBack(), "GuardianRewardBack_1024x1024.png" },
                     std::pair { staging->getFront(), "GuardianRewardFront_66x62.png" } })
                EXPECT_TRUE(anim->getAnimNode()->isPartReplaced(part)) << part;
        }
        // Front and back are separate animations and have to play the same section, or the two
        // layers would show different rewards.
        EXPECT_EQ(staging->getFront()->getCurrentSection(), match ? "reward_2" : "reward_1");
        EXPECT_EQ(staging->getBack()->getCurrentSection(), match ? "reward_2" : "reward_1");
        ASSERT_TRUE(waitFor([staging] { return staging->getFront()->getCurrentSection() == "out"; }));
        // The figure may be null, so its visibility is checked only where there is one.
        if (staging->getFigure()) {
            EXPECT_FALSE(staging->getFigure()->isVisible());
        }
        ASSERT_TRUE(waitFor([&ends] { return ends > 0; }));
        // Ninety more frames after the first call give a second one time to show itself.
        step(90);
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(staging->isEnded());
    }
}

TEST_F(GuardianFoodScreensServerTest, TheChosenGuardianAndFoodComeBackAndStoredIdsThatNameNothingAreLeftOut)
{
    GuardianFoodSceneEx* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->getList()->setSelectUid(5004);
    // Food 21 is not held, yet it is expected back on the next visit: a stored food must be a food
    // in the catalogue, not one in stock.
    screen->changeFood(21);
    // Kept as the screen leaves, read as the next one is made.
    engine::Director::getInstance()->replaceRootScene(MyScene::create());
    // These frames let the old screen leave, which is when it writes its choice; opening the next
    // one sooner could read the file too early.
    step(2);
    screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getList()->getSelect(), nullptr);
    EXPECT_EQ(screen->getList()->getSelect()->getUId(), 5004u);
    EXPECT_EQ(screen->getFoodItemId(), 21u);

    // Both stored ids are bad in each case: of the wrong type, naming nothing that can be chosen,
    // or negative. -5004 and -21 would name a real guardian and a real food if the sign were lost.
    struct Case {
        const char* what;
        VariantMap stored;
    };
    const Case cases[] {
        { "texts", VariantMap { { "userGuardianUID", "five" }, { "foodItemId", VariantMap {} } } },
        { "gone and not a food", VariantMap { { "userGuardianUID", 9999 }, { "foodItemId", 6 } } },
        { "away and unknown", VariantMap { { "userGuardianUID", 5005 }, { "foodItemId", 777 } } },
        { "negative", VariantMap { { "userGuardianUID", -5004 }, { "foodItemId", -21 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(GuardianFoodSceneEx::kSaveFile, c.stored, false));
        // This scene is made but not run, because the stored choice is read during creation and
        // can be checked straight away.
        MyScene* scene = GuardianFoodSceneEx::scene();
        auto* fresh = scene ? childOf<GuardianFoodSceneEx>(scene) : nullptr;
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->getList()->getSelect(), nullptr);
        EXPECT_EQ(fresh->getFoodItemId(), kFood) << "the smallest held food";
    }
}

TEST_F(GuardianFoodScreensServerTest, TheFoodStripGreysFoodsNotHeldAndReportsATap)
{
    GuardianFoodPanel* panel = GuardianFoodPanel::create(engine::Size(300, 80));
    ASSERT_NE(panel, nullptr);
    // The panel has no parent in this test, so this reference keeps it alive to the end.
    engine::RefPtr<GuardianFoodPanel> keep(panel);
    std::uint32_t reported = 0;
    panel->setOnFoodSet([&reported](std::uint32_t id) { reported = id; });
    // The panel's children are not all thumbnails; those with a "count" child are. Two are
    // expected, foods 20 and 21, as item 6 is of another kind.
    std::vector<engine::Sprite*> thumbs;
    for (engine::Node* child : panel->getChildren())
        if (child->getChildByName("count"))
            thumbs.push_back(dynamic_cast<engine::Sprite*>(child));
    ASSERT_EQ(thumbs.size(), 2u);
    EXPECT_EQ(textOf(thumbs[0]->getChildByName("count")), "12個");
    EXPECT_EQ(textOf(thumbs[1]->getChildByName("count")), "0個");
    EXPECT_EQ(thumbs[1]->getProgramState(), engine::ProgramState::Grey);
    EXPECT_EQ(thumbs[0]->getProgramState(), engine::ProgramState::Normal);
    panel->choose(thumbs[0], kFood);
    EXPECT_EQ(reported, kFood);
    EXPECT_EQ(panel->getSetItemId(), kFood);
    // There is one highlight, and it is moved under the chosen thumbnail, so its parent tells
    // which food is marked.
    EXPECT_EQ(panel->getHighlight()->getParent(), thumbs[0]);
}

// The same data with the feeding tour still to be seen, so that opening the screen starts it.
class GuardianFoodTourServerTest : public GuardianFoodScreensServerTest {
protected:
    void SetUp() override
    {
        GuardianFoodScreensServerTest::SetUp();
        // Has to follow the base SetUp, which marks the tour as done.
        tourDone(false);
    }
};

// Walks the tour in order: messages over the grid, messages over the slider, a picture popup, then
// the report. The header lies at the covered depth during the first part and is back at 2 once the
// third step is reached.
TEST_F(GuardianFoodTourServerTest, TheTourPointsAtTheGridThenLiftsTheSliderAndReportsTheFeedingsBitOnce)
{
    GuardianFoodSceneEx* screen = open();
    ASSERT_NE(screen, nullptr);
    GuardianCareTour* tour = screen->getTour();
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(screen->getHeader()->getLocalZOrder(), GuardianCareTour::kCoveredZ);
    ASSERT_TRUE(waitFor([tour] { return tour->getTalk() != nullptr; }));
    EXPECT_EQ(tour->getStep(), 1u);
    EXPECT_TRUE(tour->getArrow()->isVisible()) << "the grid is pointed at from the first message";
    engine::Node* grid = screen->getChildByName("tutorialListArea");
    ASSERT_NE(grid, nullptr);
    expectPointsAt(tour, grid, 0, 20 + grid->getContentSize().height / 2);
    // Talks on until the step changes instead of counting messages, so the test does not depend on
    // how many texts a step has.
    while (tour->getStep() == 1)
        talkOn(tour, 1);
    ASSERT_TRUE(waitFor([tour] { return tour->getStep() == 2 && tour->getTalk() != nullptr; }));
    engine::Node* slider = screen->headNode({ GuardianFoodSceneEx::kSliderTag });
    // The slider is raised through its global z order, which draws it above the covering layer
    // without moving it to another parent.
    EXPECT_GE(slider->getGlobalZOrder(), BubbleNodeLayer::kFloatZ);
    expectPointsAt(tour, slider, 0, slider->getContentSize().height / 2);
    while (tour->getStep() == 2)
        talkOn(tour, 1);
    ASSERT_TRUE(waitFor([tour] { return tour->getStep() == 3; }));
    step(3);
    EXPECT_EQ(screen->getHeader()->getLocalZOrder(), 2);
    PopupBase* picture = shownPopup();
    ASSERT_NE(picture, nullptr);
    step(20);
    // Closing the picture is the last thing the player does; the report is waited for after it,
    // and the lock node must be gone by then.
    press(picture->getCloseButton());
    ASSERT_TRUE(waitFor([tour] { return tour->isReported(); }));
    step(3);
    ASSERT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(postedParams(TutorialEachUpdate::kPath), "each_id", 0), kTour);
    EXPECT_EQ(screen->getChildByName(GuardianCareTour::kLockName), nullptr);
    EXPECT_EQ(runningName(), "GuardianFoodSceneEx");

    // With the tour marked as done, a newly opened screen must not build one.
    tourDone(true);
    GuardianFoodSceneEx* done = open();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->getTour(), nullptr);
}

} // namespace
