#pragma once

// Key handlers and the one stack that decides which of them answers. Any
// number of KeyBoardBase nodes may live at once (a screen's, a popup frame's,
// a tutorial lock, a picker); KeyBoardBaseManager keeps them sorted by
// descending priority, newest first among equal ones, and enables only the
// listener of the first one that is running: a handler of a scene covered by
// a pushed one gets no key, whatever its priority, so the pushed scene's own
// handler answers. A handler registers itself in init and leaves at its
// clean-up or destruction, whichever comes first, so the one below takes
// over at once: the clean-up drops its listener for good, and a handler off
// the tree but still referenced would otherwise silence the back key. Its
// entry and exit (its scene pushed over or shown again) apply the rule anew.
//
// The listener's switch is the manager's; an owner that wants a key off for
// a while turns off that key (setEnabledKey), which the manager never touches.
//
// Threads: main thread only.

#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace engine {
class EventListenerKeyboard;
}

class KeyBoardBase final : public engine::Node {
public:
    static constexpr const char* kName = "KeyBoardBaseName";

    struct KeyboardCallbackData {
        std::function<void()> callback;
        bool enabled { false };
    };

    static KeyBoardBase* create(std::int8_t priority);

    std::int8_t getPriority() const { return m_priority; }
    void setPriority(std::int8_t priority) { m_priority = priority; }

    // Stores the callback of a key, replacing any, and enables it.
    void setCallBack(engine::KeyCode keyCode, const std::function<void()>& callback);
    void setCallBackAndroidBackKey(const std::function<void()>& callback);
    // Nothing for a key without an entry.
    void setEnabledKey(engine::KeyCode keyCode, bool enabled);
    void delCallBack(engine::KeyCode keyCode);
    bool hasCallBack(engine::KeyCode keyCode) const { return m_callbacks.count(keyCode) != 0; }

    // The listener's switch: the manager turns it on for the top handler only.
    void setEnabled(bool enabled);
    bool isEnabled() const;
    // Whether the key has an entry that is on.
    bool isEnabledKey(engine::KeyCode keyCode) const;

    // The callback runs on a copy of itself while the handler is retained,
    // so it may remove its own handler. A key it answered goes no further:
    // closing its own handler enables the one below while the key is still
    // being handed out, and one back key must not close two screens.
    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // A handler that outlives the manager does not bring a new one to life.
    ~KeyBoardBase() override;

protected:
    const char* getDumpKind() const override { return "KeyBoardBase"; }

private:
    KeyBoardBase() = default;
    using Node::init;
    bool init(std::int8_t priority);

    engine::RefPtr<engine::EventListenerKeyboard> m_listener;
    std::map<engine::KeyCode, KeyboardCallbackData> m_callbacks;
    std::int8_t m_priority { 0 };
};

class KeyBoardBaseManager final {
public:
    static KeyBoardBaseManager* getInstance();
    static void delInstance();
    static bool hasInstance();

    // Inserts before the first entry of lower or equal priority, then enables
    // the first handler only.
    void setKeyBoardBase(KeyBoardBase* handler, std::int8_t priority);
    // Removes the first entry of the handler, when any, and re-applies the
    // enable rule.
    void delKeyBoardBase(KeyBoardBase* handler);
    // Enables the first running handler's listener and disables the others.
    void applyEnabled();
    // Moves the handlers that the test picks ahead of the others of their
    // priority, keeping their own order, as if made just now: a popup built
    // before the scene that holds it keeps the back key over the scene's own
    // handler.
    void renewKeyBoardBases(const std::function<bool(const KeyBoardBase*)>& picked);
    // The active handler (the first running one), or nullptr.
    KeyBoardBase* getKeyBoardBase() const;
    const std::vector<std::pair<std::int8_t, KeyBoardBase*>>& getEntries() const { return m_entries; }

private:
    KeyBoardBaseManager() = default;
    void insertEntry(std::int8_t priority, KeyBoardBase* handler);

    std::vector<std::pair<std::int8_t, KeyBoardBase*>> m_entries;
};
