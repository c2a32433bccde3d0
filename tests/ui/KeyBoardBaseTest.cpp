/*
 * Checks which of several back-key handlers answers when the back key is released. The tests
 * attach handlers to scenes, mostly through addHandler, and the callbacks append names to a log,
 * so the log shows who answered and in what order. Handlers enter the shared manager's list
 * without a call from the test; the manager keeps that list sorted and enables the handler whose
 * turn it is. The later tests cover scenes stacked on each other and handlers that die before or
 * after the manager.
 */
#include "UiTest.h"

#include "engine/EventDispatcher.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace {

class KeyBoardBaseTest : public uitest::UiTest {
protected:
    // A handler of that priority on the node, answering the back key with its
    // name in the log.
    KeyBoardBase* addHandler(engine::Node* parent, std::int8_t priority, const std::string& name)
    {
        KeyBoardBase* handler = KeyBoardBase::create(priority);
        // The name is captured by value, so the callback doesn't depend on the caller's string,
        // while the log is reached through the fixture, which must outlive the handler.
        handler->setCallBackAndroidBackKey([this, name] { log.push_back(name); });
        parent->addChild(handler);
        return handler;
    }

    // No test here clears the log, so each later expectation repeats the names logged before it.
    std::vector<std::string> log;
};

TEST_F(KeyBoardBaseTest, OnlyTheTopHandlerAnswersAndTheOneBelowTakesOverWhenItDies)
{
    engine::Scene* scene = runScene();
    KeyBoardBase* older = addHandler(scene, 0, "older");
    KeyBoardBase* newer = addHandler(scene, 0, "newer");
    EXPECT_EQ(older->getName(), "KeyBoardBaseName");
    backKey();
    // Both handlers have priority 0, so the one added later stands on top, and a press yields one
    // entry, not two.
    EXPECT_EQ(log, std::vector<std::string>({ "newer" }));

    newer->removeFromParent();
    step();
    backKey();
    EXPECT_EQ(log, std::vector<std::string>({ "newer", "older" }));
    EXPECT_EQ(KeyBoardBaseManager::getInstance()->getKeyBoardBase(), older);
}

TEST_F(KeyBoardBaseTest, TheStackIsOrderedByPriorityThenNewestFirst)
{
    engine::Scene* scene = runScene();
    KeyBoardBase* lock = addHandler(scene, 100, "lock");
    KeyBoardBase* frame = addHandler(scene, 98, "frame");
    KeyBoardBase* screen = addHandler(scene, 0, "screen");
    KeyBoardBase* tutorial = addHandler(scene, 99, "tutorial");
    KeyBoardBase* secondFrame = addHandler(scene, 98, "secondFrame");

    std::vector<KeyBoardBase*> order;
    // The second half of an entry is the handler, and iterating the entries gives the stack from
    // top to bottom.
    for (const auto& entry : KeyBoardBaseManager::getInstance()->getEntries())
        order.push_back(entry.second);
    // By priority this reads 100, 99, 98, 98, 0; of the two 98s, secondFrame was added later and
    // so comes first.
    EXPECT_EQ(order, std::vector<KeyBoardBase*>({ lock, tutorial, secondFrame, frame, screen }));
    for (KeyBoardBase* handler : order)
        EXPECT_EQ(handler->isEnabled(), handler == lock);

    backKey();
    EXPECT_EQ(log, std::vector<std::string>({ "lock" }));
    // With 100 and 99 gone the two frames of 98 lead, and again the newer one answers.
    lock->removeFromParent();
    tutorial->removeFromParent();
    step();
    backKey();
    EXPECT_EQ(log, std::vector<std::string>({ "lock", "secondFrame" }));
}

TEST_F(KeyBoardBaseTest, ASilencedOrMissingEntryOnTheTopDoesNotFallThrough)
{
    engine::Scene* scene = runScene();
    addHandler(scene, 0, "below");
    KeyBoardBase* top = addHandler(scene, 0, "top");

    // The silenced handler keeps its place on top, so the press ends there and "below" isn't
    // asked.
    top->setEnabledKey(engine::KeyCode::Back, false);
    backKey();
    EXPECT_TRUE(log.empty());

    top->setEnabledKey(engine::KeyCode::Back, true);
    backKey();
    EXPECT_EQ(log, std::vector<std::string>({ "top" }));

    // Enabling a key whose callback was deleted doesn't bring the callback back. The handler still
    // holds the top, so the log keeps its single "top".
    top->delCallBack(engine::KeyCode::Back);
    top->setEnabledKey(engine::KeyCode::Back, true);
    EXPECT_FALSE(top->hasCallBack(engine::KeyCode::Back));
    backKey();
    EXPECT_EQ(log, std::vector<std::string>({ "top" }));
}

TEST_F(KeyBoardBaseTest, OtherKeysAndPressesAreTheirOwnEntries)
{
    engine::Scene* scene = runScene();
    KeyBoardBase* handler = addHandler(scene, 0, "back");
    handler->setCallBack(static_cast<engine::KeyCode>(35), [this] { log.push_back("menu"); });
    director()->getView()->handleKeyReleased(static_cast<engine::KeyCode>(35));
    // Code 36 has no callback, so its release must add nothing.
    director()->getView()->handleKeyReleased(static_cast<engine::KeyCode>(36));
    // A press is dispatched directly because handleKeyReleased delivers releases; the back
    // callback must ignore it.
    engine::EventKeyboard press(engine::KeyCode::Back, true);
    director()->getEventDispatcher()->dispatchEvent(&press);
    EXPECT_EQ(log, std::vector<std::string>({ "menu" }));
}

TEST_F(KeyBoardBaseTest, UnregisteringAStrangerKeepsTheListAndReappliesTheRule)
{
    engine::Scene* scene = runScene();
    KeyBoardBase* handler = addHandler(scene, 0, "screen");
    // The handler leaves the list but stays a child of the scene, which makes it the stranger for
    // the second call below.
    KeyBoardBaseManager::getInstance()->delKeyBoardBase(handler);
    EXPECT_TRUE(KeyBoardBaseManager::getInstance()->getEntries().empty());

    KeyBoardBase* other = addHandler(scene, 0, "other");
    // Disabled by hand, so that the check at the end can show the manager enabling the top entry
    // again, even though the call removed nothing.
    other->setEnabled(false);
    KeyBoardBaseManager::getInstance()->delKeyBoardBase(handler);
    ASSERT_EQ(KeyBoardBaseManager::getInstance()->getEntries().size(), 1u);
    EXPECT_TRUE(other->isEnabled());
}

TEST_F(KeyBoardBaseTest, AHandlerOfACoveredSceneGetsNothing)
{
    engine::Scene* screen = runScene();
    addHandler(screen, 0, "screen");
    engine::Scene* popup = engine::Scene::create();
    director()->pushScene(popup);
    step();
    // The popup has no handler yet, and the covered screen's handler mustn't step in for it.
    backKey();
    EXPECT_TRUE(log.empty());

    addHandler(popup, 0, "popup");
    backKey();
    director()->popScene();
    step(2);
    backKey();
    EXPECT_EQ(log, std::vector<std::string>({ "popup", "screen" }));
}

// A question of priority 100 left on a screen that a notice then covers:
// the notice's own handler of priority 0 answers, and the question again
// once the notice is gone.
TEST_F(KeyBoardBaseTest, ACoveredHandlerOfHigherPriorityLeavesTheKeyToTheSceneOnTop)
{
    engine::Scene* screen = runScene();
    addHandler(screen, 0, "screen");
    KeyBoardBase* question = addHandler(screen, 100, "question");
    engine::Scene* notice = engine::Scene::create();
    addHandler(notice, 0, "notice");
    director()->pushScene(notice);
    step();
    EXPECT_FALSE(question->isEnabled());
    // Two presses show that answering once doesn't pass the key back to the covered question.
    backKey();
    backKey();
    director()->popScene();
    step(2);
    // With both remaining handlers on the visible scene, priority decides again: 100 beats the
    // screen's 0.
    EXPECT_EQ(KeyBoardBaseManager::getInstance()->getKeyBoardBase(), question);
    backKey();
    EXPECT_EQ(log, std::vector<std::string>({ "notice", "notice", "question" }));
}

TEST_F(KeyBoardBaseTest, ACallbackMayRemoveItsOwnHandler)
{
    engine::Scene* scene = runScene();
    addHandler(scene, 0, "below");
    KeyBoardBase* top = KeyBoardBase::create(0);
    // The log is written after the handler has left its parent, so the callback's captures must
    // stay alive until it returns.
    top->setCallBackAndroidBackKey([this, top] {
        top->removeFromParent();
        log.push_back("closed");
    });
    scene->addChild(top);
    backKey();
    backKey();
    EXPECT_EQ(log, std::vector<std::string>({ "closed", "below" }));
}

TEST_F(KeyBoardBaseTest, AHandlerThatOutlivesTheManagerDiesQuietly)
{
    engine::Scene* scene = runScene();
    // This reference keeps the handler alive past its removal from the scene, so that it dies at
    // the reset, when the manager is already gone.
    engine::RefPtr<KeyBoardBase> handler(addHandler(scene, 0, "screen"));
    KeyBoardBaseManager::delInstance();
    handler->removeFromParent();
    handler.reset();
    // Neither the removal nor the handler's end may create the manager anew.
    EXPECT_FALSE(KeyBoardBaseManager::hasInstance());
}

} // namespace
