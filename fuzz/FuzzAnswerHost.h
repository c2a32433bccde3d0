#pragma once

// The API host of the targets whose requests go the whole way: an
// in-process HTTPS server on a loopback port, with a fresh certificate the
// client trusts through the ExtraCaFile setting, that answers every POST
// under "/app/" with the body it was given last. Made on first use; the API
// host setting then names it for the rest of the process. Each request
// costs a TLS handshake: a few inputs a second.

#include <functional>
#include <string>

class FuzzAnswerHost final {
public:
    // Once: the server started and the API host pointed at it.
    static void start();
    // The body of every answer from now on.
    static void answerWith(std::string body);
    // Runs frames until the request has ended (`ended` true); a finding
    // naming `what` when it has not within 20 s.
    static void await(const std::function<bool()>& ended, const std::string& what);
    // Starts a request and awaits its end, or the screen of the common
    // reaction (the reconnect popup after a malformed answer, which waits
    // for the player), which is then closed: its retry would send the
    // request again.
    static void send(const std::function<void()>& start, const std::function<bool()>& ended, const std::string& what);

    FuzzAnswerHost() = delete;
};
