// The screen check on small screens built from plain nodes: each rule finds
// its fault, and a sound screen gives nothing.
#include "app/ScreenCheck.h"

#include "avatar/AvatarAnim.h"
#include "data/ResourceSimple.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyTransition.h"
#include "ui/PopupBaseScene.h"
#include "ui/TouchNode.h"
#include "ui/TouchTrajectoryView.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DumpLine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/RenderState.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/View.h"
#include "engine/actions/ActionInterval.h"
#include "render/SceneRenderer.h"
#include "support/LoopbackTcp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Color4B;
using host::ScreenCheck;
using host::ScreenCheckExceptions;

// The labels load this font by its absolute path, so the tests need it installed there. The letter
// sizes that the cases rely on come from it.
constexpr const char* kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// Side of the square test screen. SetUp gives the frame and the design resolution this same size,
// so one unit in a case is one pixel of the checked picture, and a box's edges can be read
// straight from its coordinates.
constexpr float kSide = 160;

// The position is the lower left corner and y grows upwards: layer(c, 48, 90, 100, 40) covers x 48
// to 148 and y 90 to 130. The cases place their covers and plates by this sum.
engine::LayerColor* layer(Color4B color, float x, float y, float w, float h)
{
    engine::LayerColor* result = engine::LayerColor::create(color, w, h);
    result->setPosition(x, y);
    return result;
}

engine::Label* label(const std::string& text, float x, float y, Color4B color = { 255, 255, 255, 255 })
{
    engine::Label* result = engine::Label::createWithTTF(text, kGothic, 16);
    result->setTextColor(color);
    // With the anchor at zero, x and y give the label's lower left corner, so labels and layers
    // are placed by the same rule and a case can compare their coordinates.
    result->setAnchorPoint(engine::Vec2::ZERO);
    result->setPosition(x, y);
    return result;
}

// A button of a coloured face with a caption, in a menu of its own.
engine::Menu* button(const std::string& caption, float x, float y, Color4B face = { 40, 40, 160, 255 })
{
    // The face fills the item's 60 by 30 area from its corner. A caption is added inside the item
    // at (4, 6), so button("OK", 50, 20) has its text at (54, 26). An empty caption leaves the
    // face bare, which the cases use to lay a separate label on it.
    engine::LayerColor* normal = layer(face, 0, 0, 60, 30);
    auto* item = engine::MenuItemSprite::create(normal, nullptr, [](engine::Ref*) {});
    item->setContentSize({ 60, 30 });
    if (!caption.empty())
        item->addChild(label(caption, 4, 6));
    item->setAnchorPoint(engine::Vec2::ZERO);
    item->setPosition(x, y);
    engine::Menu* menu = engine::Menu::createWithItem(item);
    // The menu sits at the screen's corner, so the item's own position is also its place on the
    // screen.
    menu->setPosition(0, 0);
    return menu;
}

// A node made a button by a touch node.
engine::Node* touchButton(engine::Node* face)
{
    // The size is set before the touch node is added and gives the tap area. A plain node gets an
    // area this way without drawing anything, while a coloured layer keeps its face. The same node
    // is returned, so the call can be nested in addChild.
    face->setContentSize({ 60, 30 });
    TouchNode::addTouchNode(face, [](engine::Ref*) {}, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    return face;
}

// Draws another scene's node before its own children, as a screen that
// holds on to the one it replaced would.
class DrawsAnotherScene : public engine::Node {
public:
    static DrawsAnotherScene* create(engine::Node* other)
    {
        auto* node = new DrawsAnotherScene();
        // The counted pointer keeps the other scene alive: it is in no tree and on no stack, so
        // nothing else in the case holds it once its creator's autorelease ends.
        node->m_other = other;
        return engine::autoreleaseIfInitialised(node, node->init());
    }
    // The other node is visited from here although it is not a child, so what it draws belongs to
    // a tree whose root is not the checked scene. That is the state the "stray" rule looks for.
    void visit() override
    {
        m_other->visit();
        engine::Node::visit();
    }

private:
    engine::RefPtr<engine::Node> m_other;
};

// A number drawn as pictures (its children) that says in its dump line what
// it shows, as the game's digit displays do.
class PictureNumber : public engine::Node {
public:
    static PictureNumber* create(const std::string& shows, float x, float y)
    {
        auto* node = new PictureNumber();
        node->m_shows = shows;
        node->setPosition(x, y);
        // The two blocks are the same whatever the number is, so the check cannot get the text
        // from what is drawn. It has to come from the dump line.
        node->addChild(layer({ 250, 160, 30, 255 }, 0, 0, 12, 20));
        node->addChild(layer({ 250, 160, 30, 255 }, 14, 0, 12, 20));
        return engine::autoreleaseIfInitialised(node, node->init());
    }

private:
    void describe(engine::DumpLine& line) const override
    {
        // The base class writes its part of the line first, then the number is added under
        // "shows". The test that lists readable labels expects "120" from here, and nothing for an
        // empty string.
        engine::Node::describe(line);
        line.add("shows", m_shows);
    }
    std::string m_shows;
};

// A sprite of one colour from a picture loaded by `name`.
engine::Sprite* picture(const std::string& name, int wide, int high, Color4B colour)
{
    // Four bytes a pixel in the order red, green, blue, alpha, without padding between rows: a
    // picture of 60 by 20 takes 4800 bytes. The loop below steps by 4 to fill one pixel at a time.
    std::vector<std::uint8_t> pixels(std::size_t(wide) * std::size_t(high) * 4, 0);
    for (std::size_t p = 0; p < pixels.size(); p += 4) {
        pixels[p] = colour.r;
        pixels[p + 1] = colour.g;
        pixels[p + 2] = colour.b;
        pixels[p + 3] = colour.a;
    }
    auto* image = new engine::Image();
    image->initWithRawData(pixels.data(), pixels.size(), wide, high, engine::Image::Format::RGBA8888);
    // The texture carries the name as if it had been loaded from that file. A table of baked
    // captions finds the picture by this name.
    engine::Sprite* sprite = engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(image, name));
    // Gives back the reference that new made; the sprite needs the texture, not this pointer to
    // the image.
    image->release();
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    return sprite;
}

// A figure drawn as a block, as a screen places one, on its loading look or not.
class BlockFigure final : public AvatarAnim {
public:
    static BlockFigure* create(float x, float y, bool loading = false)
    {
        auto* figure = new BlockFigure();
        // The qualified call runs the plain node's init and passes over any override of it, so the
        // figure comes up as an empty node and the block below is its whole look. On failure it is
        // deleted here, since it has not been handed to autorelease yet.
        if (!figure->engine::Node::init()) {
            delete figure;
            return nullptr;
        }
        figure->autorelease();
        figure->setContentSize({ 24, 46 });
        figure->setPosition(x, y);
        figure->addChild(layer({ 220, 190, 150, 255 }, 0, 0, 24, 46));
        // Puts the figure on its loading look without starting a download, which is the state the
        // "loading" rule reports.
        if (loading)
            figure->changeLoading();
        return figure;
    }
};

// A screen built by `build`, and the rules its findings must name.
struct RuleCase {
    // Shown by SCOPED_TRACE when the case fails. Names that begin with "sound:" belong to cases
    // that expect no finding; the code does not read the prefix.
    const char* name;
    std::function<void(engine::Scene&)> build;
    // Compared as a whole set: a rule that is found but not named here fails the case just as a
    // missing one does. An empty set means the screen must pass every rule.
    std::set<std::string> rules;
};

// Gives each test a square view on the director and two ways in. Tables of RuleCase go through
// expectRules, which builds each screen on the same dark backdrop and compares the names of the
// rules found. Tests that need the path, text, detail or exceptions of a finding call
// ScreenCheck::check themselves on a scene made by screen.
class ScreenCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::View* view = engine::View::create("check");
        view->setFrameSize(kSide, kSide);
        // Frame and design size are equal and the content scale is 1, so nothing is stretched. The
        // width test in rulesFound depends on this.
        view->setDesignResolutionSize(kSide, kSide, engine::ResolutionPolicy::ExactFit);
        engine::Director::getInstance()->setView(view);
        engine::Director::getInstance()->setContentScaleFactor(1);
    }
    void TearDown() override
    {
        // The renderer's caches and the render state outlive a single scene, so they are cleared
        // here, before the director goes, and the next test starts without what this one drew.
        render::SceneRenderer::purgeCaches();
        engine::RenderState::destroyInstance();
        engine::Director::delInstance();
    }

    // A dark screen holding what `build` adds.
    static engine::Scene* screen(const std::function<void(engine::Scene&)>& build)
    {
        engine::Scene* scene = engine::Scene::create();
        // Paths in findings begin with this name, and the exception tables match their scene
        // column against it.
        scene->setName("TestScene");
        // Goes in before the case's own nodes, so it is drawn beneath them and counts in the
        // sibling numbers of paths. It also gives white labels a dark ground, so that a case about
        // something else does not trip the contrast rule.
        scene->addChild(layer({ 20, 20, 20, 255 }, 0, 0, kSide, kSide));
        build(*scene);
        return scene;
    }

    static std::set<std::string> rulesFound(engine::Scene& scene, const ScreenCheckExceptions* exceptions = nullptr,
        const host::BakedCaptions* captions = nullptr)
    {
        engine::Director* director = engine::Director::getInstance();
        // The director is passed as null, so these screens are judged by themselves and not as
        // part of a scene stack. The test about pushed screens calls check with a director
        // instead.
        ScreenCheck::Result result = ScreenCheck::check(scene, *director->getView(), nullptr, exceptions, captions);
        EXPECT_EQ(result.picture.width(), int(kSide));
        // A set, so two findings of one rule count once: a case states which rules fire, not how
        // often.
        std::set<std::string> rules;
        for (const host::ScreenFinding& finding : result.findings)
            rules.insert(finding.rule);
        return rules;
    }

    // Each case's screen gives the rules it names.
    template <std::size_t N>
    static void expectRules(const RuleCase (&cases)[N], const host::BakedCaptions* captions = nullptr)
    {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(c.name);
            // The scene is never run by the director, so this pointer is what holds it through the
            // check; it is let go before the next case is built.
            engine::RefPtr<engine::Scene> scene = screen(c.build);
            EXPECT_EQ(rulesFound(*scene, nullptr, captions), c.rules);
        }
    }
};

TEST_F(ScreenCheckTest, EachRuleFindsItsFaultAndASoundScreenPasses)
{
    const RuleCase cases[] = {
        { "sound: a label and a captioned button apart",
            [](engine::Scene& s) {
                s.addChild(label("Hello", 10, 120));
                s.addChild(button("OK", 50, 20));
            },
            {} },
        { "sound: a shadow drawn as the same text a step aside",
            [](engine::Scene& s) {
                // The black copy is one unit to the right and one below the white text. The
                // letters overlap almost wholly, yet this is a shadow because both labels say the
                // same. Two different texts four units apart, as in the next case, are an overlap.
                s.addChild(label("Shade", 11, 99, { 0, 0, 0, 255 }));
                s.addChild(label("Shade", 10, 100));
            },
            {} },
        { "two labels on one spot",
            [](engine::Scene& s) {
                s.addChild(label("Name", 10, 100));
                s.addChild(label("Lv 12", 10, 104));
            },
            { "overlap" } },
        { "sound: a label of two lines",
            [](engine::Scene& s) { s.addChild(label("Take it\neasy", 10, 100)); },
            {} },
        { "a label of two lines drawn on one",
            [](engine::Scene& s) {
                engine::Label* text = label("Take it\neasy", 10, 100);
                // The second line now starts 2 units under the first, far less than the height of
                // 16-point letters, so the lines run through each other. The rule therefore has to
                // compare the lines inside one label as well as separate labels.
                text->setLineHeight(2);
                s.addChild(text);
            },
            { "overlap" } },
        { "a label that runs out of its box",
            [](engine::Scene& s) {
                engine::Label* text = label("A long caption", 10, 100);
                // The caption needs more room than 30 by 20, and no clamping or shrinking is set,
                // so its letters go on past the box.
                text->setDimensions(30, 20);
                s.addChild(text);
            },
            { "cut" } },
        { "a label half covered by a panel drawn later",
            [](engine::Scene& s) {
                s.addChild(label("Covered", 10, 100));
                // The panel starts at x 48 while the text starts at 10, so the first letters stay
                // readable. A part lost is "cut"; a label lost wholly or nearly so is "hidden".
                s.addChild(layer({ 200, 120, 40, 255 }, 48, 90, 100, 40));
            },
            { "cut" } },
        { "a label mostly under a frame of its own panel drawn later",
            [](engine::Scene& s) {
                // The label and its cover are siblings in one panel, two levels below the scene.
                // That nesting matters: the same sort of cover added to the scene directly is
                // taken as a layer laid over the screen on purpose, as the menu case further down
                // shows.
                engine::Node* screenLayer = engine::Node::create();
                engine::Node* panel = engine::Node::create();
                panel->addChild(label("Rank 3", 10, 100));
                panel->addChild(layer({ 200, 120, 40, 255 }, 0, 90, kSide, 40));
                screenLayer->addChild(panel);
                s.addChild(screenLayer);
            },
            { "hidden" } },
        { "sound: a label under a shade of its panel that it shows through",
            [](engine::Scene& s) {
                engine::Node* screenLayer = engine::Node::create();
                engine::Node* panel = engine::Node::create();
                panel->addChild(label("Locked", 10, 100));
                // At alpha 210 the shade lets 45 of 255 parts through, about 18 percent of what
                // lies under it. The white letters still stand out from the panel, so the label is
                // not hidden.
                panel->addChild(layer({ 200, 120, 40, 210 }, 0, 90, kSide, 40));
                screenLayer->addChild(panel);
                s.addChild(screenLayer);
            },
            {} },
        { "sound: a label under a layer the scene lays over the whole of it (a menu)",
            [](engine::Scene& s) {
                s.addChild(label("Rank 3", 10, 100));
                s.addChild(label("Menu", 10, 20));
                // Covers y 60 to 160 across the full width, so "Rank 3" at y 100 is wholly under
                // it and "Menu" at y 20 stays clear. As a direct child of the scene it is an
                // overlay, and what it covers is no fault.
                s.addChild(layer({ 200, 120, 40, 255 }, 0, 60, kSide, kSide - 60));
            },
            {} },
        { "a label that runs past the screen's left edge",
            [](engine::Scene& s) { s.addChild(label("UNDO", -14, 100)); },
            { "cut" } },
        { "sound: a label past the edge of the scroll that clips it",
            [](engine::Scene& s) {
                engine::Node* stencil = engine::Node::create();
                stencil->setContentSize({ 80, kSide });
                // The stencil's area runs from x 40 to 120 and the label starts at -14, so what
                // lies left of 40 is for the scroll to clip. "UNDO" at the same x, with no clip
                // above it, is reported as cut.
                stencil->setPosition(40, 0);
                engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
                clip->setAlphaThreshold(0);
                clip->addChild(label("Scrolled", -14, 100));
                s.addChild(clip);
            },
            {} },
        { "a sprite that draws nothing on a screen of one colour",
            [](engine::Scene& s) {
                // A sprite without a texture has a place and a size but adds no pixels. Nothing
                // else is on the backdrop, so the screen stays one colour.
                engine::Sprite* figure = engine::Sprite::create();
                figure->setContentSize({ 60, 60 });
                figure->setPosition(80, 80);
                s.addChild(figure);
            },
            { "hidden" } },
        { "white outlined white on cream",
            [](engine::Scene& s) {
                s.addChild(layer({ 240, 230, 200, 255 }, 0, 80, kSide, 60));
                engine::Label* text = label("Menu", 4, 100);
                // The outline is nearly white too, so neither the letters nor their edge stand out
                // from the cream; white on that cream has a contrast of about 1.25. The next case
                // changes just the outline's colour to dark brown, and that is enough to pass.
                text->enableOutline({ 250, 250, 250, 255 }, 2);
                s.addChild(text);
            },
            { "contrast" } },
        { "sound: white outlined dark brown on cream",
            [](engine::Scene& s) {
                s.addChild(layer({ 240, 230, 200, 255 }, 0, 80, kSide, 60));
                engine::Label* text = label("Menu", 4, 100);
                text->enableOutline({ 70, 40, 20, 255 }, 2);
                s.addChild(text);
            },
            {} },
        { "sound: a label under the trace of a tap",
            [](engine::Scene& s) {
                s.addChild(label("Tapped", 10, 100));
                TouchTrajectoryView* trace = TouchTrajectoryView::create();
                // An opaque block over part of the label, x 30 to 54. It does not count as a cover
                // because it hangs under a touch trace, which follows the player's finger and is
                // not part of the screen.
                trace->addChild(layer({ 250, 250, 200, 255 }, 30, 96, 24, 24));
                s.addChild(trace);
            },
            {} },
        { "sound: a label under a translucent dimming",
            [](engine::Scene& s) {
                s.addChild(label("Dimmed", 10, 100));
                // At alpha 120 the layer leaves 135 of 255 parts, about 53 percent, of what is
                // beneath, so the label stays readable although the layer crosses it from x 40.
                s.addChild(layer({ 0, 0, 0, 120 }, 40, 90, 100, 40));
            },
            {} },
        { "white on cream",
            [](engine::Scene& s) {
                s.addChild(layer({ 240, 230, 200, 255 }, 0, 80, kSide, 60));
                s.addChild(label("Congratulations", 4, 100));
            },
            { "contrast" } },
        { "a label left faded on cream",
            [](engine::Scene& s) {
                s.addChild(layer({ 240, 230, 200, 255 }, 0, 80, kSide, 60));
                engine::Label* faded = label("Dark", 4, 100, { 40, 20, 10, 255 });
                // 60 of 255 is about 24 percent, so the dark brown letters come out as a slightly
                // darker cream. The contrast has to be judged on the drawn colours: the text
                // colour alone would pass.
                faded->setOpacity(60);
                s.addChild(faded);
            },
            { "contrast" } },
        { "sound: a label in the middle of its fade-in",
            [](engine::Scene& s) {
                s.addChild(layer({ 240, 230, 200, 255 }, 0, 80, kSide, 60));
                engine::Label* fading = label("Dark", 4, 100, { 40, 20, 10, 255 });
                fading->setOpacity(60);
                // Same colours and opacity as the case before, but a running fade explains them.
                // The director's loop is not stepped here, so the opacity is still 60 when the
                // check looks.
                fading->runAction(engine::FadeIn::create(0.8f));
                s.addChild(fading);
            },
            {} },
        { "a menu item with no caption and no image",
            [](engine::Scene& s) {
                // A bare item with an area to tap and nothing to see there. The backdrop under it
                // does not count as its face.
                auto* item = engine::MenuItem::create([](engine::Ref*) {});
                item->setContentSize({ 60, 30 });
                item->setPosition(80, 40);
                engine::Menu* menu = engine::Menu::createWithItem(item);
                menu->setPosition(0, 0);
                s.addChild(menu);
            },
            { "unlabelled" } },
        { "a touch node's button that shows its face",
            [](engine::Scene& s) { s.addChild(touchButton(layer({ 40, 40, 160, 255 }, 50, 20, 60, 30))); },
            {} },
        { "sound: a touch area over what its neighbour draws",
            [](engine::Scene& s) {
                s.addChild(layer({ 40, 40, 160, 255 }, 50, 20, 60, 30));
                // The touch node's owner draws nothing, but its area, x 50 to 110 and y 20 to 50,
                // lies exactly on the sibling's block. The player sees something to tap, so it is
                // not unlabelled.
                engine::Node* area = touchButton(engine::Node::create());
                area->setPosition(50, 20);
                s.addChild(area);
            },
            {} },
        { "buttons inside a clip whose stencil lets nothing through",
            [](engine::Scene& s) {
                // A stencil with an area that draws nothing.
                engine::Node* stencil = engine::Node::create();
                // The stencil's area covers y 0 to 60 and so holds the button at y 20 to 50, but
                // it lets no pixels through. The button ought to be seen and is not, which is why
                // it counts as unlabelled.
                stencil->setContentSize({ kSide, 60 });
                engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
                clip->setAlphaThreshold(0);
                clip->addChild(touchButton(layer({ 40, 40, 160, 255 }, 50, 20, 60, 30)));
                s.addChild(clip);
            },
            { "unlabelled" } },
        { "sound: a button clipped away outside its clip's stencil",
            [](engine::Scene& s) {
                engine::Node* stencil = engine::Node::create();
                stencil->setContentSize({ kSide, 60 });
                // Here the stencil's area is y 100 to 160 and the button lies at y 20 to 50,
                // outside it. It is an entry scrolled out of view, so its missing face is no
                // fault.
                stencil->setPosition(0, 100);
                engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
                clip->setAlphaThreshold(0);
                clip->addChild(touchButton(layer({ 40, 40, 160, 255 }, 50, 20, 60, 30)));
                s.addChild(clip);
            },
            {} },
        { "a button drawn over another button's centre",
            [](engine::Scene& s) {
                s.addChild(button("A", 20, 20));
                // A covers x 20 to 80 and y 20 to 50, with its centre at (50, 35). B covers x 40
                // to 100 and y 26 to 56 and is added later, so a tap on A's centre lands on B.
                s.addChild(button("B", 40, 26, { 160, 40, 40, 255 }));
            },
            { "touch" } },
        { "sound: a button raised by its global z over a like-coloured touch panel later in the tree",
            [](engine::Scene& s) {
                engine::Menu* raised = button("Go", 50, 20);
                // The global z is set on each node of the button, face and caption included, since
                // setting it on the menu would not carry down to the children. The function
                // captures itself by reference in order to recurse, so it must not outlive this
                // build.
                std::function<void(engine::Node*)> raise = [&raise](engine::Node* node) {
                    node->setGlobalZOrder(10);
                    for (engine::Node* child : node->getChildren())
                        raise(child);
                };
                raise(raised);
                s.addChild(raised);
                // The panel covers x 40 to 120 and y 10 to 60, the whole button included, and
                // comes later in the tree. Its colour differs by 5 in each channel, so the check
                // must go by the order of drawing and cannot lean on a plain difference of colour.
                s.addChild(touchButton(layer({ 45, 45, 165, 255 }, 40, 10, 80, 50)));
            },
            {} },
        { "a node of a scene off the stack drawn",
            [](engine::Scene& s) {
                engine::Scene* old = engine::Scene::create();
                old->setName("OldScene");
                old->addChild(layer({ 60, 160, 60, 255 }, 0, 0, kSide, 40));
                // The old scene is on no stack; it gets drawn because this node visits it, and the
                // finding is about its block.
                s.addChild(DrawsAnotherScene::create(old));
            },
            { "stray" } },
        { "a popup scaled away",
            [](engine::Scene& s) {
                engine::LayerColor* frame = layer({ 200, 200, 230, 255 }, 0, 0, 100, 60);
                PopupBaseScene* popup = PopupBaseScene::create(frame);
                // An ASSERT in this lambda ends the build alone, not the whole test. The failure
                // is recorded and the check goes on with the screen as far as it was built.
                ASSERT_NE(popup, nullptr);
                // At scale 0 the popup is still in the tree but its frame covers no pixels.
                frame->setScale(0);
                s.addChild(popup);
            },
            { "hidden" } },
        { "a popup under a panel drawn after it",
            [](engine::Scene& s) {
                PopupBaseScene* popup = PopupBaseScene::create(layer({ 200, 200, 230, 255 }, 0, 0, 100, 60));
                ASSERT_NE(popup, nullptr);
                s.addChild(popup);
                // An opaque band across the full width, y 40 to 120, added after the popup and so
                // drawn over it. The case below repeats the arrangement with a cover on top.
                s.addChild(layer({ 90, 60, 30, 255 }, 0, 40, kSide, 80));
            },
            { "hidden" } },
        { "sound: a popup under a panel while the cut's cover closes over the screen",
            [](engine::Scene& s) {
                PopupBaseScene* popup = PopupBaseScene::create(layer({ 200, 200, 230, 255 }, 0, 0, 100, 60));
                ASSERT_NE(popup, nullptr);
                s.addChild(popup);
                s.addChild(layer({ 90, 60, 30, 255 }, 0, 40, kSide, 80));
                engine::LayerColor* cover = layer({ 0, 0, 0, 160 }, 0, 0, kSide, kSide);
                // The name marks this layer as the transition's cover; without it, it would be one
                // more translucent layer. While it closes, the screen is on its way out, and the
                // popup under the panel is not reported.
                cover->setName(MyTransition::kCoverName);
                s.addChild(cover);
            },
            {} },
        { "sound: a popup over its screen",
            [](engine::Scene& s) {
                s.addChild(label("Below", 10, 140));
                engine::LayerColor* frame = layer({ 30, 30, 90, 255 }, 0, 0, 100, 60);
                frame->addChild(label("Sure?", 10, 30));
                PopupBaseScene* popup = PopupBaseScene::create(frame);
                ASSERT_NE(popup, nullptr);
                s.addChild(popup);
            },
            {} },
    };
    expectRules(cases);
}

// A caption in a box as high as its line, less `short` of its letters' height:
// the box's foot crosses the letters by that share.
engine::Label* boxedCaption(const std::string& text, float x, float y, float shortBy)
{
    engine::Label* caption = label(text, x, y);
    const engine::TextLayout& layout = caption->getTextLayout();
    // Starts at the full height and is lowered to the foot of the lowest drawn letter. With no
    // drawn letter it stays there, and the box comes out with height 0.
    float inkFoot = layout.height, inkHeight = 0;
    for (const engine::LetterLayout& letter : layout.letters) {
        if (letter.drawn) {
            inkFoot = std::min(inkFoot, letter.boxY);
            inkHeight = std::max(inkHeight, letter.boxHeight);
        }
    }
    // The box hangs from the top of the line, so its height less inkFoot ends exactly at the
    // letters' feet. With a layout of 20, feet at 4 and letters 12 high, a share of 0.2 gives 20 -
    // 4 - 2.4 = 13.6 and cuts a fifth off; -0.05 gives 16.6 and leaves a little room. The 4 units
    // of extra width keep the sides out of it.
    caption->setDimensions(layout.width + 4, layout.height - inkFoot - shortBy * inkHeight);
    return caption;
}

TEST_F(ScreenCheckTest, TextItsOwnBoxCutsOrTooSmallToReadIsFound)
{
    const RuleCase cases[] = {
        { "sound: a caption whose box holds its line",
            [](engine::Scene& s) { s.addChild(boxedCaption("Sort", 10, 100, -0.05f)); },
            {} },
        { "a caption whose box's foot cuts a fifth off its letters",
            [](engine::Scene& s) { s.addChild(boxedCaption("Sort", 10, 100, 0.2f)); },
            { "cut" } },
        { "a second line under the foot of a box one line high",
            [](engine::Scene& s) {
                engine::Label* caption = label("Order\nLast", 10, 100);
                // The content height is that of two lines, so half of it holds the first line, and
                // "Last" falls under the foot of the box.
                caption->setDimensions(60, caption->getContentSize().height / 2);
                s.addChild(caption);
            },
            { "cut" } },
        { "a clamped caption whose last letters lie past its width",
            [](engine::Scene& s) {
                engine::Label* caption = label("Last login", 10, 100);
                // Without wrapping the text stays on one line, so the 40 units of width are what
                // it runs into. Clamp then leaves out the letters past that width, and the loss is
                // reported as "cut" although nothing is drawn outside the box.
                caption->enableWrap(false);
                caption->setOverflow(engine::LabelOverflow::Clamp);
                caption->setDimensions(40, caption->getContentSize().height);
                s.addChild(caption);
            },
            { "cut" } },
        { "sound: a caption drawn at a size a player reads",
            [](engine::Scene& s) { s.addChild(label("ATK", 10, 100)); },
            {} },
        { "a caption scaled down to letters a few pixels high",
            [](engine::Scene& s) {
                engine::Label* caption = label("ATK", 10, 100);
                // The 16-point letters come out at a nominal 4.8 pixels. The size has to be judged
                // after scaling, since the font size of the label is the same as in the sound
                // case.
                caption->setScale(0.3f);
                s.addChild(caption);
            },
            { "small" } },
        { "sound: a caption squeezed across as its balloon opens",
            [](engine::Scene& s) {
                engine::Label* caption = label("ATK", 10, 100);
                // Only the width is squeezed and the letters keep their height. The rule goes by
                // height, so a balloon caught while it opens sideways passes.
                caption->setScaleX(0.3f);
                s.addChild(caption);
            },
            {} },
        { "a caption shrunk to fit a box far too small for it",
            [](engine::Scene& s) {
                engine::Label* caption = label("Day 7 of the login bonus", 10, 100);
                // Shrinking makes the whole text fit in 40 by 8, so nothing is cut, but the
                // letters become too small to read. The finding is "small" and not "cut".
                caption->setOverflow(engine::LabelOverflow::Shrink);
                caption->setDimensions(40, 8);
                s.addChild(caption);
            },
            { "small" } },
    };
    expectRules(cases);
}

// The height of the tallest letter of a label.
float inkHeight(const engine::Label& text)
{
    // Spaces and other letters that are not drawn are passed over. A label with no drawn letter
    // gives 0.
    float high = 0;
    for (const engine::LetterLayout& letter : text.getTextLayout().letters)
        high = letter.drawn ? std::max(high, letter.boxHeight) : high;
    return high;
}

// Lines stepped by `share` of their letters' height.
engine::Label* steppedLines(const std::string& text, float x, float y, float share)
{
    engine::Label* lines = label(text, x, y);
    // The step is taken from the letters themselves and not from the font size. At a share of 0.8
    // a line reaches a fifth of its letters' height into the next; at 1.1 a tenth of that height
    // is left free between them.
    lines->setLineHeight(inkHeight(*lines) * share);
    return lines;
}

TEST_F(ScreenCheckTest, WhatALabelLiesOnIsItsOwnPlateButtonOrPicture)
{
    const RuleCase cases[] = {
        { "two lines of a balloon stepped by four fifths of their letters",
            [](engine::Scene& s) { s.addChild(steppedLines("AB\nAB", 10, 100, 0.8f)); },
            { "overlap" } },
        { "sound: two lines stepped by a little more than their letters",
            [](engine::Scene& s) { s.addChild(steppedLines("AB\nAB", 10, 100, 1.1f)); },
            {} },
        { "two rows of a balloon, each a label, stepped by four fifths of their letters",
            [](engine::Scene& s) {
                engine::Node* balloon = engine::Node::create();
                engine::Label* first = label("AB", 10, 100);
                const float high = inkHeight(*first);
                balloon->addChild(first);
                // The same four fifths as in the first case, but built from two labels in one
                // balloon. Both say "AB", yet this is no shadow: the second is most of a letter's
                // height away, not a step aside.
                balloon->addChild(label("AB", 10, 100 - high * 0.8f));
                s.addChild(balloon);
            },
            { "overlap" } },
        { "a list's first row under a banner of its screen drawn later",
            [](engine::Scene& s) {
                engine::Node* list = engine::Node::create();
                list->addChild(label("Row 1", 10, 100));
                // The banner covers y 96 to 126 over the full width, so the row at y 100 is under
                // it. Both belong to the list, one level below the scene, so the banner hides a
                // part of its own screen.
                list->addChild(layer({ 200, 120, 40, 255 }, 0, 96, kSide, 30));
                s.addChild(list);
            },
            { "hidden" } },
        { "sound: a screen's label under a popup laid over the screen",
            [](engine::Scene& s) {
                engine::Node* page = engine::Node::create();
                page->addChild(label("Row 1", 10, 100));
                s.addChild(page);
                // The popup is a child of the scene beside the page, not inside it. Its dimming
                // over the whole screen and its opaque panel at y 80 to 140 cover the row, and
                // this is expected of something laid over the page.
                engine::Node* popup = engine::Node::create();
                popup->addChild(layer({ 0, 0, 0, 120 }, 0, 0, kSide, kSide));
                popup->addChild(layer({ 200, 120, 40, 255 }, 0, 80, kSide, 60));
                s.addChild(popup);
            },
            {} },
        { "a label laid across the edge of a button",
            [](engine::Scene& s) {
                s.addChild(button("", 50, 20));
                // The face spans x 50 to 110 and the label starts at 24, so the text crosses the
                // button's left edge and belongs neither on it nor beside it.
                s.addChild(label("Across", 24, 26));
            },
            { "overlap" } },
        { "a second text on a captioned button",
            [](engine::Scene& s) {
                s.addChild(button("OK", 50, 20));
                // At x 94 the letter is still on the face, which ends at 110, and clear of "OK",
                // which starts at 54. No letters touch; the fault is that the button already has a
                // caption.
                s.addChild(label("x", 94, 26));
            },
            { "overlap" } },
        { "sound: a caption laid on a face that has none",
            [](engine::Scene& s) {
                s.addChild(button("", 50, 20));
                // The face has no caption of its own and the label lies wholly on it, so the label
                // is taken as the button's caption even though it is a child of the scene and not
                // of the item.
                s.addChild(label("Go", 62, 26));
            },
            {} },
        { "a label that runs off its plate",
            [](engine::Scene& s) {
                // The plate runs from x 20 to 70 and holds the start of the text at 24, but ten
                // characters go past its right edge. The next case widens it to 110, up to x 130,
                // and the same label fits.
                s.addChild(layer({ 40, 100, 40, 255 }, 20, 96, 50, 26));
                s.addChild(label("Plate text", 24, 100));
            },
            { "cut" } },
        { "sound: a label inside its plate",
            [](engine::Scene& s) {
                s.addChild(layer({ 40, 100, 40, 255 }, 20, 96, 110, 26));
                s.addChild(label("Plate text", 24, 100));
            },
            {} },
    };
    expectRules(cases);

    std::string error;
    // An entry is the picture's name and the box of its caption in the picture's own pixels, as
    // left, top, right and bottom: x 10 to 40 and y 4 to 16 here.
    const auto captions = host::BakedCaptions::parse("Parts/Test/Title.png 10 4 40 16\n", "captions", &error);
    ASSERT_TRUE(captions) << error;
    const RuleCase baked[] = {
        { "a tag over the caption drawn into a title plate",
            [](engine::Scene& s) {
                engine::Sprite* title = picture("Parts/Test/Title.png", 60, 20, { 40, 100, 40, 255 });
                // At scale 2 from (10, 100) the plate covers x 10 to 130 and y 100 to 140, so the
                // caption's box lands on x 30 to 90 and y 108 to 132. "Day" at (40, 110) falls
                // inside it; in the sound case it starts at x 100, past the caption.
                title->setScale(2);
                title->setPosition(10, 100);
                s.addChild(title);
                s.addChild(label("Day", 40, 110));
            },
            { "overlap" } },
        { "sound: a tag beside the caption drawn into a title plate",
            [](engine::Scene& s) {
                engine::Sprite* title = picture("Parts/Test/Title.png", 60, 20, { 40, 100, 40, 255 });
                title->setScale(2);
                title->setPosition(10, 100);
                s.addChild(title);
                s.addChild(label("Day", 100, 104));
            },
            {} },
    };
    expectRules(baked, &*captions);
    // The right edge, 5, lies left of the left edge, 10, so the entry is refused as a whole. The
    // message begins with the source name that was passed in and the number of the line.
    EXPECT_FALSE(host::BakedCaptions::parse("Parts/Test/Title.png 10 4 5 16\n", "captions", &error));
    EXPECT_NE(error.find("captions:1:"), std::string::npos) << error;
}

TEST_F(ScreenCheckTest, ALoadingLookLeftAfterItsDownloadOrAFigurePastTheEdgeIsFound)
{
    // Builds the placeholder with its spinner and returns it, so that a case can change one thing:
    // add a running download, or take the spinner away.
    auto thumbnail = [](engine::Scene& s) {
        engine::Sprite* placeholder = picture("Parts/Test/Rare.png", 30, 30, { 90, 90, 160, 255 });
        placeholder->setPosition(20, 60);
        // The child's name is what tells the check that the picture is still loading. The last
        // case removes the child by this name and is then sound.
        placeholder->addChild(layer({ 230, 230, 230, 255 }, 10, 10, 10, 10), 0, "nowLoading");
        s.addChild(placeholder);
        return placeholder;
    };
    // A loading look is a fault when no download is left to end it; a ResourceSimpleChild under
    // the placeholder counts as one that runs. In the case about the edge, the figure starts at x
    // 150 and is 24 wide, so it reaches 174 on a screen that ends at 160.
    const RuleCase cases[] = {
        { "a thumbnail still on its spinner with no download running", [&](engine::Scene& s) { thumbnail(s); },
            { "loading" } },
        { "a figure still on its loading look with no download running",
            [](engine::Scene& s) { s.addChild(BlockFigure::create(60, 60, true)); }, { "loading" } },
        { "sound: a figure in its look", [](engine::Scene& s) { s.addChild(BlockFigure::create(60, 60)); }, {} },
        { "a figure the screen places partly past its right edge",
            [](engine::Scene& s) { s.addChild(BlockFigure::create(150, 60)); }, { "cut" } },
        { "sound: a thumbnail on its spinner while its download runs",
            [&](engine::Scene& s) { thumbnail(s)->addChild(ResourceSimple::ResourceSimpleChild::create()); }, {} },
        { "sound: a thumbnail that shows its picture",
            [&](engine::Scene& s) { thumbnail(s)->removeChildByName("nowLoading"); }, {} },
    };
    expectRules(cases);
    // The fixture's TearDown does not delete this instance, so the test does it and leaves no
    // download state for the next one.
    ResourceSimple::delInstance();
}

TEST_F(ScreenCheckTest, AClampedWidthDropsTheLettersPastIt)
{
    // Past a clamped width the letters are not drawn: they do not run out.
    engine::RefPtr<engine::Scene> scene = screen([](engine::Scene& s) {
        engine::Label* caption = label("Last login", 10, 100);
        caption->enableWrap(false);
        caption->setOverflow(engine::LabelOverflow::Clamp);
        caption->setDimensions(40, caption->getContentSize().height);
        s.addChild(caption);
    });
    ScreenCheck::Result result = ScreenCheck::check(*scene, *engine::Director::getInstance()->getView(), nullptr, nullptr);
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].rule, "cut");
    // "cut" is also the rule for covered labels and for text that runs off the screen or its box,
    // so the wording is compared to show that the clamped width was the reason found.
    EXPECT_NE(result.findings[0].detail.find("drops the letters past its clamped width"), std::string::npos)
        << result.findings[0].detail;
}

TEST_F(ScreenCheckTest, APushedScreenThatShowsOnlyThePictureOfTheOneBelowHidesItsContent)
{
    // The snapshots get their pixels, as in the host.
    render::SceneRenderer::installRenderTextureDrawing();
    engine::Director* director = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> below = screen([](engine::Scene& s) { s.addChild(label("Lobby", 10, 100)); });
    // Puts the lobby at the bottom of the stack, so that each pushed scene has one below it. No
    // frame needs to run: the stack's depth is already 2 right after the push.
    director->runWithScene(below.get());
    struct Case {
        const char* name;
        // When false, nothing on the pushed screen comes from the one below, and the dimming can
        // only lie over the screen's own nodes.
        bool pictured; // the picture of the screen below under it
        bool dimmed;
        // 0 none, 1 a figure that draws nothing, 2 a panel that draws.
        int content;
        std::set<std::string> rules;
    };
    const Case cases[] = {
        { "the picture of the screen below alone", true, false, 0, { "hidden" } },
        { "sound: that picture dimmed, a wait over the screen below", true, true, 0, {} },
        { "that picture dimmed while the screen's figure draws nothing", true, true, 1, { "hidden" } },
        { "sound: dimmed, with the screen's own content over it", true, true, 2, {} },
        // A lesson dims its whole screen from the start: what shows through
        // is the screen's own, not a picture of the one below.
        { "sound: no picture below, the screen's own panel dimmed while a figure draws nothing", false, true, 3, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* pushed = engine::Scene::create();
        pushed->setName("PushedScene");
        if (c.pictured) {
            engine::RenderTexture* snapshot = engine::RenderTexture::create(int(kSide), int(kSide));
            ASSERT_NE(snapshot, nullptr);
            snapshot->setPosition(kSide / 2, kSide / 2);
            // Fills the snapshot with one flat colour. The lobby is not drawn into it: the
            // snapshot node itself is what tells the check that this is a picture of another
            // screen.
            snapshot->clear(0.2f, 0.5f, 0.3f, 1);
            pushed->addChild(snapshot);
        }
        const auto addFigure = [pushed] {
            engine::Sprite* figure = engine::Sprite::create();
            // Like the empty sprite in the first table: it has a size and no texture, so it is
            // content that fails to show.
            figure->setContentSize({ 60, 60 });
            figure->setPosition(80, 80);
            pushed->addChild(figure);
        };
        const auto addPanel = [pushed] { pushed->addChild(layer({ 200, 200, 230, 255 }, 20, 20, 120, 120)); };
        // Children are drawn in the order they are added. Content 3, the panel and then the empty
        // figure, goes in before the dimming and so lies under it; contents 1 and 2 go in after
        // and lie over it.
        if (c.content == 3) {
            addPanel();
            addFigure();
        }
        if (c.dimmed)
            pushed->addChild(layer({ 0, 0, 0, 120 }, 0, 0, kSide, kSide));
        if (c.content == 1)
            addFigure();
        else if (c.content == 2)
            addPanel();
        director->pushScene(pushed);
        ASSERT_GE(director->getSceneStackDepth(), 2u);
        // The director is passed here, unlike in rulesFound, because these findings depend on the
        // screen having another one below it on the stack.
        const ScreenCheck::Result result = ScreenCheck::check(*pushed, *director->getView(), director, nullptr);
        std::set<std::string> rules;
        for (const host::ScreenFinding& finding : result.findings)
            rules.insert(finding.rule);
        EXPECT_EQ(rules, c.rules);
        // Takes the stack back to the lobby, so the next case is pushed at depth 2 again and not
        // on top of this one.
        director->popScene();
    }
    render::SceneRenderer::uninstallRenderTextureDrawing();
}

// A lesson's overlay over the screen: its dimming, a talk window with a tap
// area (a touch node's button), and what the case adds to it.
BubbleNodeLayer* lesson(engine::Scene& s, Color4B window = { 150, 70, 30, 255 })
{
    BubbleNodeLayer* overlay = BubbleNodeLayer::create();
    overlay->addChild(touchButton(layer(window, 0, 0, kSide, 50)));
    // touchButton has set its face to 60 by 30, so the window, the child just added, is given its
    // full width and a height of 50 again. The cases count on it covering y 0 to 50 across the
    // screen.
    overlay->getChildren().back()->setContentSize({ kSide, 50 });
    s.addChild(overlay);
    return overlay;
}

TEST_F(ScreenCheckTest, ALessonsOverlayIsJudgedItselfAndCoversTheScreenOnPurpose)
{
    const RuleCase cases[] = {
        { "sound: a button under the talk window where the dimming takes the taps",
            [](engine::Scene& s) {
                // The button lies at y 10 to 40, wholly under the window. The overlay takes the
                // taps while the lesson talks, so nobody is meant to reach the button and its
                // cover is no fault.
                s.addChild(button("Go", 50, 10));
                lesson(s);
            },
            {} },
        { "sound: a label the talk window half covers",
            [](engine::Scene& s) {
                // The text stands at y 44 and the window ends at 50, so its lower part is covered.
                // Under a plain panel such a loss is "cut"; under a lesson it is accepted.
                s.addChild(label("Behind", 10, 44));
                lesson(s);
            },
            {} },
        { "sound: a popup the lesson dims while it talks",
            [](engine::Scene& s) {
                engine::LayerColor* frame = layer({ 200, 200, 230, 255 }, 0, 60, 100, 60);
                frame->addChild(label("Sure?", 10, 30, { 20, 20, 20, 255 }));
                PopupBaseScene* popup = PopupBaseScene::create(frame);
                ASSERT_NE(popup, nullptr);
                s.addChild(popup);
                lesson(s);
            },
            {} },
        { "the talk window's text unreadable over a popup",
            [](engine::Scene& s) {
                PopupBaseScene* popup = PopupBaseScene::create(layer({ 30, 30, 90, 255 }, 0, 60, 100, 60));
                ASSERT_NE(popup, nullptr);
                s.addChild(popup);
                // White text on a cream window, the pair that fails on a plain screen too. The
                // overlay is let off for what it covers, not for its own text.
                lesson(s, { 240, 230, 200, 255 })->addChild(label("Tap here", 10, 20));
            },
            { "contrast" } },
        { "the talk window over the button the lesson lets through",
            [](engine::Scene& s) {
                engine::Menu* target = button("Go", 50, 10);
                s.addChild(target);
                // With touch off the overlay no longer takes the taps, so the button is meant to
                // be pressed. Its centre, (80, 25), lies under the window, which has a tap area of
                // its own and gets the tap instead.
                lesson(s)->setTouchEnabled(false);
            },
            { "touch" } },
        { "the talk window over the button the lesson raises above its dimming",
            [](engine::Scene& s) {
                engine::Menu* target = button("Go", 50, 10);
                s.addChild(target);
                // The other way a lesson points at a button: it is lifted over the dimming while
                // the overlay keeps taking taps elsewhere. The window still lies over the button's
                // centre, so the finding is the same.
                lesson(s)->floatNode(target, 0);
            },
            { "touch" } },
    };
    expectRules(cases);
}

TEST_F(ScreenCheckTest, AFindingNamesTheNodeByItsPathAndText)
{
    engine::RefPtr<engine::Scene> scene = screen([](engine::Scene& s) {
        engine::Node* plate = engine::Node::create();
        plate->setName("plate");
        plate->addChild(label("Name", 10, 100));
        plate->addChild(label("Lv 12", 10, 104));
        s.addChild(plate);
    });
    ScreenCheck::Result result = ScreenCheck::check(*scene, *engine::Director::getInstance()->getView(), nullptr, nullptr);
    ASSERT_EQ(result.findings.size(), 1u);
    const host::ScreenFinding& finding = result.findings[0];
    EXPECT_EQ(finding.rule, "overlap");
    // Sibling numbers start at 0 under the plate. The finding is filed under the label drawn
    // later, and its detail names the one beneath.
    EXPECT_EQ(finding.path, "TestScene/plate/Label[1]");
    EXPECT_EQ(finding.text, "Lv 12");
    EXPECT_EQ(finding.detail, "over TestScene/plate/Label[0] \"Name\"");
    // Its box lies where the letters meet, in picture pixels (y down).
    EXPECT_LT(finding.x0, finding.x1);
    // A foot at y 100 in the scene is row 60 of a picture 160 rows high, and 16-point text reaches
    // up to about row 40. The bounds leave some room so that the font's exact metrics do not
    // matter.
    EXPECT_GT(finding.y0, 40);
    EXPECT_LT(finding.y1, 70);
}

TEST_F(ScreenCheckTest, AFaintTextNamesThePictureItStandsOn)
{
    engine::RefPtr<engine::Scene> scene = screen([](engine::Scene& s) {
        // A plain cream square of 16 by 16. Scaled by 10 and centred on (80, 104), it covers the
        // full width and y 24 to 184, so the whole text stands on it.
        std::vector<std::uint8_t> cream(std::size_t(16) * 16 * 4, 0);
        for (std::size_t p = 0; p < cream.size(); p += 4) {
            cream[p] = 240;
            cream[p + 1] = 230;
            cream[p + 2] = 200;
            cream[p + 3] = 255;
        }
        auto* image = new engine::Image();
        ASSERT_TRUE(image->initWithRawData(cream.data(), cream.size(), 16, 16, engine::Image::Format::RGBA8888));
        engine::Sprite* plate = engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(image, "General/Plate.png"));
        image->release();
        plate->setScale(10);
        plate->setPosition(80, 104);
        s.addChild(plate);
        s.addChild(label("Congratulations", 4, 100));
    });
    ScreenCheck::Result result = ScreenCheck::check(*scene, *engine::Director::getInstance()->getView(), nullptr, nullptr);
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].rule, "contrast");
    // The name given to the texture turns up in the detail, so whoever reads the finding knows
    // which picture makes the text faint.
    EXPECT_NE(result.findings[0].detail.find("(on General/Plate.png)"), std::string::npos) << result.findings[0].detail;
}

TEST_F(ScreenCheckTest, AnExceptionTakesItsPlaceOutWithItsReason)
{
    std::string error;
    // An entry is a rule, a scene, a path and a reason, and lines that start with # are skipped. A
    // star matches any text while the square brackets are literal. The number counts siblings of
    // every kind, not labels alone: the second of two labels is Label[3].
    auto table = ScreenCheckExceptions::parse("# spots shared on purpose\n"
                                              "overlap Test* TestScene/Label[3] the level sits on the name plate\n",
        "table.txt", &error);
    ASSERT_TRUE(table) << error;
    engine::RefPtr<engine::Scene> scene = screen([](engine::Scene& s) {
        s.addChild(label("Name", 10, 100));
        s.addChild(label("Lv 12", 10, 104));
    });
    ScreenCheck::Result result
        = ScreenCheck::check(*scene, *engine::Director::getInstance()->getView(), nullptr, &*table);
    // An excepted finding is not lost: it moves to a list of its own, paired with the reason from
    // the table.
    EXPECT_TRUE(result.findings.empty());
    ASSERT_EQ(result.excepted.size(), 1u);
    EXPECT_EQ(result.excepted[0].second, "the level sits on the name plate");
    // Another rule on the same node is not excepted.
    EXPECT_EQ(table->find("contrast", "TestScene", "TestScene/Label[3]"), nullptr);

    // Four fields are the least an entry may have, and here the reason is missing. The same goes
    // for the entry below: by=sign is read as the covering node, not as a reason.
    EXPECT_FALSE(ScreenCheckExceptions::parse("overlap TestScene TestScene/Label[2]\n", "table.txt", &error));
    EXPECT_EQ(error, "table.txt:1: an entry is RULE SCENE PATH [by=OTHER] REASON");
    EXPECT_FALSE(ScreenCheckExceptions::parse("cut TestScene TestScene/Label[2] by=sign\n", "table.txt", &error));
}

TEST_F(ScreenCheckTest, AnExceptionByTheCoveringNodeTakesOnlyWhatThatNodeCovers)
{
    std::string error;
    auto table = ScreenCheckExceptions::parse(
        "cut Test* */plate/Label[*] by=*/sign the sign stands over the plates\n", "table.txt", &error);
    ASSERT_TRUE(table) << error;
    ASSERT_EQ(table->entries().size(), 1u);
    EXPECT_EQ(table->entries()[0].reason, "the sign stands over the plates");
    // Two screens alike but for the name of the covering layer. The entry asks for a path that
    // ends in "/sign", so the cut made by "panel" stays a finding.
    for (const char* coverer : { "sign", "panel" }) {
        SCOPED_TRACE(coverer);
        engine::RefPtr<engine::Scene> scene = screen([coverer](engine::Scene& s) {
            engine::Node* plate = engine::Node::create();
            plate->setName("plate");
            plate->addChild(label("Covered", 10, 100));
            s.addChild(plate);
            engine::LayerColor* over = layer({ 200, 120, 40, 255 }, 48, 90, 100, 40);
            over->setName(coverer);
            s.addChild(over);
        });
        ScreenCheck::Result result
            = ScreenCheck::check(*scene, *engine::Director::getInstance()->getView(), nullptr, &*table);
        const bool bySign = std::string(coverer) == "sign";
        EXPECT_EQ(result.excepted.size(), bySign ? 1u : 0u);
        ASSERT_EQ(result.findings.size(), bySign ? 0u : 1u);
        if (!bySign) {
            // The path of the node that covers the label, which is what by= is matched against.
            EXPECT_EQ(result.findings[0].other, "TestScene/panel");
        }
    }
}

TEST(ScreenTruthsTest, ARoadsEntriesAreSeenOrSayWhatTheScreenSaysInstead)
{
    std::string error;
    // The text is the rest of the line after the path, so double and trailing spaces count. In the
    // third entry the C++ string holds a backslash and an n, which the parser turns into a line
    // break.
    std::optional<host::ScreenTruths> truths = host::ScreenTruths::parse(
        "# what the result must say\n"
        "host.road ResultScene */rank/Label[1] 4\n"
        "host.road Result* */Label[3] ランク  3 → \n"
        "host.road PopupScene * 二行\\n目\n"
        "host.other ResultScene */rank/Label[1] 9\n",
        "truths.txt", &error);
    ASSERT_TRUE(truths) << error;
    // Drops the entries of other roads: the one for host.other goes, and three of four remain.
    truths->keepRoad("host.road");
    ASSERT_EQ(truths->entries().size(), 3u);
    EXPECT_EQ(truths->entries()[1].text, "ランク  3 → ");
    EXPECT_EQ(truths->entries()[2].text, "二行\n目");

    // A label on the entry's path that says otherwise is a finding.
    std::vector<host::ScreenFinding> wrong = truths->judge("ResultScene",
        { { "ResultScene/panel/rank/Label[1]", "0" }, { "ResultScene/panel/Label[3]", "ランク  0 → " } });
    ASSERT_EQ(wrong.size(), 2u);
    EXPECT_EQ(wrong[0].rule, "truth");
    EXPECT_EQ(wrong[0].text, "0");
    EXPECT_EQ(wrong[0].detail, "the truths say \"4\"");
    // A label on the right path with the wrong text does not mark its entry as seen, so none of
    // the three is ticked off yet.
    EXPECT_EQ(truths->unseen().size(), 3u);

    EXPECT_TRUE(truths->judge("ResultScene",
                          { { "ResultScene/panel/rank/Label[1]", "4" }, { "ResultScene/panel/Label[3]", "ランク  3 → " } })
                    .empty());
    // The two entries that read right are now seen. The third belongs to a scene that was never
    // judged, and unseen reports it, so a truth cannot go unchecked in silence.
    ASSERT_EQ(truths->unseen().size(), 1u);
    EXPECT_EQ(truths->unseen()[0].scene, "PopupScene");

    // The first line has a path but no text, the second not even a path. Both get the same
    // message.
    for (const char* bad : { "host.road ResultScene *\n", "host.road ResultScene\n" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(host::ScreenTruths::parse(bad, "truths.txt", &error));
        EXPECT_EQ(error, "truths.txt:1: an entry is ROAD SCENE PATH TEXT");
    }
}

TEST(ScreenTruthsTest, ANumberMustNameItsNodeAndItsServerPlaceMustBeWellFormed)
{
    struct Case {
        const char* line;
        const char* error; // empty: accepted
    };
    // The path "*" matches whichever label there is, so a number under it could be met by chance.
    // That holds for digits behind a word and for a server place too, while a plain word like a
    // name is accepted. After the bar, a place takes a comma, for grouped thousands, or a width:
    // with rank 4, Rank{server:avatar.rank|3} reads "Rank  4".
    const Case cases[] = {
        { "host.road Lobby * 1,500", "a number on the path \"*\" could be any label's: name the node that shows it" },
        { "host.road Lobby * Rank  4", "a number on the path \"*\" could be any label's: name the node that shows it" },
        { "host.road Lobby * {server:stones}", "a number on the path \"*\" could be any label's: name the node that shows it" },
        { "host.road Lobby * リオ", "" },
        { "host.road Lobby */money 1,500", "" },
        { "host.road Lobby */money {server:avatar.money|,}", "" },
        { "host.road Lobby */rank Rank{server:avatar.rank|3}", "" },
        { "host.road Lobby */money {server:}", "a \"{server:}\" place names no key" },
        { "host.road Lobby */money {server:avatar.money", "a \"{server:\" place without its \"}\"" },
        { "host.road Lobby */money {server:avatar.money|x}",
            "the place {server:avatar.money|x} has a format other than \",\" or a width" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const bool parsed = host::ScreenTruths::parse(std::string(c.line) + "\n", "truths.txt", &error).has_value();
        // An empty expected error means that the line must be accepted, so the two are compared as
        // truth values before the message is looked at.
        EXPECT_EQ(parsed, *c.error == 0);
        if (*c.error) {
            EXPECT_EQ(error, std::string("truths.txt:1: ") + c.error);
        }
    }
}

TEST(ScreenTruthsTest, ServerPlacesAreFilledFromTheHoldingsAtEachPictureAndAStaleValueFails)
{
    std::string error;
    // The first entry groups thousands, so 1500 is expected as "1,500"; the second takes the value
    // as it is. The last two share a path and are alternatives for the rows of one list.
    std::optional<host::ScreenTruths> truths = host::ScreenTruths::parse(
        "host.road Lobby */money/Label[0] {server:avatar.money|,}\n"
        "host.road Lobby */gold/Label[0] {server:avatar.gold}\n"
        "host.road Result */row/Label[0] ：30→\n"
        "host.road Result */row/Label[0] ：225→\n",
        "truths.txt", &error);
    ASSERT_TRUE(truths) << error;
    truths->keepRoad("host.road");
    host::ServerHoldings held;
    held.set("avatar.money", "1500");

    // The server's value now, not the one the screen showed before it.
    std::vector<host::ScreenFinding> wrong = truths->judge("Lobby", { { "Lobby/money/Label[0]", "1,200" } }, &held);
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0].detail, "the server holds \"1,500\" ({server:avatar.money|,})");
    EXPECT_TRUE(truths->judge("Lobby", { { "Lobby/money/Label[0]", "1,500" } }, &held).empty());
    // A key the server does not hold, or no holdings at all, is a finding, never a pass.
    wrong = truths->judge("Lobby", { { "Lobby/gold/Label[0]", "0" } }, &held);
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0].detail, "the server holds no avatar.gold for \"{server:avatar.gold}\"");
    // The text is the right one, but without holdings there is nothing to compare it with, so it
    // is reported.
    EXPECT_EQ(truths->judge("Lobby", { { "Lobby/money/Label[0]", "1,500" } }, nullptr).size(), 1u);
    // After the money moved on the server, the old figure on the screen fails.
    held.set("avatar.money", "1800");
    // The place is filled anew at each judge call, so the text that passed a moment ago now fails
    // against 1800.
    EXPECT_EQ(truths->judge("Lobby", { { "Lobby/money/Label[0]", "1,500" } }, &held).size(), 1u);

    // Rows sharing a path may read any of their entries; a text none says fails, after the right ones too.
    EXPECT_TRUE(truths->judge("Result", { { "Result/row/Label[0]", "：30→" }, { "Result/row/Label[0]", "：225→" } }, &held)
                    .empty());
    // The first row matches an entry and the second matches neither, which gives one finding. Its
    // detail lists both texts the path allows.
    wrong = truths->judge("Result", { { "Result/row/Label[0]", "：30→" }, { "Result/row/Label[0]", "：31→" } }, &held);
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0].text, "：31→");
    EXPECT_EQ(wrong[0].detail, "the truths say \"：30→\" or the truths say \"：225→\"");
    // Both row entries were met, and the money entry stays seen although its last look failed.
    // Only the gold entry is left, because the server never held a value for it.
    ASSERT_EQ(truths->unseen().size(), 1u);
    EXPECT_EQ(truths->unseen()[0].path, "*/gold/Label[0]");
}

TEST(HeldCountersCheckTest, TheHeaderAndTheLobbyStatusSayWhatTheServerHolds)
{
    std::string error;
    // The pieces join into one JSON object. Values inside are reached by a dotted path, with the
    // index as the step into an array: "items.7.num" gives "3" and "list.0" gives "5".
    std::optional<host::ServerHoldings> held = host::ServerHoldings::parse(
        R"({"ok":true,"avatar":{"money":12345,"friend_pt":40,"rank":4},"stones":65,"guild":{"now_gc":120},)"
        R"("items":{"7":{"num":3}},"list":[5],"partner":{"now_pc":1200},"guild_battle":{"total_gp":600},)"
        R"("special_event":{"point":300,"norap":5,"chip":0},"event_gacha":{"chip":350}})",
        &error);
    ASSERT_TRUE(held) << error;
    EXPECT_EQ(*held->value("items.7.num"), "3");
    EXPECT_EQ(*held->value("list.0"), "5");
    // The answer's own flag is not among the holdings.
    EXPECT_EQ(held->value("ok"), nullptr);

    // The prefixes are the long paths down to the counters on different screens. They matter to
    // the result: the chip counter has the same node name under event and gacha, but is compared
    // with special_event.chip, 0, under the one and with event_gacha.chip, 350, under the other.
    const std::string header = "Equip/HeaderEx[1]/HeaderTitle[0]/Scale9Sprite[3]/";
    const std::string status = "LobbyScene/LobbyScene/LobbyMyStatus[10]/";
    const std::string event = "MyScene/QuestSelectScene[2]/SpecialEventHeaderEx[3]/SpecialEventHeaderTitle[1]/Scale9Sprite[0]/";
    const std::string gacha = "GachaScene/GachaScene[1]/HeaderNameTag/HeaderTitle[2]/Scale9Sprite[0]/";
    const std::string own = "MyStatusScene/MyStatusScene[1]/Node[6]/ScrollView[1]/Node[0]/MyStatusNum[2]/MyStatusStatusNum/base/";
    // Each text is in the form its own screen uses: the header shows money as 12345, while the
    // lobby status and the player's own page group it as 12,345. The last label is no known
    // counter and is passed over.
    EXPECT_TRUE(host::HeldCountersCheck::judge({ { header + "TitleHeadGameMoney/base/num/Label[0]", "12345" },
                                                   { header + "TitleHeadPoint/base/num/Label[0]", "65" },
                                                   { header + "TitleHeadGuildCoin/base/num/Label[0]", "120" },
                                                   { status + "Sprite[0]/Label[0]", "65" },
                                                   { status + "Sprite[0]/Label[1]", "40" },
                                                   { status + "Sprite[0]/Label[2]", "12,345" },
                                                   { status + "lobby_status_thum/Label[5]", "Rank  4" },
                                                   { header + "TitleHeadPartnerCoin/base/num/Label[0]", "1200" },
                                                   { header + "TitleHeadGuildUserPoint/base/num/Label[0]", "600" },
                                                   { event + "TitleHeadEventPt/base/num/Label[0]", "300" },
                                                   { event + "TitleHeadEventNorap/base/num/Label[0]", "5" },
                                                   { event + "TitleHeadEventChip/base/num/Label[0]", "0" },
                                                   { gacha + "TitleHeadEventChip/base/num/Label[0]", "350" },
                                                   { own + "l_item_2/num", "12,345" },
                                                   { "LobbyScene/other/Label[0]", "1" } },
        *held)
                    .empty());
    // Any counter showing a figure the server has moved past is a finding.
    const std::vector<host::ScreenFinding> stale = host::HeldCountersCheck::judge(
        { { header + "TitleHeadFriendCoin/base/num/Label[0]", "30" }, { status + "Sprite[0]/Label[2]", "12345" },
            { status + "lobby_status_thum/Label[5]", "Rank  3" }, { event + "TitleHeadEventNorap/base/num/Label[0]", "6" },
            { gacha + "TitleHeadEventChip/base/num/Label[0]", "0" },
            { header + "TitleHeadPartnerUserPoint/base/num/Label[0]", "1500" }, { own + "l_item_1/num", "60" } },
        *held);
    // One stale text is "12345" on the lobby status. The amount is right, but that counter groups
    // its thousands, and texts are compared as shown, so it is reported like a wrong amount.
    std::set<std::string> details;
    for (const host::ScreenFinding& finding : stale)
        details.insert(finding.detail);
    // A counter the server holds nothing for (no partner battle standing) fails too.
    EXPECT_EQ(details,
        (std::set<std::string> { "the server holds \"40\" ({server:avatar.friend_pt})",
            "the server holds \"12,345\" ({server:avatar.money|,})",
            "the server holds \"Rank  4\" (Rank{server:avatar.rank|3})",
            "the server holds no partner_battle.total_pp for \"{server:partner_battle.total_pp}\"",
            "the server holds \"5\" ({server:special_event.norap})",
            "the server holds \"350\" ({server:event_gacha.chip})", "the server holds \"65\" ({server:stones|,})" }));
    // The set would hide a finding reported twice. Equal sizes show that the seven counters gave
    // exactly seven findings.
    EXPECT_EQ(stale.size(), details.size());

    // An answer can be well-formed JSON and still be a refusal; its own error text is carried into
    // the message. A JSON array, as below, has no named values and is refused as well.
    EXPECT_FALSE(host::ServerHoldings::parse(R"({"ok":false,"error":"no player holds avatar 9"})", &error));
    EXPECT_EQ(error, "the server refused the holdings: no player holds avatar 9");
    EXPECT_FALSE(host::ServerHoldings::parse("[1]", &error));
}

TEST(HeldCountersCheckTest, AControlUrlThatCannotAnswerIsAnErrorNotHoldings)
{
    // Refuses connections on its port for as long as it lives, so it has to stay in scope until
    // the loop is done.
    const support::RefusingPort refusing;
    const std::string closed = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/_control/";
    // Two schemes other than http, a port of 0, and a correct address where nobody accepts. The
    // wording of the reason is left open; it just must not be empty.
    for (const std::string& url : { std::string("https://127.0.0.1:1/_control/"), std::string("ftp://127.0.0.1:1/"),
             std::string("http://127.0.0.1:0/_control/"), closed }) {
        SCOPED_TRACE(url);
        std::string error;
        EXPECT_FALSE(host::ServerHoldings::fetch(url, 2001, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(HeldCountersCheckTest, OnlyAWholeHoldingsAnswerIsHoldingsAndEveryOtherAnswerSaysWhy)
{
    struct Case {
        const char* answer; // nullptr: the server never answers
        const char* error;  // a part of the reason; nullptr: holdings
    };
    // The lengths matter. The first body is exactly the 32 bytes announced. The one before last
    // announces 40 and sends 10, so the connection ends too early and the cut-off JSON must not be
    // taken for an answer. The reply with status 500 has a sound body and is still refused for its
    // status.
    const Case cases[] = {
        { "HTTP/1.1 200 OK\r\nContent-Length: 32\r\n\r\n{\"ok\":true,\"avatar\":{\"money\":7}}", nullptr },
        { "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nnot JSON!", "not JSON" },
        { "HTTP/1.1 404 Not Found\r\nContent-Length: 47\r\n\r\n{\"ok\":false,\"error\":\"no player holds avatar 9\"}",
            "HTTP 404, the server refused the holdings: no player holds avatar 9" },
        { "HTTP/1.1 500 Oops\r\nContent-Length: 11\r\n\r\n{\"ok\":true}", "HTTP 500" },
        { "\x01\x02 garbage, no HTTP at all\r\n\r\n", "the holdings from" },
        { "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n{\"ok\":true", "the holdings from" },
        { nullptr, "timed out" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "(no answer)");
        // A new server for each case. It reads the request's head before answering; with no answer
        // to give, it holds the connection open until it is stopped, so the client's own time
        // limit has to end the wait.
        support::TcpListener server([&](support::TcpListener& self, int fd) {
            support::TcpListener::readRequestHead(fd);
            if (c.answer)
                support::TcpListener::writeAll(fd, c.answer);
            else
                self.waitForStop();
        });
        std::string error;
        // The limit of 500 milliseconds keeps the silent case short, while replies from the same
        // machine have ample time.
        const std::optional<host::ServerHoldings> held = host::ServerHoldings::fetch(
            "http://127.0.0.1:" + std::to_string(server.port()) + "/_control/", 9, &error, std::chrono::milliseconds(500));
        EXPECT_EQ(held.has_value(), c.error == nullptr) << error;
        if (held) {
            const std::string* money = held->value("avatar.money");
            EXPECT_TRUE(money && *money == "7");
        } else {
            // Looks for a part of the message, since the rest can hold the address with a port
            // that differs from run to run.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST_F(ScreenCheckTest, TheCheckListsTheLabelsAPlayerCanReadAndNotThoseCovered)
{
    engine::RefPtr<engine::Scene> scene = screen([](engine::Scene& s) {
        s.addChild(label("Seen", 10, 130));
        s.addChild(label("Rank 3", 10, 60));
        s.addChild(PictureNumber::create("120", 10, 10));
        s.addChild(PictureNumber::create("", 60, 10));
        s.addChild(PictureNumber::create("300", 10, 52));
        // Covers y 50 to 90 over the full width: "Rank 3" at y 60 and the number 300, whose blocks
        // stand at y 52 to 72. "Seen" at y 130 and 120 at y 10 to 30 stay clear.
        s.addChild(layer({ 200, 120, 40, 255 }, 0, 50, kSide, 40));
    });
    const ScreenCheck::Result result
        = ScreenCheck::check(*scene, *engine::Director::getInstance()->getView(), nullptr, nullptr);
    // Keeps the order in which the check lists the labels, so the comparison below fixes that
    // order as well as the texts.
    std::vector<std::string> read;
    for (const host::ScreenTruths::Shown& shown : result.labels)
        read.push_back(shown.text);
    // The digit pictures read as their number; covered or showing nothing, they are not read.
    EXPECT_EQ(read, (std::vector<std::string> { "Seen", "120" }));
}

TEST(ScreenCheckContrastTest, RatiosOfKnownPairs)
{
    struct Case {
        std::uint8_t a[3];
        std::uint8_t b[3];
        double ratio;
    };
    // The ratio is (L1 + 0.05) / (L2 + 0.05), with the relative luminance of the lighter colour on
    // top. White on black is 1.05 / 0.05 = 21, the largest value, and two equal colours give 1,
    // the smallest. The last pair is the white on cream used by the contrast cases above.
    const Case cases[] = {
        { { 255, 255, 255 }, { 0, 0, 0 }, 21.0 },
        { { 120, 120, 120 }, { 120, 120, 120 }, 1.0 },
        { { 255, 255, 255 }, { 118, 118, 118 }, 4.54 },
        { { 255, 255, 255 }, { 240, 230, 200 }, 1.25 },
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ScreenCheck::contrast(c.a, c.b), c.ratio, 0.01);
        // The same pair with its sides swapped: the result must not depend on which colour is the
        // text and which the ground.
        EXPECT_NEAR(ScreenCheck::contrast(c.b, c.a), c.ratio, 0.01);
    }
}

} // namespace
