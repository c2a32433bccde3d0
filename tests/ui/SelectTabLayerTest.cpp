// The tab bar: where two, three and five tabs stand, what each state shows
// and does, and rebuilding after state changes.

#include "ui/KitTest.h"

#include "ui/SelectTabLayer.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Node;
using State = SelectTabLayer::StateData;

// Gives the first label among the direct children, or null. The tests use the result unchecked, so
// it is meant for tabs that have a title.
engine::Label* labelOf(Node* tab)
{
    for (Node* child : tab->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child))
            return label;
    }
    return nullptr;
}

// Any node may be passed: one that is not a nine-part sprite, or has no texture, gives an empty
// string. That lets hasShade run it over every child of a tab, labels included.
std::string imageOf(Node* node)
{
    auto* frame = dynamic_cast<engine::Scale9Sprite*>(node);
    return frame && frame->getTexture() ? frame->getTexture()->getPath() : "";
}

bool hasShade(Node* tab)
{
    for (Node* child : tab->getChildren()) {
        if (imageOf(child).find("LargeTabShade.png") != std::string::npos)
            return true;
    }
    return false;
}

// The bar last made is kept in a member that both the tab callbacks and tab() read, so a test
// works with one bar at a time and removes the old one before making another.
class SelectTabLayerTest : public kittest::KitTest {
protected:
    // Ids count from 1 while the nodes are indexed from 0, hence id - 1 in the callback. The
    // callback looks at the bar when it runs, not when it is made, so the data can be built before
    // the bar exists. Its log line records which tab was selected at that moment and whether the
    // callback was given the tab's current node.
    std::vector<SelectTabLayer::TabData> tabs(const std::vector<std::int32_t>& states)
    {
        std::vector<SelectTabLayer::TabData> out;
        for (std::size_t i = 0; i < states.size(); ++i) {
            const std::int32_t id = static_cast<std::int32_t>(i) + 1;
            out.push_back({ id, states[i], "タブ" + std::to_string(id),
                [this, id](engine::Ref* tab) {
                    log.push_back("tab " + std::to_string(id) + " selected " + std::to_string(bar->getSelectTab())
                        + (tab == bar->getTabNodes()[static_cast<std::size_t>(id - 1)] ? " on its node" : ""));
                },
                nullptr });
        }
        return out;
    }
    // A refused list leaves the member null, so tab() may be used only after a successful make.
    SelectTabLayer* make(const std::vector<SelectTabLayer::TabData>& data)
    {
        bar = SelectTabLayer::create(data);
        if (bar)
            scene->addChild(bar);
        return bar;
    }
    Node* tab(std::size_t i) const { return bar->getTabNodes()[i]; }

    SelectTabLayer* bar = nullptr;
};

TEST_F(SelectTabLayerTest, TwoThreeAndFiveTabsStandOnTheLine)
{
    struct Case {
        std::vector<float> offsets;
        engine::Size size;
        float fontSize;
    };
    // The offsets count from the bar's middle at 160. Two tabs stand at 80 and 240, the middles of
    // the two halves; five stand 320 / 5 = 64 apart. Only the five narrow tabs use the smaller
    // font.
    const std::vector<Case> cases {
        { { -80, 80 }, SelectTabLayer::kTab2Size, 14 },
        { { -105.6f, 0, 105.6f }, SelectTabLayer::kTab3Size, 14 },
        { { -128, -64, 0, 64, 128 }, SelectTabLayer::kTab5Size, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsets.size());
        ASSERT_NE(make(tabs(std::vector<std::int32_t>(c.offsets.size(), SelectTabLayer::kStateSelectable))), nullptr);
        Node* container = bar->getChildByTag(SelectTabLayer::kContainerTag);
        ASSERT_EQ(container, bar->getContainer());
        EXPECT_EQ(container->getContentSize(), engine::Size(320, 38.5f));
        EXPECT_EQ(bar->getContentSize(), engine::Size(320, 38.5f));
        // Half of the height 38.5 is 19.25, so the bar rests on the bottom edge of its parent.
        EXPECT_EQ(bar->getPosition(), engine::Vec2(160, 19.25f));
        EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
        auto* line = dynamic_cast<engine::Sprite*>(container->getChildByTag(SelectTabLayer::kLineTag));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getTextureRect(), engine::Rect(0, 0, 320, 6));
        EXPECT_EQ(line->getPosition(), engine::Vec2(160, 3));
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            EXPECT_NEAR(tab(i)->getPositionX(), 160 + c.offsets[i], 1e-3);
            // The tab's bottom is the line's top.
            EXPECT_FLOAT_EQ(tab(i)->getPositionY() - tab(i)->getContentSize().height / 2, 6);
            EXPECT_EQ(tab(i)->getContentSize(), c.size);
            EXPECT_EQ(tab(i)->getTag(), static_cast<int>(i) + 1);
            EXPECT_EQ(labelOf(tab(i))->getTTFConfig().fontSize, c.fontSize);
            EXPECT_EQ(labelOf(tab(i))->getString(), "タブ" + std::to_string(i + 1));
        }
        bar->removeFromParent();
    }
}

TEST_F(SelectTabLayerTest, EachStateHasItsLookAndItsDepthAgainstTheLine)
{
    // Four states would do with four tabs, but a bar of four is refused, so the selectable state
    // appears twice.
    make(tabs({ SelectTabLayer::kStateDisabled, SelectTabLayer::kStateLocked, SelectTabLayer::kStateSelectable,
        SelectTabLayer::kStateSelected, SelectTabLayer::kStateSelectable }));
    ASSERT_NE(bar, nullptr);
    const int lineZ = bar->getContainer()->getChildByTag(SelectTabLayer::kLineTag)->getLocalZOrder();
    struct Case {
        bool shade;
        bool touch;
        bool inFront;
        const char* image;
    };
    // The rows follow the order of the states given above. A locked tab is shaded like a disabled
    // one but still takes touches, and the selected tab takes none.
    const std::vector<Case> cases {
        { true, false, false, "LargeTabYellow.png" },
        { true, true, false, "LargeTabYellow.png" },
        { false, true, false, "LargeTabYellow.png" },
        { false, false, true, "LargeTabYellowActive.png" },
        { false, true, false, "LargeTabYellow.png" },
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hasShade(tab(i)), cases[i].shade);
        EXPECT_EQ(tab(i)->getChildByName(TouchNode::kName) != nullptr, cases[i].touch);
        // The selected tab is drawn over the line and the others behind it.
        EXPECT_EQ(tab(i)->getLocalZOrder() > lineZ, cases[i].inFront);
        EXPECT_NE(imageOf(tab(i)).find(std::string("/") + cases[i].image), std::string::npos) << imageOf(tab(i));
        EXPECT_EQ(labelOf(tab(i))->getTextColor(), engine::Color4B(179, 84, 0, 255));
        EXPECT_EQ(labelOf(tab(i))->getOutlineSize() > 0, cases[i].inFront);
    }
}

TEST_F(SelectTabLayerTest, ASelectableTabIsSelectedBeforeItsCallbackALockedOneIsNot)
{
    make(tabs({ SelectTabLayer::kStateDisabled, SelectTabLayer::kStateLocked, SelectTabLayer::kStateSelectable }));
    // No tab has the id 9, so the number in the log tells whether a tap changed the selection: the
    // locked tab reports 9 still, the selectable one reports its own 3.
    bar->setSelectTab(9);
    // A disabled tab gives neither sound nor callback.
    tap(centreOf(tab(0)));
    EXPECT_TRUE(log.empty());
    // The locked tab does not grow when pressed.
    touchBegan(1, centreOf(tab(1)));
    EXPECT_FLOAT_EQ(tab(1)->getScaleX(), 1);
    touchEnded(1, centreOf(tab(1)));
    step();
    // The sound comes before the callback, and the callback gets the tab's node.
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg", "tab 2 selected 9 on its node" }));
    log.clear();
    touchBegan(1, centreOf(tab(2)));
    EXPECT_FLOAT_EQ(tab(2)->getScaleX(), 1.2f);
    touchEnded(1, centreOf(tab(2)));
    step();
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg", "tab 3 selected 3 on its node" }));
}

TEST_F(SelectTabLayerTest, StatesChangeOnlyAtTheNextUpdate)
{
    make(tabs({ SelectTabLayer::kStateSelected, SelectTabLayer::kStateSelectable }));
    Node* before = tab(1);
    // The first two entries swap the selection. The others are ignored: there is no tab 7, and 4
    // and -1 are no states, so they do not overwrite the valid states set just before them.
    bar->setState({ { 2, SelectTabLayer::kStateSelected }, { 1, SelectTabLayer::kStateSelectable },
        { 7, SelectTabLayer::kStateDisabled }, { 1, 4 }, { 2, -1 } });
    // The data changes at once, but the node stays the same until update.
    EXPECT_EQ(tab(1), before);
    EXPECT_EQ(bar->getTabs()[0].state, SelectTabLayer::kStateSelectable);
    EXPECT_EQ(bar->getTabs()[1].state, SelectTabLayer::kStateSelected);
    bar->update();
    // Only the rebuilt tabs remain, beside the line.
    EXPECT_EQ(bar->getContainer()->getChildrenCount(), 3u);
    // After the swap the first tab has gained a touch node and the second has lost its own.
    EXPECT_NE(tab(0)->getChildByName(TouchNode::kName), nullptr);
    EXPECT_EQ(tab(1)->getChildByName(TouchNode::kName), nullptr);
    // A callback may rebuild the bar under the tapped tab.
    auto data = tabs({ SelectTabLayer::kStateSelected, SelectTabLayer::kStateSelectable });
    // The rebuild replaces the node whose touch is still being handled. The log line after update
    // shows that the callback runs to its end all the same.
    data[1].callback = [this](engine::Ref*) {
        bar->setState({ { 1, SelectTabLayer::kStateSelectable }, { 2, SelectTabLayer::kStateSelected } });
        bar->update();
        log.push_back("rebuilt");
    };
    // The old bar has to leave the scene first, or it would lie under the new one and could take
    // part in the tap.
    bar->removeFromParent();
    make(data);
    tap(centreOf(tab(1)));
    EXPECT_EQ(log.back(), "rebuilt");
    EXPECT_EQ(bar->getSelectTab(), 2u);
    EXPECT_EQ(tab(1)->getChildByName(TouchNode::kName), nullptr);
}

TEST_F(SelectTabLayerTest, BadgesAreLaidOnTheirTabs)
{
    auto data = tabs({ SelectTabLayer::kStateSelected, SelectTabLayer::kStateSelectable });
    // The maker's node becomes a child of its tab. A maker may also return null, as the second one
    // does, and its tab is then built without a badge.
    data[0].badgeMaker = [] {
        Node* badge = Node::create();
        badge->setName("badge");
        return badge;
    };
    data[1].badgeMaker = [] { return static_cast<Node*>(nullptr); };
    make(data);
    EXPECT_NE(tab(0)->getChildByName("badge"), nullptr);
    EXPECT_EQ(tab(1)->getChildByName("badge"), nullptr);
}

TEST_F(SelectTabLayerTest, CountsAndStatesWithoutALayoutAreRefused)
{
    // All tabs carry the same state here, so only the count varies from one refusal to the next.
    // The two calls below have a permitted count and are refused for the states 4 and -1.
    for (std::size_t count : { 0u, 1u, 4u, 6u })
        EXPECT_EQ(SelectTabLayer::create(tabs(std::vector<std::int32_t>(count, 2))), nullptr) << count;
    EXPECT_EQ(SelectTabLayer::create(tabs({ 2, 4 })), nullptr);
    EXPECT_EQ(SelectTabLayer::create(tabs({ -1, 2 })), nullptr);
}

} // namespace
