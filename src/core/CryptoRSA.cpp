/*
 * Adapts pointer-and-length arguments to the spans the static Java calls take, and turns their
 * answers into a Binary or a bool.
 */
#include "core/CryptoRSA.h"

#include "device/JavaFacade.h"

#include <cstdint>
#include <span>

namespace {

// A null pointer or a length of 0 or less becomes the empty span, so a negative length never
// reaches the cast to size_t, where it would turn into a huge one.
std::span<const std::uint8_t> bytesOf(const void* bytes, int length)
{
    if (!bytes || length <= 0) {
        return {};
    }
    return { static_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(length) };
}

} // namespace

bool CryptoRSA::loadPublicKey(const std::string& fullPath) const
{
    return device::MainActivity::loadPublicKey(fullPath);
}

Binary CryptoRSA::encrypt(const void* bytes, int length) const
{
    const auto sealed = device::MainActivity::encrypt(bytesOf(bytes, length));
    if (sealed.empty()) {
        return {};
    }
    return Binary(sealed.data(), static_cast<int>(sealed.size()));
}

bool CryptoRSA::verify(const void* data, int length, const void* signature, int signatureLength) const
{
    const std::int32_t blockSize = device::MainActivity::getPublicKeyBlockSize();
    if (blockSize <= 0 || !signature || signatureLength != blockSize) {
        return false;
    }
    return device::MainActivity::verify(bytesOf(data, length), bytesOf(signature, signatureLength));
}
