#pragma once

#include <memory>
#include <string>

namespace device {

// The stand-in for one object of the Java layer's billing service class: the
// game's store service creates it, hands it the connection properties, starts
// it up and launches purchase flows; the flows run in the SimulatedStore, and
// each ends with exactly one call of the game's native
// `onPurchaseFlowFinishNative` on the Java thread. Every method is recorded in
// the CallRecorder under the billing service class.
//
// Threads: the game calls it on the main thread; the flows end on the Java
// thread. Shutting down or destroying the object drops its pending flows
// without an end; an end already on its way still reaches the native, which
// never refers to this object.
class BillingService final {
public:
    // The constructor without arguments; nothing when the Java layer lacks the class.
    static std::unique_ptr<BillingService> create();

    // The user agent, the signed post parameters, the in-app address (where
    // the receipt is posted) and the payload address, in this order.
    void setConnectionProperty(const std::string& userAgent, const std::string& postParams, const std::string& inAppUrl,
        const std::string& payloadUrl);
    void startup();
    // Starts a store flow for the product with the connection properties set
    // last. Before startup or after shutdown the store is not connected and
    // the flow ends at once with null.
    void launchPurchaseFlow(const std::string& productId);
    void shutdown();

    ~BillingService();
    BillingService(const BillingService&) = delete;
    BillingService& operator=(const BillingService&) = delete;

private:
    BillingService() = default;

    std::string m_userAgent;
    std::string m_postParams;
    std::string m_inAppUrl;
    std::string m_payloadUrl;
    bool m_started { false };
};

} // namespace device
