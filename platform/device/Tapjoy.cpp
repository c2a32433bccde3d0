#include "device/Tapjoy.h"

#include "device/CallRecorder.h"

#include "engine/Director.h"

#include <functional>
#include <map>
#include <mutex>

namespace device {

namespace {

constexpr std::string_view kTapjoyTarget = "tapjoy::Tapjoy";
constexpr std::string_view kPlacementTarget = "tapjoy::TJPlacement";

struct Placement {
    std::string name;
    TJPlacementListener* listener { nullptr };
    int contentRequests { 0 };
    int contentShows { 0 };
};

struct State {
    std::mutex mutex;
    bool connected { false };
    std::string sdkKey;
    bool debugEnabled { false };
    std::string userId;
    std::int32_t userLevel { 0 };
    std::map<std::int32_t, std::string> cohorts;
    std::map<TJPlacement::Handle, Placement> placements;
    TJPlacement::Handle lastHandle { 0 };
};

State& state()
{
    static State s;
    return s;
}

void record(std::string_view target, std::string method, std::string form, JavaArgs args)
{
    CallRecorder::getInstance()->record({ std::string(target), std::move(method), std::move(form), std::move(args) });
}

// Queues one listener event; at its turn on the main thread it goes to the
// placement's listener when the placement still exists.
void deliver(TJPlacement::Handle handle,
    std::function<void(TJPlacementListener&, TJPlacement::Handle, const std::string&)> event)
{
    engine::Director::getInstance()->performOnMainThread([handle, event = std::move(event)] {
        TJPlacementListener* listener = nullptr;
        std::string name;
        {
            auto& s = state();
            std::lock_guard lock(s.mutex);
            auto it = s.placements.find(handle);
            if (it == s.placements.end())
                return;
            listener = it->second.listener;
            name = it->second.name;
        }
        if (listener)
            event(*listener, handle, name);
    });
}

} // namespace

TJPlacement::Handle TJPlacement::create(const std::string& name, TJPlacementListener* listener)
{
    Handle handle;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        handle = ++s.lastHandle;
        s.placements[handle] = { name, listener };
    }
    record(kPlacementTarget, "create", "(name, listener)", { name, listener != nullptr });
    return handle;
}

void TJPlacement::requestContent(Handle placement)
{
    std::string name;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (auto it = s.placements.find(placement); it != s.placements.end()) {
            ++it->second.contentRequests;
            name = it->second.name;
        }
    }
    record(kPlacementTarget, "requestContent", "(placement)", { name });
}

void TJPlacement::showContent(Handle placement)
{
    std::string name;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (auto it = s.placements.find(placement); it != s.placements.end()) {
            ++it->second.contentShows;
            name = it->second.name;
        }
    }
    record(kPlacementTarget, "showContent", "(placement)", { name });
}

void TJPlacement::release(Handle placement)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.placements.erase(placement);
}

void Tapjoy::setDebugEnabled(bool enabled)
{
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.debugEnabled = enabled;
    }
    record(kTapjoyTarget, "setDebugEnabled", "(enabled)", { enabled });
}

void Tapjoy::connect(const std::string& sdkKey)
{
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.connected = true;
        s.sdkKey = sdkKey;
    }
    record(kTapjoyTarget, "connect", "(sdkKey)", { "<secret, " + std::to_string(sdkKey.size()) + " characters>" });
}

void Tapjoy::setUserID(const std::string& userId)
{
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.userId = userId;
    }
    record(kTapjoyTarget, "setUserID", "(userId)", { userId });
}

void Tapjoy::setUserLevel(std::int32_t level)
{
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.userLevel = level;
    }
    record(kTapjoyTarget, "setUserLevel", "(level)", { level });
}

void Tapjoy::setUserCohortVariable(std::int32_t index, const std::string& value)
{
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.cohorts[index] = value;
    }
    record(kTapjoyTarget, "setUserCohortVariable", "(index, value)", { index, value });
}

void Tapjoy::trackEvent(const std::string& name)
{
    record(kTapjoyTarget, "trackEvent", "(name)", { name });
}

void Tapjoy::trackEvent(const std::string& category, const std::string& name, std::int64_t value)
{
    record(kTapjoyTarget, "trackEvent", "(category, name, value)", { category, name, value });
}

void Tapjoy::trackEvent(const std::string& category, const std::string& name, const std::string& parameter1,
    const std::string& parameter2, std::int64_t value)
{
    record(kTapjoyTarget, "trackEvent", "(category, name, parameter1, parameter2, value)",
        { category, name, parameter1, parameter2, value });
}

void Tapjoy::trackPurchase(const std::string& productId, const std::string& currencyCode, double price,
    const std::optional<std::string>& receipt)
{
    record(kTapjoyTarget, "trackPurchase", "(productId, currencyCode, price, receipt)",
        { productId, currencyCode, price, receipt ? JavaValue(*receipt) : JavaValue() });
}

bool Tapjoy::isConnected()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.connected;
}

bool Tapjoy::connectedWithKey(std::string_view sdkKey)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.connected && s.sdkKey == sdkKey;
}

bool Tapjoy::isDebugEnabled()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.debugEnabled;
}

std::string Tapjoy::userID()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.userId;
}

std::int32_t Tapjoy::userLevel()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.userLevel;
}

std::string Tapjoy::userCohortVariable(std::int32_t index)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.cohorts.find(index);
    return it == s.cohorts.end() ? std::string() : it->second;
}

std::vector<Tapjoy::PlacementInfo> Tapjoy::placements()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<PlacementInfo> out;
    for (const auto& [handle, p] : s.placements)
        out.push_back({ handle, p.name, p.listener != nullptr, p.contentRequests, p.contentShows });
    return out;
}

TJPlacement::Handle Tapjoy::latestPlacement(std::string_view name)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (auto it = s.placements.rbegin(); it != s.placements.rend(); ++it) {
        if (it->second.name == name)
            return it->first;
    }
    return 0;
}

void Tapjoy::deliverRequestSuccess(TJPlacement::Handle placement)
{
    deliver(placement,
        [](TJPlacementListener& l, TJPlacement::Handle h, const std::string& name) { l.onRequestSuccess(h, name); });
}

void Tapjoy::deliverRequestFailure(TJPlacement::Handle placement, int code, const std::string& message)
{
    deliver(placement, [code, message](TJPlacementListener& l, TJPlacement::Handle h, const std::string& name) {
        l.onRequestFailure(h, name, code, message);
    });
}

void Tapjoy::deliverContentReady(TJPlacement::Handle placement)
{
    deliver(placement,
        [](TJPlacementListener& l, TJPlacement::Handle h, const std::string& name) { l.onContentReady(h, name); });
}

void Tapjoy::deliverContentShow(TJPlacement::Handle placement)
{
    deliver(placement,
        [](TJPlacementListener& l, TJPlacement::Handle h, const std::string& name) { l.onContentShow(h, name); });
}

void Tapjoy::deliverContentDismiss(TJPlacement::Handle placement)
{
    deliver(placement,
        [](TJPlacementListener& l, TJPlacement::Handle h, const std::string& name) { l.onContentDismiss(h, name); });
}

void Tapjoy::deliverPurchaseRequest(
    TJPlacement::Handle placement, const std::string& requestId, const std::string& token, const std::string& productId)
{
    deliver(placement,
        [requestId, token, productId](TJPlacementListener& l, TJPlacement::Handle h, const std::string& name) {
            l.onPurchaseRequest(h, name, requestId, token, productId);
        });
}

void Tapjoy::deliverRewardRequest(TJPlacement::Handle placement, const std::string& requestId, const std::string& token,
    const std::string& itemId, int quantity)
{
    deliver(placement,
        [requestId, token, itemId, quantity](TJPlacementListener& l, TJPlacement::Handle h, const std::string& name) {
            l.onRewardRequest(h, name, requestId, token, itemId, quantity);
        });
}

void Tapjoy::reset()
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.connected = false;
    s.sdkKey.clear();
    s.debugEnabled = false;
    s.userId.clear();
    s.userLevel = 0;
    s.cohorts.clear();
    s.placements.clear();
}

} // namespace device
