#include "device/SimulatedStore.h"

#include "device/JavaLayer.h"
#include "device/JavaNames.h"

namespace device {

SimulatedStore* SimulatedStore::getInstance()
{
    static SimulatedStore store;
    return &store;
}

void SimulatedStore::setSettlementHandler(SettlementHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_settlementHandler = std::move(handler);
}

std::vector<SimulatedStore::PendingFlow> SimulatedStore::pendingFlows() const
{
    std::lock_guard lock(m_mutex);
    std::vector<PendingFlow> out;
    for (const auto& flow : m_flows)
        out.push_back({ flow.id, flow.request.productId });
    return out;
}

bool SimulatedStore::hasPendingFlow() const
{
    std::lock_guard lock(m_mutex);
    return !m_flows.empty();
}

void SimulatedStore::launch(const BillingService* service, SettlementRequest request)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_flows.empty()) {
            auto id = ++m_lastFlowId;
            request.orderId = "GPA.0000-" + std::to_string(id);
            request.purchaseToken = "stand-in-purchase-token-" + std::to_string(id);
            m_flows.push_back({ id, service, std::move(request) });
            return;
        }
    }
    endWithNull();
}

void SimulatedStore::dropFlowsOf(const BillingService* service)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_flows, [&](const Flow& flow) { return flow.service == service; });
}

std::optional<SimulatedStore::Flow> SimulatedStore::takeOldest()
{
    std::lock_guard lock(m_mutex);
    if (m_flows.empty())
        return std::nullopt;
    auto flow = std::move(m_flows.front());
    m_flows.erase(m_flows.begin());
    return flow;
}

void SimulatedStore::endWithNull()
{
    JavaLayer::getInstance()->postNative(java::kOnPurchaseFlowFinishNative, { std::monostate {} });
}

bool SimulatedStore::completePurchase()
{
    auto flow = takeOldest();
    if (!flow)
        return false;
    SettlementHandler handler;
    {
        std::lock_guard lock(m_mutex);
        handler = m_settlementHandler;
    }
    auto* layer = JavaLayer::getInstance();
    layer->runOnJavaThread([layer, handler = std::move(handler), request = std::move(flow->request)]() mutable {
        if (auto ownId = layer->callNative(java::kNativeGetOwnId)) {
            if (auto* id = std::get_if<std::int32_t>(&*ownId))
                request.ownId = *id;
        }
        if (auto params = layer->callNative(java::kNativeGetParamsWithString)) {
            if (auto* text = std::get_if<std::string>(&*params))
                request.nativeParams = *text;
        }
        std::optional<std::string> answer;
        if (handler)
            answer = handler(request);
        layer->callNative(java::kOnPurchaseFlowFinishNative, { answer ? JavaValue(*answer) : JavaValue() });
    });
    return true;
}

bool SimulatedStore::cancelPurchase()
{
    if (!takeOldest())
        return false;
    endWithNull();
    return true;
}

bool SimulatedStore::failPurchase()
{
    if (!takeOldest())
        return false;
    endWithNull();
    return true;
}

void SimulatedStore::reset()
{
    std::lock_guard lock(m_mutex);
    m_flows.clear();
    m_settlementHandler = nullptr;
}

} // namespace device
