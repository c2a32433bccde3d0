#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace device {

class BillingService;

// What the Java billing classes post to the settlement server when the store
// reports a purchase: the receipt, with the connection properties of the flow
// and what the billing manager asked the game's natives for.
struct SettlementRequest {
    std::string productId;
    std::string userAgent;
    std::string postParams; // the signed form text "h=...&data=..."
    std::string inAppUrl; // where the receipt goes ("app/settlement/googleplay/apply_point.php")
    std::string payloadUrl; // where the developer payload comes from
    std::string orderId;
    std::string purchaseToken;
    std::int32_t ownId { 0 }; // the native nativeGetOwnId, 0 when the game registered none
    std::string nativeParams; // the native nativeGetParamsWithString, empty when none
};

// The simulated store behind every BillingService. A launched flow waits here
// until a test or the host's script completes, cancels or fails it; the end
// goes to the game's native `onPurchaseFlowFinishNative` on the Java thread:
// - complete: the Java side posts the receipt to the in-app address, and the
//   settlement server's answer text is what the native receives. The server
//   is the settlement handler that the test or the host supplies (a text that
//   may be invalid JSON, or nothing); without a handler no answer came, null.
// - cancel (the player closed the store) and fail (a store error): null.
// A flow launched while another one waits ends at once with null, as the
// store refuses a second purchase in progress. Order ids are unique across
// runs, as the store's are.
//
// A completed purchase the settlement server has not answered for is kept,
// as the store keeps an unacknowledged purchase: with a pending folder set,
// its receipt is written there (synced, renamed into place) before it is
// posted and removed once the server answered it (any answer text: a grant,
// or the refusal of a receipt it took before). resumePendingPurchases, at
// the next start, posts each kept receipt again; each such post ends with
// one call of `onPurchaseFlowFinishNative` too, with the answer or null.
//
// Threads: any thread may resolve flows and set the handler; one mutex guards
// the state. The handler runs on the Java thread.
class SimulatedStore final {
public:
    using SettlementHandler = std::function<std::optional<std::string>(const SettlementRequest& request)>;

    static SimulatedStore* getInstance();

    void setSettlementHandler(SettlementHandler handler);
    // Where completed purchases wait for the server's answer (the app's own
    // storage); empty (the default) keeps none.
    void setPendingFolder(std::string folder);
    // The order ids of the kept receipts, sorted.
    std::vector<std::string> pendingPurchases() const;
    // Posts every kept receipt again on the Java thread, oldest first.
    void resumePendingPurchases();

    struct PendingFlow {
        std::uint64_t id { 0 };
        std::string productId;
    };
    // Oldest first.
    std::vector<PendingFlow> pendingFlows() const;
    bool hasPendingFlow() const;

    // Each resolves the oldest pending flow; false when none waits.
    bool completePurchase();
    bool cancelPurchase();
    bool failPurchase();

    // No flows, no handler, no pending folder.
    void reset();

private:
    friend class BillingService;

    struct Flow {
        std::uint64_t id { 0 };
        const BillingService* service { nullptr };
        SettlementRequest request;
    };

    SimulatedStore() = default;
    void launch(const BillingService* service, SettlementRequest request);
    void dropFlowsOf(const BillingService* service);
    std::optional<Flow> takeOldest();
    static void endWithNull();
    // On the Java thread: keeps the receipt, posts it, forgets it once
    // answered, and ends the flow with the answer.
    void settle(SettlementHandler handler, SettlementRequest request, bool keep);
    std::string pendingFileOf(const std::string& orderId) const;

    mutable std::mutex m_mutex;
    std::vector<Flow> m_flows;
    SettlementHandler m_settlementHandler;
    std::string m_pendingFolder;
    std::uint64_t m_lastFlowId { 0 };
    std::string m_orderPrefix; // this run's, so that no order id comes twice
};

} // namespace device
