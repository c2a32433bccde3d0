/*
 * Runs small scripts through the story runner and compares what it asks of a recording listener,
 * in order, with the expected log. A run plays nodes until one makes it wait or the shot ends;
 * ends asked for by a node or shot arrive on a later frame, so many cases look once before
 * stepping and once after. The current shot index, the history and the message log are read from
 * the root to see that each end moves the script on exactly once.
 */
#include "story/StoryTestEnv.h"

#include "story/data/AdvMessageLabel.h"
#include "story/data/AdvShotNode.h"
#include "story/data/AdvSoundManager.h"

using storytest::RecordingListener;
using storytest::script;

namespace {

class AdvRunnerTest : public storytest::StoryTest {
protected:
    // The sound manager is a singleton, so it is dropped after each case; the base class then
    // deletes the director, and the scene with it.
    void TearDown() override
    {
        AdvSoundManager::delInstance();
        storytest::StoryTest::TearDown();
    }
    AdvScript* load(const std::string& text)
    {
        // The window must be set before anything runs: the listener moves message labels into it,
        // and a label outside the running scene gets no frames and would never finish typing. The
        // root joins the scene for the same reason, to have its later ends delivered.
        m_listener.window = scene();
        AdvScript* root = AdvScript::create(&m_listener, text);
        scene()->addChild(root);
        return root;
    }

    RecordingListener m_listener;
};

TEST_F(AdvRunnerTest, thePresetEndsOnALaterFrameOrAtOnceWithoutOne)
{
    AdvScript* withPreset = load(script("<shot/>", "<control type=\"bg\" id=\"2\"/>"));
    withPreset->runPreset();
    // The number in the log is the control's type, not its id: bg logs 1 here although its id is
    // 2.
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"control 1"}));
    step();
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"control 1", "presetEnd"}));

    m_listener.log.clear();
    AdvScript* without = load(script("<shot/>"));
    without->runPreset();
    // No step() comes before this check: with no preset to play, the end is reported inside
    // runPreset itself.
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"presetEnd"}));
}

TEST_F(AdvRunnerTest, endRequestsAreDeliveredLaterAndMerged)
{
    AdvScript* root = load(script("<shot><control type=\"bg\"/></shot><shot/>"));
    AdvShotNode* shot = root->getShots()[0];
    root->runPreset();
    // Drops the "presetEnd" that runPreset has just logged, so the log holds the shot's entries
    // alone.
    m_listener.log.clear();
    // Both requests come before the next frame and must give one "shotEnd". Delivered separately,
    // the second would end the next shot too and take the index to 2.
    shot->runEnd();
    shot->runEnd();
    EXPECT_TRUE(m_listener.log.empty());
    step();
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"shotEnd"}));
    EXPECT_EQ(root->getCurrentShotIndex(), 1u);
    step(3);
    EXPECT_EQ(m_listener.count("shotEnd"), 1u);
}

TEST_F(AdvRunnerTest, aShotThatFinishesAtOnceMovesOnOnce)
{
    AdvScript* root = load(script("<shot><control type=\"bg\" id=\"1\"/></shot><shot><control type=\"bg\" id=\"2\"/></shot>"));
    EXPECT_EQ(root->run(), AdvPlayResult::Next);
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"control 1", "shotEnd"}));
    // The end was already reported inside run(). These frames would bring out a second, late end,
    // which would move the index past 1 and add to the history.
    step(3);
    EXPECT_EQ(root->getCurrentShotIndex(), 1u);
    ASSERT_EQ(root->getHistory().size(), 1u);
    EXPECT_EQ(root->getHistory()[0], root->getShots()[0]);
    m_listener.log.clear();
    root->run();
    step(3);
    // An index equal to the number of shots, here 2, is the end of the script.
    EXPECT_EQ(root->getCurrentShotIndex(), 2u);
    EXPECT_TRUE(root->isEnd());
}

TEST_F(AdvRunnerTest, anObjectsEndReplaysTheTypingMessageOnce)
{
    AdvScript* root = load(script("<shot><object type=\"chara\" tag=\"ch1\"/><message>hi</message></shot>"));
    EXPECT_EQ(root->run(), AdvPlayResult::Wait);
    // The object doesn't hold up the message, so both are logged in one run. The object's own end
    // comes with the next frame, while "hi" is still typing (0.05 s against a frame of 1/60 s),
    // and that repeats the message once.
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"object 2", "message hi"}));
    step();
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"object 2", "message hi", "message hi"}));
    advance(1);
    EXPECT_EQ(m_listener.count("message hi"), 2u);
    EXPECT_EQ(m_listener.log.back(), "shotEnd");
    EXPECT_EQ(root->getCurrentShotIndex(), 1u);
}

TEST_F(AdvRunnerTest, aSkipShowsTheMessageAndRunsOnToTheShotsEnd)
{
    AdvScript* root = load(script("<shot><message>abcdefghij</message><control type=\"bg\"/></shot><shot/>"));
    root->run();
    AdvMessageNode* message = dynamic_cast<AdvMessageNode*>(root->getShots()[0]->getAdvChildren()[0]);
    ASSERT_NE(message, nullptr);
    // No frame has passed since run(), so the ten letters, which need 0.45 s, were not typed but
    // shown by the skip. The same call then plays the control behind the message and ends the
    // shot.
    EXPECT_EQ(root->skip(), AdvPlayResult::Next);
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"message abcdefghij", "control 1", "shotEnd"}));
    for (engine::Label* label : message->getMessageLabel()->getSegments()) {
        for (int i = 0; i < label->getStringLength(); ++i) {
            EXPECT_TRUE(label->getLetter(i)->isVisible());
        }
    }
    step(3);
    EXPECT_EQ(root->getCurrentShotIndex(), 1u);
}

TEST_F(AdvRunnerTest, aSkipDuringAWaitChangesNothing)
{
    AdvScript* root = load(script("<shot><control type=\"wait\" time=\"3\"/><message>after</message></shot>"));
    EXPECT_EQ(root->run(), AdvPlayResult::Wait);
    advance(1);
    // The skip must neither shorten the wait nor start it again. At 1 + 1.5 = 2.5 s the message is
    // still held back; at 3.1 s it is out, where a wait restarted by the skip would last until 4
    // s.
    EXPECT_EQ(root->skip(), AdvPlayResult::Wait);
    advance(1.5f);
    EXPECT_EQ(m_listener.count("message after"), 0u);
    advance(0.6f);
    EXPECT_EQ(m_listener.count("message after"), 1u);
}

TEST_F(AdvRunnerTest, fadesWaitForTheListener)
{
    AdvScript* root = load(script("<shot><control type=\"fadeall\" time=\"0.7\"/><control type=\"bg\"/></shot>"));
    EXPECT_EQ(root->run(), AdvPlayResult::Wait);
    AdvNode* fade = root->getShots()[0]->getAdvChildren()[0];
    // The script's time of 0.7 s has passed by now, yet the fade doesn't end by itself, and a skip
    // doesn't end it either. It goes on when runEnd is called on the node, which a listener does
    // once its fade is done.
    advance(1);
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"control 2"}));
    EXPECT_EQ(root->skip(), AdvPlayResult::Wait);
    fade->runEnd();
    step(3);
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"control 2", "control 1", "shotEnd"}));
}

TEST_F(AdvRunnerTest, anEndControlStillPlaysTheRestOfItsShot)
{
    AdvScript* root = load(script("<shot><control type=\"end\"/><message>last</message></shot><shot/>"));
    root->run();
    // The end control itself is not passed to the listener. It takes effect when its shot is over:
    // the script then counts as ended although a second shot is left, and another run just reports
    // "shotEnd".
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"message last"}));
    advance(1);
    EXPECT_TRUE(root->isEnd());
    m_listener.log.clear();
    root->run();
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"shotEnd"}));
}

TEST_F(AdvRunnerTest, jumpsFindTheFirstShotOfTheLabelOrEndTheScript)
{
    AdvScript* root = load(script(
        "<shot tag=\"a\"/><shot tag=\"b\"><control type=\"bg\" id=\"5\"/></shot><shot tag=\"b\"><control type=\"clear\"/></shot>"));
    root->run("b");
    // The two shots tagged b differ in their control, so the type 1 of bg shows that the first was
    // taken. The index is read before any frame and is still on that shot, as it moves on with a
    // later one.
    EXPECT_EQ(m_listener.log.front(), "control 1");
    EXPECT_EQ(root->getCurrentShotIndex(), 1u);
    step(3);
    m_listener.log.clear();
    // An unknown label must not leave the script where it was: it goes to its end, and the
    // listener is told at once.
    root->run("nowhere");
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"shotEnd"}));
    EXPECT_TRUE(root->isEnd());
}

TEST_F(AdvRunnerTest, aJumpBackPlaysTheShotAgainWhole)
{
    AdvScript* root = load(script("<shot tag=\"a\"><control type=\"bg\" id=\"1\"/><message>again</message></shot>"
                                  "<shot tag=\"b\"/>"));
    root->run();
    advance(1);
    EXPECT_EQ(root->getCurrentShotIndex(), 1u);
    m_listener.log.clear();
    // All nodes of shot a have already finished once, so the jump has to reset them; otherwise the
    // control or the message would be missing from the log, or the message would not type to an
    // end again.
    root->run("a");
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"control 1", "message again"}));
    advance(1);
    EXPECT_EQ(m_listener.log.back(), "shotEnd");
    // The history gets one entry for each finished play, so the same shot stands in it twice.
    ASSERT_EQ(root->getHistory().size(), 2u);
    EXPECT_EQ(root->getHistory()[1], root->getShots()[0]);
}

TEST_F(AdvRunnerTest, aScriptWithoutShotsEndsAtTheFirstRun)
{
    AdvScript* root = load(script(""));
    EXPECT_TRUE(root->isEnd());
    // The script is at its end before it has run, but run() still reports "shotEnd", so a listener
    // waiting for it is not left hanging.
    root->run();
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"shotEnd"}));
    EXPECT_EQ(root->skip(), AdvPlayResult::Next);
}

TEST_F(AdvRunnerTest, aRootWithoutListenerIsRefused)
{
    // The script text is valid, so the missing listener is the sole reason for the null.
    EXPECT_EQ(AdvScript::create(nullptr, script("<shot/>")), nullptr);
}

} // namespace

TEST_F(AdvRunnerTest, theLogHoldsTheMessagesOfEveryEndedShotInTheOrderTheyEndedJumpsBackIncluded)
{
    AdvScript* root = load(script("<shot tag=\"a\"><message name=\"A\">one{br}two</message></shot>"
                                  "<shot tag=\"b\"><message>b1</message><control type=\"bg\" id=\"1\"/>"
                                  "<message name=\"B\">b2</message></shot><shot tag=\"c\"/>"));
    // Reads the log from the root anew on each call, as "name:text". A message without a name
    // gives an empty first part, as in ":b1", and {br} is stored as a line break.
    const auto lines = [root] {
        std::vector<std::string> out;
        for (const AdvMessageLog& entry : root->getMessageLog())
            out.push_back(entry.charaName + ":" + entry.message);
        return out;
    };
    root->run();
    // The typing message's shot has not ended.
    EXPECT_TRUE(lines().empty());
    advance(1);
    EXPECT_EQ(lines(), (std::vector<std::string> { "A:one\ntwo" }));
    root->run();
    advance(1);
    root->run("a");
    // The replayed message of shot a is still typing, so the log holds the three entries from
    // before the jump. Its end then adds a fourth, equal to the first: repeats are kept, not
    // merged.
    EXPECT_EQ(lines().size(), 3u);
    advance(1);
    // What was read after the first end of "a" stays in the log.
    EXPECT_EQ(lines(), (std::vector<std::string> { "A:one\ntwo", ":b1", "B:b2", "A:one\ntwo" }));
}
