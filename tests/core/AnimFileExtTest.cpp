// Loading an animation file with the frame list beside it.

#include "core/AnimFileExt.h"

#include "platform/anim/AnimTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string sheetNaming(const std::string& frame, const std::string& texture)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict><key>"
        + frame
        + "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>"
          "<key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict></dict>"
          "<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>"
        + texture + "</string><key>size</key><string>{16,16}</string></dict></dict></plist>\n";
}

const char* kAnim = R"({ "size": [8, 8], "fps": 30, "sections": [ { "label": "start", "frames": 2 } ],
  "parts": [ { "name": "ring", "image": "ring_frame.png", "position": [4, 4] } ] })";

class AnimFileExtTest : public animtest::AnimTest {
protected:
    static engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }
};

// The frame list is the path up to its last dot followed by "plist"; its
// frames are cached before the file loads, so the parts find them, and go
// again with the unload.
TEST_F(AnimFileExtTest, TheFrameListBesideTheFileComesAndGoesWithIt)
{
    struct Case {
        std::string anim;
        std::string sheet;
    };
    for (const Case& c : { Case { "Wait/Loading/Loading.sam", "Wait/Loading/Loading.plist" },
             Case { "Two.dots/Anim.v2.sam", "Two.dots/Anim.v2.plist" } }) {
        SCOPED_TRACE(c.anim);
        write(c.anim, kAnim);
        write(c.sheet, sheetNaming("ring_frame.png", "Sheet.png"));
        image(c.sheet.substr(0, c.sheet.rfind('/') + 1) + "Sheet.png", 16, 16);

        ASSERT_NE(LoadAnimFileExt(c.anim), nullptr);
        EXPECT_NE(frames()->getSpriteFrameByName("ring_frame.png"), nullptr);
        anim::AnimNode* node = show(c.anim);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPartSource("ring"), anim::AnimNode::PartSource::Frame);
        node->removeFromParent();

        UnloadAnimFileExt(c.anim);
        EXPECT_EQ(frames()->getSpriteFrameByName("ring_frame.png"), nullptr);
        EXPECT_FALSE(anim::AnimCache::getInstance()->isLoaded(c.anim));
    }
}

// Without a frame list the cache is not touched; a file that is missing or
// malformed answers null, and unloading what was never loaded is harmless.
TEST_F(AnimFileExtTest, WithoutAFrameListOnlyTheFileLoads)
{
    write("Alone/Alone.sam", kAnim);
    const std::size_t before = frames()->getSpriteFrameCount();
    EXPECT_NE(LoadAnimFileExt("Alone/Alone.sam"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameCount(), before);

    write("Bad/Bad.sam", "{ not json");
    EXPECT_EQ(LoadAnimFileExt("Bad/Bad.sam"), nullptr);
    EXPECT_EQ(LoadAnimFileExt("Missing/Missing.sam"), nullptr);
    EXPECT_EQ(LoadAnimFileExt("nodot"), nullptr);
    UnloadAnimFileExt("Missing/Missing.sam");
    UnloadAnimFileExt("Alone/Alone.sam");
    EXPECT_FALSE(anim::AnimCache::getInstance()->isLoaded("Alone/Alone.sam"));
}

} // namespace
