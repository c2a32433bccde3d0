#pragma once

// The watchdog of a socket whose handshake has not finished: a node without
// anything drawn that sits in the screen which opened the socket. Every 30 s
// that the screen spends on the stage it asks the player whether to
// reconnect; yes retries (on the next frame), no returns to the title.
//
// The wait is an action of the node, so it counts only while the node's scene
// runs: the pushed popup pauses the scene below, and no second popup stacks
// on the first. Either answer takes the node out of its parent, which ends
// the wait; the socket keeps the answered node while its retry is on the way
// and asks again through it (askAgain) when that retry fails.
//
// The question is the connection-lost popup (PopupTimeout) pushed over the
// running scene; no goes to the title through the iris close. The setters
// below put something else in their place (tests watch the answers there).
// When the popup cannot be built the watchdog takes the yes answer: a retry
// loses nothing, leaving for the title would drop the screen.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <functional>
#include <string>

namespace engine {
class Scene;
}

class SocketConnectTimeView final : public engine::Node {
public:
    // Seconds on the stage between two questions.
    static constexpr float kWaitSeconds = 30;

    // What the popup shows.
    struct PopupTexts {
        std::string title;
        std::string yes;
        std::string no;
        std::string message;
        std::string note;
    };
    static const PopupTexts& getPopupTexts();

    using RetryCallback = std::function<void(engine::Ref* sender)>;
    using TimeoutPopup =
        std::function<void(const PopupTexts& texts, std::function<void()> onYes, std::function<void()> onNo)>;
    using SceneReplace = std::function<void(engine::Scene* scene)>;

    // Autoreleased and already waiting; nothing when initialisation fails.
    static SocketConnectTimeView* create(const RetryCallback& retryCallback);

    // In place of pushing PopupTimeout with these texts; each answer expects
    // the popup already popped.
    static void setOnTimeoutPopup(TimeoutPopup hook);
    // In place of MyTransition::closeReplace to the title.
    static void setOnCloseReplace(SceneReplace hook);

    // The creator calls this before it lets go of the view, so that a retry
    // already on its way to the next frame does nothing.
    void clearRetryCallback() { m_retryCallback = nullptr; }

    // Asks at once when the retry its yes started failed; nothing before a
    // yes, while its question is up or once it can retry no more.
    void askAgain();

protected:
    const char* getDumpKind() const override { return "SocketConnectTimeView"; }

private:
    SocketConnectTimeView() = default;
    using Node::init;
    bool init(const RetryCallback& retryCallback);

    void showPopup();
    void onYes();
    void onNo();

    RetryCallback m_retryCallback;
    // The question is up, unanswered.
    bool m_asking { false };
    // Yes was the last answer: its retry is on the way.
    bool m_retrying { false };
};
