#pragma once

// The server clock's refresher: on the custom event kRefreshEvent, which
// the application dispatches each time it returns to the foreground, it asks
// the server for its time ("time/server_time.php", an empty parameter map,
// posted through Connect so that the ids and the version are added) and, when
// the answer's code passes the common checks as 1, sets ServerTime from its
// "server_time" (integer, default 0).
//
// While the HTTP client is not idle nothing is sent: a request is running, or
// its answer (or its failure, with the reconnect popup that may resend it)
// is still being handled, and a time request would replace the kept request.
// No waiting layer is shown and no popup beyond those of the common checks.
//
// Threads: main thread only.

#include "core/TypedEvent.h"

class ServerTimeConnect final {
public:
    static constexpr TypedEvent<void> kRefreshEvent { "getServerTime" };
    static constexpr const char* kPath = "time/server_time.php";
    static constexpr int kListenerPriority = 1;
    static constexpr int kSuccessCode = 1;

    // Registers the listener on the director's event dispatcher; called once
    // at launch, and the listener stays for the life of the dispatcher.
    static void addEventListener();
    // What the listener does: sends the time request when the client is
    // idle; answers whether it was sent.
    static bool requestServerTime();

private:
    ServerTimeConnect() = delete;
};
