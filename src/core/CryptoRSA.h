#pragma once

// The bridge to the Java layer's RSA operations. The Java side holds the
// server's public key; this class holds nothing of its own. Each operation is
// one static method of the main activity class; a method that cannot be found
// makes the operation fail.
//
// The scheme (platform/device/RsaPublicKey.h): encrypt is RSA PKCS#1 v1.5
// encryption with the public key (the request tag); verify checks an RSA
// PKCS#1 v1.5 SHA-256 signature (the answer tag).
//
// Threads: main thread; the Java calls are synchronous.

#include "core/Binary.h"

#include <string>

class CryptoRSA final {
public:
    // The full path of the DER key file; the Java layer's answer.
    bool loadPublicKey(const std::string& fullPath) const;
    // The encrypted bytes; the null buffer when the Java layer answers null
    // (no key, input longer than a block takes, or no method).
    Binary encrypt(const void* bytes, int length) const;
    // Whether signature is the server's signature over the data. The Java
    // side is handed as many signature bytes as the key's block size (asked
    // first); a signature of any other length, or no key, is refused here,
    // so that a short signature is never read past its end.
    bool verify(const void* data, int length, const void* signature, int signatureLength) const;
};
