// The event popups: the period-over notice leads only to the lobby, every
// pushed scene dropped; the all-areas notice shows its two lines, and two
// more while a point reward is left, and pops on "閉じる".

#include "ui/PackageScreenTest.h"

#include "event/screens/RunningPopup.h"

#include "event/data/SpecialEventData.h"
#include "event/screens/SpecialEventAreaAggressionDedendPopup.h"
#include "event/screens/SpecialEventPeriodPopup.h"

#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace {

using event_screens_test::runningPopup;

// Builds an answer with one area conquest event whose single point reward has reward_id 1. When
// rewardLeft is false, a received record naming the same outer reward_id 1 is added, so nothing is
// left to earn. The inner reward_id 3 belongs to the reward's content and plays no part in that
// match.
VariantMap areaEvent(bool rewardLeft)
{
    const VariantMap reward { { "reward_id", 1 }, { "point", 100 },
        { "reward_data", VariantMap { { "reward_id", 3 }, { "reward_u_id", 7 }, { "reward_num", 1 } } } };
    VariantMap entry { { "event_data", VariantMap { { "special_event_id", 5 }, { "quest_kind", 8 } } },
        { "reward_data", VariantMap { { "0", reward } } } };
    if (!rewardLeft)
        entry["user_special_event_reward_data"] = VariantMap { { "0", VariantMap { { "reward_id", 1 } } } };
    return VariantMap { { "area_aggression_data", entry } };
}

class SpecialEventPopupsTest : public uitest::PackageScreenTest {
protected:
    // The lobby builder and the event registry are shared beyond one test. The builder set in the
    // period test captures a local variable by reference, so it has to be gone before another test
    // could ask for the lobby.
    void TearDown() override
    {
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        SpecialEventData::delInstance();
        PackageScreenTest::TearDown();
    }
};

TEST_F(SpecialEventPopupsTest, ThePeriodPopupLeadsOnlyToTheLobby)
{
    engine::Scene* lobby = nullptr;
    SceneTable::setBuilder(SceneTable::Screen::Lobby, [&lobby] {
        lobby = engine::Scene::create();
        return lobby;
    });
    // A plain scene is pushed between the root and the popup, which makes the depth 3. Without it,
    // closing by a single pop would also end at depth 1 and the test could not tell the two apart.
    director()->pushScene(engine::Scene::create());
    director()->pushScene(SpecialEventPeriodPopup::scene());
    step(2);
    ASSERT_EQ(director()->getSceneStackDepth(), 3u);
    auto* popup = runningPopup<SpecialEventPeriodPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(findLabel(popup, "イベントは終了しました"), nullptr);
    EXPECT_NE(findLabel(popup, "確認"), nullptr);
    popup->callbackClose(nullptr);
    step(2);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(director()->getRunningScene(), lobby);
}

TEST_F(SpecialEventPopupsTest, TheAllAreasPopupAsksForPointsOnlyWhileARewardIsLeft)
{
    struct Case {
        const char* name;
        bool rewardLeft;
        float firstY;
        float secondY;
    };
    // Just the difference of each pair is compared, 40 - 18 = 22 with a reward left and 15 - (-10)
    // = 25 without, so the check does not depend on where the labels' parent stands.
    const Case cases[] = { { "a reward left", true, 40, 18 }, { "every reward received", false, 15, -10 } };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SpecialEventData::getInstance()->setList(areaEvent(test.rewardLeft));
        director()->pushScene(SpecialEventAreaAggressionDedendPopup::scene());
        step(2);
        auto* popup = runningPopup<SpecialEventAreaAggressionDedendPopup>();
        ASSERT_NE(popup, nullptr);
        engine::Label* first = findLabel(popup, "全てのエリアを");
        engine::Label* second = findLabel(popup, "制覇しました");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_FLOAT_EQ(first->getPositionY() - second->getPositionY(), test.firstY - test.secondY);
        engine::Label* note = findLabel(popup, "※イベントPTを集めて");
        EXPECT_EQ(note != nullptr, test.rewardLeft);
        EXPECT_EQ(findLabel(popup, "残りの報酬もゲット!") != nullptr, test.rewardLeft);
        // The note exists only in the case with a reward left, so its colour and its place 55
        // below the first line are checked under this guard.
        if (note) {
            EXPECT_EQ(note->getColor(), NamedColor::YELLOW);
            EXPECT_FLOAT_EQ(first->getPositionY() - note->getPositionY(), 55);
        }
        // Popping here also brings the stack back to the root alone, so the next case starts from
        // the same depth.
        popup->callBackPopScene(nullptr);
        step(2);
        EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    }
}

} // namespace
