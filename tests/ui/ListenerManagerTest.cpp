// The listener holder: what it registers is heard until it is removed or the
// holder dies, and is heard under a popup too.

#include "ui/UiTest.h"

#include "ui/ListenerManager.h"

#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ListenerManagerTest : public uitest::UiTest {
protected:
    // The listeners run before this returns, so the tests can read the log straight after it.
    static void send(const std::string& name) { director()->getEventDispatcher()->dispatchCustomEvent(name); }
    // The parent keeps the holder alive; taking the holder out of the parent is what ends it.
    ListenerManager* addHolder(engine::Node* parent)
    {
        ListenerManager* holder = ListenerManager::create();
        parent->addChild(holder);
        return holder;
    }
    ListenerManager::Callback logs(const std::string& entry)
    {
        // Copies the entry text, because the callback runs long after the argument has gone.
        return [this, entry](engine::EventCustom*) { log.push_back(entry); };
    }
    std::vector<std::string> log;
};

// Registering a name again adds a listener and does not replace the earlier one.
TEST_F(ListenerManagerTest, sameNameTwiceRunsBothInOrderAndOthersStaySilent)
{
    engine::Scene* scene = runScene();
    ListenerManager* holder = addHolder(scene);
    holder->setListener("updateModelAvatarData", logs("first"));
    holder->setListener("updateModelAvatarData", logs("second"));
    holder->setListener("socketDisconnect", logs("socket"));
    send("updateModelAvatarData");
    EXPECT_EQ(log, (std::vector<std::string> { "first", "second" }));
}

TEST_F(ListenerManagerTest, removalSilencesOnlyThatListenerAndIgnoresStrangers)
{
    engine::Scene* scene = runScene();
    ListenerManager* holder = addHolder(scene);
    ListenerManager* other = addHolder(scene);
    engine::EventListenerCustom* first = holder->setListener("updateModelAvatarData", logs("first"));
    holder->setListener("updateModelAvatarData", logs("second"));
    engine::EventListenerCustom* foreign = other->setListener("updateModelAvatarData", logs("other"));

    holder->delListener(first);
    // A repeated removal, a null and another holder's listener are all ignored, so callers need
    // not track what has been removed already.
    holder->delListener(first);
    holder->delListener(nullptr);
    holder->delListener(foreign);
    send("updateModelAvatarData");
    // The foreign listener is still heard, which shows that the holder removes nothing it did not
    // register.
    EXPECT_EQ(log, (std::vector<std::string> { "second", "other" }));
    // Only "second" is left in this holder; the other holder's listener is not counted.
    EXPECT_EQ(holder->getListenerCount(), 1u);
}

TEST_F(ListenerManagerTest, aListenerRemovedByAnEarlierOneInTheSameDispatchDoesNotRun)
{
    engine::Scene* scene = runScene();
    ListenerManager* holder = addHolder(scene);
    // Declared before the first callback, which captures it by reference and reads it at dispatch
    // time, after the real listener has been stored.
    engine::EventListenerCustom* second = nullptr;
    holder->setListener("socketDisconnect", [&](engine::EventCustom*) {
        log.push_back("first");
        holder->delListener(second);
    });
    second = holder->setListener("socketDisconnect", logs("second"));
    send("socketDisconnect");
    // In this second dispatch the callback asks again to remove a listener that is already gone,
    // which must have no effect.
    send("socketDisconnect");
    EXPECT_EQ(log, (std::vector<std::string> { "first", "first" }));
}

TEST_F(ListenerManagerTest, heardUnderAPopupAndSilentOnceTheHolderDies)
{
    engine::Scene* scene = runScene();
    ListenerManager* holder = addHolder(scene);
    holder->setListener("socketDisconnect", logs("heard"));
    director()->pushScene(engine::Scene::create());
    step();
    // Proves the premise: the pushed scene has stopped the holder, so what is heard next does not
    // depend on its running.
    ASSERT_FALSE(holder->isRunning());
    send("socketDisconnect");
    EXPECT_EQ(log, (std::vector<std::string> { "heard" }));

    // Destroys the holder, and its listener must go with it; the log below stays at one entry.
    holder->removeFromParent();
    send("socketDisconnect");
    EXPECT_EQ(log, (std::vector<std::string> { "heard" }));
}

} // namespace
