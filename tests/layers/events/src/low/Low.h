#pragma once

// Heard as "lowChanged" by the high floor.
#include "core/TypedEvent.h"

class Low final {
public:
    static constexpr TypedEvent<void> kChangedEvent { "lowChanged" };
    static constexpr const char* kMovedEvent = "lowMoved";
    static constexpr const char* kPlainText = "lowPlain";
};
