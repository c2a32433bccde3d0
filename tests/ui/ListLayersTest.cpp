/*
 * Tests two list helpers on a running fixture: a scroll layer that stacks given sprites, and a
 * pager with four buttons and a page text. The scroll tests build entries and compare the
 * resulting positions with sums done by hand. The pager tests find widgets by tag in the loaded
 * layout, call update() with a page and a count, and then read button states or tap the buttons.
 * Taps and sounds end up in one shared log, so their order can be compared too.
 */
#include "KitTest.h"

#include "engine/Layer.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "ui/ListPageLayer.h"
#include "ui/ListScrollLayer.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class ListLayersTest : public kittest::KitTest {
protected:
    // The centred anchor makes the node's position its middle, which is why the expected y values
    // in the test include half of the height.
    static engine::Node* box(float height)
    {
        engine::Node* node = engine::Node::create();
        node->setContentSize({ 50, height });
        node->setAnchorPoint({ 0.5f, 0.5f });
        return node;
    }
};

TEST_F(ListLayersTest, TheListStacksItsSpritesFromTheTopWithTheirSpaces)
{
    // The two numbers after a sprite are the free space above and below it, so the first entry
    // takes 10 + 40 + 5 = 55 points.
    std::vector<ListScrollModel> entries { { box(40), 10, 5 }, { box(20), 0, 0 }, { box(30), 0, 15 } };
    ListScrollLayer* list = ListScrollLayer::create(entries, { 320, 100 });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getViewSize(), engine::Size(320, 100));
    // 55 + 20 + 45, as wide as the screen.
    EXPECT_EQ(list->getContentSize(), engine::Size(320, 120));
    ASSERT_NE(dynamic_cast<engine::LayerColor*>(list->getContainer()), nullptr);
    EXPECT_EQ(list->getContainer()->getContentSize(), engine::Size(320, 120));
    // The container is a colour layer but fully transparent, so it gives the list its size without
    // painting a background.
    EXPECT_EQ(list->getContainer()->getOpacity(), 0);
    // 10 points free above the first; the second touches the first's space
    // below; the last ends 15 points above the bottom.
    EXPECT_EQ(entries[0].sprite->getPosition(), engine::Vec2(160, 90));
    // The total height is 120 and the first entry uses 55, so this one's top is at 65 and its
    // middle at 65 - 10 = 55.
    EXPECT_EQ(entries[1].sprite->getPosition(), engine::Vec2(160, 55));
    // 15 points of space plus half of its height of 30 puts the middle at 30.
    EXPECT_EQ(entries[2].sprite->getPosition(), engine::Vec2(160, 30));
    EXPECT_EQ(entries[2].sprite->getParent(), list->getContainer());

    // An empty list still gives a layer, with a container of height 0 and no children.
    ListScrollLayer* empty = ListScrollLayer::create({}, { 320, 100 });
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContainer()->getContentSize().height, 0);
    EXPECT_EQ(empty->getContainer()->getChildrenCount(), 0u);
}

class ListPageLayerTest : public kittest::KitTest {
protected:
    ListPageLayer* addLayer()
    {
        auto record = [this](const std::string& name) {
            // The name is captured by value: the parameter refers to a temporary string that is
            // gone long before a button is tapped.
            return [this, name](engine::Ref*) { log.push_back(name); };
        };
        ListPageLayer* layer = ListPageLayer::create(record("first"), record("previous"), record("next"), record("last"));
        scene->addChild(layer);
        return layer;
    }
    static engine::ui::Widget* button(ListPageLayer* layer, int tag)
    {
        return dynamic_cast<engine::ui::Widget*>(engine::layout::findNodeByTag(layer->getLayoutNode(), tag));
    }
    // "+" for a working button, "-" for one that is off with its cover shown.
    static std::string states(ListPageLayer* layer)
    {
        // A button that is enabled under a visible cover, or disabled without one, gives "?",
        // which no expected string contains.
        std::string out;
        for (int tag : { 2, 4, 6, 8 }) {
            engine::ui::Widget* widget = button(layer, tag);
            // The cover is a child of its button and carries the next tag, so button 2 has cover
            // 3.
            engine::Node* cover = widget->getChildByTag(tag + 1);
            if (widget->isEnabled() && !cover->isVisible())
                out += "+";
            else if (!widget->isEnabled() && cover->isVisible())
                out += "-";
            else
                out += "?";
        }
        return out;
    }
};

TEST_F(ListPageLayerTest, ThePairsWorkOnlyWhereThereIsAPageToGoTo)
{
    ListPageLayer* layer = addLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getNodeSize(), engine::Size(220, 36));
    EXPECT_EQ(layer->getContentSize(), engine::Size(220, 36));
    // Half of 220 x 36: the new layer's position is the middle of its own size.
    EXPECT_EQ(layer->getPosition(), engine::Vec2(110, 18));
    struct Case {
        std::uint32_t page;
        std::uint32_t count;
        const char* text;
        const char* states;
    };
    const Case cases[] = {
        { 1, 1, "1/1", "----" },
        { 1, 5, "1/5", "--++" },
        { 3, 5, "3/5", "++++" },
        { 5, 5, "5/5", "++--" },
        // Unsigned all the way.
        { 4294967295u, 4294967295u, "4294967295/4294967295", "++--" },
    };
    for (const Case& c : cases) {
        // One layer serves all cases in turn, so buttons switched off at 1/1 must come back on at
        // 1/5 and 3/5.
        layer->update(c.page, c.count);
        auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(layer->getLayoutNode(), 1));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), c.text);
        EXPECT_EQ(states(layer), c.states) << c.text;
    }
}

TEST_F(ListPageLayerTest, EachButtonRunsItsActionWithTheSelectSoundWhileItWorks)
{
    ListPageLayer* layer = addLayer();
    layer->setPosition(160, 284);
    // Page 2 of 3 has pages on both sides, so all four buttons work.
    layer->update(2, 3);
    for (int tag : { 2, 4, 6, 8 })
        tap(centreOf(button(layer, tag)));
    const std::string se = "se Se/General/ButtonSelect.ogg";
    // The sound entry comes before the action's entry for each tap.
    EXPECT_EQ(log, Log({ se, "first", se, "previous", se, "next", se, "last" }));

    log.clear();
    layer->update(1, 3);
    tap(centreOf(button(layer, 2)));
    tap(centreOf(button(layer, 8)));
    // On page 1 the first button is off: its tap leaves neither a sound nor an action in the log.
    EXPECT_EQ(log, Log({ se, "last" }));
}

} // namespace
