#pragma once

#include <string>
#include <vector>

namespace engine {

class Node;
class Touch;

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };

    Type getType() const { return m_type; }
    // The node of the scene-graph listener being called; nullptr for
    // fixed-priority listeners.
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* target) { m_currentTarget = target; }
    // No further listener gets this event.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

    virtual ~Event() = default;

protected:
    explicit Event(Type type)
        : m_type(type)
    {
    }

private:
    Type m_type;
    Node* m_currentTarget { nullptr };
    bool m_stopped { false };
};

class EventTouch final : public Event {
public:
    enum class EventCode { Began, Moved, Ended, Cancelled };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::Touch)
        , m_code(code)
        , m_touches(std::move(touches))
    {
    }

    EventCode getEventCode() const { return m_code; }
    const std::vector<Touch*>& getTouches() const { return m_touches; }

private:
    EventCode m_code;
    std::vector<Touch*> m_touches;
};

// Key codes are the engine's numbers; only the back key has a name, since it
// is the only key the game handles (the desktop host sends Escape as it).
enum class KeyCode : int {
    None = 0,
    Back = 6,
};

class EventKeyboard final : public Event {
public:
    EventKeyboard(KeyCode keyCode, bool pressed)
        : Event(Type::Keyboard)
        , m_keyCode(keyCode)
        , m_pressed(pressed)
    {
    }

    KeyCode getKeyCode() const { return m_keyCode; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_keyCode;
    bool m_pressed;
};

class EventCustom final : public Event {
public:
    explicit EventCustom(const std::string& name, void* userData = nullptr)
        : Event(Type::Custom)
        , m_name(name)
        , m_userData(userData)
    {
    }

    const std::string& getEventName() const { return m_name; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

private:
    std::string m_name;
    void* m_userData;
};

} // namespace engine
