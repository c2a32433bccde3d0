#pragma once

#include <tremor/ivorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Reads an Ogg Vorbis file with Tremor into 16-bit little-endian interleaved
// PCM, from the file itself or, when it cannot be opened directly, from an
// in-memory copy read through the file utilities.
//
// Threads: not synchronised; its owner guards it (see OggMusicStream).
namespace qiv {

class OggDecoder final {
public:
    OggDecoder() = default;
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // False, leaving nothing open, for a missing, empty or non-Vorbis file.
    bool prepare(const std::string& path);
    // Bytes decoded, 0 at the end, -1 when nothing is open or on a read error.
    long decode(char* buffer, int length);
    long decodeFill(char* buffer, int length, bool loop);
    std::vector<char> decodeAll();
    void rewind();
    bool isPositionEnd();

    bool isOpen() const { return m_open; }
    int channels() const { return m_channels; }
    long sampleRate() const { return m_sampleRate; }

    struct Memory {
        std::vector<std::uint8_t> data;
        std::size_t position { 0 };
    };

private:
    void close();

    OggVorbis_File m_file {};
    bool m_open { false };
    std::FILE* m_fp { nullptr };
    Memory m_memory;
    int m_channels { 0 };
    long m_sampleRate { 0 };
};

} // namespace qiv
