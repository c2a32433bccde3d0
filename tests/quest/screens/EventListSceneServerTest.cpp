// The event list opened with its download against the stand-in server: the
// list request goes first, then the banners it lists are downloaded, and only
// then is the list drawn, with the downloaded banners in sort order.

#include "quest/requests/EventListServerEnv.h"

#include "quest/data/EventListData.h"
#include "quest/screens/EventListScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <vector>

using namespace battle_requests_test;

namespace {

class EventListSceneServerTest : public quest_event_test::EventListServerEnv { };

TEST_F(EventListSceneServerTest, WithTheDownloadFlagTheListAndItsBannersComeFirst)
{
    const std::size_t asked = httpLog("event/get_event_list.php").size();
    const engine::RefPtr<EventListScene> layer(EventListScene::create(true));
    ASSERT_TRUE(layer);
    scene()->addChild(layer.get());
    EXPECT_EQ(layer->getContainer(), nullptr);
    ASSERT_TRUE(waitFor([&] { return layer->getContainer() != nullptr; }, std::chrono::seconds(10)));
    EXPECT_EQ(httpLog("event/get_event_list.php").size(), asked + 1);

    // The period event (sort 20) above the week event (sort 10), each the
    // downloaded picture of 600 by 160 pixels.
    engine::Node* container = layer->getContainer();
    engine::Node* period = container->getChildByTag(801);
    engine::Node* week = container->getChildByTag(802);
    ASSERT_NE(period, nullptr);
    ASSERT_NE(week, nullptr);
    EXPECT_GT(period->getPositionY(), week->getPositionY());
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    for (engine::Node* banner : { period, week }) {
        EXPECT_FLOAT_EQ(banner->getContentSize().width, 600 / scale);
        EXPECT_FLOAT_EQ(banner->getContentSize().height, 160 / scale);
    }
}

} // namespace
