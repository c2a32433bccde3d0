/*
 * Drives a button with synthetic touches and checks which of its three renderers shows, how they
 * scale and which touch events come out. The fixture registers the pictures; addButton puts a
 * button at a fixed point of the scene and turns its touch events into words in the inherited log,
 * so a test can compare a whole sequence at once. shown() reduces the renderers' visibility to one
 * string for the same reason. A touch switches the picture at once, but the zoom of the pressed
 * action is animated, so tests of it step some frames before they look.
 */
#include "UiTest.h"

#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

class ButtonTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Pixels at content scale 2: 80 x 40 and 30 x 30 points.
        image("Btn/Normal.png", 160, 80);
        image("Btn/Pressed.png", 160, 80);
        image("Btn/Disabled.png", 160, 80);
        image("Btn/Frame.png", 60, 60);
    }
    // A button centred at (160, 300).
    Button* addButton(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "")
    {
        Button* button = Button::create(normal, pressed, disabled);
        button->setPosition(160, 300);
        button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
            // Indexed by the numeric value of the event type, so the order must match the enum: 0
            // is began, 3 is canceled.
            static const char* names[] = { "began", "moved", "ended", "canceled" };
            log.push_back(names[static_cast<int>(type)]);
        });
        // The scene holds the button from here on, so the returned raw pointer stays usable while
        // the button is its child.
        scene->addChild(button);
        return button;
    }
    // Joins the names of the visible renderers without a separator: two at once would give
    // "normalpressed", none an empty string. Comparing with one name therefore also proves that
    // the other two are hidden.
    static std::string shown(Button* button)
    {
        std::string which;
        if (button->getRendererNormal()->isVisible())
            which += "normal";
        if (button->getRendererClicked()->isVisible())
            which += "pressed";
        if (button->getRendererDisabled()->isVisible())
            which += "disabled";
        return which;
    }
};

TEST_F(ButtonTest, TakesTheSizeOfItsNormalPictureAndIsTouchable)
{
    Button* button = addButton("Btn/Normal.png", "Btn/Pressed.png", "Btn/Disabled.png");
    // The 160 x 80 pixel picture at content scale 2.
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    EXPECT_TRUE(button->isTouchEnabled());
    // Fatal on failure, because the next line dereferences the texture.
    ASSERT_NE(button->getRendererNormal()->getTexture(), nullptr);
    EXPECT_EQ(button->getRendererNormal()->getTexture()->getName(), "Btn/Normal.png");
    EXPECT_EQ(button->getRendererClicked()->getTexture()->getName(), "Btn/Pressed.png");
    EXPECT_EQ(button->getRendererDisabled()->getTexture()->getName(), "Btn/Disabled.png");
    // In the button's own space: the middle of 80 x 40, not its place in the scene.
    EXPECT_EQ(button->getRendererNormal()->getPosition(), Vec2(40, 20));
    EXPECT_EQ(button->getNormalFile(), "Btn/Normal.png");
    EXPECT_EQ(shown(button), "normal");
}

TEST_F(ButtonTest, PressReleaseAndCancelSwitchTheRenderers)
{
    Button* button = addButton("Btn/Normal.png", "Btn/Pressed.png");
    touchBegan(1, Vec2(160, 300));
    EXPECT_EQ(shown(button), "pressed");
    touchEnded(1, Vec2(160, 300));
    EXPECT_EQ(shown(button), "normal");
    touchBegan(1, Vec2(170, 310));
    // The button spans x 120 to 200, so 300 is outside. The touch is still held, but the pressed
    // look goes until the finger comes back in.
    touchMoved(1, Vec2(300, 310));
    EXPECT_EQ(shown(button), "normal");
    touchMoved(1, Vec2(170, 310));
    EXPECT_EQ(shown(button), "pressed");
    touchCancelled(1, Vec2(170, 310));
    EXPECT_EQ(shown(button), "normal");
    // Leaving and re-entering both arrive as "moved", and a cancelled touch reports "canceled" in
    // place of "ended".
    EXPECT_EQ(log, (std::vector<std::string> { "began", "ended", "began", "moved", "moved", "canceled" }));
}

TEST_F(ButtonTest, WithoutAPressedPictureTheNormalOneStaysShown)
{
    // SetUp registers no picture of this name, so the pressed renderer ends up without a texture
    // and the press has to fall back to the normal one.
    Button* button = addButton("Btn/Normal.png", "Btn/Missing.png");
    EXPECT_EQ(button->getRendererClicked()->getTexture(), nullptr);
    touchBegan(1, Vec2(160, 300));
    EXPECT_EQ(shown(button), "normal");
    touchEnded(1, Vec2(160, 300));
}

TEST_F(ButtonTest, DisabledShowsTheDisabledPictureOrTheNormalOneAndRefusesTouches)
{
    Button* button = addButton("Btn/Normal.png", "Btn/Pressed.png", "Btn/Disabled.png");
    button->setEnabled(false);
    EXPECT_EQ(shown(button), "disabled");
    tap(Vec2(160, 300));
    EXPECT_TRUE(log.empty());
    button->setEnabled(true);
    EXPECT_EQ(shown(button), "normal");

    // No disabled picture (a "no disabled texture" button): the normal one.
    Button* plain = addButton("Btn/Normal.png", "Btn/Pressed.png");
    // This button lies exactly on the first one. That does no harm, as no touch is sent from here
    // on.
    plain->setEnabled(false);
    EXPECT_EQ(shown(plain), "normal");
}

TEST_F(ButtonTest, NotBrightShowsTheDisabledLookButStillTakesTouches)
{
    Button* button = addButton("Btn/Normal.png", "Btn/Pressed.png", "Btn/Disabled.png");
    // Brightness changes the look alone, whereas setEnabled(false) in the test above also keeps
    // touches from the listener.
    button->setBright(false);
    EXPECT_EQ(shown(button), "disabled");
    tap(Vec2(160, 300));
    EXPECT_EQ(log, (std::vector<std::string> { "began", "ended" }));
    // The tap went through press and release, and neither may bring the normal picture back while
    // the button is not bright.
    EXPECT_EQ(shown(button), "disabled");
    button->setBright(true);
    EXPECT_EQ(shown(button), "normal");
}

TEST_F(ButtonTest, ThePressedActionZoomsTheShownRendererAndTheTitle)
{
    Button* button = addButton("Btn/Normal.png");
    button->setTitleText("OK");
    button->setPressedActionEnabled(true);
    touchBegan(1, Vec2(160, 300));
    // The touch has just started the zoom. No frame has passed yet, so the scale is still 1.
    EXPECT_EQ(button->getRendererNormal()->getScale(), 1);
    // Three frames are enough for the zoom to finish, here and on the way back.
    step(3);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleY(), 1.1f);
    EXPECT_FLOAT_EQ(button->getTitleRenderer()->getScale(), 1.1f);
    // The zoom is applied to the renderer and the title, not to the button node, whose own scale
    // stays 1.
    EXPECT_EQ(button->getScale(), 1);
    touchEnded(1, Vec2(160, 300));
    step(3);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1);
    EXPECT_FLOAT_EQ(button->getTitleRenderer()->getScale(), 1);

    // The zoom scale is what a press adds to 1, so 0.2 gives 1.2, just as the default of 0.1 gave
    // 1.1 above.
    button->setZoomScale(0.2f);
    touchBegan(1, Vec2(160, 300));
    step(3);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.2f);
    // A cancelled touch must undo the zoom just as a normal release does.
    touchCancelled(1, Vec2(160, 300));
    step(3);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1);
}

TEST_F(ButtonTest, WithoutThePressedActionNothingScales)
{
    Button* button = addButton("Btn/Normal.png", "Btn/Pressed.png");
    touchBegan(1, Vec2(160, 300));
    // Longer than the three frames a zoom needs, so one started by mistake would show.
    step(5);
    EXPECT_EQ(button->getRendererClicked()->getScale(), 1);
    EXPECT_EQ(button->getRendererNormal()->getScale(), 1);
    touchEnded(1, Vec2(160, 300));
}

TEST_F(ButtonTest, NineSliceWithCapInsetsAndAFixedSize)
{
    Button* button = addButton("Btn/Frame.png", "Btn/Frame.png");
    button->setScale9Enabled(true);
    button->setCapInsets(Rect(10, 10, 10, 10));
    button->setContentSize(Size(140, 38));
    // Nothing here calls ignoreContentAdaptWithSize, yet the button no longer takes its size from
    // the picture.
    EXPECT_FALSE(button->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(button->getContentSize(), Size(140, 38));
    EXPECT_EQ(button->getRendererNormal()->getPreferredSize(), Size(140, 38));
    EXPECT_EQ(button->getRendererClicked()->getPreferredSize(), Size(140, 38));
    EXPECT_EQ(button->getRendererNormal()->getCapInsets(), Rect(10, 10, 10, 10));
    EXPECT_EQ(button->getCapInsetsNormalRenderer(), Rect(10, 10, 10, 10));
    // Nine-slice reaches the size through the preferred size. A scale other than 1 would stretch
    // the corners too.
    EXPECT_EQ(button->getRendererNormal()->getScale(), 1);
    EXPECT_EQ(button->getRendererNormal()->getPosition(), Vec2(70, 19));
    // A new picture keeps the size and the insets.
    button->loadTextureNormal("Btn/Normal.png");
    // The new picture is 80 x 40 by itself, so these values can come only from the button's
    // settings.
    EXPECT_EQ(button->getRendererNormal()->getPreferredSize(), Size(140, 38));
    EXPECT_EQ(button->getRendererNormal()->getCapInsets(), Rect(10, 10, 10, 10));
    // The tap area follows the size.
    tap(Vec2(160 + 65, 300));
    // The tap at x 225 is 65 from the centre, inside the half width of 70. The frame picture's own
    // 30 points would have ended at 175.
    EXPECT_EQ(log, (std::vector<std::string> { "began", "ended" }));
}

TEST_F(ButtonTest, AFixedSizeWithoutNineSliceScalesThePictures)
{
    Button* button = addButton("Btn/Normal.png");
    // False lets the size set by hand win; true, further down, gives the size back to the picture.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(160, 160));
    EXPECT_EQ(button->getContentSize(), Size(160, 160));
    // 160 / 80 = 2 across and 160 / 40 = 4 up: the picture is stretched on each axis by itself,
    // without keeping its proportions.
    EXPECT_EQ(button->getRendererNormal()->getScaleX(), 2);
    EXPECT_EQ(button->getRendererNormal()->getScaleY(), 4);
    button->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    EXPECT_EQ(button->getRendererNormal()->getScale(), 1);
}

TEST_F(ButtonTest, TheTitleHasTextFontColourAndOutline)
{
    Button* button = addButton("Btn/Normal.png");
    EXPECT_EQ(button->getTitleText(), "");
    button->setTitleText("閉じる");
    button->setTitleFontName(drawtest::kGameFont);
    button->setTitleFontSize(14);
    button->setTitleColor(Color3B(10, 20, 30));
    // The outline is set on the title's label directly, not through a method of the button.
    button->getTitleRenderer()->enableOutline(Color4B(0, 100, 0, 255), 1);
    EXPECT_EQ(button->getTitleText(), "閉じる");
    EXPECT_EQ(button->getTitleRenderer()->getString(), "閉じる");
    EXPECT_EQ(button->getTitleFontName(), drawtest::kGameFont);
    EXPECT_EQ(button->getTitleFontSize(), 14);
    EXPECT_EQ(button->getTitleColor(), Color3B(10, 20, 30));
    EXPECT_TRUE(button->getTitleRenderer()->isOutlineEnabled());
    // The exact width depends on the font, so the test asks only that the text was laid out.
    EXPECT_GT(button->getTitleRenderer()->getContentSize().width, 0);
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(40, 20));
    EXPECT_EQ(button->getTitleRenderer()->getParent(), button);
    button->getTitleRenderer()->disableEffect(LabelEffect::Outline);
    EXPECT_FALSE(button->getTitleRenderer()->isOutlineEnabled());
}

TEST_F(ButtonTest, RenderersKeepTheirGlobalZAcrossLoads)
{
    Button* button = addButton("Btn/Normal.png");
    // Set on the renderer, not on the button, so a load that replaced the renderer without
    // carrying the value over would lose it.
    button->getRendererNormal()->setGlobalZOrder(5000);
    button->loadTextureNormal("Btn/Pressed.png");
    EXPECT_EQ(button->getRendererNormal()->getGlobalZOrder(), 5000);
    // Proves that the load took place and the value above did not survive merely because nothing
    // happened.
    EXPECT_EQ(button->getRendererNormal()->getTexture()->getName(), "Btn/Pressed.png");
}

TEST_F(ButtonTest, PicturesMayComeFromSpriteFrames)
{
    // The frame covers a 40 x 20 part of the 80 x 40 picture, so the content size tells the frame
    // from the whole file.
    SpriteFrame* frame = SpriteFrame::create("Btn/Normal.png", Rect(0, 0, 40, 20));
    SpriteFrameCache::getInstance()->addSpriteFrame(frame, "btn_frame.png");
    Button* button = addButton("");
    // PLIST makes the name a key of the sprite frame cache, so the frame has to be added there
    // first.
    button->loadTextureNormal("btn_frame.png", Widget::TextureResType::PLIST);
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    EXPECT_NE(button->getRendererNormal()->getTexture(), nullptr);
}

TEST_F(ButtonTest, AChildTaggedOneIsAnOrdinaryCaption)
{
    Button* button = addButton("Btn/Normal.png");
    Node* caption = Node::create();
    button->addChild(caption, 0, 1);
    // If one of the button's own parts carried tag 1, the lookup could return that part instead of
    // the caption.
    EXPECT_EQ(button->getChildByTag(1), caption);
    // Drawn above the pictures and the title.
    EXPECT_EQ(button->getChildren().back(), caption);
}

TEST_F(ButtonTest, TheDumpNamesThePictures)
{
    Button* button = addButton("Btn/Normal.png", "Btn/Pressed.png");
    button->setPressedActionEnabled(true);
    std::string first = line(button);
    EXPECT_NE(first.find("Button "), std::string::npos);
    // Looks for a part of the line, so fields before or after it may change freely. The zoom of
    // 0.1 is the default, as no test code set it here.
    EXPECT_NE(first.find("normal=\"Btn/Normal.png\" pressed=\"Btn/Pressed.png\" zoom=0.1"), std::string::npos) << first;
}

} // namespace
