#pragma once

// The mix-in of screens that cannot go on once the application's background
// step has cut their sockets: while the screen lives it hears
// AppDelegate::kDisconnectEvent and calls its handler.
//
// Threads: main thread only.

#include "engine/RefPtr.h"

#include <functional>

namespace engine {
class EventCustom;
class EventListenerCustom;
}
class ListenerManager;

class CautionDisconnectEvent {
public:
    using Handler = std::function<void(engine::EventCustom*)>;

    virtual ~CautionDisconnectEvent();

    // Called once, when the screen is built; an empty handler calls
    // replaceCautionScene.
    void setDisconnectEvent(const Handler& handler);
    // The default reaction; screens override it.
    virtual void replaceCautionScene(engine::EventCustom* event);

protected:
    CautionDisconnectEvent();

private:
    engine::RefPtr<ListenerManager> m_listenerManager;
    engine::EventListenerCustom* m_listener { nullptr };
};
