#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "platform/engine/DrawablesTest.h"

#include <gtest/gtest.h>

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
namespace layout = engine::layout;

namespace {

// Images lie under "Images/", the search path of the drawables fixture.
class LayoutKindsTest : public drawtest::DrawablesTest {
protected:
    Node* load(const std::string& json)
    {
        std::string error;
        Node* node = layout::createNodeFromString(json, &error);
        EXPECT_NE(node, nullptr) << error;
        return node;
    }
};

TEST_F(LayoutKindsTest, SpritesFromFilesAndFrames)
{
    image("Parts/Icon.png", 40, 20);
    image("sheet.png", 64, 64);
    drawtest::writeText(root() + "Images/sheet.plist",
        "<plist><dict><key>frames</key><dict>"
        "<key>star.png</key><dict><key>frame</key><string>{{0,0},{16,8}}</string>"
        "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{16,8}</string></dict>"
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    Node* root = load(R"({ "kind": "node", "children": [
        { "kind": "sprite", "name": "icon", "image": "Parts/Icon.png", "position": [5, 6], "flipX": true },
        { "kind": "sprite", "name": "star", "frame": "star.png" },
        { "kind": "sprite", "name": "gone", "image": "Parts/None.png", "anchor": [0, 0] }
    ] })");
    auto* icon = layout::childAs<engine::Sprite>(root, { "icon" });
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), Size(20, 10));
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(icon->getPosition(), Vec2(5, 6));
    EXPECT_TRUE(icon->isFlippedX());
    EXPECT_EQ(icon->getTexture()->getName(), "Parts/Icon.png");
    auto* star = layout::childAs<engine::Sprite>(root, { "star" });
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getSpriteFrameName(), "star.png");
    EXPECT_EQ(star->getContentSize(), Size(8, 4));
    // A missing image leaves an empty sprite, still a sprite.
    auto* gone = layout::childAs<engine::Sprite>(root, { "gone" });
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->getTexture(), nullptr);
    EXPECT_EQ(gone->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(LayoutKindsTest, NineSlicesTakeTheirInsetsAndPreferredSize)
{
    image("Parts/Frame.png", 60, 60);
    Node* root = load(R"({ "kind": "node", "children": [
        { "kind": "nineSlice", "name": "base_popup", "image": "Parts/Frame.png", "capInsets": [10, 10, 10, 10],
          "size": [280, 200] },
        { "kind": "nineSlice", "name": "missing", "image": "Parts/None.png", "size": [10, 10] }
    ] })");
    auto* frame = layout::childAs<engine::ui::Scale9Sprite>(root, { "base_popup" });
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getCapInsets(), Rect(10, 10, 10, 10));
    EXPECT_EQ(frame->getPreferredSize(), Size(280, 200));
    EXPECT_EQ(frame->getOriginalSize(), Size(30, 30));
    auto* missing = layout::childAs<engine::Scale9Sprite>(root, { "missing" });
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(10, 10));
}

TEST_F(LayoutKindsTest, LayerColorsAndPlainNodes)
{
    Node* root = load(R"({ "kind": "node", "children": [
        { "kind": "layerColor", "name": "mask", "color": [0, 0, 0], "opacity": 150, "size": [320, 568] },
        { "kind": "node", "name": "plain" }
    ] })");
    auto* mask = layout::childAs<engine::LayerColor>(root, { "mask" });
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getOpacity(), 150);
    EXPECT_EQ(mask->getContentSize(), Size(320, 568));
    Node* plain = root->getChildByName("plain");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(plain), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Layer*>(plain), nullptr);
}

} // namespace
