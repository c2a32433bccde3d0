/*
 * Builds OpenSSL certificate stores and keeps a few in a process-wide list, so a repeated request
 * gets a new reference instead of another load. The list owns one reference to each store and each
 * caller gets its own, so a store dropped from the list lives on while a caller holds it. One
 * mutex covers both lookup and build, so threads asking for the same new store build it once.
 */
#include "net/detail/SharedCaStores.h"

#include <openssl/x509.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <list>
#include <mutex>
#include <utility>

namespace net::detail {
namespace {

class StoreList {
public:
    ~StoreList()
    {
        for (auto& [key, store] : m_stores)
            X509_STORE_free(store);
    }

    std::mutex mutex;

    X509_STORE* find(const std::string& key)
    {
        for (auto it = m_stores.begin(); it != m_stores.end(); ++it) {
            if (it->first == key) {
                // Moving a hit to the front makes the back the store unused for longest; splice
                // leaves the iterator valid.
                m_stores.splice(m_stores.begin(), m_stores, it);
                X509_STORE_up_ref(it->second);
                return it->second;
            }
        }
        return nullptr;
    }

    // Takes over the caller's reference. The key must not be in the list yet; a fifth store pushes
    // out the last one.
    void keep(std::string key, X509_STORE* store)
    {
        // The newest first; a few, as a test may write a new certificate at the same path.
        constexpr std::size_t kKept = 4;
        m_stores.emplace_front(std::move(key), store);
        if (m_stores.size() > kKept) {
            X509_STORE_free(m_stores.back().second);
            m_stores.pop_back();
        }
    }

private:
    std::list<std::pair<std::string, X509_STORE*>> m_stores;
};

std::string defaultPath(const char* envName, const char* fallback)
{
    // A variable set to empty text still wins over the fallback; get() then skips that source.
    const char* value = std::getenv(envName);
    return value ? value : fallback;
}

} // namespace

X509_STORE* SharedCaStores::get(
    const std::string& extraFile, const std::string& systemFile, const std::string& systemPath, unsigned long flags)
{
    std::string key;
    if (!extraFile.empty()) {
        std::ifstream in(extraFile, std::ios::binary);
        if (!in)
            return nullptr;
        key.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
            return nullptr;
    }
    // The flags belong in the key because they are set on the shared store itself.
    key += '\0' + extraFile + '\0' + systemFile + '\0' + systemPath + '\0' + std::to_string(flags);

    static StoreList shared;
    std::lock_guard lock(shared.mutex);
    if (X509_STORE* found = shared.find(key))
        return found;
    X509_STORE* store = X509_STORE_new();
    if (!store)
        return nullptr;
    if (!systemFile.empty())
        X509_STORE_load_file(store, systemFile.c_str());
    if (!systemPath.empty())
        X509_STORE_load_path(store, systemPath.c_str());
    // A failed build is not kept, so the next call tries again.
    if (!extraFile.empty() && X509_STORE_load_file(store, extraFile.c_str()) != 1) {
        X509_STORE_free(store);
        return nullptr;
    }
    X509_STORE_set_flags(store, flags);
    shared.keep(std::move(key), store);
    // The first reference now belongs to the list; this one is the caller's.
    X509_STORE_up_ref(store);
    return store;
}

X509_STORE* SharedCaStores::getWithDefaultPaths(const std::string& extraFile)
{
    return get(extraFile, defaultPath(X509_get_default_cert_file_env(), X509_get_default_cert_file()),
        defaultPath(X509_get_default_cert_dir_env(), X509_get_default_cert_dir()), 0);
}

} // namespace net::detail
