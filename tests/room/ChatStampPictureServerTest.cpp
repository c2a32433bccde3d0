// A stamp's picture against the stand-in download host, with the server's
// own path record: the placeholder fills in once the stamp's pack arrives,
// and a second stamp of the same picture shows at once.

#include "data/DataFlowServerFixture.h"

#include "room/data/ChatStamp.h"
#include "ui/LoadingIcon.h"

#include "data/ResourceSimple.h"
#include "support/FixtureCodes.h"

#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace {

class ChatStampPictureServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        ResourceSimple::delInstance();
        ASSERT_NO_FATAL_FAILURE(support::loadFixturePaths());
    }
    void TearDown() override
    {
        ResourceSimple::delInstance();
        DataFlowServerFixture::TearDown();
    }
};

} // namespace

TEST_F(ChatStampPictureServerTest, APackArrivingFillsThePlaceholderWithTheStampsPicture)
{
    engine::RefPtr<engine::Sprite> stamp(ChatStamp::getStampImg(3));
    EXPECT_EQ(stamp->getOpacity(), 0);
    EXPECT_NE(stamp->getChildByName(LoadingIcon::kChildName), nullptr);
    ASSERT_TRUE(waitFor([] { return !ResourceSimple::getInstance()->isLoading(); }));
    step(2);

    EXPECT_EQ(stamp->getChildByName(LoadingIcon::kChildName), nullptr);
    EXPECT_EQ(stamp->getOpacity(), 255);
    ASSERT_NE(stamp->getTexture(), nullptr);
    EXPECT_EQ(stamp->getTextureRect(), engine::Rect(0, 0, 67, 67));

    engine::RefPtr<engine::Sprite> again(ChatStamp::getStampImg(3));
    EXPECT_EQ(again->getChildByName(LoadingIcon::kChildName), nullptr);
    step(2);
    EXPECT_EQ(again->getOpacity(), 255);
    EXPECT_EQ(again->getTexture(), stamp->getTexture());
    EXPECT_EQ(httpLog("img/chat_stamp/3.zip").size(), 1u);
}
