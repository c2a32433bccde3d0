/*
 * Sends touches at chosen window points and checks which menu item gets selected, which callback
 * runs and when the menu leaves a touch alone. Callbacks append to a log local to the test, so its
 * contents show what was activated and in what order. Positions are offsets from the window's
 * middle, where an item left at (0,0) sits. Later tests cover a subclass that turns a release into
 * a cancel, image and label items, row and column layout, and a callback that removes its own
 * menu.
 */
#include "DrawablesTest.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Label.h"
#include "engine/Menu.h"

using namespace engine;
using drawtest::DrawablesTest;

namespace {

// Holds a running scene and the three button pictures, which must be written before a test builds
// an item from them.
class MenuTest : public DrawablesTest {
protected:
    void SetUp() override
    {
        DrawablesTest::SetUp();
        image("Btn/Normal.png", 80, 40);   // 40 x 20 points
        image("Btn/Pressed.png", 80, 40);
        image("Btn/Disabled.png", 80, 40);
        scene = runScene();
    }

    // The callback keeps the log's address, so the log has to outlive any touch the item can
    // receive. Comparing the log also checks the sender's type: a sender that is not a MenuItem
    // would be logged as "left?" instead of "left".
    MenuItemSprite* spriteItem(std::vector<std::string>* log, const std::string& name)
    {
        auto* item = MenuItemSprite::create(Sprite::create("Btn/Normal.png"), Sprite::create("Btn/Pressed.png"),
            Sprite::create("Btn/Disabled.png"), [log, name](Ref* sender) {
                log->push_back(name + (dynamic_cast<MenuItem*>(sender) ? "" : "?"));
            });
        item->setName(name);
        return item;
    }

    // The menu's origin is the middle of the 320 x 568 window.
    static Vec2 centre() { return Vec2(160, 284); }

    Scene* scene = nullptr;
};

TEST_F(MenuTest, AMenuFillsTheWindowFromItsMiddle)
{
    Menu* menu = Menu::create();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getContentSize(), Size(320, 568));
    // With the anchor ignored, the menu's position places its origin rather than its middle, so
    // the children's (0,0) falls on the window's centre.
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(menu->getPosition(), centre());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST_F(MenuTest, ATapActivatesTheItemWithItAsSender)
{
    std::vector<std::string> log;
    MenuItemSprite* item = spriteItem(&log, "itemSprite");
    Menu* menu = Menu::create({ item });
    scene->addChild(menu);
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    EXPECT_EQ(item->getLocalZOrder(), 0);

    // The item reaches 20 points sideways and 10 up and down from the centre, so (10,5) is inside
    // it.
    touchBegan(1, centre() + Vec2(10, 5));
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), item);
    EXPECT_EQ(menu->getState(), Menu::State::TrackingTouch);
    // The pressed image shows while selected.
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    // Pressing selects but does not activate; the callback waits for the release.
    EXPECT_TRUE(log.empty());
    touchEnded(1, centre() + Vec2(10, 5));
    EXPECT_EQ(log, (std::vector<std::string> { "itemSprite" }));
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);

    // A touch outside every item is refused and activates nothing.
    touchBegan(2, centre() + Vec2(30, 0));
    // 30 points to the right is 10 past the item's edge, so the menu never starts tracking and the
    // release that follows has nothing to activate.
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    touchEnded(2, centre() + Vec2(30, 0));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(MenuTest, MovingOffUnselectsAndCancelActivatesNothing)
{
    std::vector<std::string> log;
    MenuItemSprite* left = spriteItem(&log, "left");
    MenuItemSprite* right = spriteItem(&log, "right");
    // The items cover -70 to -30 and 30 to 70 across, which leaves a gap around 0 where a touch is
    // over neither.
    left->setPosition(-50, 0);
    right->setPosition(50, 0);
    Menu* menu = Menu::create({ left, right });
    scene->addChild(menu);

    touchBegan(1, centre() + Vec2(-50, 0));
    EXPECT_TRUE(left->isSelected());
    touchMoved(1, centre() + Vec2(0, 0));
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    // The menu keeps the touch while it is over no item, so sliding on to another item selects
    // that one. The release activates the item under the finger, not the one first pressed.
    touchMoved(1, centre() + Vec2(50, 0));
    EXPECT_TRUE(right->isSelected());
    touchEnded(1, centre() + Vec2(50, 0));
    EXPECT_EQ(log, (std::vector<std::string> { "right" }));

    touchBegan(2, centre() + Vec2(-50, 0));
    // A cancel clears the selection and returns the menu to waiting just as a release does, but
    // without running the callback.
    touchCancelled(2, centre() + Vec2(-50, 0));
    EXPECT_FALSE(left->isSelected());
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);

    // The menu swallows the touches it claims: a listener behind it misses them.
    int behind = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++behind;
        return true;
    };
    // Priority 10 places this listener after the menu, so it sees a touch the menu refuses.
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);
    touchBegan(3, centre() + Vec2(50, 0));
    touchEnded(3, centre() + Vec2(50, 0));
    EXPECT_EQ(behind, 0);
    // This point is 100 points above both items. The touch getting through shows that the listener
    // works, so the zero above is the menu's doing.
    touchBegan(4, centre() + Vec2(0, 100));
    touchEnded(4, centre() + Vec2(0, 100));
    EXPECT_EQ(behind, 1);
}

// Each block switches off one thing, taps the centre and switches it back on, so an empty log has
// a single cause. The last tap must log once, which shows the item could be activated again after
// all of it.
TEST_F(MenuTest, DisabledHiddenAndOffStageMenusTakeNothing)
{
    std::vector<std::string> log;
    MenuItemSprite* item = spriteItem(&log, "item");
    Menu* menu = Menu::create({ item });
    // The extra parent allows an ancestor to be hidden while the menu's own visible flag stays
    // true.
    Node* holder = Node::create();
    holder->addChild(menu);
    scene->addChild(holder);

    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    touchBegan(1, centre());
    touchEnded(1, centre());
    EXPECT_TRUE(log.empty());
    item->setEnabled(true);
    EXPECT_FALSE(item->getDisabledImage()->isVisible());

    menu->setEnabled(false);
    touchBegan(2, centre());
    touchEnded(2, centre());
    EXPECT_TRUE(log.empty());
    menu->setEnabled(true);

    holder->setVisible(false);
    touchBegan(3, centre());
    touchEnded(3, centre());
    EXPECT_TRUE(log.empty());
    holder->setVisible(true);

    item->setVisible(false);
    touchBegan(4, centre());
    touchEnded(4, centre());
    EXPECT_TRUE(log.empty());
    item->setVisible(true);

    // Under a pushed scene the menu's listener gets nothing.
    director()->pushScene(Scene::create());
    // The frame lets the pushed scene take over before the touch arrives; the pop below needs one
    // for the same reason.
    step();
    touchBegan(5, centre());
    touchEnded(5, centre());
    EXPECT_TRUE(log.empty());
    director()->popScene();
    step();
    touchBegan(6, centre());
    touchEnded(6, centre());
    EXPECT_EQ(log.size(), 1u);
}

// A menu that cancels its item once the touch turned into a scroll.
class ScrollAwareMenu : public Menu {
public:
    static ScrollAwareMenu* create(MenuItem* item)
    {
        auto* menu = new ScrollAwareMenu();
        return autoreleaseIfInitialised(menu, menu->initWithArray({ item }));
    }
    bool onTouchBegan(Touch* touch, Event* event) override
    {
        // Reset on each new touch, or one scroll would go on cancelling the taps after it.
        inMoving = false;
        return Menu::onTouchBegan(touch, event);
    }
    void onTouchEnded(Touch* touch, Event* event) override
    {
        // The base class still has to hear of the end as a cancel, since that is what unselects
        // the item and frees the menu for the next touch.
        if (inMoving)
            Menu::onTouchCancelled(touch, event);
        else
            Menu::onTouchEnded(touch, event);
    }
    // Set from outside while a touch is under way; the menu itself only clears it.
    bool inMoving = false;
};

TEST_F(MenuTest, SubclassesCanCancelOnScroll)
{
    std::vector<std::string> log;
    MenuItemSprite* item = spriteItem(&log, "row");
    ScrollAwareMenu* menu = ScrollAwareMenu::create(item);
    scene->addChild(menu);
    touchBegan(1, centre());
    menu->inMoving = true; // a scroll view says the touch became a scroll
    touchEnded(1, centre());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(item->isSelected());
    // No reset by hand here: the flag left true by the first touch is cleared as this one begins.
    touchBegan(2, centre());
    touchEnded(2, centre());
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(MenuTest, ImageAndLabelItems)
{
    std::vector<std::string> log;
    MenuItemImage* image = MenuItemImage::create("Btn/Normal.png", "Btn/Pressed.png", [&](Ref*) { log.push_back("image"); });
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), Size(40, 20));
    EXPECT_EQ(image->getDisabledImage(), nullptr);
    // The pressed picture exists, so the missing normal one alone makes creation fail.
    EXPECT_EQ(MenuItemImage::create("Btn/None.png", "Btn/Pressed.png"), nullptr);
    // Without a disabled image, a disabled item shows its normal one.
    image->setEnabled(false);
    EXPECT_TRUE(image->getNormalImage()->isVisible());
    image->setEnabled(true);

    Label* text = Label::createWithTTF("OK", drawtest::kGameFont, 12);
    MenuItemLabel* label = MenuItemLabel::create(text, [&](Ref*) { log.push_back("label"); });
    // Two half-width letters of 6 points each.
    EXPECT_EQ(label->getContentSize(), Size(12, 12));
    label->selected();
    EXPECT_FLOAT_EQ(label->getScale(), 1.2f);
    label->unselected();
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    label->setEnabled(false);
    EXPECT_EQ(text->getColor(), Color3B(126, 126, 126));
    // Called directly, without a touch, so the item itself must refuse while disabled and not rely
    // on the menu passing it over.
    label->activate();
    EXPECT_TRUE(log.empty()); // disabled items do not activate
    label->setEnabled(true);
    EXPECT_EQ(text->getColor(), Color3B::WHITE);
    label->setString("Cancel");
    // Setting the text through the item also updates the item's size: six letters of 6 points.
    EXPECT_EQ(label->getContentSize(), Size(36, 12));
    label->activate();
    EXPECT_EQ(log, (std::vector<std::string> { "label" }));

    // Aligned in a row and a column.
    Menu* menu = Menu::create({ image, label });
    menu->alignItemsHorizontallyWithPadding(10);
    EXPECT_EQ(image->getPosition(), Vec2(-23, 0)); // 86 wide: from -43, centred on its 40
    // The label starts at -43 + 40 + 10 = 7, and half its width of 36 puts its middle at 25.
    EXPECT_EQ(label->getPosition(), Vec2(25, 0));
    // Heights 20 + 4 + 12 make 36. The image's middle is 18 - 10 = 8; the label's top is 18 - 20 -
    // 4 = -6, so its middle is -12. The x of the earlier row goes back to 0.
    menu->alignItemsVerticallyWithPadding(4);
    EXPECT_EQ(image->getPosition(), Vec2(0, 8));
    EXPECT_EQ(label->getPosition(), Vec2(0, -12)); // 36 high: from 18 down
    EXPECT_EQ(line(label), "MenuItemLabel z=1 pos=(0,-12) size=36x12 anchor=(0.5,0.5) cascadeOpacity=true cascadeColor=true");
    image->setEnabled(false);
    EXPECT_NE(line(image).find("enabled=false"), std::string::npos);
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenu)
{
    // Declared before the item because the callback captures the variable by reference and reads
    // it when it runs, after the menu has been assigned.
    Menu* menu = nullptr;
    auto* item = MenuItemSprite::create(Sprite::create("Btn/Normal.png"), nullptr, [&](Ref*) { menu->removeFromParent(); });
    menu = Menu::create({ item });
    scene->addChild(menu);
    step(); // the pool lets go: the scene alone holds the menu
    touchBegan(1, centre());
    // The callback runs inside the menu's own handling of the release and drops the scene's hold
    // on it, so the menu must get through the rest of that handling.
    touchEnded(1, centre());
    EXPECT_EQ(scene->getChildrenCount(), 1u); // the default camera only
}

} // namespace
