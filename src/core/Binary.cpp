/*
 * Keeps the pointer and the length of an owned buffer in step on every path: copying allocates
 * anew, while adopting and moving only transfer ownership.
 */
#include "core/Binary.h"

#include <cstring>
#include <utility>

const Binary Binary::Null;

Binary& Binary::operator=(const Binary& other)
{
    if (this != &other) {
        copy(other.data(), other.length());
    }
    return *this;
}

Binary& Binary::operator=(Binary&& other) noexcept
{
    if (this != &other) {
        move(other);
    }
    return *this;
}

void Binary::copy(const void* bytes, int length)
{
    // The old bytes are freed before the new ones are read, so bytes must not point into this
    // buffer.
    clear();
    if (!bytes || length <= 0) {
        return;
    }
    m_bytes = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(length));
    std::memcpy(m_bytes.get(), bytes, static_cast<std::size_t>(length));
    m_length = length;
}

void Binary::fastSet(std::unique_ptr<std::uint8_t[]> bytes, int length)
{
    m_bytes = std::move(bytes);
    m_length = m_bytes ? length : 0;
}

void Binary::move(Binary& other) noexcept
{
    if (this == &other) {
        return;
    }
    m_bytes = std::move(other.m_bytes);
    // The other's length drops to 0 together with its emptied pointer.
    m_length = std::exchange(other.m_length, 0);
}

void Binary::clear() noexcept
{
    m_bytes.reset();
    m_length = 0;
}
