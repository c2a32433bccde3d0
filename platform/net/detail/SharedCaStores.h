#pragma once

#include <openssl/x509_vfy.h>

#include <string>

namespace net::detail {

// The system's certificates, with an extra file's when one is given, built
// once per content of that file and shared by every connection that trusts
// it: reading the system's bundle again for each connection took more than
// its handshake. A rewritten extra file is read again; a missing bundle is
// no error (the extra file may be all there is), as in libcurl.
//
// Threads: any.
class SharedCaStores final {
public:
    // A new reference to the store (the caller frees it, or hands it to a
    // context that takes it), or null when the extra file cannot be read.
    static X509_STORE* get(const std::string& extraFile, const std::string& systemFile, const std::string& systemPath,
        unsigned long flags);

    // The store OpenSSL's default verify paths name (its environment
    // variables first), with the extra file's certificates; empty: none.
    static X509_STORE* getWithDefaultPaths(const std::string& extraFile);

private:
    SharedCaStores() = delete;
};

} // namespace net::detail
