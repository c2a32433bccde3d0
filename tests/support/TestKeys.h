#pragma once

#include <string>

namespace support {

// Makes a fresh 2048-bit RSA key pair with the openssl tool, so that no key is
// ever committed, and writes it into the directory (which ends in '/') as
// "key.pem" (the private key, PEM) and "public_key.der" (the public key, DER:
// the file the game's search paths look for). False when the tool fails.
bool makeRsaKeyPair(const std::string& directory);

} // namespace support
