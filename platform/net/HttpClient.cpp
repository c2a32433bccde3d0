#include "net/HttpClient.h"

#include "engine/Director.h"
#include "net/detail/CurlWorker.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cctype>

namespace net {
namespace {

HttpClient* s_instance = nullptr;

bool hasHeader(const std::vector<std::string>& headers, std::string_view name)
{
    return std::any_of(headers.begin(), headers.end(), [&](const std::string& line) {
        if (line.size() < name.size() + 1 || line[name.size()] != ':')
            return false;
        for (size_t i = 0; i < name.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(name[i])))
                return false;
        }
        return true;
    });
}

// One request on the worker thread.
class HttpTransfer final : public detail::CurlTransfer {
public:
    HttpTransfer(HttpRequest request, std::weak_ptr<void> alive, engine::Director::MainThreadPost post)
        : m_request(std::move(request))
        , m_alive(std::move(alive))
        , m_post(std::move(post))
    {
        CURL* handle = easy();
        curl_easy_setopt(handle, CURLOPT_URL, m_request.url.c_str());
        for (const auto& line : m_request.headers)
            m_headers = curl_slist_append(m_headers, line.c_str());
        // No "Expect: 100-continue" round trip before a POST body.
        if (!hasHeader(m_request.headers, "Expect"))
            m_headers = curl_slist_append(m_headers, "Expect:");
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, m_headers);
        if (m_request.method == HttpMethod::Post) {
            // A POST changes state on the server and carries no key that
            // tells a resend from a second request, so only the game's retry
            // may send it twice; it still takes kept connections, since a
            // new one costs two or three round trips more.
            sendAtMostOnce();
            curl_easy_setopt(handle, CURLOPT_POST, 1L);
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, m_request.body.data());
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.body.size()));
        } else {
            curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &HttpTransfer::onWrite);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        limitBodyInMemory();
    }

    ~HttpTransfer() override { curl_slist_free_all(m_headers); }

    void finish(CURLcode code, const std::string& error) override
    {
        HttpResponse response;
        response.url = m_request.url;
        response.tag = m_request.tag;
        response.body = std::move(m_body);
        curl_easy_getinfo(easy(), CURLINFO_RESPONSE_CODE, &response.statusCode);
        if (code != CURLE_OK) {
            response.error = error.empty() ? curl_easy_strerror(code) : error;
        } else if (response.statusCode < 200 || response.statusCode > 299) {
            response.error = "HTTP " + std::to_string(response.statusCode);
        } else {
            response.succeeded = true;
        }
        m_post(
            [alive = m_alive, callback = std::move(m_request.onComplete), response = std::move(response)] {
                if (alive.expired() || !callback)
                    return;
                callback(response);
            });
    }

private:
    static size_t onWrite(char* data, size_t size, size_t count, void* self)
    {
        auto* transfer = static_cast<HttpTransfer*>(self);
        return transfer->keepInMemory(transfer->m_body, data, size * count) ? size * count : 0;
    }

    HttpRequest m_request;
    std::weak_ptr<void> m_alive;
    engine::Director::MainThreadPost m_post; // taken on the main thread: getInstance is not for workers
    curl_slist* m_headers = nullptr;
    std::vector<char> m_body;
};

} // namespace

struct HttpClient::Impl {
    // Main thread only.
    std::chrono::milliseconds connectTimeout { std::chrono::seconds(30) };
    std::chrono::milliseconds readTimeout { std::chrono::seconds(60) };
    // Queued completions hold a weak reference: once this goes, they do nothing.
    std::shared_ptr<void> alive = std::make_shared<int>(0);
    // Declared last so that it stops (and joins) first.
    detail::CurlWorker worker;
};

HttpClient* HttpClient::getInstance()
{
    if (!s_instance)
        s_instance = new HttpClient();
    return s_instance;
}

void HttpClient::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

HttpClient::HttpClient()
    : m_impl(std::make_unique<Impl>())
{
}

HttpClient::~HttpClient() = default;

void HttpClient::setTimeoutForConnect(std::chrono::milliseconds timeout) { m_impl->connectTimeout = timeout; }
void HttpClient::setTimeoutForRead(std::chrono::milliseconds timeout) { m_impl->readTimeout = timeout; }
std::chrono::milliseconds HttpClient::getTimeoutForConnect() const { return m_impl->connectTimeout; }
std::chrono::milliseconds HttpClient::getTimeoutForRead() const { return m_impl->readTimeout; }

void HttpClient::send(HttpRequest request)
{
    auto transfer = std::make_unique<HttpTransfer>(std::move(request), m_impl->alive, engine::Director::getInstance()->mainThreadPost());
    transfer->setTimeouts(m_impl->connectTimeout, m_impl->readTimeout);
    transfer->setExtraCaFile(settings::Settings::get(settings::Setting::ExtraCaFile));
    m_impl->worker.start(std::move(transfer));
}

} // namespace net
