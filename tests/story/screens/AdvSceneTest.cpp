// The story player: its play states and taps, the skip button, the error
// notice and the lobby after it, choices through the installed choice
// screen (and its weak hold on the player), characters placed, turned,
// focused, cleared and given emotes.

#include "story/screens/StoryScreenTestEnv.h"

#include "story/data/AdvControlNode.h"
#include "story/data/AdvMessageLabel.h"
#include "story/data/AdvRoot.h"
#include "story/screens/AdvChara.h"
#include "story/screens/AdvEmotes.h"
#include "story/screens/AdvError.h"

#include "letter/data/LetterAdvScript.h"

#include "ui/HeaderEx.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"

using namespace storyscreen;

namespace {

// Counts the calls to finishedPlay instead of letting the story leave its scene, so a test can
// still inspect the player after the end and see that it finished exactly once.
class ProbeAdvScene final : public AdvScene {
public:
    static ProbeAdvScene* create(const std::string& text)
    {
        auto* layer = new ProbeAdvScene();
        return engine::autoreleaseIfInitialised(layer, layer->init(text, 1, 2, 3, 4, nullptr));
    }
    void finishedPlay(float) override { ++finished; }
    int finished = 0;
};

class AdvSceneTest : public StoryScreenTest {
protected:
    // Adds the player to the running scene without stepping a frame, so a test can still see it in
    // its Created state.
    ProbeAdvScene* start(const std::string& text)
    {
        ProbeAdvScene* layer = ProbeAdvScene::create(text);
        EXPECT_NE(layer, nullptr);
        m_scene->addChild(layer);
        return layer;
    }
    // Through the preset and the curtain's fade.
    static void playIn() { advance(1.0f); }

    // Looks the label up afresh on each call, because a new shot puts a new label under the same
    // tag. Null if there is none.
    static AdvMessageLabel* shownMessage(AdvScene* layer)
    {
        return dynamic_cast<AdvMessageLabel*>(layer->getTextWindow()->getChildByTag(AdvScene::kLabelTag));
    }
    // A message is made of several label segments, and one hidden letter in any of them means it
    // is still typing. Positions without a letter object are passed over, and a label with no
    // segments counts as fully shown.
    static bool allLettersShown(AdvMessageLabel* label)
    {
        for (engine::Label* segment : label->getSegments()) {
            for (int i = 0; i < segment->getStringLength(); ++i) {
                if (engine::LabelLetter* letter = segment->getLetter(i); letter && !letter->isVisible())
                    return false;
            }
        }
        return true;
    }
    // A point on the open screen, away from the buttons, at the middle of the 320-wide layout that
    // script positions refer to.
    const engine::Vec2 kScreenTap { 160, 400 };
};

TEST_F(AdvSceneTest, playStatesRunFromThePresetThroughTypingToTheTapThatStartsTheNextShot)
{
    // The first message has twenty letters so that it is still typing after 0.8 seconds, which the
    // tap below depends on.
    ProbeAdvScene* layer = start(script("<shot><message name=\"A\">abcdefghijklmnopqrst</message></shot>"
                                        "<shot><message name=\"B\">next</message></shot>"));
    EXPECT_EQ(layer->getPlayState(), AdvScene::Created);
    EXPECT_TRUE(layer->getFullCurtain()->isVisible());
    step(2);
    EXPECT_EQ(layer->getPlayState(), AdvScene::Preset);
    advance(0.8f);
    ASSERT_EQ(layer->getPlayState(), AdvScene::Playing);
    EXPECT_FALSE(layer->getFullCurtain()->isVisible());
    EXPECT_EQ(layer->getNameLabel()->getString(), "A");
    AdvMessageLabel* typing = shownMessage(layer);
    ASSERT_NE(typing, nullptr);
    EXPECT_FALSE(allLettersShown(typing));

    // A tap while it types shows the whole message; the shot ends on a later frame.
    tap(kScreenTap);
    EXPECT_TRUE(allLettersShown(typing));
    step(3);
    EXPECT_EQ(layer->getPlayState(), AdvScene::ShotEnded);
    EXPECT_TRUE(layer->getNextIcon()->isVisible());
    // The tap that completes the typing is silent; only the tap that moves to the next shot plays
    // the sound checked below.
    EXPECT_TRUE(sounds.empty());

    tap(kScreenTap);
    EXPECT_EQ(sounds, std::vector<std::string> { AdvScene::kNextSe });
    EXPECT_EQ(layer->getPlayState(), AdvScene::Playing);
    EXPECT_FALSE(layer->getNextIcon()->isVisible());
    EXPECT_EQ(layer->getNameLabel()->getString(), "B");
    EXPECT_NE(shownMessage(layer), typing);

    // A second is enough for the four letters of the last message, so the tap after it finds the
    // shot ended and, with no shot left, finishes the story.
    advance(1.0f);
    tap(kScreenTap);
    step(2);
    EXPECT_TRUE(layer->getScript()->isEnd());
    EXPECT_EQ(layer->finished, 1);
}

TEST_F(AdvSceneTest, theSkipButtonDuringThePresetEndsTheStoryATenthOfASecondLaterWithoutAShot)
{
    // The three-second wait holds the player in its preset, so the skip is sure to come before any
    // shot.
    ProbeAdvScene* layer
        = start(script("<shot><message name=\"A\">a</message></shot>", "<control type=\"wait\" time=\"3\"/>"));
    step(2);
    ASSERT_EQ(layer->getPlayState(), AdvScene::Preset);
    tap(layer->getSkipButton());
    // About 0.05 seconds after the tap nothing has finished; the next advance brings the total to
    // 0.15, past the tenth of a second.
    advance(0.05f);
    EXPECT_EQ(layer->finished, 0);
    advance(0.1f);
    EXPECT_EQ(layer->finished, 1);
    // The state has not moved on and the name line is still empty, so the story ended without
    // playing its shot.
    EXPECT_EQ(layer->getPlayState(), AdvScene::Preset);
    EXPECT_EQ(layer->getNameLabel()->getString(), "");
}

TEST_F(AdvSceneTest, anErroneousScriptShowsTheErrorNoticeAndThenTheLobby)
{
    const engine::RefPtr<engine::Scene> lobby(engine::Scene::create());
    engine::Scene* shown = lobby.get();
    SceneTable::setBuilder(SceneTable::Screen::Lobby, [shown] { return shown; });
    // The BG control has nothing but its type, which makes the script erroneous. The plain player
    // is used here, as the probe would not go on to the lobby.
    director()->replaceScene(
        AdvScene::scene(script("<shot><control type=\"BG\"/><message>x</message></shot>"), 1, 1, 0, 0));
    advance(0.5f);
    auto* popup = dynamic_cast<AdvError*>(director()->getRunningScene()->getChildByTag(AdvError::kSceneTag));
    ASSERT_NE(popup, nullptr);
    // The second press comes before a frame has run, while the notice is still up, and must not
    // disturb the way to the lobby.
    popup->selectCallback(nullptr);
    popup->selectCallback(nullptr);
    advance(0.2f);
    EXPECT_EQ(director()->getRunningScene(), shown);
}

TEST_F(AdvSceneTest, theChosenButtonsLabelDecidesTheNextShotAndAnEmptyOneGoesOnInOrder)
{
    std::vector<std::string> words;
    std::string answer = "b";
    AdvScene::Openers openers;
    // Answers the choice at once and returns an empty scene in place of a real choice screen. The
    // words are collected in index order, so they also show that every option reached the opener.
    openers.choice = [&](AdvScene*, AdvControlChoiceManager* choices, AdvScene::PendingJump jump) -> engine::Scene* {
        for (const auto& [index, choice] : choices->getChoice())
            words.push_back(choice->getWord());
        jump.set(answer);
        return engine::Scene::create();
    };
    AdvScene::setOpeners(openers);
    // Each possible way on leads to a different name: N for the next shot in order, A for the
    // first option, B for the chosen one and C for the goto. The name shown afterwards tells which
    // rule decided.
    ProbeAdvScene* layer = start(script(
        "<shot><control type=\"goto\" goto=\"c\"/><control type=\"choice\"><select goto=\"a\">one</select>"
        "<select goto=\"b\">two</select><select goto=\"\">three</select></control><message "
        "name=\"Q\">?</message></shot>"
        "<shot tag=\"next\"><message name=\"N\">n</message></shot>"
        "<shot tag=\"a\"><message name=\"A\">a</message></shot><shot tag=\"b\"><message name=\"B\">b</message></shot>"
        "<shot tag=\"c\"><message name=\"C\">c</message></shot>"));
    playIn();
    advance(0.5f);
    ASSERT_EQ(layer->getPlayState(), AdvScene::ShotEnded);
    tap(kScreenTap);
    EXPECT_EQ(words, (std::vector<std::string> { "one", "two", "three" }));
    // A frame lets the pushed choice scene become the running one; popping it then brings back the
    // story, which reads the answer and jumps.
    step();
    director()->popScene();
    advance(0.1f);
    // The choice wins over the goto of the same shot.
    EXPECT_EQ(layer->getNameLabel()->getString(), "B");
}

TEST_F(AdvSceneTest, thePendingJumpOfAGoneStoryScreenWritesNothing)
{
    // Declared outside the block so that it outlives the player it was made from.
    AdvScene::PendingJump jump;
    {
        const engine::RefPtr<AdvScene> layer(AdvScene::create(script("<shot><message>x</message></shot>"), 0, 0, 0, 0));
        ASSERT_TRUE(layer);
        jump = layer->makePendingJump();
        EXPECT_TRUE(jump.set("later"));
        EXPECT_EQ(layer->getPendingJumpTag(), "later");
        // The pool still holds a reference from create. Clearing it here leaves the RefPtr as the
        // last owner, so the player is gone at the end of the block; otherwise the later set could
        // still find it.
        engine::AutoreleasePool::getInstance()->clear();
    }
    EXPECT_FALSE(jump.set("after"));
}

TEST_F(AdvSceneTest, charactersArePlacedTurnedFocusedGivenEmotesAndCleared)
{
    // The preset declares the tag "a" twice, and the first shot places a "nobody" that no preset
    // declares. Neither adds a character, so two are expected.
    ProbeAdvScene* layer
        = start(script("<shot><object type=\"chara\" tag=\"a\" motion=\"wait\" position=\"100:200\" "
                       "direction=\"right\" zorder=\"back\"/>"
                       "<object type=\"chara\" tag=\"b\" motion=\"wait\" position=\"50:100\"/>"
                       "<object type=\"chara\" tag=\"nobody\" position=\"1:1\"/>"
                       "<object type=\"emote\" tag=\"a\" motion=\"note\" position=\"0:40\"/>"
                       "<message name=\"A\" focus=\"a\">hi</message></shot>"
                       "<shot><control type=\"clear\" tag=\"b\"/><message name=\"B\" focus=\"ghost\">b</message></shot>"
                       "<shot><control type=\"clear\"/><message name=\"C\">c</message></shot>",
            "<object type=\"presetchara\" tag=\"a\" kind=\"npc\">{\"chara_id\":13}</object>"
            "<object type=\"presetchara\" tag=\"b\" kind=\"npc\">{\"chara_id\":13}</object>"
            "<object type=\"presetchara\" tag=\"a\" kind=\"npc\">{\"chara_id\":14}</object>"));
    step(2);
    ASSERT_EQ(layer->getCharas().size(), 2u);
    AdvChara* a = layer->getChara("a");
    AdvChara* b = layer->getChara("b");
    ASSERT_TRUE(a && b);
    // A declared character stays hidden until a shot places it.
    EXPECT_FALSE(a->isVisible());
    playIn();
    advance(0.5f);
    ASSERT_EQ(layer->getPlayState(), AdvScene::ShotEnded);
    // Script positions belong to a 320-wide layout centred on the screen. On a 360-wide one the
    // offset is (360 - 320) / 2 = 20, so x 100 becomes 120; y is taken as it is.
    const float offset = (director()->getVisibleSize().width - 320) * 0.5f;
    EXPECT_EQ(a->getPosition(), engine::Vec2(100 + offset, 200));
    // The "back" order puts a at 2, below the 3 that b gets without a zorder.
    EXPECT_EQ(a->getLocalZOrder(), 2);
    EXPECT_EQ(b->getLocalZOrder(), 3);
    EXPECT_TRUE(a->isFlipX());
    EXPECT_FALSE(b->isFlipX());
    EXPECT_TRUE(a->isVisible());
    EXPECT_NE(a->getChildByTag(AdvChara::kViewTag), nullptr);
    EXPECT_EQ(a->getColor(), (engine::Color3B { 255, 255, 255 }));
    // The message's focus is on a, which keeps its full colour while b is dimmed.
    EXPECT_EQ(b->getColor(), (engine::Color3B { 166, 166, 166 }));
    AdvEmotes* emote = a->getEmote();
    ASSERT_NE(emote, nullptr);
    EXPECT_EQ(emote->getParent(), a);
    EXPECT_TRUE(emote->isVisible());
    EXPECT_EQ(emote->getPlaying(), "note");
    // The emote object names no direction, yet it is mirrored like the character it sits on.
    EXPECT_TRUE(emote->isFlipX());
    // An emote's position counts from the centre of its character, so "0:40" means half the width
    // across and 40 above half the height.
    EXPECT_EQ(
        emote->getPosition(), engine::Vec2(a->getContentSize().width * 0.5f, 40 + a->getContentSize().height * 0.5f));

    // The second shot's clear names only b, so a stays visible, but the emote of the first shot is
    // taken off with the change of shot.
    tap(kScreenTap);
    advance(0.5f);
    EXPECT_EQ(a->getEmote(), nullptr);
    EXPECT_EQ(emote->getParent(), nullptr);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    // A focus on no declared character dims every one.
    EXPECT_EQ(a->getColor(), (engine::Color3B { 166, 166, 166 }));

    // A clear without a tag hides whoever is left. It does not move them: a keeps the position
    // from its first placing.
    tap(kScreenTap);
    advance(0.5f);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->getPosition(), engine::Vec2(100 + offset, 200));
}

TEST_F(AdvSceneTest, aShakeWithoutATagMovesTheWholeStoryScreenAndReturns)
{
    ProbeAdvScene* layer = start(script(
        "<shot><control type=\"shake\" kind=\"vertical\" range=\"10\" time=\"0.4\"/><message>m</message></shot>"));
    // Taken before the first frame, so it is the resting position the shake must come back to.
    const engine::Vec2 before = layer->getPosition();
    playIn();
    // The shake starts with the shot, after the preset and the fade, and is still under way here.
    // The further second is well beyond its 0.4.
    EXPECT_NE(layer->getPosition(), before);
    advance(1.0f);
    EXPECT_EQ(layer->getPosition(), before);
}

TEST_F(AdvSceneTest, aReceivedLetterShowsItsSubjectAndReturnsToTheReceivedLetters)
{
    int opened = 0;
    AdvScene::Openers openers;
    openers.receivedLetters = [&]() -> engine::Scene* {
        ++opened;
        return engine::Scene::create();
    };
    AdvScene::setOpeners(openers);
    SendLetterData letter;
    letter.title = "ありがとう";
    letter.pages[1].text = "x";
    // The plain player is needed, since the probe's finishedPlay would only count and not open the
    // list.
    director()->replaceScene(
        AdvScene::scene(LetterAdvScript::makeLetterAdvScrit(letter), letter, AdvScene::ReturnType::LetterReceived));
    step(2);
    AdvScene* layer = nullptr;
    // scene() gives the enclosing scene and not the player, so the player is searched for among
    // its children; the conditional keeps the first match.
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        layer = layer ? layer : dynamic_cast<AdvScene*>(child);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getReturnType(), AdvScene::ReturnType::LetterReceived);
    HeaderEx* header = nullptr;
    for (engine::Node* child : layer->getChildren())
        header = header ? header : dynamic_cast<HeaderEx*>(child);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getLocalZOrder(), 24);
    // Skipping takes the same way out as reading to the end, so the return type decides where it
    // leads: the received letters, opened once.
    layer->callbackSkip(nullptr);
    advance(1.0f);
    EXPECT_EQ(opened, 1);
}

TEST_F(AdvSceneTest, thePoolMakesAnEleventhEmoteWhenTenAreShownAndKeepsIt)
{
    const engine::RefPtr<AdvEmotePool> pool(AdvEmotePool::create(AdvEmotes::kPoolCapacity));
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->getObjectCount(), 10u);
    std::vector<AdvEmotes*> shown;
    // Each emote is put on the scene before the next is asked for, so none is free for reuse. The
    // ten made in advance serve the first ten requests, and the eleventh makes the pool grow.
    for (int i = 0; i < 11; ++i) {
        AdvEmotes* emote = pool->getObject();
        ASSERT_NE(emote, nullptr);
        m_scene->addChild(emote);
        shown.push_back(emote);
    }
    EXPECT_EQ(pool->getObjectCount(), 11u);
    // Taking the emotes off the scene frees them for reuse. The next request is met from these,
    // and the count stays at 11: the extra emote is kept, not dropped.
    for (AdvEmotes* emote : shown)
        emote->removeFromParent();
    pool->getObject();
    EXPECT_EQ(pool->getObjectCount(), 11u);
}

} // namespace

TEST_F(AdvSceneTest, aLetterHoldingAnythingBeyondALettersElementsShowsTheErrorNoticeAndReturnsToItsList)
{
    int opened = 0;
    AdvScene::Openers openers;
    // Only the opener for sent letters is installed, matching the return type LetterSent given to
    // the scene below.
    openers.sentLetters = [&]() -> engine::Scene* {
        ++opened;
        return engine::Scene::create();
    };
    AdvScene::setOpeners(openers);
    SendLetterData letter;
    letter.pages[1].text = "x";
    std::string hostile = LetterAdvScript::makeLetterAdvScrit(letter);
    // The opening shot tag is six characters long, so adding 6 to its position puts the sound just
    // inside the first shot. A sound is valid in an ordinary story but is not among a letter's
    // elements.
    hostile.insert(hostile.find("<shot>") + 6, "<sound file=\"Se/General/Alarm.ogg\" type=\"se\" />");
    director()->replaceScene(AdvScene::scene(hostile, letter, AdvScene::ReturnType::LetterSent));
    advance(0.5f);
    auto* popup = dynamic_cast<AdvError*>(director()->getRunningScene()->getChildByTag(AdvError::kSceneTag));
    ASSERT_NE(popup, nullptr);
    popup->selectCallback(nullptr);
    advance(0.2f);
    // Closing the notice leads back to the list the letter came from, not to the lobby as with an
    // ordinary story.
    EXPECT_EQ(opened, 1);
}
