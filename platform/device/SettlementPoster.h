#pragma once

#include "device/SimulatedStore.h"

#include <chrono>
#include <optional>
#include <string>

namespace device {

// What the Java billing classes do when the store reports a purchase: they
// post the receipt to the in-app address as a form, the game's signed post
// parameters ("h=...&data=...") with "product_id", "order_id" and
// "purchase_token" after them, under the game's user agent, and hand the
// answer's text to the game as it is. A transport failure or an answer that
// is not HTTP 200 is no answer (null). The ExtraCaFile setting, when set,
// names the certificates it trusts (the stand-in server's CA).
//
// Threads: any; it blocks the calling thread (the store's Java thread) for
// the transfer.
class SettlementPoster final {
public:
    static constexpr std::chrono::seconds kTimeout { 20 };
    // Answers larger than this are no answer.
    static constexpr std::size_t kMaxAnswerBytes = 1 << 20;

    static std::optional<std::string> post(const SettlementRequest& request);
    // The store's settlement handler that posts each receipt once.
    static SimulatedStore::SettlementHandler handler();
    // The form body of the post.
    static std::string formBody(const SettlementRequest& request);

private:
    SettlementPoster() = delete;
};

} // namespace device
