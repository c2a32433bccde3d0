#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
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

TEST_F(LayoutKindsTest, TextsAreTextWidgets)
{
    Node* root = load(R"({ "kind": "node", "children": [
        { "kind": "text", "name": "yText", "text": "はい", "fontSize": 12.5, "textColor": [10, 20, 30],
          "hAlign": "center", "vAlign": "center", "position": [40, 10] },
        { "kind": "text", "name": "area", "text": "a long text that wraps in its area", "size": [50, 100] },
        { "kind": "text", "name": "plain" }
    ] })");
    auto* text = layout::childAs<engine::ui::Text>(root, { "yText" });
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "はい");
    EXPECT_EQ(text->getFontSize(), 12.5f);
    EXPECT_EQ(text->getTextColor(), engine::Color4B(10, 20, 30, 255));
    EXPECT_EQ(text->getTextHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(text->getTextVerticalAlignment(), engine::TextVAlignment::Center);
    EXPECT_EQ(text->getPosition(), Vec2(40, 10));
    EXPECT_GT(text->getContentSize().width, 0);
    auto* area = layout::childAs<engine::ui::Text>(root, { "area" });
    EXPECT_EQ(area->getContentSize(), Size(50, 100));
    EXPECT_GT(area->getLabel()->getStringNumLines(), 1);
    auto* plain = layout::childAs<engine::ui::Text>(root, { "plain" });
    EXPECT_EQ(plain->getString(), "");
    EXPECT_EQ(plain->getFontSize(), engine::ui::Text::create()->getFontSize());
}

TEST_F(LayoutKindsTest, ButtonsWithTexturesAndTitles)
{
    image("Parts/Button/Yes.png", 120, 60);
    image("Parts/Button/YesOn.png", 120, 60);
    image("Parts/Button/Frame.png", 30, 30);
    Node* root = load(R"({ "kind": "node", "children": [
        { "kind": "button", "name": "yButton", "tag": 185, "normal": "Parts/Button/Yes.png",
          "pressed": "Parts/Button/YesOn.png", "text": "OK", "fontSize": 12.5, "textColor": [0, 120, 144],
          "pressedZoom": true,
          "children": [ { "kind": "text", "name": "yText", "tag": 1, "visible": false } ] },
        { "kind": "button", "name": "wide", "normal": "Parts/Button/Frame.png", "scale9": true,
          "capInsets": [5, 5, 5, 5], "size": [200, 40], "enabled": false },
        { "kind": "button", "name": "dim", "normal": "Parts/Button/Yes.png", "bright": false }
    ] })");
    auto* button = layout::childAs<engine::ui::Button>(root, { "yButton" });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 185);
    EXPECT_EQ(button->getContentSize(), Size(60, 30));
    EXPECT_EQ(button->getNormalFile(), "Parts/Button/Yes.png");
    EXPECT_EQ(button->getPressedFile(), "Parts/Button/YesOn.png");
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getTitleFontSize(), 12.5f);
    EXPECT_EQ(button->getTitleColor(), engine::Color3B(0, 120, 144));
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_TRUE(button->isEnabled());
    // The text child is a child of the button, found by name or tag path.
    EXPECT_NE(layout::childAs<engine::ui::Text>(root, { "yButton", "yText" }), nullptr);
    EXPECT_NE(layout::childAs<engine::ui::Text>(root, { 185, 1 }), nullptr);
    auto* wide = layout::childAs<engine::ui::Button>(root, { "wide" });
    EXPECT_TRUE(wide->isScale9Enabled());
    EXPECT_EQ(wide->getContentSize(), Size(200, 40));
    EXPECT_FALSE(wide->isEnabled());
    EXPECT_FALSE(layout::childAs<engine::ui::Button>(root, { "dim" })->isBright());
}

TEST_F(LayoutKindsTest, ImageViewsFromFilesAndFrames)
{
    image("MountRounded CornersPink.png", 20, 20);
    image("sheet.png", 64, 64);
    drawtest::writeText(root() + "Images/sheet.plist",
        "<plist><dict><key>frames</key><dict>"
        "<key>star.png</key><dict><key>frame</key><string>{{0,0},{16,8}}</string>"
        "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{16,8}</string></dict>"
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    Node* root = load(R"({ "kind": "node", "children": [
        { "kind": "imageView", "name": "mount", "image": "MountRounded CornersPink.png" },
        { "kind": "imageView", "name": "star", "frame": "star.png", "scale9": true, "size": [40, 40] },
        { "kind": "imageView", "name": "empty" }
    ] })");
    auto* mount = layout::childAs<engine::ui::ImageView>(root, { "mount" });
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(mount->getContentSize(), Size(10, 10));
    EXPECT_EQ(mount->getRenderFile(), "MountRounded CornersPink.png");
    auto* star = layout::childAs<engine::ui::ImageView>(root, { "star" });
    EXPECT_EQ(star->getRenderFileType(), engine::ui::Widget::TextureResType::PLIST);
    EXPECT_TRUE(star->isScale9Enabled());
    EXPECT_EQ(star->getContentSize(), Size(40, 40));
    EXPECT_NE(layout::childAs<engine::ui::ImageView>(root, { "empty" }), nullptr);
}

TEST_F(LayoutKindsTest, ScrollViewsTakeTheirChildrenIntoTheContainer)
{
    Node* root = load(R"({ "kind": "node", "children": [
        { "kind": "scrollView", "name": "list", "size": [100, 200], "innerSize": [100, 500], "bounce": false,
          "children": [ { "kind": "node", "name": "row", "tag": 9, "position": [0, 480] } ] },
        { "kind": "scrollView", "name": "side", "size": [100, 50], "direction": "horizontal" }
    ] })");
    auto* list = layout::childAs<engine::ui::ScrollView>(root, { "list" });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getViewSize(), Size(100, 200));
    EXPECT_EQ(list->getContentSize(), Size(100, 500));
    EXPECT_EQ(list->getDirection(), engine::ui::ScrollView::Direction::VERTICAL);
    EXPECT_FALSE(list->isBounceable());
    // The top of the content shows first.
    EXPECT_EQ(list->getContentOffset(), Vec2(0, -300));
    Node* row = list->getContainer()->getChildByName("row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(layout::findNodeByTag(root, 9), row);
    auto* side = layout::childAs<engine::ui::ScrollView>(root, { "side" });
    EXPECT_EQ(side->getDirection(), engine::ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(side->getContentSize(), Size(100, 50));
}

TEST_F(LayoutKindsTest, ReplacingAPlaceholderInsideAScrollView)
{
    Node* root = load(R"({ "kind": "scrollView", "size": [100, 100], "innerSize": [100, 300],
        "children": [ { "kind": "node", "name": "a" }, { "kind": "node", "name": "slot", "tag": 4, "position": [5, 250] },
                      { "kind": "node", "name": "b" } ] })");
    auto* view = static_cast<engine::ui::ScrollView*>(root);
    Node* icon = engine::Sprite::create();
    ASSERT_EQ(layout::replaceChildByTag(view->getContainer(), 4, icon), icon);
    EXPECT_EQ(icon->getParent(), view->getContainer());
    EXPECT_EQ(icon->getPosition(), Vec2(5, 250));
    EXPECT_EQ(view->getContainer()->getChildren()[1], icon);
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
