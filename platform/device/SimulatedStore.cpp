#include "device/SimulatedStore.h"

#include "device/JavaLayer.h"
#include "device/JavaNames.h"

#include "engine/AtomicFileWriter.h"
#include "engine/CrashPoint.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

namespace device {

namespace {

namespace fs = std::filesystem;

constexpr const char* kReceiptExtension = ".receipt";

// One "name=value" a line; a value's "%" and line breaks escaped.
std::string escapedValue(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '%')
            out += "%25";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else
            out += c;
    }
    return out;
}

std::string unescapedValue(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string code = text.substr(i, 3);
        if (code == "%25" || code == "%0A" || code == "%0D") {
            out += code == "%25" ? '%' : code == "%0A" ? '\n' : '\r';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string receiptText(const SettlementRequest& request)
{
    std::string text;
    const auto line = [&text](const char* name, const std::string& value) {
        text += std::string(name) + "=" + escapedValue(value) + "\n";
    };
    line("order_id", request.orderId);
    line("product_id", request.productId);
    line("purchase_token", request.purchaseToken);
    line("user_agent", request.userAgent);
    line("post_params", request.postParams);
    line("in_app_url", request.inAppUrl);
    line("payload_url", request.payloadUrl);
    line("own_id", std::to_string(request.ownId));
    line("native_params", request.nativeParams);
    return text;
}

std::optional<SettlementRequest> receiptOf(const std::string& text)
{
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            return std::nullopt; // cut short
        const std::string line = text.substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            return std::nullopt;
        fields[line.substr(0, equals)] = unescapedValue(line.substr(equals + 1));
        start = end + 1;
    }
    for (const char* needed : { "order_id", "product_id", "purchase_token", "post_params", "in_app_url" }) {
        if (fields[needed].empty())
            return std::nullopt;
    }
    SettlementRequest request;
    request.orderId = fields["order_id"];
    request.productId = fields["product_id"];
    request.purchaseToken = fields["purchase_token"];
    request.userAgent = fields["user_agent"];
    request.postParams = fields["post_params"];
    request.inAppUrl = fields["in_app_url"];
    request.payloadUrl = fields["payload_url"];
    request.ownId = static_cast<std::int32_t>(std::strtol(fields["own_id"].c_str(), nullptr, 10));
    request.nativeParams = fields["native_params"];
    return request;
}

std::string randomOrderPrefix()
{
    std::random_device device;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string prefix = "GPA.";
    for (int i = 0; i < 16; ++i)
        prefix += "0123456789abcdef"[digit(device)];
    return prefix;
}

} // namespace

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
            if (m_orderPrefix.empty())
                m_orderPrefix = randomOrderPrefix();
            request.orderId = m_orderPrefix + "-" + std::to_string(id);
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
    layer->runOnJavaThread([this, layer, handler = std::move(handler), request = std::move(flow->request)]() mutable {
        if (auto ownId = layer->callNative(java::kNativeGetOwnId)) {
            if (auto* id = std::get_if<std::int32_t>(&*ownId))
                request.ownId = *id;
        }
        if (auto params = layer->callNative(java::kNativeGetParamsWithString)) {
            if (auto* text = std::get_if<std::string>(&*params))
                request.nativeParams = *text;
        }
        settle(std::move(handler), std::move(request), true);
    });
    return true;
}

void SimulatedStore::settle(SettlementHandler handler, SettlementRequest request, bool keep)
{
    const std::string kept = pendingFileOf(request.orderId);
    if (keep && !kept.empty()) {
        const std::string text = receiptText(request);
        if (!engine::AtomicFileWriter::writeFile(kept, text.data(), text.size(),
                engine::AtomicFileWriter::Durability::Flushed))
            std::fprintf(stderr, "[store] the purchase %s could not be kept until the server takes it\n",
                request.orderId.c_str());
    }
    engine::crashPoint("settlement-posting");
    std::optional<std::string> answer;
    if (handler)
        answer = handler(request);
    engine::crashPoint("settlement-answered");
    // Answered, granted or refused as taken before: the server holds it.
    if (answer && !kept.empty()) {
        std::error_code ignored;
        fs::remove(kept, ignored);
    }
    JavaLayer::getInstance()->callNative(
        java::kOnPurchaseFlowFinishNative, { answer ? JavaValue(*answer) : JavaValue() });
}

void SimulatedStore::setPendingFolder(std::string folder)
{
    std::lock_guard lock(m_mutex);
    m_pendingFolder = std::move(folder);
}

std::string SimulatedStore::pendingFileOf(const std::string& orderId) const
{
    std::lock_guard lock(m_mutex);
    if (m_pendingFolder.empty() || orderId.empty())
        return {};
    std::string name;
    for (const char c : orderId)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
    std::error_code ignored;
    fs::create_directories(m_pendingFolder, ignored);
    return (fs::path(m_pendingFolder) / (name + kReceiptExtension)).string();
}

std::vector<std::string> SimulatedStore::pendingPurchases() const
{
    std::string folder;
    {
        std::lock_guard lock(m_mutex);
        folder = m_pendingFolder;
    }
    std::vector<std::string> orders;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() != kReceiptExtension)
            continue;
        std::ifstream in(entry->path(), std::ios::binary);
        if (auto request = receiptOf(std::string(std::istreambuf_iterator<char>(in), {})))
            orders.push_back(request->orderId);
    }
    std::sort(orders.begin(), orders.end());
    return orders;
}

void SimulatedStore::resumePendingPurchases()
{
    std::string folder;
    SettlementHandler handler;
    {
        std::lock_guard lock(m_mutex);
        folder = m_pendingFolder;
        handler = m_settlementHandler;
    }
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() == kReceiptExtension)
            files.emplace_back(entry->last_write_time(error), entry->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& [written, file] : files) {
        std::ifstream in(file, std::ios::binary);
        std::optional<SettlementRequest> request = receiptOf(std::string(std::istreambuf_iterator<char>(in), {}));
        if (!request) {
            std::fprintf(stderr, "[store] a kept purchase that cannot be read was dropped: %s\n", file.c_str());
            std::error_code ignored;
            fs::remove(file, ignored);
            continue;
        }
        JavaLayer::getInstance()->runOnJavaThread(
            [this, handler, request = std::move(*request)]() mutable { settle(handler, std::move(request), false); });
    }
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
    m_pendingFolder.clear();
}

} // namespace device
