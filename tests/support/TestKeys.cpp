/*
 * Makes an RSA key pair through the shell's openssl, output discarded, judged by exit status
 * alone.
 */
#include "support/TestKeys.h"

#include <cstdlib>

namespace support {

namespace {

bool run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string shellQuoted(const std::string& path)
{
    return "'" + path + "'";
}

} // namespace

bool makeRsaKeyPair(const std::string& directory)
{
    const std::string key = shellQuoted(directory + "key.pem");
    // The second command reads the private key the first wrote, so it runs only after success.
    return run("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out " + key)
        && run("openssl pkey -in " + key + " -pubout -outform DER -out " + shellQuoted(directory + "public_key.der"));
}

} // namespace support
