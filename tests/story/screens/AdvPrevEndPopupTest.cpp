// The preview-end popup: its button replaces the whole scene stack by the
// letter editor holding the same letter, once however often it is pressed;
// without an editor the lobby comes instead.

#include "story/screens/StoryScreenTestEnv.h"

#include "story/screens/AdvPrevEndPopup.h"

#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

using namespace storyscreen;

namespace {

class AdvPrevEndPopupTest : public StoryScreenTest {
protected:
    // The opener is static and may hold a lambda that refers to a finished test's locals, so it is
    // cleared after each test.
    void TearDown() override
    {
        AdvPrevEndPopup::setEditorOpener(nullptr);
        StoryScreenTest::TearDown();
    }
    // Two frames let the pushed scene become the running one. The popup is then looked up by its
    // tag, and the result is null if no popup of this type is there, so callers assert on it.
    static AdvPrevEndPopup* pushPopup(const SendLetterData& letter)
    {
        MyScene* scene = AdvPrevEndPopup::scene(letter);
        EXPECT_NE(scene, nullptr);
        director()->pushScene(scene);
        step(2);
        return dynamic_cast<AdvPrevEndPopup*>(scene->getChildByTag(AdvPrevEndPopup::kSceneTag));
    }
};

TEST_F(AdvPrevEndPopupTest, itsButtonReplacesTheWholeStackByTheEditorHoldingTheSameLetterOnce)
{
    // The RefPtr keeps the editor scene alive for the whole test, while the opener hands out only
    // a raw pointer.
    const engine::RefPtr<engine::Scene> editor(engine::Scene::create());
    std::vector<std::string> opened;
    AdvPrevEndPopup::setEditorOpener([&](const SendLetterData& letter) -> engine::Scene* {
        opened.push_back(letter.title);
        return editor.get();
    });
    SendLetterData letter;
    letter.title = "春の便り";
    letter.pages[1].text = "a";
    AdvPrevEndPopup* popup = pushPopup(letter);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(director()->getRunningScene()->getName(), "AdvPrevEndPopup");
    // Both presses come before a frame has run, while the popup is still on screen; the list of
    // opened titles must still hold a single entry.
    popup->selectCallback(nullptr);
    popup->selectCallback(nullptr);
    step(2);
    EXPECT_EQ(opened, (std::vector<std::string> { "春の便り" }));
    EXPECT_EQ(director()->getRunningScene(), editor.get());
    // The popup was pushed above the test's own scene, so a depth of 1 shows that both are gone.
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(AdvPrevEndPopupTest, withoutAnEditorTheLobbyComes)
{
    // The screens' set-up may have installed the letter editor.
    AdvPrevEndPopup::setEditorOpener(nullptr);
    const engine::RefPtr<engine::Scene> lobby(engine::Scene::create());
    engine::Scene* shown = lobby.get();
    // The base class's TearDown removes this builder, so the raw pointer is not used after the
    // lobby is released.
    SceneTable::setBuilder(SceneTable::Screen::Lobby, [shown] { return shown; });
    AdvPrevEndPopup* popup = pushPopup(SendLetterData());
    ASSERT_NE(popup, nullptr);
    popup->selectCallback(nullptr);
    step(2);
    EXPECT_EQ(director()->getRunningScene(), shown);
}

} // namespace
