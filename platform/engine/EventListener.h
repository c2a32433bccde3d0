#pragma once

#include "engine/Ref.h"

#include <cstdint>

namespace engine {

class Node;

// What the dispatcher hands events to. A listener is registered either with a
// node (scene-graph priority: it follows the node's place on screen and gets
// nothing while the node is not running or is paused) or with a fixed
// priority (independent of nodes: lower values first, negative ones before
// every scene-graph listener, positive ones after).
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return m_type; }
    // A disabled listener stays registered and gets nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isRegistered() const { return m_registered; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return m_fixedPriority; }
    Node* getAssociatedNode() const { return m_node; }

protected:
    explicit EventListener(Type type)
        : m_type(type)
    {
    }

private:
    friend class EventDispatcher;

    Type m_type;
    bool m_enabled { true };
    bool m_registered { false };
    bool m_paused { false };
    int m_fixedPriority { 0 };
    Node* m_node { nullptr };
};

} // namespace engine
