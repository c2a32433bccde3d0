/*
 * Streams an Ogg file through a pooled player, using two slots that are decoded in turn. play
 * borrows a player, fills both slots and starts it; after that onCallback refills one slot per
 * call and queues it again, until the decoder has no more data and the queue is empty. A non-null
 * m_player means the stream is attached. Whichever side clears it under the mutex, stop or the
 * callback at the end of the music, is the one that releases the player. play has no effect until
 * prepare has succeeded.
 */
#include "core/qiv/MusicStream.h"

#include "core/qiv/AudioService.h"

#include <algorithm>

namespace qiv {

OggMusicStream::~OggMusicStream()
{
    stop();
}

bool OggMusicStream::prepare(const std::string& path)
{
    // The refill must be over before the decoder is reopened and the slots are reassigned.
    stop();
    std::lock_guard lock(m_mutex);
    if (!m_decoder.prepare(path))
        return false;
    for (auto& slot : m_slots)
        slot.assign(kBufferSize, 0);
    return true;
}

void OggMusicStream::play(bool loop)
{
    AudioPlayerSLES* player = nullptr;
    {
        std::lock_guard lock(m_mutex);
        m_loop = loop;
        // While a player is attached, even a paused one, a second play changes just the loop flag
        // and does not restart the music.
        if (m_player || !m_decoder.isOpen() || !m_service)
            return;
        player = m_service->getAudioPlayer(static_cast<std::uint32_t>(m_decoder.channels()),
            static_cast<std::uint32_t>(m_decoder.sampleRate()));
        if (!player)
            return;
    }
    // Outside the lock: registering waits for the player's previous callback.
    player->registerCallback([this](AudioPlayerSLES& caller) { onCallback(caller); });
    std::lock_guard lock(m_mutex);
    player->setVolume(m_volume);
    m_decoder.rewind();
    long total = 0;
    for (auto& slot : m_slots) {
        // Without looping, 10000 bytes of PCM put 8192 in the first slot and 1808 in the second. A
        // slot that gets nothing is not queued.
        const long n = m_decoder.decodeFill(slot.data(), kBufferSize, m_loop);
        if (n > 0)
            player->enqueue(slot.data(), static_cast<std::size_t>(n));
        total += std::max(n, 0L);
    }
    m_nextSlot = 0;
    // m_player is still null here, so stop would not find this player; it has to be handed back on
    // the spot.
    if (total <= 0) {
        player->stop();
        player->registerCallback({});
        player->detach();
        return;
    }
    // Set before playback starts, because onCallback ignores a player that is not m_player. An
    // early callback waits for the mutex, which is still held.
    m_player = player;
    player->play();
}

void OggMusicStream::onCallback(AudioPlayerSLES& caller)
{
    AudioPlayerSLES* finished = nullptr;
    {
        std::lock_guard lock(m_mutex);
        // stop clears m_player before it waits for the callback, so a refill that gets the mutex
        // in between leaves without touching the slots.
        if (m_player != &caller)
            return;
        auto& slot = m_slots[m_nextSlot];
        const long n = m_decoder.decodeFill(slot.data(), kBufferSize, m_loop);
        if (n > 0) {
            caller.enqueue(slot.data(), static_cast<std::size_t>(n));
            m_nextSlot = 1 - m_nextSlot;
            return;
        }
        // Let the buffers still queued play out: stopping clears them.
        if (caller.queuedBufferCount() > 0)
            return;
        finished = detachLocked();
    }
    releasePlayer(finished);
}

AudioPlayerSLES* OggMusicStream::detachLocked()
{
    AudioPlayerSLES* player = m_player;
    m_player = nullptr;
    return player;
}

void OggMusicStream::releasePlayer(AudioPlayerSLES* player)
{
    if (!player)
        return;
    player->stop();
    // From the main thread this waits out a running refill, so the slots are
    // no longer read when it returns.
    player->registerCallback({});
    // Detaching comes last: from here on the pool may give the player to another holder.
    player->detach();
}

void OggMusicStream::stop()
{
    AudioPlayerSLES* player = nullptr;
    {
        std::lock_guard lock(m_mutex);
        player = detachLocked();
    }
    releasePlayer(player);
}

void OggMusicStream::pause()
{
    std::lock_guard lock(m_mutex);
    if (m_player)
        m_player->pause();
}

void OggMusicStream::resume()
{
    std::lock_guard lock(m_mutex);
    if (m_player)
        m_player->play();
}

bool OggMusicStream::isPlaying()
{
    std::lock_guard lock(m_mutex);
    return m_player && m_player->isPlaying();
}

float OggMusicStream::getVolume()
{
    std::lock_guard lock(m_mutex);
    return m_volume;
}

void OggMusicStream::setVolume(float volume)
{
    std::lock_guard lock(m_mutex);
    // Stored even with no player attached; play applies it to the next one.
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_player)
        m_player->setVolume(m_volume);
}

} // namespace qiv
