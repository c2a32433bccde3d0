// The node finder on a small shop screen built from plain nodes: paths by
// name at any depth, the old paths by class and place, the reports of
// paths that find none or several, and the form a script names a node by.
#include "app/NodeFinder.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::NodeFinder;

engine::Node* add(engine::Node* parent, engine::Node* child, const std::string& name = {})
{
    child->setName(name);
    parent->addChild(child);
    return child;
}

engine::MenuItem* item(engine::Node* menu, const std::string& name, const std::string& caption)
{
    engine::MenuItem* button = engine::MenuItem::create([](engine::Ref*) {});
    button->setContentSize(engine::Size(30, 30));
    engine::Label* text = engine::Label::create();
    text->setString(caption);
    button->addChild(text);
    add(menu, button, name);
    return button;
}

// Shop
//   Layer[1]
//     menu: buy "Buy", MenuItem[1] "Sell", MenuItem[2] "842/900"
//     panel / Node[0] / close
//     left / ok "OK", right / ok "OK"
//   list / row / pick, list / row / pick
//   hidden (not visible) / ghost
//   Node[4] / box / box / Node[0] / lid
class NodeFinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scene = engine::Scene::create();
        m_scene->setName("Shop");
        engine::Node* layer = add(m_scene.get(), engine::Layer::create());
        engine::Node* menu = add(layer, engine::Menu::create(), "menu");
        m_buy = item(menu, "buy", "Buy");
        m_sell = item(menu, "", "Sell");
        m_hp = item(menu, "", "842/900");
        engine::Node* panel = add(layer, engine::Node::create(), "panel");
        m_close = add(add(panel, engine::Node::create()), engine::Sprite::create(), "close");
        engine::Node* left = add(add(layer, engine::Menu::create(), "left"), engine::Node::create());
        left->setName("left_box");
        item(left, "ok", "OK");
        m_rightOk = item(add(layer, engine::Menu::create(), "right"), "ok", "OK");
        engine::Node* list = add(m_scene.get(), engine::Node::create(), "list");
        for (int i = 0; i < 2; ++i)
            m_picks.push_back(add(add(list, engine::Node::create(), "row"), engine::Sprite::create(), "pick"));
        engine::Node* hidden = add(m_scene.get(), engine::Node::create(), "hidden");
        hidden->setVisible(false);
        add(hidden, engine::Sprite::create(), "ghost");
        engine::Node* outer = add(add(m_scene.get(), engine::Node::create()), engine::Node::create(), "box");
        m_lid = add(add(add(outer, engine::Node::create(), "box"), engine::Node::create()), engine::Sprite::create(), "lid");
        m_unnamed = add(panel, engine::Sprite::create());
    }

    void TearDown() override { NodeFinder::setIndexesOfNamed(false); }

    NodeFinder::Found find(const std::string& path) { return NodeFinder::find(*m_scene, NodeFinder::By::Path, path); }
    std::string report(const std::string& path)
    {
        return NodeFinder::report(*m_scene, NodeFinder::By::Path, path, find(path));
    }

    engine::RefPtr<engine::Scene> m_scene;
    engine::Node* m_buy {};
    engine::Node* m_sell {};
    engine::Node* m_close {};
    engine::Node* m_rightOk {};
    engine::Node* m_lid {};
    engine::Node* m_unnamed {};
    engine::Node* m_hp {};
    std::vector<engine::Node*> m_picks;
};

// A name finds its node at any depth below the segment before it, and the
// old paths by class and place still do.
TEST_F(NodeFinderTest, ANameFindsItsNodeAtAnyDepthBesideTheOldPaths)
{
    struct Case {
        const char* path;
        engine::Node* node;
    };
    for (const Case& c : { Case { "Shop/buy", m_buy }, Case { "Shop/close", m_close },
             Case { "Shop/panel/close", m_close }, Case { "Shop/right/ok", m_rightOk },
             Case { "Shop/Layer[1]/menu/buy", m_buy },
             Case { "Shop/Layer[*]/menu/MenuItem[1]", m_sell } }) {
        SCOPED_TRACE(c.path);
        const NodeFinder::Found found = find(c.path);
        ASSERT_EQ(found.nodes.size(), 1u);
        EXPECT_EQ(found.nodes.front(), c.node);
    }
}

// A path that finds several nodes names each so that a reader tells them
// apart (two of one name under parents of one name by their places too);
// one that finds none says which segment found nothing, and where.
TEST_F(NodeFinderTest, APathThatFindsNoneOrSeveralSaysWhichAndWhere)
{
    const std::string twice = report("Shop/pick");
    EXPECT_NE(twice.find("2 nodes for @Shop/pick"), std::string::npos) << twice;
    EXPECT_NE(twice.find("\n  found: Shop/list/row/pick (Shop/Node[2]/Node[0]/Sprite[0])"), std::string::npos) << twice;
    EXPECT_NE(twice.find("\n  found: Shop/list/row/pick (Shop/Node[2]/Node[1]/Sprite[0])"), std::string::npos) << twice;
    const std::string both = report("Shop/ok");
    EXPECT_NE(both.find("\n  found: Shop/Layer[1]/left/left_box/ok \"OK\"\n"), std::string::npos) << both;
    EXPECT_NE(both.find("\n  found: Shop/Layer[1]/right/ok \"OK\"\n"), std::string::npos) << both;

    struct Case {
        const char* path;
        const char* says;
    };
    for (const Case& c : { Case { "Shop/panel/nothing", "\n  no shown node is nothing under Shop/panel, nor below it\n" },
             Case { "Shop/ghost", "\n  no shown node is ghost under Shop, nor below it\n" },
             Case { "Shop/hidden/ghost", "\n  no shown node is hidden under Shop, nor below it\n" },
             Case { "Shop/menu/MenuItem[0]", "\n  no shown node is MenuItem[0] under Shop/menu, nor below it\n" },
             Case { "Bazaar/buy", "\n  no shown scene is Bazaar\n" } }) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(find(c.path).nodes.empty());
        const std::string text = report(c.path);
        EXPECT_NE(text.find(std::string("found nothing for @") + c.path), std::string::npos) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find("\n    Shop/Layer[1]/menu/buy \"Buy\""), std::string::npos) << "the candidates: " << text;
    }
}

// One node met below two nested matches of a segment is found once.
TEST_F(NodeFinderTest, ANodeBelowNestedMatchesIsFoundOnce)
{
    const NodeFinder::Found found = find("Shop/box/lid");
    EXPECT_EQ(found.nodes, std::vector<engine::Node*> { m_lid });
}

// The form a script names a node by holds names alone: the node's own,
// with its named holders where that is not enough, else its caption unless
// that is a figure, which changes.
TEST_F(NodeFinderTest, TheStableFormHoldsNamesOrACaptionAndNoPlace)
{
    struct Case {
        engine::Node* node;
        const char* form;
        const char* why;
    };
    const std::vector<Case> cases { { m_buy, "@Shop/buy", "" },
        { m_close, "@Shop/close", "" }, { m_rightOk, "@Shop/right/ok", "" },
        { m_lid, "@Shop/lid", "" }, { m_sell, "\"Sell\"", "" },
        { m_unnamed, "", "it has no name" }, { m_hp, "", "it has no name" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        std::string why;
        EXPECT_EQ(NodeFinder::stableForm(*m_scene, *c.node, &why), c.form);
        EXPECT_EQ(why, c.why);
    }
    std::string why;
    EXPECT_EQ(NodeFinder::stableForm(*m_scene, *m_picks.front(), &why), "");
    EXPECT_EQ(why, "its names find 2 nodes");
}

// The shortest form a report offers: the caption when it finds the node
// alone (and is asked for), else its name, else its nearest named holder and
// the places below it, else the whole path.
TEST_F(NodeFinderTest, TheShortestFormTakesTheCaptionThenTheNameThenTheHolderThenThePath)
{
    struct Case {
        engine::Node* node;
        bool byCaption;
        const char* form;
    };
    const std::vector<Case> cases { { m_buy, true, "\"Buy\"" }, { m_buy, false, "@Shop/buy" },
        { m_sell, true, "\"Sell\"" }, { m_sell, false, "@Shop/menu/MenuItem[1]" },
        { m_hp, true, "\"842/900\"" }, { m_rightOk, true, "@Shop/right/ok" }, { m_close, true, "@Shop/close" },
        { m_lid, false, "@Shop/lid" }, { m_unnamed, true, "@Shop/panel/Sprite[1]" }, { m_picks.front(), true, "" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        EXPECT_EQ(NodeFinder::shortestForm(*m_scene, *c.node, c.byCaption), c.form);
    }
}

// Scripts written before a node had its name play once with the old
// place still answering, so that their lines can learn the name.
TEST_F(NodeFinderTest, ANamedNodeAnswersToItsOldPlaceOnlyWhenAsked)
{
    const std::string old = "Shop/Layer[1]/Menu[0]/MenuItem[0]";
    EXPECT_TRUE(find(old).nodes.empty());
    NodeFinder::setIndexesOfNamed(true);
    EXPECT_EQ(find(old).nodes, std::vector<engine::Node*> { m_buy });
    EXPECT_EQ(find("Shop/buy").nodes, std::vector<engine::Node*> { m_buy });
}

} // namespace
