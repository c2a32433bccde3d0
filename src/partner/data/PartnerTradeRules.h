#pragma once

// What an offer of the partner exchange allows, for the player himself or as
// a gift to the partner, from the catalogue and the player's counters: the
// row's count line, the confirmation's decision and the end notice's line.
// A used count at or above the stock leaves nothing to exchange: never a
// negative remainder, never an exchange allowed past the stock. Whether the
// exchange happens is the server's answer in the end.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

class PartnerTradeMasterDataBase;

class PartnerTradeRules final {
public:
    struct Side {
        std::uint32_t price { 0 };
        std::uint32_t stock { 0 }; // 0: without limit
        std::int64_t used { 0 };
        // What is left of a limited stock; 0 once the count reaches it.
        std::uint32_t remaining() const;
        bool exhausted() const { return stock != 0 && used >= stock; }
    };
    struct Line {
        std::string text;
        bool muted { false }; // drawn in deep brown: nothing to exchange
    };
    struct Decision {
        bool allowed { false };
        std::string message; // why not, when not allowed
    };

    static Side side(const PartnerTradeMasterDataBase& offer, bool present);
    // The row's line of the part for oneself (present false) or the gift part.
    static Line rowLine(const PartnerTradeMasterDataBase& offer, bool present);
    // The checks of the confirmation, in their order: the offer's limit, the
    // used-up stock, an owned chat stamp (for oneself only).
    static Decision decide(const PartnerTradeMasterDataBase& offer, bool present);
    // The end notice's line, from the counters the answer refreshed.
    static std::string endLine(const PartnerTradeMasterDataBase& offer, bool present);
    // "あと%d回交換できます", or unlimited for a stock of 0.
    static std::string remainingText(const Side& side);

private:
    PartnerTradeRules() = delete;
    static bool ownedStamp(const PartnerTradeMasterDataBase& offer);
    static std::string usedUpText(const PartnerTradeMasterDataBase& offer);
};
