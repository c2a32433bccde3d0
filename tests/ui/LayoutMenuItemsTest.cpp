/*
 * Checks the menu items and the yes and no buttons that Layout builds from sprites, image files
 * and rendered nodes. Callbacks made by record write to the same log as the touch sounds, so a
 * test sees whether the callback or the sound came first. Tests that touch a menu item put it into
 * the running scene through show, while the others inspect the item's normal, pressed and disabled
 * images directly.
 */
#include "KitTest.h"

#include "ui/Layout.h"
#include "ui/TouchSe.h"

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

namespace {

using engine::MenuItemSprite;
using engine::Node;
using engine::Size;
using engine::Vec2;
using Log = std::vector<std::string>;

constexpr const char* kPlate = "Telescopic/General/SquareMountShade.png"; // 22 x 19 points
constexpr const char* kOther = "Telescopic/General/SquareMountRed.png";

class LayoutMenuItemsTest : public kittest::KitTest {
protected:
    // The callback keeps its own copy of the text but points to the fixture, so it is valid only
    // while the test runs.
    Layout::Callback record(const std::string& what)
    {
        return [this, what](engine::Ref* sender) {
            log.push_back(what);
            senders.push_back(sender);
        };
    }
    // The item in a menu of the running scene.
    MenuItemSprite* show(MenuItemSprite* item)
    {
        // Touches reach the item through a menu, so a bare item wouldn't do. Returning the same
        // item lets a test wrap the creating call.
        engine::Menu* menu = engine::Menu::createWithItem(item);
        scene->addChild(menu);
        step();
        return item;
    }
    // The world position of the image's anchor. Scaling leaves the anchor where it is, so with a
    // centred anchor the normal and the grown image can be compared by this one point.
    static Vec2 worldCentre(const Node* image) { return image->convertToWorldSpace(image->getAnchorPointInPoints()); }

    // Filled along with the callback names, but the sounds go to the log alone, so the indexes of
    // the two lists don't match once a sound has played.
    std::vector<engine::Ref*> senders;
};

TEST_F(LayoutMenuItemsTest, PressingShowsTheCopyGrownAroundTheSameCentreThenCallsBackAndSounds)
{
    MenuItemSprite* item
        = show(Layout::createMenuItemSpriteScale(engine::Sprite::create(kPlate), record("tap"), TouchSe::Return));
    Node* normal = item->getNormalImage();
    Node* pressed = item->getSelectedImage();
    EXPECT_EQ(normal->getTag(), 1);
    EXPECT_EQ(pressed->getTag(), 2);
    EXPECT_EQ(item->getContentSize(), normal->getContentSize());
    // The pressed image is a second sprite that shares the normal one's texture.
    EXPECT_EQ(
        dynamic_cast<engine::Sprite*>(pressed)->getTexture(), dynamic_cast<engine::Sprite*>(normal)->getTexture());

    Vec2 centre = worldCentre(normal);
    touchBegan(1, centre);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // No scale was passed, so this is the default growth.
    EXPECT_FLOAT_EQ(pressed->getScale(), 1.2f);
    EXPECT_EQ(worldCentre(pressed), centre);
    touchEnded(1, centre);
    // The callback first, then the touch sound.
    EXPECT_EQ(log, (Log { "tap", "se Se/General/ButtonReturn.ogg" }));
    EXPECT_EQ(senders, (std::vector<engine::Ref*> { item }));
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(LayoutMenuItemsTest, FormsAndTheirPressedScales)
{
    struct Case {
        MenuItemSprite* item;
        float pressed;
        bool disabled;
    };
    auto cb = record("x");
    // The flag after the callback decides whether the pressed image grows: with false it stays at
    // 1 even though 1.5 is passed. Forms without a scale grow to 1.2, and those given a second
    // image use it as the disabled one.
    const Case cases[] = {
        { Layout::createMenuItemSpriteScale(kPlate, cb, true, 1.5f, TouchSe::Select), 1.5f, false },
        { Layout::createMenuItemSpriteScale(kPlate, cb, false, 1.5f, TouchSe::Select), 1, false },
        { Layout::createMenuItemSpriteScale(kPlate, kOther, cb, true, TouchSe::Yes), 1.2f, true },
        { Layout::createMenuItemSpriteScale(kPlate, kOther, cb, false, TouchSe::Yes), 1, true },
        { Layout::createMenuItemSpriteScale(
              engine::Sprite::create(kPlate), engine::Sprite::create(kOther), cb, TouchSe::No),
            1.2f, true },
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.item, nullptr);
        EXPECT_FLOAT_EQ(c.item->getSelectedImage()->getScale(), c.pressed);
        EXPECT_EQ(c.item->getDisabledImage() != nullptr, c.disabled);
        for (Node* image : { c.item->getNormalImage(), c.item->getSelectedImage(), c.item->getDisabledImage() }) {
            // The first two forms have no disabled image.
            if (!image)
                continue;
            EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f));
            // With the anchor in the middle, a position of half the size puts the image's lower
            // left corner at the item's origin: a 22 x 19 image stands at (11, 9.5).
            EXPECT_EQ(
                image->getPosition(), Vec2(image->getContentSize().width / 2, image->getContentSize().height / 2));
        }
    }
    // A missing file still gives an item.
    EXPECT_NE(Layout::createMenuItemSpriteScale("Nothing.png", cb, true, 1.2f, TouchSe::None), nullptr);
    // A null first argument is accepted too.
    EXPECT_NE(Layout::createMenuItemSpriteScale(nullptr, cb, TouchSe::None), nullptr);
}

TEST_F(LayoutMenuItemsTest, ChangingAndRebuildingThePressedImage)
{
    MenuItemSprite* item = Layout::createMenuItemSpriteScale(kPlate, record("x"), true, 1.2f, TouchSe::None);
    engine::Sprite* replacement = engine::Sprite::create(kOther);
    // The item is changed in place and returned. The replacement itself becomes the normal image,
    // and the pressed one is rebuilt from it.
    EXPECT_EQ(Layout::changeMenuItemSpriteScale(item, replacement, true), item);
    EXPECT_EQ(item->getNormalImage(), replacement);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(item->getSelectedImage())->getTexture(), replacement->getTexture());
    EXPECT_FLOAT_EQ(item->getSelectedImage()->getScale(), 1.2f);
    Layout::changeMenuItemSpriteScale(item, kPlate, false);
    EXPECT_FLOAT_EQ(item->getSelectedImage()->getScale(), 1);

    // Grows the pressed image to 1.2 although the change before left it at 1, and gives it a
    // negative y scale, which mirrors it vertically.
    Layout::updateMenuItemSelectedSpriteScale(item);
    Node* pressed = item->getSelectedImage();
    EXPECT_FLOAT_EQ(pressed->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(pressed->getScaleY(), -1.2f);
    EXPECT_EQ(pressed->getPosition(), item->getNormalImage()->getPosition());

    // Here the pressed image becomes a picture drawn into a render target, and its scale is
    // positive again.
    Layout::updateMenuItemSelectedSpriteRenderScale(item);
    auto* rendered = dynamic_cast<engine::Sprite*>(item->getSelectedImage());
    ASSERT_NE(rendered, nullptr);
    EXPECT_TRUE(rendered->getTexture()->isRenderTarget());
    EXPECT_FLOAT_EQ(rendered->getScale(), 1.2f);

    // The rendered variant of the change still renders when growth is off; only the scale stays at
    // 1.
    Layout::changeMenuItemSpriteRemderScale(item, engine::Sprite::create(kOther), false);
    EXPECT_TRUE(dynamic_cast<engine::Sprite*>(item->getSelectedImage())->getTexture()->isRenderTarget());
    EXPECT_FLOAT_EQ(item->getSelectedImage()->getScale(), 1);
}

TEST_F(LayoutMenuItemsTest, ItemsOfRenderedNodes)
{
    Node* composite = Node::create();
    // The composite isn't added to any parent here, so this reference keeps it alive while three
    // items are built from it.
    engine::RefPtr<Node> keep(composite);
    composite->setContentSize(Size(40, 30));
    composite->addChild(engine::Sprite::create(kPlate));

    MenuItemSprite* item
        = show(Layout::createMenuItemSpriteRenderScale(composite, record("go"), true, 1.3f, TouchSe::Yes));
    EXPECT_EQ(item->getNormalImage()->getTag(), 1);
    EXPECT_EQ(item->getSelectedImage()->getTag(), 2);
    // The size comes from the composite, not from the smaller plate inside it.
    EXPECT_EQ(item->getContentSize(), Size(40, 30));
    EXPECT_FLOAT_EQ(item->getSelectedImage()->getScale(), 1.3f);
    Vec2 centre = worldCentre(item->getNormalImage());
    touchBegan(1, centre);
    touchEnded(1, centre);
    EXPECT_EQ(log, (Log { "go", "se Se/General/ButtonYes.ogg" }));

    Node* disabled = engine::Sprite::create(kOther);
    MenuItemSprite* withDisabled = Layout::createMenuItemSpriteRenderScale(composite, disabled, nullptr, TouchSe::No);
    // The disabled node is used itself, not a rendered copy, and gets a centred anchor.
    EXPECT_EQ(withDisabled->getDisabledImage(), disabled);
    EXPECT_EQ(disabled->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(withDisabled->getSelectedImage()->getScale(), 1.2f);

    // The 10 and 6 are room added to the 40 x 30 composite, giving 50 x 36. The images stay in the
    // middle, at (25, 18), and the last two numbers scale x and y separately.
    MenuItemSprite* roomy
        = Layout::createMenuItemSpriteRenderScale(composite, nullptr, 10, 6, 1.1f, 1.4f, TouchSe::None);
    EXPECT_EQ(roomy->getContentSize(), Size(50, 36));
    EXPECT_EQ(roomy->getNormalImage()->getPosition(), Vec2(5 + 20, 3 + 15));
    EXPECT_EQ(roomy->getSelectedImage()->getPosition(), roomy->getNormalImage()->getPosition());
    EXPECT_FLOAT_EQ(roomy->getSelectedImage()->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(roomy->getSelectedImage()->getScaleY(), 1.4f);
}

TEST_F(LayoutMenuItemsTest, TheNoButtonsBackKeyWaitsUntilEnabled)
{
    // The third argument attaches a back-key handler to the button, and the fourth, false here,
    // leaves its key silent until it is enabled.
    Node* button = Layout::createNoButton("No", record("no"), true, false);
    scene->addChild(button);
    step();
    auto* handler = dynamic_cast<KeyBoardBase*>(button->getChildByName(KeyBoardBase::kName));
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getPriority(), 0);
    backKey();
    EXPECT_TRUE(log.empty());
    handler->setEnabledKey(engine::KeyCode::Back, true);
    backKey();
    EXPECT_EQ(log, (Log { "no" }));
    // The sender is the button, even though the key reached its handler child.
    EXPECT_EQ(senders, (std::vector<engine::Ref*> { button }));

    // The same callback as a tap on the button.
    log.clear();
    // The touch area is this named child, so the tap aims at its centre and not at the outer
    // node's.
    Node* inner = button->getChildByName("nButton");
    ASSERT_NE(inner, nullptr);
    tap(inner->convertToWorldSpace(Vec2(inner->getContentSize().width / 2, inner->getContentSize().height / 2)));
    // The sound comes before the callback here, the reverse of the menu items above.
    EXPECT_EQ(log, (Log { "se Se/General/ButtonNo.ogg", "no" }));

    // Without the third argument there is no handler at all, whatever the fourth says.
    EXPECT_EQ(Layout::createNoButton("No", nullptr, false, true)->getChildByName(KeyBoardBase::kName), nullptr);
    Node* yes = Layout::createYesButton("Yes", nullptr, true);
    EXPECT_EQ(yes->getContentSize(), Size(130, 28.5f));
}

} // namespace
