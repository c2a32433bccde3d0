// The disconnect notice and its mix-in: screens hear "socketDisconnect" for
// as long as they live, and the notice's button takes the player to a fresh
// title.

#include "ui/PopupTestEnv.h"

#include "core/qiv/AudioEngine.h"
#include "ui/CautionDisconnectEvent.h"
#include "ui/CautionDisconnectScene.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Node;

// A screen that mixes the notice's listener in and logs what reaches it.
class DisconnectProbe final : public Node, public CautionDisconnectEvent {
public:
    // The probe follows the usual create pattern: it comes back autoreleased, so it lives until
    // the frame ends even without a parent. The log is borrowed and must outlive the probe.
    static DisconnectProbe* create(std::vector<std::string>* log, const std::string& name)
    {
        auto* probe = new DisconnectProbe(log, name);
        return engine::autoreleaseIfInitialised(probe, probe->init());
    }
    DisconnectProbe(std::vector<std::string>* log, std::string name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    // Runs when setDisconnectEvent was given null. With a handler set, that handler is called in
    // its place, which is why "b own" is not expected anywhere.
    void replaceCautionScene(engine::EventCustom*) override { m_log->push_back(m_name + " own"); }

private:
    std::vector<std::string>* m_log { nullptr };
    std::string m_name;
};

class CautionDisconnectTest : public popuptest::PopupTestEnv {
protected:
    // Dispatch calls the listeners before it returns, so the log can be read on the next line
    // without stepping a frame.
    static void sendDisconnect() { director()->getEventDispatcher()->dispatchCustomEvent("socketDisconnect"); }
    std::vector<std::string> log;
};

TEST_F(CautionDisconnectTest, EveryLivingScreenHearsItAndADeadOneNothing)
{
    engine::Layer* screen = runScreen();
    DisconnectProbe* own = DisconnectProbe::create(&log, "a");
    own->setDisconnectEvent(nullptr);
    screen->addChild(own);
    DisconnectProbe* handled = DisconnectProbe::create(&log, "b");
    handled->setDisconnectEvent([this](engine::EventCustom*) { log.push_back("b handler"); });
    screen->addChild(handled);

    sendDisconnect();
    EXPECT_EQ(log, (std::vector<std::string> { "a own", "b handler" }));

    // Gone within the frame that made it, while the autorelease pool still
    // holds the listener holder.
    auto* brief = new DisconnectProbe(&log, "c");
    brief->setDisconnectEvent(nullptr);
    // Created with plain new and not autoreleased, the probe has a single reference, so this
    // destroys it at once. A "c own" in the log would mean its listener outlived it.
    brief->release();
    // The pool's reference from create still holds this probe, so leaving its parent does not
    // destroy it until the next step.
    own->removeFromParent();
    log.clear();
    // The one taken off the stage lives until the frame ends, and hears it.
    sendDisconnect();
    step();
    sendDisconnect();
    // The first event reaches a and b; after the frame has ended a is destroyed and the second
    // reaches b alone.
    EXPECT_EQ(log, (std::vector<std::string> { "a own", "b handler", "b handler" }));
    step();
    handled->removeFromParent();
    step();
    log.clear();
    sendDisconnect();
    EXPECT_TRUE(log.empty());
}

TEST_F(CautionDisconnectTest, TheNoticeShowsItsTextAndItsButtonStartsAFreshTitle)
{
    runScreen();
    // Adds a second scene to the stack, so that the final depth of 1 proves the stack was cleared
    // and not simply popped once.
    director()->pushScene(MyScene::create());
    step();
    // The music stream has to exist beforehand, or finding none at the end would say nothing about
    // the way back to the title.
    ASSERT_NE(qiv::AudioEngine::getInstance()->getMusicStream("Bgm/General/Result.ogg"), nullptr);

    // The default text goes through the call without arguments, the other through the call that
    // takes a message. The first notice is left open and the second is pushed over it, so the tap
    // comes from the top of a deeper stack.
    for (const std::string& message : { std::string(CautionDisconnectScene::kDefaultMessage), std::string("別の文") }) {
        SCOPED_TRACE(message);
        MyScene* scene = message == CautionDisconnectScene::kDefaultMessage ? CautionDisconnectScene::scene()
                                                                              : CautionDisconnectScene::scene(message);
        ASSERT_NE(scene, nullptr);
        director()->pushScene(scene);
        step(20);
        CautionDisconnectScene* notice = nullptr;
        for (Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<CautionDisconnectScene*>(child))
                notice = found;
        ASSERT_NE(notice, nullptr);
        auto* frame = dynamic_cast<PopupBase*>(notice->getPopupNode());
        ASSERT_NE(frame, nullptr);
        std::vector<std::string> shown;
        for (Node* child : frame->getBase()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                shown.push_back(label->getString());
        // The message may be one of several labels in the frame, so it is looked for among all of
        // them.
        EXPECT_NE(std::find(shown.begin(), shown.end(), message), shown.end());
        if (message != CautionDisconnectScene::kDefaultMessage) {
            // The notice's single way out may be either of the two buttons, so the close button
            // stands in when there is no yes button.
            Node* button = frame->getYesButton() ? frame->getYesButton() : frame->getCloseButton();
            ASSERT_NE(button, nullptr);
            const engine::Size size = button->getContentSize();
            // The tap needs a stage position, so the button's middle is converted from its own
            // space.
            tap(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        }
    }
    ASSERT_TRUE(titleRuns());
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    // findMusicStream looks the stream up without asking for one, so null here means the return to
    // the title has let it go.
    EXPECT_EQ(qiv::AudioEngine::getInstance()->findMusicStream("Bgm/General/Result.ogg"), nullptr);
}

} // namespace
