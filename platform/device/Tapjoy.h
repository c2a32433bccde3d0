#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace device {

// The stand-in for the offer-wall SDK's native bridge: it records every call in
// the CallRecorder under the target "tapjoy::Tapjoy" or "tapjoy::TJPlacement",
// keeps the little state the calls set, and lets tests and the host drive the
// placement listener's events.
//
// The SDK key is a secret: it is recorded as "<secret, N characters>" and
// never printed; connectedWithKey compares it.
//
// Threads: any thread may call (the game connects from a Java thread); one
// mutex guards the state. Listener events are handed to the main thread
// through the director's queue and reach the listener there, unless the
// placement was released in between.

class TJPlacementListener;

class TJPlacement final {
public:
    // Names one placement; 0 names none.
    using Handle = std::uint64_t;

    // The listener, when given, must outlive the placement or be released with it.
    static Handle create(const std::string& name, TJPlacementListener* listener);
    static void requestContent(Handle placement);
    static void showContent(Handle placement);
    // Forgets the placement; its pending and later events reach no listener.
    static void release(Handle placement);

private:
    TJPlacement() = delete;
};

// Every operation does nothing by default, as the SDK's listener does.
class TJPlacementListener {
public:
    virtual ~TJPlacementListener() = default;
    virtual void onRequestSuccess(TJPlacement::Handle, const std::string& /*name*/) { }
    virtual void onRequestFailure(
        TJPlacement::Handle, const std::string& /*name*/, int /*code*/, const std::string& /*message*/)
    {
    }
    virtual void onContentReady(TJPlacement::Handle, const std::string& /*name*/) { }
    virtual void onContentShow(TJPlacement::Handle, const std::string& /*name*/) { }
    virtual void onContentDismiss(TJPlacement::Handle, const std::string& /*name*/) { }
    virtual void onPurchaseRequest(TJPlacement::Handle, const std::string& /*name*/, const std::string& /*requestId*/,
        const std::string& /*token*/, const std::string& /*productId*/)
    {
    }
    virtual void onRewardRequest(TJPlacement::Handle, const std::string& /*name*/, const std::string& /*requestId*/,
        const std::string& /*token*/, const std::string& /*itemId*/, int /*quantity*/)
    {
    }
};

class Tapjoy final {
public:
    // What the game calls.
    static void setDebugEnabled(bool enabled);
    static void connect(const std::string& sdkKey);
    static void setUserID(const std::string& userId);
    static void setUserLevel(std::int32_t level);
    static void setUserCohortVariable(std::int32_t index, const std::string& value);
    static void trackEvent(const std::string& name);
    static void trackEvent(const std::string& category, const std::string& name, std::int64_t value);
    static void trackEvent(const std::string& category, const std::string& name, const std::string& parameter1,
        const std::string& parameter2, std::int64_t value);
    static void trackPurchase(const std::string& productId, const std::string& currencyCode, double price,
        const std::optional<std::string>& receipt);

    // The state those calls set.
    static bool isConnected();
    static bool connectedWithKey(std::string_view sdkKey);
    static bool isDebugEnabled();
    static std::string userID();
    static std::int32_t userLevel();
    static std::string userCohortVariable(std::int32_t index);

    struct PlacementInfo {
        TJPlacement::Handle handle { 0 };
        std::string name;
        bool hasListener { false };
        int contentRequests { 0 };
        int contentShows { 0 };
    };
    // Placements not released, oldest first.
    static std::vector<PlacementInfo> placements();
    // The newest placement of that name not released; 0 when none.
    static TJPlacement::Handle latestPlacement(std::string_view name);

    // The SDK's side of a placement, for tests and the host: each event goes
    // to the placement's listener on the main thread.
    static void deliverRequestSuccess(TJPlacement::Handle placement);
    static void deliverRequestFailure(TJPlacement::Handle placement, int code, const std::string& message);
    static void deliverContentReady(TJPlacement::Handle placement);
    static void deliverContentShow(TJPlacement::Handle placement);
    static void deliverContentDismiss(TJPlacement::Handle placement);
    static void deliverPurchaseRequest(TJPlacement::Handle placement, const std::string& requestId,
        const std::string& token, const std::string& productId);
    static void deliverRewardRequest(TJPlacement::Handle placement, const std::string& requestId,
        const std::string& token, const std::string& itemId, int quantity);

    // Disconnected, no user, no placements.
    static void reset();

private:
    Tapjoy() = delete;
};

} // namespace device
