/*
 * Records each billing call and turns a purchase launch into a SimulatedStore request, using the
 * connection properties held here. The store knows a flow by the address of this object, which is
 * why shutdown and destruction both drop its flows.
 */
#include "device/BillingService.h"

#include "device/CallRecorder.h"
#include "device/JavaLayer.h"
#include "device/JavaNames.h"
#include "device/SimulatedStore.h"

namespace device {

namespace {

void record(const MethodId& id, JavaArgs args = {})
{
    CallRecorder::getInstance()->record(
        { std::string(id.className), std::string(id.name), std::string(id.signature), std::move(args) });
}

} // namespace

std::unique_ptr<BillingService> BillingService::create()
{
    if (!JavaLayer::getInstance()->hasClass(java::kBillingService))
        return nullptr;
    record(java::kBillingInit);
    return std::unique_ptr<BillingService>(new BillingService());
}

BillingService::~BillingService()
{
    SimulatedStore::getInstance()->dropFlowsOf(this);
}

void BillingService::setConnectionProperty(const std::string& userAgent, const std::string& postParams,
    const std::string& inAppUrl, const std::string& payloadUrl)
{
    record(java::kBillingSetConnectionProperty, { userAgent, postParams, inAppUrl, payloadUrl });
    m_userAgent = userAgent;
    m_postParams = postParams;
    m_inAppUrl = inAppUrl;
    m_payloadUrl = payloadUrl;
}

void BillingService::startup()
{
    record(java::kBillingStartup);
    m_started = true;
}

void BillingService::launchPurchaseFlow(const std::string& productId)
{
    record(java::kBillingLaunchPurchaseFlow, { productId });
    // The launch is recorded even when it is refused here.
    if (!m_started) {
        SimulatedStore::endWithNull();
        return;
    }
    // The request carries its own copies of the properties, so a later setConnectionProperty()
    // affects later launches, not this one.
    SettlementRequest request;
    request.productId = productId;
    request.userAgent = m_userAgent;
    request.postParams = m_postParams;
    request.inAppUrl = m_inAppUrl;
    request.payloadUrl = m_payloadUrl;
    SimulatedStore::getInstance()->launch(this, std::move(request));
}

void BillingService::shutdown()
{
    record(java::kBillingShutdown);
    // The connection properties are kept, so another startup() is enough to launch with them
    // again.
    m_started = false;
    SimulatedStore::getInstance()->dropFlowsOf(this);
}

} // namespace device
