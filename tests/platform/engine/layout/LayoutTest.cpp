#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutSpec.h"
#include "platform/engine/EngineTest.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::Node;
using engine::Vec2;
namespace layout = engine::layout;

namespace {

void put(const std::string& path, const std::string& content)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A popup: the base holds a header (tags 185 -> 187), two buttons with their
// texts and a placeholder among siblings of one z order.
const char* kPopup = R"({
  "kind": "node", "name": "root", "size": [280, 200],
  "children": [
    { "kind": "node", "name": "base_popup", "tag": 1, "size": [280, 200], "position": [140, 100],
      "anchor": [0.5, 0.5], "scale": 0.5,
      "children": [
        { "kind": "node", "name": "header", "tag": 185,
          "children": [ { "kind": "node", "name": "title", "tag": 187, "position": [3, 4] } ] },
        { "kind": "node", "name": "yButton", "tag": 2, "z": 1,
          "children": [ { "kind": "node", "name": "yText", "tag": 3, "visible": false } ] },
        { "kind": "node", "name": "nButton", "tag": 4, "z": 1,
          "children": [ { "kind": "node", "name": "nText", "tag": 3 } ] },
        { "kind": "node", "name": "slot", "tag": 50, "z": 1, "position": [10, 20] },
        { "kind": "node", "name": "after", "tag": 51, "z": 1 }
      ] },
    { "kind": "layerColor", "name": "mask", "color": [0, 0, 0], "opacity": 100, "size": [320, 568] }
  ]
})";

class LayoutTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, m_root.path()));
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->purgeCachedEntries();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
    }
    void write(const std::string& name, const std::string& content) const { put(m_root.path() + name, content); }
    const std::string& root() const { return m_root.path(); }

    Node* popup()
    {
        write("Layouts/Popup/PopupMini.csb", kPopup);
        std::string error;
        Node* node = layout::createNode("Layouts/Popup/PopupMini.csb", &error);
        EXPECT_NE(node, nullptr) << error;
        return node;
    }

private:
    support::TempDir m_root { "layout" };
    std::string m_oldRoot;
};

std::vector<std::string> childNames(const Node* node)
{
    std::vector<std::string> names;
    for (const Node* child : node->getChildren())
        names.push_back(child->getName());
    return names;
}

TEST_F(LayoutTest, LoadsTheTreeWithItsProperties)
{
    Node* root = popup();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), engine::Size(280, 200));
    EXPECT_EQ(root->getReferenceCount(), 1u); // autoreleased, as every create
    Node* base = root->getChildByName("base_popup");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->getTag(), 1);
    EXPECT_EQ(base->getPosition(), Vec2(140, 100));
    EXPECT_EQ(base->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(base->getScale(), 0.5f);
    EXPECT_EQ(base->getContentSize().width * base->getScale(), 140);
    EXPECT_EQ(childNames(base), (std::vector<std::string> { "header", "yButton", "nButton", "slot", "after" }));
    EXPECT_FALSE(layout::getChildByNamePath(root, "base_popup/yButton/yText")->isVisible());
    EXPECT_EQ(layout::getChildByNamePath(root, "base_popup/yButton")->getLocalZOrder(), 1);
    auto* mask = dynamic_cast<engine::LayerColor*>(root->getChildByName("mask"));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getOpacity(), 100);
    EXPECT_EQ(mask->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(mask->getContentSize(), engine::Size(320, 568));
}

TEST_F(LayoutTest, EveryCommonFieldIsApplied)
{
    std::string error;
    Node* node = layout::createNodeFromString(R"({
      "kind": "node", "name": "n", "tag": -7, "position": [1.5, -2], "anchor": [1, 0.25], "size": [30, 40],
      "scale": [2, -3], "rotation": 45, "opacity": 128, "color": [10, 20, 30], "visible": false,
      "cascadeOpacity": true, "cascadeColor": true, "_note": "ignored"
    })",
        &error);
    ASSERT_NE(node, nullptr) << error;
    EXPECT_EQ(node->getName(), "n");
    EXPECT_EQ(node->getTag(), -7);
    EXPECT_EQ(node->getPosition(), Vec2(1.5f, -2));
    EXPECT_EQ(node->getAnchorPoint(), Vec2(1, 0.25f));
    EXPECT_EQ(node->getContentSize(), engine::Size(30, 40));
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), -3);
    EXPECT_EQ(node->getRotation(), 45);
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(node->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_FALSE(node->isVisible());
    EXPECT_TRUE(node->isCascadeOpacityEnabled());
    EXPECT_TRUE(node->isCascadeColorEnabled());
}

TEST_F(LayoutTest, FindsChildrenByNameAndTagPaths)
{
    Node* root = popup();
    Node* title = layout::getChildByTagPath(root, { 1, 185, 187 });
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getName(), "title");
    EXPECT_EQ(title->getPosition(), Vec2(3, 4));
    EXPECT_EQ(layout::getChildByNamePath(root, { "base_popup", "header", "title" }), title);
    EXPECT_EQ(layout::getChildByNamePath(root, "base_popup/header/title"), title);
    std::vector<int> tags { 1, 4, 3 };
    EXPECT_EQ(layout::getChildByTagPath(root, tags)->getName(), "nText");
    // A missing step, a null root and an empty path find nothing.
    EXPECT_EQ(layout::getChildByTagPath(root, { 1, 999, 3 }), nullptr);
    EXPECT_EQ(layout::getChildByNamePath(root, "base_popup/none/title"), nullptr);
    EXPECT_EQ(layout::getChildByNamePath(root, "base_popup/"), nullptr);
    EXPECT_EQ(layout::getChildByNamePath(nullptr, "base_popup"), nullptr);
    EXPECT_EQ(layout::getChildByTagPath(root, std::vector<int> {}), nullptr);
    // One level at a time: a grandchild is no child.
    EXPECT_EQ(layout::getChildByNamePath(root, "header"), nullptr);
    EXPECT_EQ(layout::childAs<engine::LayerColor>(root, { "mask" }), root->getChildByName("mask"));
    EXPECT_EQ(layout::childAs<engine::LayerColor>(root, { 1 }), nullptr);
}

TEST_F(LayoutTest, FindsNodesAnywhereBelowTheRoot)
{
    Node* root = popup();
    EXPECT_EQ(layout::findNodeByName(root, "nText")->getTag(), 3);
    // Depth first, children in order: yText comes before nText.
    EXPECT_EQ(layout::findNodeByTag(root, 3)->getName(), "yText");
    EXPECT_EQ(layout::findNodeByTag(root, 187)->getName(), "title");
    EXPECT_EQ(layout::findNodeByName(root, "root"), nullptr);
    EXPECT_EQ(layout::findNodeByName(root, "none"), nullptr);
    EXPECT_EQ(layout::findNodeByTag(nullptr, 3), nullptr);
}

TEST_F(LayoutTest, ReplacingAPlaceholderKeepsItsPositionZOrderPlaceAndTag)
{
    Node* root = popup();
    Node* base = root->getChildByName("base_popup");
    Node* slot = base->getChildByName("slot");
    std::vector<std::string> log;
    auto* probe = enginetest::ProbeNode::create(&log, "");
    probe->setPosition(999, 999);
    EXPECT_EQ(layout::replaceNode(slot, probe), probe);
    EXPECT_EQ(probe->getParent(), base);
    EXPECT_EQ(probe->getPosition(), Vec2(10, 20));
    EXPECT_EQ(probe->getLocalZOrder(), 1);
    EXPECT_EQ(probe->getTag(), 50);
    EXPECT_EQ(probe->getName(), "slot");
    EXPECT_EQ(childNames(base), (std::vector<std::string> { "header", "yButton", "nButton", "slot", "after" }));
    EXPECT_EQ(base->getChildByTag(50), probe);

    // A replacement with a name keeps it; by tag and by name.
    Node* named = Node::create();
    named->setName("icon");
    EXPECT_EQ(layout::replaceChildByTag(base, 2, named), named);
    EXPECT_EQ(childNames(base), (std::vector<std::string> { "header", "icon", "nButton", "slot", "after" }));
    EXPECT_EQ(named->getTag(), 2);
    Node* other = Node::create();
    EXPECT_EQ(layout::replaceChildByName(base, "header", other), other);
    EXPECT_EQ(other->getTag(), 185);
    EXPECT_EQ(layout::getChildByTagPath(root, { 1, 185, 187 }), nullptr);
}

TEST_F(LayoutTest, ReplacingRefusesWhatCannotBeDone)
{
    Node* root = popup();
    Node* base = root->getChildByName("base_popup");
    Node* slot = base->getChildByName("slot");
    Node* parented = base->getChildByName("after");
    EXPECT_EQ(layout::replaceNode(nullptr, Node::create()), nullptr);
    EXPECT_EQ(layout::replaceNode(slot, nullptr), nullptr);
    EXPECT_EQ(layout::replaceNode(slot, slot), nullptr);
    EXPECT_EQ(layout::replaceNode(slot, parented), nullptr);
    EXPECT_EQ(layout::replaceNode(root, Node::create()), nullptr); // no parent
    EXPECT_EQ(layout::replaceChildByTag(base, 12345, Node::create()), nullptr);
    EXPECT_EQ(layout::replaceChildByName(nullptr, "slot", Node::create()), nullptr);
    EXPECT_EQ(slot->getParent(), base);
}

TEST_F(LayoutTest, AReplacedPlaceholderOnStageLeavesIt)
{
    engine::Scene* scene = runScene();
    Node* root = popup();
    scene->addChild(root);
    std::vector<std::string> log;
    auto* placeholder = enginetest::ProbeNode::create(&log, "old");
    auto* replacement = enginetest::ProbeNode::create(&log, "new");
    root->addChild(placeholder, 3, 77);
    log.clear();
    layout::replaceNode(placeholder, replacement);
    EXPECT_EQ(
        log, (std::vector<std::string> { "new.enter", "new.enterDone", "old.exitStart", "old.exit", "old.cleanup" }));
    EXPECT_EQ(replacement->getName(), "new");
    EXPECT_EQ(root->getChildByTag(77), replacement);
    root->removeFromParent(); // while the log lives
}

TEST_F(LayoutTest, AMissingOrMalformedFileGivesNothing)
{
    std::string error;
    EXPECT_EQ(layout::createNode("Layouts/None.csb", &error), nullptr);
    EXPECT_NE(error.find("not found"), std::string::npos);
    EXPECT_EQ(layout::createNode(""), nullptr);
    write("Layouts/Binary.csb", std::string("\x00\x01\x02\xff", 4));
    EXPECT_EQ(layout::createNode("Layouts/Binary.csb"), nullptr);
    write("Layouts/Half.csb", std::string(kPopup).substr(0, 100));
    EXPECT_EQ(layout::createNode("Layouts/Half.csb", &error), nullptr);
    EXPECT_NE(error.find("Layouts/Half.csb"), std::string::npos) << error;
    std::filesystem::create_directories(root() + "Layouts/Dir.csb");
    EXPECT_EQ(layout::createNode("Layouts/Dir.csb"), nullptr);
    write("Layouts/Huge.csb", std::string(layout::kMaxFileBytes + 1, ' '));
    EXPECT_EQ(layout::createNode("Layouts/Huge.csb", &error), nullptr);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

std::string nested(int depth)
{
    std::string json;
    for (int i = 0; i < depth; ++i)
        json += R"({"kind":"node","children":[)";
    json += R"({"kind":"node"})";
    for (int i = 0; i < depth; ++i)
        json += "]}";
    return json;
}

// Hostile and broken documents: each is refused with a reason, none crashes.
TEST_F(LayoutTest, RefusesMalformedDocuments)
{
    std::string many = R"({"kind":"node","children":[)";
    for (int i = 0; i <= layout::kMaxNodes; ++i)
        many += std::string(i ? "," : "") + R"({"kind":"node"})";
    many += "]}";
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "", "empty" },
        { "not json", "not JSON" },
        { "[]", "an array" },
        { "\"node\"", "a string" },
        { R"({"kind":"node"} {"kind":"node"})", "two documents" },
        { R"({"name":"x"})", "no kind" },
        { R"({"kind":"widget"})", "unknown kind" },
        { R"({"kind":5})", "kind a number" },
        { R"({"kind":"node","colour":[1,2,3]})", "unknown field" },
        { R"({"kind":"node","image":"a.png"})", "field of another kind" },
        { R"({"kind":"node","name":"a","name":"b"})", "duplicate field" },
        { R"({"kind":"node","name":7})", "name a number" },
        { R"({"kind":"node","name":"a\u0000b"})", "NUL in a name" },
        { R"({"kind":"node","tag":"1"})", "tag a string" },
        { R"({"kind":"node","tag":1.5})", "fractional tag" },
        { R"({"kind":"node","tag":4294967296})", "tag beyond 32 bits" },
        { R"({"kind":"node","position":[1]})", "position of one number" },
        { R"({"kind":"node","position":[1,"2"]})", "position with a string" },
        { R"({"kind":"node","position":[1e300,0]})", "huge position" },
        { R"({"kind":"node","position":{"x":1,"y":2}})", "position an object" },
        { R"({"kind":"node","size":[-1,10]})", "negative size" },
        { R"({"kind":"node","size":[1e9,10]})", "huge size" },
        { R"({"kind":"node","scale":1e9})", "huge scale" },
        { R"({"kind":"node","rotation":1e999})", "overflowing number" },
        { R"({"kind":"node","opacity":256})", "opacity over 255" },
        { R"({"kind":"node","opacity":-1})", "negative opacity" },
        { R"({"kind":"node","color":[1,2]})", "colour of two" },
        { R"({"kind":"node","color":[1,2,3,4]})", "colour with alpha" },
        { R"({"kind":"node","color":[1,2,300]})", "colour over 255" },
        { R"({"kind":"node","visible":"yes"})", "visible a string" },
        { R"({"kind":"node","children":{}})", "children an object" },
        { R"({"kind":"node","children":[5]})", "a child a number" },
        { R"({"kind":"node","children":[{"name":"x"}]})", "a child without a kind" },
        { R"({"kind":"sprite"})", "sprite without an image" },
        { R"({"kind":"sprite","image":"a.png","frame":"b.png"})", "image and frame" },
        { R"({"kind":"nineSlice","image":"a.png","capInsets":[1,2,3]})", "cap insets of three" },
        { R"({"kind":"nineSlice","image":"a.png","capInsets":[1,2,3,-4]})", "negative cap inset" },
        { R"({"kind":"text","fontSize":0})", "zero font size" },
        { R"({"kind":"text","fontSize":-3})", "negative font size" },
        { R"({"kind":"text","fontSize":1e6})", "huge font size" },
        { R"({"kind":"text","hAlign":"middle"})", "unknown alignment" },
        { R"({"kind":"text","textColor":[1,2,3,4,5]})", "text colour of five" },
        { R"({"kind":"scrollView","direction":"diagonal"})", "unknown direction" },
        { R"({"kind":"scrollView","innerSize":[10,-10]})", "negative inner size" },
        { R"({"kind":"button","enabled":0})", "enabled a number" },
        { "{\"kind\":\"node\",\"name\":\"\xc3\x28\"}", "bad UTF-8" },
        { "{\"kind\":\"node\",\"_x\":" + std::string(200000, '['), "deep unclosed nesting" },
        { nested(layout::kMaxDepth), "too deep a tree" },
        { many, "too many nodes" },
    };
    for (const auto& [json, what] : cases) {
        std::string error;
        EXPECT_EQ(layout::createNodeFromString(json, &error), nullptr) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
    // At the limits.
    EXPECT_NE(layout::createNodeFromString(nested(layout::kMaxDepth - 1)), nullptr);
    EXPECT_NE(layout::createNodeFromString(R"({"kind":"node","tag":-2147483648,"opacity":0,"size":[0,0]})"), nullptr);
}

TEST_F(LayoutTest, TheParserDescribesTheTree)
{
    std::string error;
    auto desc = layout::parseLayout(kPopup, &error);
    ASSERT_TRUE(desc) << error;
    EXPECT_EQ(desc->kind, layout::Kind::Node);
    ASSERT_EQ(desc->children.size(), 2u);
    EXPECT_EQ(desc->children[1].kind, layout::Kind::LayerColor);
    EXPECT_EQ(desc->children[0].children[0].children[0].tag, 187);
    EXPECT_FALSE(desc->anchor.has_value());
    EXPECT_STREQ(layout::kindName(layout::Kind::NineSlice), "nineSlice");
    EXPECT_STREQ(layout::kindName(layout::Kind::ImageView), "imageView");
}

} // namespace
