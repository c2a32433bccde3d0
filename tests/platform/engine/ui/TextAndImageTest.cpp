#include "UiTest.h"

#include "engine/Texture2D.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <cstdio>

using namespace engine;
using engine::ui::ImageView;
using engine::ui::Text;

namespace {

using TextTest = uitest::UiTest;

TEST_F(TextTest, TheStringReadsBackAndSizesTheWidget)
{
    Text* text = Text::create("Rank%d", drawtest::kGameFont, 12);
    scene->addChild(text);
    EXPECT_EQ(text->getString(), "Rank%d");
    // A template read back and filled, as screens do.
    char filled[32];
    std::snprintf(filled, sizeof filled, "Rank%d", 12);
    text->setString(filled);
    EXPECT_EQ(text->getString(), "Rank12");
    EXPECT_EQ(text->getStringLength(), 6);
    Size size = text->getContentSize();
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
    EXPECT_EQ(size, text->getVirtualRenderer()->getContentSize());
    EXPECT_EQ(text->getLabel()->getPosition(), Vec2(size.width / 2, size.height / 2));
    text->setString("Rank12345");
    EXPECT_GT(text->getContentSize().width, size.width);
    EXPECT_EQ(text->getFontName(), drawtest::kGameFont);
    EXPECT_EQ(text->getFontSize(), 12);
}

TEST_F(TextTest, ALargerFontMakesALargerText)
{
    Text* text = Text::create("あいう", drawtest::kGameFont, 10);
    Size small = text->getContentSize();
    text->setFontSize(20);
    EXPECT_GT(text->getContentSize().height, small.height);
    EXPECT_GT(text->getContentSize().width, small.width);
}

TEST_F(TextTest, ColourAndOutlineOnOffAndRecoloured)
{
    Text* text = Text::create("caption", drawtest::kGameFont, 12);
    text->setTextColor(Color4B(2, 237, 251, 255));
    EXPECT_EQ(text->getTextColor(), Color4B(2, 237, 251, 255));
    EXPECT_EQ(text->getLabel()->getTextColor(), Color4B(2, 237, 251, 255));
    // The node colour is another thing.
    EXPECT_EQ(text->getColor(), Color3B::WHITE);
    text->enableOutline(Color4B(0, 0, 128, 255), 1);
    EXPECT_TRUE(text->isOutlineEnabled());
    EXPECT_EQ(text->getLabel()->getEffectColor(), Color4B(0, 0, 128, 255));
    EXPECT_EQ(text->getLabel()->getOutlineSize(), 1);
    text->enableOutline(Color4B::BLACK, 1);
    EXPECT_EQ(text->getLabel()->getEffectColor(), Color4B::BLACK);
    text->disableEffect();
    EXPECT_FALSE(text->isOutlineEnabled());
    text->enableOutline(Color4B::BLACK, 1);
    text->disableEffect(LabelEffect::Outline);
    EXPECT_FALSE(text->isOutlineEnabled());
}

TEST_F(TextTest, AFixedTextAreaWraps)
{
    Text* text = Text::create("とても長いテキストは折り返されます", drawtest::kGameFont, 12);
    float oneLine = text->getContentSize().height;
    text->setTextAreaSize(Size(60, 0));
    EXPECT_EQ(text->getTextAreaSize(), Size(60, 0));
    EXPECT_GT(text->getLabel()->getStringNumLines(), 1);
    EXPECT_GT(text->getLabel()->getContentSize().height, oneLine);
    EXPECT_EQ(text->getContentSize().width, 60);
}

TEST_F(TextTest, TextsDoNotTakeTouchesByDefault)
{
    Text* text = Text::create("x", drawtest::kGameFont, 12);
    EXPECT_FALSE(text->isTouchEnabled());
}

using ImageViewTest = uitest::UiTest;

TEST_F(ImageViewTest, LoadsAFileWithASpaceInItsName)
{
    image("Mount/MountRounded CornersPink.png", 120, 60);
    ImageView* view = ImageView::create();
    view->loadTexture("Mount/MountRounded CornersPink.png");
    scene->addChild(view);
    EXPECT_EQ(view->getContentSize(), Size(60, 30));
    ASSERT_NE(view->getRenderer()->getTexture(), nullptr);
    EXPECT_EQ(view->getRenderer()->getTexture()->getName(), "Mount/MountRounded CornersPink.png");
    EXPECT_EQ(view->getRenderFile(), "Mount/MountRounded CornersPink.png");
    EXPECT_EQ(view->getRenderer()->getPosition(), Vec2(30, 15));
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->isTouchEnabled());
}

TEST_F(ImageViewTest, AMissingFileLeavesItEmpty)
{
    image("Icon.png", 40, 40);
    ImageView* view = ImageView::create("Icon.png");
    EXPECT_EQ(view->getContentSize(), Size(20, 20));
    view->loadTexture("Nowhere.png");
    EXPECT_EQ(view->getRenderer()->getTexture(), nullptr);
    EXPECT_EQ(view->getContentSize(), Size(0, 0));
}

TEST_F(ImageViewTest, NineSliceTakesAFixedSize)
{
    image("Frame.png", 60, 60);
    ImageView* view = ImageView::create("Frame.png");
    view->setScale9Enabled(true);
    view->setCapInsets(Rect(10, 10, 10, 10));
    view->setContentSize(Size(200, 50));
    EXPECT_EQ(view->getContentSize(), Size(200, 50));
    EXPECT_EQ(view->getRenderer()->getPreferredSize(), Size(200, 50));
    EXPECT_EQ(view->getRenderer()->getCapInsets(), Rect(10, 10, 10, 10));
    EXPECT_EQ(view->getRenderer()->getScale(), 1);
}

TEST_F(ImageViewTest, TheDumpNamesTheFile)
{
    image("Icon.png", 40, 40);
    ImageView* view = ImageView::create("Icon.png");
    EXPECT_NE(line(view).find("ImageView "), std::string::npos);
    EXPECT_NE(line(view).find("file=\"Icon.png\""), std::string::npos);
}

} // namespace
