/*
 * Builds a self-signed server certificate with OpenSSL and writes it and its key as PEM files. The
 * key comes first, then the certificate's fields, then the extensions, and the signature last
 * because it covers all of them. Checked steps throw on failure, and owning pointers release the
 * OpenSSL objects and files on the way out.
 */
#include "support/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace support {
namespace {

// One deleter with an overload for each handle type; unique_ptr calls it only for non-null
// pointers.
struct Deleter {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
    void operator()(std::FILE* p) const { std::fclose(p); }
};

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("makeTestCertificate: ") + what);
}

// The certificate is passed as both issuer and subject, as it signs itself.
void addExtension(X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Deleter> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    check(extension != nullptr, "extension");
    // X509_add_ext stores a copy, so the extension is still freed here; -1 appends it at the end.
    check(X509_add_ext(certificate, extension.get(), -1) == 1, "add extension");
}

} // namespace

TestCertificate makeTestCertificate(const std::string& directory)
{
    // An empty directory stays empty, which puts the files in the working directory.
    std::string dir = directory;
    if (!dir.empty() && dir.back() != '/')
        dir.push_back('/');

    std::unique_ptr<EVP_PKEY, Deleter> key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key");

    std::unique_ptr<X509, Deleter> certificate(X509_new());
    check(certificate != nullptr, "certificate");
    // X.509 numbers versions from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Starting an hour in the past tolerates a clock that is slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // This pointer belongs to the certificate, so it is not freed here.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("velmora test"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    addExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
    // The identifier is a hash of the public key, which therefore has to be set beforehand.
    addExtension(certificate.get(), NID_subject_key_identifier, "hash");
    addExtension(certificate.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "sign");

    TestCertificate result { dir + "cert.pem", dir + "key.pem" };
    {
        std::unique_ptr<std::FILE, Deleter> file(std::fopen(result.certificateFile.c_str(), "wb"));
        check(file != nullptr, "open cert.pem");
        check(PEM_write_X509(file.get(), certificate.get()) == 1, "write cert.pem");
    }
    {
        std::unique_ptr<std::FILE, Deleter> file(std::fopen(result.keyFile.c_str(), "wb"));
        check(file != nullptr, "open key.pem");
        // Without a cipher the key is written unencrypted, so no passphrase is asked for.
        check(PEM_write_PrivateKey(file.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1, "write key.pem");
    }
    return result;
}

} // namespace support
