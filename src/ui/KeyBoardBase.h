#pragma once

// Key handlers and the one stack that decides which of them answers.
//
// Any number of `KeyBoardBase` nodes may live at once (a screen's, a popup
// frame's, a tutorial lock, a picker); `KeyBoardBaseManager` keeps them sorted
// by descending priority, newest first among equal ones, and enables only the
// first one's listener. A handler registers itself in `init` and unregisters
// when it is destroyed, so the one below takes over at once.
//
// Choices made here:
// - A callback runs on a copy of itself while the handler is retained, so a
//   callback that removes its own handler (or replaces its own entry) from
//   the tree does not pull the running function away.
// - A key that a callback answered goes no further: a callback that closes
//   its own handler enables the one below while the key is still being
//   handed out, and one back key must not close two screens.
// - A handler leaves the stack at its clean-up as well as when it dies: the
//   clean-up drops its listener for good, so a handler removed from the tree
//   but still referenced somewhere would otherwise silence the back key.
// - A handler that outlives the manager (`delInstance` first) does not bring
//   a new manager to life when it dies.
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

    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);

    void cleanup() override;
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
    // The active handler (the first), or nullptr.
    KeyBoardBase* getKeyBoardBase() const;
    const std::vector<std::pair<std::int8_t, KeyBoardBase*>>& getEntries() const { return m_entries; }

private:
    KeyBoardBaseManager() = default;
    void applyEnabled();

    std::vector<std::pair<std::int8_t, KeyBoardBase*>> m_entries;
};
