#pragma once

// An owned byte buffer: the results of the Java layer's RSA operations travel
// in it. A length of 0 or less, or no bytes, is the null buffer. Copies are
// deep; a moved-from buffer is null.

#include <cstdint>
#include <memory>

class Binary final {
public:
    static const Binary Null;

    Binary() = default;
    Binary(const void* bytes, int length) { copy(bytes, length); }
    Binary(const Binary& other) { copy(other.data(), other.length()); }
    Binary(Binary&& other) noexcept { move(other); }
    Binary& operator=(const Binary& other);
    Binary& operator=(Binary&& other) noexcept;
    ~Binary() = default;

    // Drops the old bytes, then copies length bytes when length is above 0.
    void copy(const void* bytes, int length);
    // Adopts a heap buffer of length bytes without copying.
    void fastSet(std::unique_ptr<std::uint8_t[]> bytes, int length);
    // Takes the other's bytes and leaves it null.
    void move(Binary& other) noexcept;
    void clear() noexcept;

    bool isNull() const noexcept { return !m_bytes || m_length <= 0; }
    const std::uint8_t* data() const noexcept { return isNull() ? nullptr : m_bytes.get(); }
    // 0 for the null buffer.
    int length() const noexcept { return isNull() ? 0 : m_length; }

private:
    std::unique_ptr<std::uint8_t[]> m_bytes;
    int m_length { 0 };
};
