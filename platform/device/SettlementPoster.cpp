/*
 * Sends a purchase to the request's inAppUrl as an HTTP form and hands back the answer's body.
 * post blocks its caller until libcurl finishes, and gives a value only for a completed transfer
 * with status 200. handler wraps post for the simulated store.
 */
#include "device/SettlementPoster.h"

#include "net/NetWaitCounter.h"
#include "settings/Settings.h"

#include <curl/curl.h>

#include <memory>

namespace device {

namespace {

struct CurlDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Percent-encodes a value so that its own characters cannot split the form: "a+b=" becomes
// "a%2Bb%3D".
std::string escaped(CURL* easy, const std::string& text)
{
    char* out = curl_easy_escape(easy, text.c_str(), static_cast<int>(text.size()));
    std::string result = out ? out : "";
    curl_free(out);
    return result;
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* body = static_cast<std::string*>(user);
    const std::size_t bytes = size * count;
    // Returning fewer bytes than were offered makes libcurl abort the transfer, so post gives
    // nothing for an oversized answer instead of a cut one.
    if (body->size() + bytes > SettlementPoster::kMaxAnswerBytes)
        return 0;
    body->append(data, bytes);
    return bytes;
}

} // namespace

std::string SettlementPoster::formBody(const SettlementRequest& request)
{
    std::unique_ptr<CURL, CurlDeleter> easy(curl_easy_init());
    if (!easy)
        return {};
    // postParams goes in unchanged and must already be form-encoded; only the three purchase
    // fields are escaped here.
    return request.postParams + "&product_id=" + escaped(easy.get(), request.productId)
        + "&order_id=" + escaped(easy.get(), request.orderId)
        + "&purchase_token=" + escaped(easy.get(), request.purchaseToken);
}

std::optional<std::string> SettlementPoster::post(const SettlementRequest& request)
{
    // A host stepping faster than the clock keeps to it while the post runs.
    const net::NetWaitCounter::Hold wait;
    std::unique_ptr<CURL, CurlDeleter> easy(curl_easy_init());
    if (!easy)
        return std::nullopt;
    const std::string body = formBody(request);
    std::string answer;
    std::unique_ptr<curl_slist, ListDeleter> headers(
        curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"));
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.inAppUrl.c_str());
    // libcurl keeps this pointer without copying the text, so `body` must live until the transfer
    // ends, as must the header list.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(kTimeout.count()));
    // Stops libcurl from using signals for timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
    const std::string caFile = settings::Settings::get(settings::Setting::ExtraCaFile);
    if (!caFile.empty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
    if (curl_easy_perform(handle) != CURLE_OK)
        return std::nullopt;
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // CURLE_OK only says that the exchange completed; a 404 arrives that way too.
    if (status != 200)
        return std::nullopt;
    return answer;
}

SimulatedStore::SettlementHandler SettlementPoster::handler()
{
    // Captures nothing, so the handler depends on no object's lifetime.
    return [](const SettlementRequest& request) { return post(request); };
}

} // namespace device
