/*
 * Runs purchases through a Java billing object. The setters only store values; startup creates the
 * object and hands them over, and launching a flow hands them over again before it names the
 * product. The flow's end arrives on the Java thread, is queued to the main thread and there
 * reaches the finish callback, after which input is switched on. Questions about unanswered
 * purchases go to the store directly and need no billing object.
 */
#include "shop/data/StoreService.h"

#include "core/QivJni.h"
#include "data/UserData.h"

#include "device/JavaLayer.h"
#include "device/JavaNames.h"
#include "device/SimulatedStore.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/UserDefault.h"
#include "settings/Settings.h"

#include <optional>

namespace qiv {

namespace {

namespace java = device::java;

std::unique_ptr<StoreService>& instance()
{
    static std::unique_ptr<StoreService> object;
    return object;
}

std::string name(std::string_view text) { return std::string(text); }

// Whether the JNI layer finds the billing object's instance method.
bool findMethod(const device::MethodId& id)
{
    // Filled by the lookup but not read: only whether the method exists counts, and the caller
    // then calls the billing object directly.
    JniMethodInfo info;
    return jniGetMethodInfo(name(id.className), name(id.name), name(id.signature), info);
}

} // namespace

StoreService::PrivateStrategy::PrivateStrategy() = default;

StoreService::PrivateStrategy::~PrivateStrategy()
{
    // Destroying the service therefore also shuts billing down, but only if startup ever created
    // the object.
    if (m_object)
        shutdown();
}

void StoreService::PrivateStrategy::createObject()
{
    m_object = jniNewObject(name(java::kBillingService), name(java::kBillingInit.signature));
}

void StoreService::PrivateStrategy::setConnectionProperty(
    const std::string& userAgent, const std::string& postParam, const std::string& inAppUrl)
{
    // The payload address comes from this object, while the other three values are passed in by
    // the service on each call.
    if (m_object && findMethod(java::kBillingSetConnectionProperty))
        m_object->billingService->setConnectionProperty(userAgent, postParam, inAppUrl, m_payloadUrl);
}

void StoreService::PrivateStrategy::startup()
{
    if (m_object && findMethod(java::kBillingStartup))
        m_object->billingService->startup();
}

void StoreService::PrivateStrategy::launchPurchaseFlow(const std::string& productId)
{
    if (m_object && findMethod(java::kBillingLaunchPurchaseFlow))
        m_object->billingService->launchPurchaseFlow(productId);
}

void StoreService::PrivateStrategy::shutdown()
{
    if (m_object && findMethod(java::kBillingShutdown))
        m_object->billingService->shutdown();
}

StoreService::StoreService()
    : m_strategy(std::make_unique<PrivateStrategy>())
{
}

StoreService::~StoreService() = default;

StoreService* StoreService::getInstance()
{
    if (!instance())
        instance().reset(new StoreService());
    return instance().get();
}

void StoreService::destroyInstance() { instance().reset(); }

void StoreService::registerNatives()
{
    auto* layer = device::JavaLayer::getInstance();
    layer->registerNative(java::kOnPurchaseFlowFinishNative, [](const device::JavaArgs& args) {
        // Stays without a value for a Java null, so the callback can tell "no answer" from an
        // empty answer text.
        std::optional<std::string> answer;
        if (!device::isNullArgument(args, 0))
            answer = device::stringArgument(args, 0);
        // The lambda owns its copy of the text, because it may run after this native has returned.
        engine::Director::getInstance()->performOnMainThread([answer = std::move(answer)] {
            // The pointer is good only while the callback runs; a callback that needs the text
            // later must copy it.
            StoreService::getInstance()->onPurchaseFlowFinish(answer ? answer->c_str() : nullptr);
        });
        return device::JavaValue();
    });
    // This question and the next are answered at once on the calling thread, so they use static
    // functions that leave the service object alone.
    layer->registerNative(
        java::kNativeGetOwnId, [](const device::JavaArgs&) { return device::JavaValue(std::int32_t { nativeOwnId() }); });
    layer->registerNative(
        java::kNativeGetParamsWithString, [](const device::JavaArgs&) { return device::JavaValue(nativeParamsWithString()); });
}

StoreService* StoreService::setUserAgent(const std::string& userAgent)
{
    m_userAgent = userAgent;
    return this;
}

StoreService* StoreService::setPostParam(const std::string& postParam)
{
    m_postParam = postParam;
    return this;
}

StoreService* StoreService::setInAppUrl(const std::string& inAppUrl)
{
    m_inAppUrl = inAppUrl;
    return this;
}

StoreService* StoreService::setPayloadUrl(const std::string& payloadUrl)
{
    // Reaches the Java object only with the next setConnectionProperty, at startup or at a launch.
    m_strategy->setPayloadUrl(payloadUrl);
    return this;
}

StoreService* StoreService::setPurchaseFlowFinishCallback(FinishCallback callback)
{
    m_finishCallback = std::move(callback);
    return this;
}

void StoreService::startup()
{
    // A repeated startup changes nothing, even with new settings; those wait for the next launch.
    // If creating the object failed, a later call tries again.
    if (m_strategy->hasObject())
        return;
    m_strategy->createObject();
    if (!m_strategy->hasObject())
        return;
    // The properties go first so that the Java object knows its addresses when it starts.
    m_strategy->setConnectionProperty(m_userAgent, m_postParam, m_inAppUrl);
    m_strategy->startup();
}

void StoreService::launchInAppPurchaseFlow(const std::string& productId)
{
    // No flow means no call of the finish callback, so a caller that waits for it must have run
    // startup first.
    if (!m_strategy->hasObject())
        return;
    // Sent again because the setters may have been called since startup.
    m_strategy->setConnectionProperty(m_userAgent, m_postParam, m_inAppUrl);
    m_strategy->launchPurchaseFlow(productId);
}

void StoreService::onPurchaseFlowFinish(const char* answer)
{
    // The callback may replace itself (a new purchase screen), so it runs from a copy.
    if (FinishCallback callback = m_finishCallback)
        callback(answer);
    // Runs after the callback, and also without one or with a null answer, so that a player whose
    // input was switched off for the purchase gets it back. It overrides a callback that disables
    // the dispatcher.
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
}

bool StoreService::hasUnansweredPurchase() const
{
    return !device::SimulatedStore::getInstance()->pendingPurchases().empty();
}

void StoreService::postUnansweredPurchases() { device::SimulatedStore::getInstance()->resumePendingPurchases(); }

bool StoreService::hasJavaObject() const { return m_strategy->hasObject(); }

std::string StoreService::secureBaseUrl()
{
    // The closing slash lets callers append a relative path directly.
    return "https://" + settings::Settings::get(settings::Setting::ApiHost) + "/";
}

std::string StoreService::nativeParamsWithString()
{
    const std::string userAgent = engine::UserDefault::getInstance()->getStringForKey(UserData::kUserAgentKey, "");
    // A missing user agent leaves its field empty, so the text begins "2||" and still has six
    // fields in the same positions.
    return "2|" + userAgent + "|" + secureBaseUrl() + "settlement/google_play/|inapp.php|create_dev_payload.php|"
        + "delete_dev_payload.php";
}

int StoreService::nativeOwnId() { return engine::UserDefault::getInstance()->getIntegerForKey(UserData::kOwnIdKey, 0); }

} // namespace qiv
