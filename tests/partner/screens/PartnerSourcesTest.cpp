// What the ground reads of the partner feature once start-up installed it:
// the header's partner coin and point counters, kept current by the
// partner records' notices, and the partner chat titled by the pair name.

#include "ui/PackageScreenTest.h"
#include "support/FixtureCodes.h"

#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/UserPartner.h"

#include "data/Define.h"
#include "room/screens/ChatFullScreenScene.h"
#include "quest/QuestStartup.h"
#include "partner/PartnerStartup.h"
#include "room/screens/RoomMenuScenes.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

namespace {

// Runs the real start-up installers and reads their effect through the header and the chat. What
// they install is process-wide, so most of this fixture is about taking it out again.
class PartnerSourcesTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
    }
    void TearDown() override
    {
        // An empty source or a null builder unregisters the hook. Left in place, it would reach
        // later tests, which would then read partner data they never set up.
        HeaderTitle::setCounterSource(HeaderTitle::Counter::PartnerCoin, {});
        HeaderTitle::setCounterSource(HeaderTitle::Counter::PartnerUserPoint, {});
        SceneTable::setBuilder(SceneTable::Screen::Partner, nullptr);
        SceneTable::setBuilder(SceneTable::Screen::PartnerSearch, nullptr);
        ChatFullScreenScene::setTitleSource({});
        RoomMenuScenes::install({});
        // The records are dropped after the hooks that read them, so that nothing recreates them
        // through a getInstance call in between.
        UserPartner::delInstance();
        PartnerMainData::delInstance();
        PackageScreenTest::TearDown();
        // The defines loaded in SetUp go last, once the base class has let go of its screens.
        DefineUtil::delInstance();
    }
    static std::string counterText(engine::Node* counter)
    {
        auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::getChildByTagPath(counter, { 1, 2 }));
        return text ? text->getString() : "<none>";
    }
};

TEST_F(PartnerSourcesTest, TheHeaderCountsThePartnerCoinsAndPointsAndThePartnerChatIsTitledByThePair)
{
    // The sources must be in place before the header is made, as the counters are expected to show
    // their value as soon as they are added.
    PartnerStartup::install();
    QuestStartup::install();
    EXPECT_TRUE(SceneTable::hasBuilder(SceneTable::Screen::Partner));
    EXPECT_TRUE(SceneTable::hasBuilder(SceneTable::Screen::PartnerSearch)) << "the letter addressee's partner search";
    EXPECT_TRUE(RoomMenuScenes::get().partnerRequest) << "a room's partner request";
    // Only coins are given here, so the point counter below has to start from 0.
    UserPartner::getInstance()->setData(VariantMap { { "partner_id", 7001 }, { "now_pc", 350 } });
    HeaderEx* header = HeaderEx::create("パートナー", [] {});
    ASSERT_TRUE(header);
    director()->getRunningScene()->addChild(header);
    engine::Node* coins = header->getHeaderTitle()->addPartnerCoin();
    engine::Node* points = header->getHeaderTitle()->addPartnerUserPoint();
    EXPECT_EQ(counterText(coins), "350");
    EXPECT_EQ(counterText(points), "0");
    // The amount comes as a string and is set while the header is showing. 3000000000 fits an
    // unsigned 32-bit number but not a signed one, whose top is 2147483647; a plain conversion
    // could turn it negative.
    UserPartner::getInstance()->setData(VariantMap { { "partner_id", 7001 }, { "now_pc", "3000000000" } });
    EXPECT_EQ(counterText(coins), "2147483647") << "an unsigned count beyond the counter stops at its top";
    std::uint32_t pp = 4500;
    // The event carries a pointer to the points, so the variable has to live until the dispatch
    // returns. The counter is read straight afterwards, with no frame run in between.
    director()->getEventDispatcher()->dispatchCustomEvent(PartnerBattleData::kUpdateEvent.name(), &pp);
    EXPECT_EQ(counterText(points), "4500");

    PartnerMainData::getInstance()->setAllData(VariantMap { { "partner_id", 7001 }, { "tag_name", "Moss" } });
    // The chat is never added to a scene, so this reference is what keeps it alive for the check.
    const engine::RefPtr<ChatFullScreenScene> chat(
        ChatFullScreenScene::create(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_PARTNER, false, 7001));
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->getHeaderTitle(), "Moss");
}

} // namespace
