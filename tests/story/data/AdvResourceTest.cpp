/*
 * Checks what a story background or thumbnail looks like while its image is not on the device: a
 * usable sprite comes back at once, with the pending load or a loading icon attached as its child.
 */
#include "story/StoryTestEnv.h"

#include "story/data/AdvResource.h"

#include "data/ResourceSimple.h"
#include "ui/LoadingIcon.h"

#include "engine/Sprite.h"

namespace {

class AdvResourceTest : public storytest::StoryTest {
protected:
    void TearDown() override
    {
        ResourceSimple::delInstance();
        storytest::StoryTest::TearDown();
    }
};

TEST_F(AdvResourceTest, aBackgroundNotOnTheDeviceShowsThePlaceholderAndAsksForItsPack)
{
    engine::Sprite* background = AdvResource::getAdvBgImg(7);
    ASSERT_NE(background, nullptr);
    scene()->addChild(background);
    bool asked = false;
    // The load request is a child of the sprite and is found by its type. Without the flag, a
    // sprite with no request would pass, since the checks inside would never run.
    for (engine::Node* child : background->getChildren()) {
        if (auto* load = dynamic_cast<ResourceSimple::ResourceSimpleChild*>(child)) {
            ASSERT_EQ(load->items.size(), 1u);
            EXPECT_EQ(load->items[0].second, "img/adv/bg/7.zip");
            asked = true;
        }
    }
    EXPECT_TRUE(asked);
}

TEST_F(AdvResourceTest, aThumbnailWaitsUnderALoadingIcon)
{
    engine::Sprite* thumbnail = AdvResource::getAdvBgThumImg(3);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_NE(thumbnail->getChildByName(LoadingIcon::kChildName), nullptr);
    EXPECT_EQ(AdvResource::getPackPath(3), "img/adv/bg/3.zip");
}

} // namespace
