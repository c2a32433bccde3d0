// The partnered home: the pair's name with the whole days since it formed
// (either way of the clock), the breakup warning only while one is
// requested, and the partner battle's button off and inert outside its
// period while the other activities answer taps.

#include "ui/PackageScreenTest.h"

#include "support/FixtureCodes.h"

#include "partner/data/PartnerMainData.h"
#include "partner/screens/PartnerHomeScenes.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

#include <string>

namespace {

constexpr std::int32_t kNow = 1700000000;

class PartnerEntrySceneTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        m_clock.setNow(kNow);
        ServerTime::getInstance()->setServerTime(kNow);
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureCodes());
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
    }
    void TearDown() override
    {
        PackageScreenTest::TearDown();
        PartnerMainData::delInstance();
        ServerTime::delInstance();
        DefineUtil::delInstance();
        DefineCodeUtil::delInstance();
    }

    static PartnerEntryScene* show(std::uint8_t leaveFlg, std::int32_t registDate)
    {
        BasePartnerMainData::Data pair;
        pair.partner_id = 7001;
        pair.tag_name = "Moss";
        pair.leave_flg = leaveFlg;
        pair.regist_date = registDate;
        PartnerMainData::getInstance()->setData(pair);
        MyScene* scene = PartnerEntryScene::scene(false);
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        director()->replaceRootScene(scene);
        step(2);
        return dynamic_cast<PartnerEntryScene*>(director()->getRunningScene()->getChildByName("PartnerEntryScene"));
    }
    static bool tappable(engine::Node* node) { return node && node->getChildByName(TouchNode::kName); }

    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scope { m_clock };
};

TEST_F(PartnerEntrySceneTest, DaysSinceFormingAreWholeDaysEitherWay)
{
    const struct {
        std::int32_t registDate;
        std::int32_t days;
    } cases[] { { kNow, 0 }, { kNow - 86399, 0 }, { kNow - 86400, 1 }, { kNow - 3 * 86400 - 5, 3 },
        { kNow + 86399, 0 }, { kNow + 2 * 86400, 2 }, { -2147483647 - 1, 44531 } };
    for (const auto& c : cases)
        EXPECT_EQ(PartnerEntryScene::daysSinceForming(c.registDate), c.days) << c.registDate;
}

TEST_F(PartnerEntrySceneTest, TheWarningShowsOnlyWhileABreakupIsRequestedAndTheBattleWaitsForItsPeriod)
{
    PartnerEntryScene* calm = show(0, kNow - 3 * 86400);
    ASSERT_TRUE(calm);
    EXPECT_TRUE(findLabel(calm, "Moss(登録経過日数3日)"));
    EXPECT_FALSE(calm->getWarning());

    PartnerEntryScene* home = show(DefineUtil::getDefine().DEF_PARTNER_LEAVE_FLG_REQUEST_LEAVE, kNow + 10);
    ASSERT_TRUE(home);
    EXPECT_TRUE(findLabel(home, "Moss(登録経過日数0日)"));
    EXPECT_TRUE(home->getWarning());
    EXPECT_TRUE(tappable(home->getWarning()));

    // No battle period has been downloaded: the battle button is off.
    auto* battle = dynamic_cast<engine::Sprite*>(home->getActivity(PartnerEntryScene::Battle));
    ASSERT_TRUE(battle);
    EXPECT_FALSE(tappable(battle));
    for (const auto activity : { PartnerEntryScene::Quest, PartnerEntryScene::Trade, PartnerEntryScene::Scout,
             PartnerEntryScene::Warehouse })
        EXPECT_TRUE(tappable(home->getActivity(activity))) << activity;
    EXPECT_FALSE(home->getActivity(static_cast<PartnerEntryScene::Activity>(5)));
}

} // namespace
