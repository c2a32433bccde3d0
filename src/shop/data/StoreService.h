#pragma once

// The native side of the in-app billing bridge: one object of the Java
// layer's billing service class, which this service creates on the first
// startup, hands the settlement server's addresses and the signed post
// parameters, and asks to run a purchase flow for one product. The Java side
// posts the receipt to the in-app address and ends the flow with the
// settlement server's answer text (null when nothing was bought), which
// reaches the finish callback. A purchase the server has not answered for
// stays with the store, which posts its receipt again.
//
// The natives that the Java layer calls (registerNatives): the flow's end,
// and the billing manager's questions for the account id and the settlement
// parameters.
//
// Threads: the service is for the main thread. The natives run on the Java
// thread: the flow's end is handed to the main thread, and the two questions
// read only the user preferences, which take calls from any thread.

#include <functional>
#include <memory>
#include <string>

namespace qiv {

struct JniObject;

class StoreService final {
public:
    // The answer text, or null when the flow ended without one.
    using FinishCallback = std::function<void(const char* answer)>;

    static StoreService* getInstance();
    static void destroyInstance();
    static void registerNatives();

    StoreService* setUserAgent(const std::string& userAgent);
    StoreService* setPostParam(const std::string& postParam);
    StoreService* setInAppUrl(const std::string& inAppUrl);
    StoreService* setPayloadUrl(const std::string& payloadUrl);
    StoreService* setPurchaseFlowFinishCallback(FinishCallback callback);

    // Creates the Java object on the first call only.
    void startup();
    // Nothing before startup; otherwise hands the Java object the current
    // connection properties and launches the flow.
    void launchInAppPurchaseFlow(const std::string& productId);
    // The flow's end: the callback with the answer unchanged, then input on.
    void onPurchaseFlowFinish(const char* answer);

    // Whether the store holds a completed purchase whose receipt the
    // settlement server has not answered for: the store keeps it and posts
    // it again at the next start, so its purchase is not known to have failed.
    bool hasUnansweredPurchase() const;
    // Asks the store to post those receipts again now; each post ends like a
    // flow, with one call of the finish callback.
    void postUnansweredPurchases();

    bool hasJavaObject() const;
    const std::string& getUserAgent() const { return m_userAgent; }

    // The billing manager's settlement parameters: "2", the stored user
    // agent, the API host's secure base with "settlement/google_play/", and
    // the three script names, joined by "|".
    static std::string nativeParamsWithString();
    // The stored account id, 0 when missing.
    static int nativeOwnId();
    // The API host's secure base address, ending in "/".
    static std::string secureBaseUrl();

    ~StoreService();
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;

private:
    // The Java side of the service: the billing service object and the
    // payload address.
    class PrivateStrategy final {
    public:
        PrivateStrategy();
        ~PrivateStrategy();
        bool hasObject() const { return m_object != nullptr; }
        void createObject();
        void setPayloadUrl(const std::string& payloadUrl) { m_payloadUrl = payloadUrl; }
        void setConnectionProperty(const std::string& userAgent, const std::string& postParam, const std::string& inAppUrl);
        void startup();
        void launchPurchaseFlow(const std::string& productId);
        void shutdown();

    private:
        std::unique_ptr<JniObject> m_object;
        std::string m_payloadUrl;
    };

    StoreService();

    std::string m_userAgent;
    std::string m_postParam;
    std::string m_inAppUrl;
    FinishCallback m_finishCallback;
    std::unique_ptr<PrivateStrategy> m_strategy;
};

} // namespace qiv
