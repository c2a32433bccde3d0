// The forced re-download: the stored version, the popup that any answer with
// a newer "compel_dl_ver" brings up through the real request machinery, and
// its one way on, to the login screen.

#include "DataFlowServerFixture.h"

#include "core/AnswerFieldRegistry.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/CompelDLVesionData.h"
#include "data/FileAsync.h"
#include "ui/CompelDLPopupScene.h"
#include "ui/CompelDLVersion.h"
#include "ui/MyScene.h"
#include "startup/GameStartup.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/View.h"

#include <gtest/gtest.h>

namespace datatest {
namespace {

// Drives the version check through echo requests or by direct calls and then looks at the scene
// stack: a depth of 1 is the fixture's screen alone, 2 is the popup on top of it. Tests replace
// hooks and scene builders that belong to the whole process, some of them holding references to a
// test's locals, so the wiring is installed anew after each one.
class CompelDLVersionServerTest : public DataFlowServerFixture {
protected:
    void TearDown() override
    {
        // Back to the start-up's wiring, which later tests of the process meet.
        GameStartup::install();
        DataFlowServerFixture::TearDown();
    }
    // An echo request whose answer carries the members; waits for it.
    void answerWith(const std::string& members)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the caller goes on
        // to its own checks.
        int calls = 0;
        Connect* client = Connect::getInstance();
        client->init();
        VariantMap params;
        Variant answer;
        ASSERT_TRUE(RapidJsonEx::parseJson(members, answer));
        params["_answer"] = answer;
        ASSERT_TRUE(client->connectPost("test/echo.php", params, [&](Connect* done) {
            done->getJsonValueMap();
            ++calls;
        }));
        ASSERT_TRUE(waitFor([&] { return calls == 1; }));
        // One more frame, so that a scene pushed while the answer was handled is the running one
        // when the test looks.
        step();
    }
    // Searches depth first and counts the starting node too; a null node comes back as null, so a
    // missing popup needs no check of its own.
    static engine::Node* findNamed(engine::Node* node, const std::string& name)
    {
        if (!node || node->getName() == name)
            return node;
        for (engine::Node* child : node->getChildren())
            if (engine::Node* found = findNamed(child, name))
                return found;
        return nullptr;
    }
    static std::size_t depth() { return engine::Director::getInstance()->getSceneStackDepth(); }
    static CompelDLPopupScene* layerOf(engine::Node* scene) { return childOf<CompelDLPopupScene>(scene); }
    static CompelDLPopupScene* popup() { return layerOf(runningScene()); }
    // The picture of the screen behind the popup is a render texture at z order -1. Both
    // conditions must hold, so a render texture used elsewhere in the layer does not count.
    static bool hasSnapshot(CompelDLPopupScene* layer)
    {
        for (engine::Node* child : layer->getChildren())
            if (dynamic_cast<engine::RenderTexture*>(child) && child->getLocalZOrder() == -1)
                return true;
        return false;
    }
};

TEST_F(CompelDLVersionServerTest, ANewerVersionInAnyAnswerShowsThePopupOnce)
{
    // Nothing is stored yet, which reads as 1. An answer with 1 is therefore not newer, 2 is newer
    // and gets stored, and the second 2 finds itself already stored.
    EXPECT_EQ(CompelDLVesionData::getCompelDLVersion(), 1);
    answerWith(R"({"code": 1, "compel_dl_ver": 1})");
    EXPECT_EQ(depth(), 1u);
    answerWith(R"({"code": 1, "compel_dl_ver": 2})");
    EXPECT_EQ(depth(), 2u);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(hasSnapshot(popup()));
    EXPECT_EQ(CompelDLVesionData::getCompelDLVersion(), 2);
    answerWith(R"({"code": 1, "compel_dl_ver": 2})");
    EXPECT_EQ(depth(), 2u);
    // The next request asks with the stored version.
    answerWith(R"({"code": 1})");
    EXPECT_EQ(ServerResponse::getString(httpLog("test/echo.php").back(), "query", ""), "2");
}

TEST_F(CompelDLVersionServerTest, TheStartUpWiringInstallsTheCheck)
{
    // The fixture has installed the check already, so both hooks are taken out first; otherwise
    // the test would pass even if the start-up did nothing.
    Connect::setOnCompelDLVersionCheck(nullptr);
    Connect::setOnCompelDLVersionRead(nullptr);
    ASSERT_FALSE(AnswerFieldRegistry::hasHandler("compel_dl_ver"));
    GameStartup::install();
    EXPECT_TRUE(AnswerFieldRegistry::hasHandler("compel_dl_ver"));
    answerWith(R"({"code": 1, "compel_dl_ver": 4})");
    EXPECT_NE(popup(), nullptr);
}

TEST_F(CompelDLVersionServerTest, NoRenderOrAScreenWithoutAreaGivesNoSnapshot)
{
    // The popup still comes up with this flag; only the picture behind it is left out.
    answerWith(R"({"code": 1, "compel_dl_ver": 3, "compel_dl_no_render": 1})");
    ASSERT_NE(popup(), nullptr);
    EXPECT_FALSE(hasSnapshot(popup()));

    // A new node has no size, so there is nothing to take a picture of. The fixture's screen of
    // 320 x 568 is the counterpart that does give one.
    engine::Node* empty = engine::Node::create();
    MyScene* scene = CompelDLPopupScene::scene(empty, false);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(layerOf(scene), nullptr);
    EXPECT_FALSE(hasSnapshot(layerOf(scene)));
    CompelDLPopupScene* withPicture = layerOf(CompelDLPopupScene::scene(screen(), false));
    ASSERT_NE(withPicture, nullptr);
    EXPECT_TRUE(hasSnapshot(withPicture));
}

TEST_F(CompelDLVersionServerTest, TheConstantDownloadsVersionIsStoredWithoutPopupAndCountsAsSeen)
{
    // True does not mean that something was written: the lower version 4 is accepted as well, and
    // 5 stays stored.
    EXPECT_TRUE(CompelDLVesionData::setCompelDLVersion(5));
    EXPECT_TRUE(CompelDLVesionData::setCompelDLVersion(4)); // lower: nothing written
    EXPECT_EQ(CompelDLVesionData::getCompelDLVersion(), 5);
    answerWith(R"({"code": 1, "compel_dl_ver": 5})");
    EXPECT_EQ(depth(), 1u);
    // The check asks for a strictly newer version: against the stored 5, another 5 is refused and
    // 6 passes.
    EXPECT_FALSE(CompelDLVersion::CompelDLVersionCheck(5));
    EXPECT_TRUE(CompelDLVersion::CompelDLVersionCheck(6));
}

TEST_F(CompelDLVersionServerTest, VersionsThatAreNoSixteenBitNumberAreIgnored)
{
    // Cut down to sixteen bits, 70000 would turn into 4464 and -1 into 65535, and both would pass
    // as newer than 1. The range has to be checked before the number is narrowed. Zero fits the
    // range but is not newer than 1.
    const char* answers[] = {
        R"({"code": 1, "compel_dl_ver": -1})",
        R"({"code": 1, "compel_dl_ver": 70000})",
        R"({"code": 1, "compel_dl_ver": 1e12})",
        R"({"code": 1, "compel_dl_ver": "abc"})",
        R"({"code": 1, "compel_dl_ver": {}})",
        R"({"code": 1, "compel_dl_ver": null})",
        R"({"code": 1, "compel_dl_ver": 0})",
    };
    // No case may change the stored version, so each one starts from 1 again.
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        answerWith(answer);
        EXPECT_EQ(depth(), 1u);
        EXPECT_EQ(CompelDLVesionData::getCompelDLVersion(), 1);
    }
    // A stored text that is no version reads as a fresh installation.
    const char* stored[] = { "70000", "-1", "abc", "" };
    for (const char* text : stored) {
        SCOPED_TRACE(text);
        // Written straight to the file, past the setter, so that the reading side alone has to
        // cope with the bad text.
        ASSERT_TRUE(FileAsync::getInstance()->writeValueMap(
            CompelDLVesionData::kFileName, { { CompelDLVesionData::kVersionKey, Variant(std::string(text)) } }, true));
        EXPECT_EQ(CompelDLVesionData::getCompelDLVersion(), 1);
    }
}

TEST_F(CompelDLVersionServerTest, TheButtonReplacesTheWholeStackWithTheLoginScreen)
{
    // Stays null until the builder runs, which shows below that the back key did not lead to the
    // login screen.
    engine::Scene* login = nullptr;
    SceneTable::setBuilder(SceneTable::Screen::Login, [&]() -> engine::Scene* {
        login = MyScene::create();
        return login;
    });
    // The direct call stands for an answer with version 2, newer than the 1 of a fresh
    // installation.
    ASSERT_TRUE(CompelDLVersion::CompelDLVersionCheck(2));
    step(20);
    ASSERT_NE(popup(), nullptr);
    // The back key is no way out.
    engine::Director::getInstance()->getView()->handleKeyReleased(engine::KeyCode::Back);
    step(20);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(login, nullptr);
    // The one button, tapped where it stands.
    engine::Node* button = findNamed(popup(), CompelDLPopupScene::kButtonName);
    ASSERT_NE(button, nullptr);
    const engine::Size size = button->getContentSize();
    // The centre is taken in the button's own space, then in the world's and last in the screen's,
    // which is what the touch handlers expect.
    const engine::Vec2 at = engine::Director::getInstance()->getView()->convertWorldToScreen(
        button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    engine::Director::getInstance()->getView()->handleTouchBegan(1, at);
    engine::Director::getInstance()->getView()->handleTouchEnded(1, at);
    ASSERT_TRUE(waitFor([&] { return login != nullptr && runningScene() == login; }));
    // Both the popup and the screen beneath it are gone; a login screen merely pushed on top would
    // leave a greater depth.
    EXPECT_EQ(depth(), 1u);
}

TEST_F(CompelDLVersionServerTest, WithoutALoginScreenTheTitleStandsIn)
{
    // Start-up installs the login; this case is about a build without one.
    SceneTable::setBuilder(SceneTable::Screen::Login, nullptr);
    engine::Scene* title = nullptr;
    SceneTable::setBuilder(SceneTable::Screen::Title, [&]() -> engine::Scene* {
        title = MyScene::create();
        return title;
    });
    ASSERT_TRUE(CompelDLVersion::CompelDLVersionCheck(2));
    step();
    ASSERT_NE(popup(), nullptr);
    // Calls the button's action directly, since the tap itself has its own test.
    popup()->dlCallback();
    ASSERT_TRUE(waitFor([&] { return title != nullptr && runningScene() == title; }));
    EXPECT_EQ(depth(), 1u);
}

} // namespace
} // namespace datatest
