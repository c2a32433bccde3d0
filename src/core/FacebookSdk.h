#pragma once

// The Facebook SDK, reached through its Java bridge class: the tutorial's
// milestones (the names of AppsFlyer) and paid-stone purchases.
//
// Threads: main thread.

#include <string>

class FacebookSdk final {
public:
    static void logEvent(const std::string& name);
    static void logPurchase(double amount, const std::string& currency);

private:
    FacebookSdk() = delete;
};
