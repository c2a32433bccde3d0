#pragma once

// What one row of the exchange list says of its offer, for a time the caller
// gives (seconds since 1970): whether the offer is listed, the time left,
// the exchanges left and whether the row is closed, and the closed row's
// notice.
//
// An offer is listed from its start (when it has one) until its end (when it
// has one): an offer whose end has passed is left out even without a start,
// so an expired offer can never be tapped.
//
// Threads: any.

#include <cstdint>
#include <string>

class RecycleTradeData;

class RecycleTradeRow final {
public:
    struct Stock {
        std::string text;
        bool closed { false };
    };

    static bool isListed(const RecycleTradeData& offer, std::int64_t now);
    // Empty for an offer without an end.
    static std::string timeLeft(const RecycleTradeData& offer, std::int64_t now);
    // stampOwned: the reward is a chat stamp the player already owns.
    static Stock stock(const RecycleTradeData& offer, bool stampOwned);
    static std::string closedNotice(const RecycleTradeData& offer, bool stampOwned);
    // What the confirmation and the result say is left: without limit, the
    // player's exchanges left, or none (this month for an offer without an end).
    static std::string restText(const RecycleTradeData& offer);

private:
    RecycleTradeRow() = delete;
};
