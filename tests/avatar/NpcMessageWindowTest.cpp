// The talk window on the package's pictures: messages from a tutorial text,
// advancing (once per frame, closing after the last), the skip question and
// the tap it swallows, per-message callbacks, the colour tags and the fast
// button held down.

#include "ui/PopupTestEnv.h"

#include "avatar/NpcMessageWindow.h"
#include "tutorial/data/TutorialTextModel.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Messages = std::vector<NpcMessageWindow::Message>;

// Three plain messages without callbacks, at indices 0 to 2. A test that calls nextMsg at index 2
// closes the window.
Messages three()
{
    return { { "one", nullptr }, { "two", nullptr }, { "three", nullptr } };
}

// The fixture puts a running screen under the window before a test body starts. The screen comes
// from runScreen() and is held as a plain pointer, so no test deletes it.
class NpcMessageWindowTest : public popuptest::PopupTestEnv {
protected:
    void SetUp() override
    {
        PopupTestEnv::SetUp();
        m_screen = runScreen();
    }
    // A null window is reported but does not end the test here, because a function that returns a
    // value can't use the fatal ASSERT forms. Callers that go on to use the pointer check it
    // themselves. The twelve frames run before the first touch or check that follows.
    NpcMessageWindow* add(NpcMessageWindow* window)
    {
        EXPECT_NE(window, nullptr);
        if (window) {
            window->setPosition(160, 100);
            m_screen->addChild(window);
        }
        step(12);
        return window;
    }
    // Presses the middle of the node, turned into world coordinates, and lifts at the same spot
    // with the same touch id, so that both events belong to one touch. The frames in between are
    // what the button sees as being held.
    static void hold(engine::Node* button, int frames)
    {
        const engine::Size size = button->getContentSize();
        const engine::Vec2 at = button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        touchBegan(7, at);
        step(frames);
        touchEnded(7, at);
    }

    engine::Layer* m_screen { nullptr };
};

} // namespace

TEST_F(NpcMessageWindowTest, ATextGivesItsLinesUpToTheFirstEmptyOneAndItsGuide)
{
    // Lines are read from key "1" upwards. Key "3" is missing, so reading stops after "second" and
    // "4" is not reached. The text of "1" holds a backslash and an n as two characters, which the
    // label must show as a real line break.
    const engine::RefPtr<TutorialTextModel> text(TutorialTextModel::create(
        VariantMap { { "npc", 3 }, { "pos", 1 }, { "1", "first\\nline" }, { "2", "second" }, { "4", "unreached" } }));
    // The size is set before create, since the window takes its place from the parent's height:
    // 568 less half its own height less 20.
    m_screen->setContentSize(engine::Size(320, 568));
    NpcMessageWindow* window = NpcMessageWindow::create(text.get(), m_screen, false, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getLabel()->getString(), "first\nline");
    EXPECT_EQ(window->getPicture()->getTexture()->getPath().ends_with("TutorialNpc3.png"), true);
    // At the top of the parent, since "pos" is set.
    EXPECT_FLOAT_EQ(window->getPosition().y, 568 - window->getContentSize().height / 2 - 20);
    // Neither button exists, because the fast flag is false and the skip callback is null.
    EXPECT_EQ(window->getSkipButton(), nullptr);
    EXPECT_EQ(window->getFastButton(), nullptr);
    add(window);
    // Two calls are enough to close: the first shows "second", the next finds nothing after it.
    // Had "4" been read as a third message, the delete flag would still be false here.
    window->nextMsg();
    step();
    window->nextMsg();
    step();
    EXPECT_TRUE(window->getDeleteFlg());

    // Without line "1" there are no messages at all, and create answers null instead of an empty
    // window. The cast on the next null is needed to pick the overload that takes a text model.
    const engine::RefPtr<TutorialTextModel> empty(TutorialTextModel::create(VariantMap { { "2", "second" } }));
    EXPECT_EQ(NpcMessageWindow::create(empty.get(), m_screen, false, nullptr), nullptr);
    EXPECT_EQ(NpcMessageWindow::create(static_cast<TutorialTextModel*>(nullptr), m_screen, false, nullptr), nullptr);
    // An id with no picture gives the bare directory, with no file name after it.
    EXPECT_EQ(NpcMessageWindow::getNpcIdImgPath(7), "Parts/Tutorial/");
}

TEST_F(NpcMessageWindowTest, AdvancesOncePerFrameAndClosesAfterTheLastMessage)
{
    std::vector<std::string> seen;
    // Kept past its removal.
    const engine::RefPtr<NpcMessageWindow> window(
        add(NpcMessageWindow::create(NpcMessageWindow::Npc1, three(), false, nullptr)));
    // Callback positions count from 1, unlike getIndex(), which counts from 0. Positions 0 and 4
    // lie outside the three messages and are dropped. Message 1 is already on show, so its
    // callback runs while it is being set, before any advance; that of message 2 waits for its
    // turn.
    window->setMsgFunc(0, [&] { seen.emplace_back("zero"); });
    window->setMsgFunc(4, [&] { seen.emplace_back("four"); });
    window->setMsgFunc(1, [&] { seen.emplace_back("m1"); });
    window->setMsgFunc(2, [&] { seen.emplace_back("m2"); });
    EXPECT_EQ(seen, (std::vector<std::string> { "m1" }));
    int ends = 0;
    window->setOnMsgEnd([&] { ++ends; });
    EXPECT_TRUE(window->getNextMark()->isVisible());

    // Two calls before one step count as a single advance, so the index goes from 0 to 1 and not
    // to 2.
    window->nextMsg();
    window->nextMsg();
    step();
    EXPECT_EQ(window->getIndex(), 1u);
    EXPECT_EQ(window->getLabel()->getString(), "two");
    EXPECT_EQ(seen, (std::vector<std::string> { "m1", "m2" }));
    window->nextMsg();
    step();
    // The mark promises another message, so it is hidden on the last one while the window itself
    // is still open.
    EXPECT_FALSE(window->getNextMark()->isVisible());
    EXPECT_FALSE(window->getDeleteFlg());
    window->nextMsg();
    step();
    EXPECT_TRUE(window->getDeleteFlg());
    EXPECT_EQ(ends, 1);
    // Once closed, neither another advance nor an explicit exit may run the end callback again:
    // ends stays 1.
    window->nextMsg();
    step();
    window->exitMsg(true);
    EXPECT_EQ(ends, 1);
    // The window leaves its parent only some frames after the delete flag is set. The reference
    // taken at the start keeps it alive for this check.
    step(20);
    EXPECT_EQ(window->getParent(), nullptr);
}

TEST_F(NpcMessageWindowTest, TheSkipQuestionSwallowsTheNextTapAndSkipsOnYes)
{
    int skips = 0;
    NpcMessageWindow* window = add(NpcMessageWindow::create(NpcMessageWindow::Npc2, three(), false, [&] { ++skips; }));
    ASSERT_NE(window->getSkipButton(), nullptr);
    pressButton(window->getSkipButton());
    step(20);
    // The question runs as a scene of its own. Its pointer is kept to see that "no" takes it away,
    // and after that it is only compared, not used.
    engine::Scene* question = director()->getRunningScene();
    PopupBase* frame = dynamic_cast<PopupBase*>(popupLayerIn(question)->getPopupNode());
    ASSERT_NE(frame, nullptr);
    pressButton(frame->getNoButton());
    step(3);
    EXPECT_NE(director()->getRunningScene(), question);
    // The tap that answered is swallowed; the one after advances.
    window->nextMsg();
    step();
    EXPECT_EQ(window->getIndex(), 0u);
    window->nextMsg();
    step();
    EXPECT_EQ(window->getIndex(), 1u);
    EXPECT_EQ(skips, 0);

    // The second question is a new scene with a new popup, so the frame has to be looked up again.
    // "No" left the skip count at 0; "yes" brings it to 1.
    pressButton(window->getSkipButton());
    step(20);
    frame = dynamic_cast<PopupBase*>(popupLayerIn(director()->getRunningScene())->getPopupNode());
    pressButton(frame->getYesButton());
    step(3);
    EXPECT_EQ(skips, 1);
}

TEST_F(NpcMessageWindowTest, ColourTagsColourExactlyTheTaggedLetters)
{
    // The indices in red count the letters shown, after the tags are taken out. In
    // "a<#ff0000>bc</>d" the label shows "abcd", and b and c are letters 1 and 2.
    struct Case {
        const char* text;
        const char* shown;
        std::vector<int> red; // letter indices coloured red
    };
    const Case cases[] = {
        { "a<#ff0000>bc</>d", "abcd", { 1, 2 } },
        { "<red>x</>y<#f00>z</>", "xyz", { 0, 2 } },
        // Unbalanced tags leave everything white.
        { "a<red>bc", "abc", {} },
        { "a</>b", "ab", {} },
        { "plain", "plain", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NpcMessageWindow* window
            = NpcMessageWindow::create(Messages { { c.text, nullptr } }, false, nullptr);
        ASSERT_NE(window, nullptr);
        engine::Label* label = window->getLabel();
        EXPECT_EQ(label->getString(), c.shown);
        // All letters are compared, not just the red ones, so a colour that spills onto a
        // neighbour fails as well. An empty red list therefore means an all-white label.
        for (int i = 0; i < label->getStringLength(); ++i) {
            const bool red = std::find(c.red.begin(), c.red.end(), i) != c.red.end();
            const engine::Color3B expected = red ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255);
            EXPECT_EQ(label->getLetter(i)->getColor(), expected) << i;
        }
    }
}

TEST_F(NpcMessageWindowTest, ALongMessageBreaksInsideTheWindow)
{
    // Twenty letters at 12 points are wider than the room right of the guide.
    const std::string longLine = "パートナークエストでふたりで冒険できるよ";
    NpcMessageWindow* window = add(NpcMessageWindow::create(
        NpcMessageWindow::Npc1, Messages { { longLine, nullptr }, { "<red>" + longLine + "</>", nullptr } }, true,
        [] {}));
    ASSERT_NE(window, nullptr);
    const engine::Rect inside(engine::Vec2::ZERO, window->getContentSize());
    // The first pass measures the plain line, the second the same line inside colour tags. The
    // advance at the end of a pass brings the next message; after the second pass it closes the
    // window, with nothing left to check.
    for (int message = 0; message < 2; ++message) {
        SCOPED_TRACE(message);
        engine::Label* label = window->getLabel();
        const engine::Rect box = label->getBoundingBox();
        EXPECT_GT(label->getStringNumLines(), 1);
        EXPECT_LE(box.getMaxX(), inside.getMaxX());
        EXPECT_GE(box.getMinY(), inside.getMinY());
        // The broken line keeps its colours on its own letters.
        const engine::Color3B last = label->getLetter(label->getStringLength() - 1)->getColor();
        EXPECT_EQ(last, message == 0 ? engine::Color3B(255, 255, 255) : engine::Color3B(255, 0, 0));
        window->nextMsg();
        step();
    }
}

TEST_F(NpcMessageWindowTest, HoldingTheFastButtonAdvancesEveryStepUntilRelease)
{
    // Ten messages leave room ahead: the hold is to end at index 3, far from the last, so a
    // closing window can't be what stops it.
    Messages many;
    for (int i = 0; i < 10; ++i)
        many.emplace_back("m" + std::to_string(i), nullptr);
    NpcMessageWindow* window = add(NpcMessageWindow::create(NpcMessageWindow::Npc1, many, true, nullptr));
    engine::Sprite* fast = window->getFastButton();
    ASSERT_NE(fast, nullptr);
    // 0.13 s steps over 30 frames of 1/60 s: three of them, each shown a frame later.
    hold(fast, 30);
    // After release the button is back to plain white, with no pressed tint left on it.
    EXPECT_EQ(fast->getColor(), engine::Color3B(255, 255, 255));
    // The steps fall at 0.13, 0.26 and 0.39 s, and a fourth at 0.52 s would come after the release
    // at 0.5 s. Two more frames let the last advance show.
    step(2);
    EXPECT_EQ(window->getIndex(), 3u);
    // Another half second without a touch must change nothing. A repeat still running after
    // release would move the index past 3.
    step(30);
    EXPECT_EQ(window->getIndex(), 3u);
}

TEST_F(NpcMessageWindowTest, AWindowWithoutPictureStillShowsAndAdvances)
{
    NpcMessageWindow* window = add(NpcMessageWindow::create(three(), false, nullptr));
    EXPECT_EQ(window->getPicture(), nullptr);
    window->nextMsg();
    step();
    EXPECT_EQ(window->getLabel()->getString(), "two");
    // A picture asked of a window without one is added.
    window->changeImage(NpcMessageWindow::Npc2);
    EXPECT_NE(window->getPicture(), nullptr);
    // An empty list gives null, as a text without its first line does.
    EXPECT_EQ(NpcMessageWindow::create(Messages {}, false, nullptr), nullptr);
}
