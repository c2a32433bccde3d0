#pragma once

// The advertising reports of the main activity class: the tutorial's end,
// a login, an invitation and a payment.
//
// Threads: main thread.

#include <cstdint>
#include <string>

class Ads final {
public:
    static void sendTutorialCompleted();
    static void sendLoginCompleted();
    static void sendInviteCompleted();
    // The Java method takes the price as a float.
    static void sendPaymentCompleted(const std::string& productId, std::int32_t price);

private:
    Ads() = delete;
};
