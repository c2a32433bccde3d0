/*
 * Wraps Tremor with two sets of read callbacks, one over a FILE and one over a memory block.
 * prepare chooses the source, opens the stream and stores its channel count and rate. decode makes
 * a single read, decodeFill repeats it to fill a fixed buffer for streaming, and decodeAll
 * collects the rest of the stream. m_open records whether m_file holds a stream that needs
 * clearing, which lets close run after a partly failed prepare.
 */
#include "core/qiv/OggDecoder.h"

#include "engine/FileUtils.h"

#include <algorithm>
#include <cstring>

namespace qiv {

namespace {

size_t fileRead(void* ptr, size_t size, size_t count, void* source)
{
    return std::fread(ptr, size, count, static_cast<std::FILE*>(source));
}

int fileSeek(void* source, ogg_int64_t offset, int whence)
{
    return std::fseek(static_cast<std::FILE*>(source), static_cast<long>(offset), whence);
}

// The file is closed by the decoder's owner, also when opening fails.
int noClose(void*)
{
    return 0;
}

long fileTell(void* source)
{
    return std::ftell(static_cast<std::FILE*>(source));
}

size_t memoryRead(void* ptr, size_t size, size_t count, void* source)
{
    auto* memory = static_cast<OggDecoder::Memory*>(source);
    if (size == 0)
        return 0;
    // Like fread, this hands out whole elements only: with 10 bytes left, size 4 and count 5, it
    // copies 2 elements and leaves 2 bytes unread.
    const std::size_t available = (memory->data.size() - memory->position) / size;
    const std::size_t elements = std::min(count, available);
    std::memcpy(ptr, memory->data.data() + memory->position, elements * size);
    memory->position += elements * size;
    return elements;
}

int memorySeek(void* source, ogg_int64_t offset, int whence)
{
    auto* memory = static_cast<OggDecoder::Memory*>(source);
    const auto end = static_cast<ogg_int64_t>(memory->data.size());
    // SEEK_SET is the default case. For 100 bytes, SEEK_END with offset -10 gives position 90.
    ogg_int64_t target = offset;
    if (whence == SEEK_CUR)
        target += static_cast<ogg_int64_t>(memory->position);
    else if (whence == SEEK_END)
        target += end;
    if (target < 0) {
        memory->position = 0;
        return -1;
    }
    // A target equal to the end is valid, and the next read then returns 0. Targets outside the
    // data move the position to the nearer edge and report failure.
    if (target > end) {
        memory->position = memory->data.size();
        return -1;
    }
    memory->position = static_cast<std::size_t>(target);
    return 0;
}

long memoryTell(void* source)
{
    return static_cast<long>(static_cast<OggDecoder::Memory*>(source)->position);
}

} // namespace

OggDecoder::~OggDecoder()
{
    close();
}

void OggDecoder::close()
{
    // Tremor is cleared while its source still exists. noClose leaves the file open during that
    // step, so the fclose below is the only one.
    if (m_open)
        ov_clear(&m_file);
    m_open = false;
    if (m_fp)
        std::fclose(m_fp);
    m_fp = nullptr;
    m_memory = Memory {};
    m_channels = 0;
    m_sampleRate = 0;
}

bool OggDecoder::prepare(const std::string& path)
{
    close();
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty())
        return false;
    int result = -1;
    m_fp = std::fopen(fullPath.c_str(), "rb");
    if (m_fp) {
        result = ov_open_callbacks(m_fp, &m_file, nullptr, 0, ov_callbacks { fileRead, fileSeek, noClose, fileTell });
    } else {
        m_memory.data = engine::FileUtils::getInstance()->getDataFromFile(fullPath);
        if (m_memory.data.empty())
            return false;
        result = ov_open_callbacks(&m_memory, &m_file, nullptr, 0, ov_callbacks { memoryRead, memorySeek, noClose, memoryTell });
    }
    // m_open is still false, so close skips ov_clear and just releases the file or the memory.
    if (result != 0) {
        close();
        return false;
    }
    // Set before the info check, so that close also clears the opened stream when there is no
    // info.
    m_open = true;
    const vorbis_info* info = ov_info(&m_file, -1);
    if (!info) {
        close();
        return false;
    }
    m_channels = info->channels;
    m_sampleRate = info->rate;
    return true;
}

long OggDecoder::decode(char* buffer, int length)
{
    if (!m_open)
        return -1;
    int section = 0;
    // One read may return far fewer bytes than asked for, which is why decodeFill loops.
    const long n = ov_read(&m_file, buffer, length, &section);
    return n < 0 ? -1 : n;
}

long OggDecoder::decodeFill(char* buffer, int length, bool loop)
{
    int filled = 0;
    bool rewoundEmpty = false;
    // Looping leaves no gap: with 3000 bytes left of the stream and a buffer of 8192, the first
    // 3000 come from the end, the 0 that follows causes a rewind, and the other 5192 come from the
    // start. An error keeps the bytes already filled, so the result is never negative.
    while (filled < length) {
        const long n = decode(buffer + filled, length - filled);
        if (n < 0)
            break;
        if (n == 0) {
            // A stream that yields nothing right after a rewind would loop forever.
            if (!loop || rewoundEmpty)
                break;
            rewind();
            rewoundEmpty = true;
            continue;
        }
        rewoundEmpty = false;
        filled += static_cast<int>(n);
    }
    return filled;
}

// Reads from the current position, so it gives the whole file only straight after prepare or
// rewind.
std::vector<char> OggDecoder::decodeAll()
{
    std::vector<char> pcm;
    if (!m_open)
        return pcm;
    // The total counts samples per channel: 44100 of them in stereo need 44100 * 2 * 2 = 176400
    // bytes. It only sizes the reservation; without a usable total the loop below still works.
    const ogg_int64_t samples = ov_pcm_total(&m_file, -1);
    if (samples > 0)
        pcm.reserve(static_cast<std::size_t>(samples) * static_cast<std::size_t>(m_channels) * 2);
    char chunk[4096];
    for (;;) {
        const long n = decode(chunk, sizeof chunk);
        if (n <= 0)
            break;
        pcm.insert(pcm.end(), chunk, chunk + n);
    }
    pcm.shrink_to_fit();
    return pcm;
}

void OggDecoder::rewind()
{
    if (m_open)
        ov_time_seek(&m_file, 0);
}

bool OggDecoder::isPositionEnd()
{
    // Tremor gives both times as integer milliseconds, so they can be compared exactly.
    return m_open && ov_time_tell(&m_file) == ov_time_total(&m_file, -1);
}

} // namespace qiv
