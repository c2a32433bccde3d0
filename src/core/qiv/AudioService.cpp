/*
 * Keeps buffer-queue players in a multimap keyed by PCM format, each wrapping one device player so
 * that it can be reused. The service must be started before it hands out players: the engine comes
 * first, then the mix, and both are passed to each player's startup. getAudioPlayer picks an idle
 * entry or creates one and reserves it through the attached flag; the holder registers a callback,
 * enqueues PCM, plays, and detaches to give the player back. Entries stay in the map until
 * shutdown, so the raw pointers handed out are valid up to then.
 */
#include "core/qiv/AudioService.h"

#include <algorithm>
#include <cmath>

namespace qiv {

namespace {

std::uint32_t formatKey(std::uint32_t channels, std::uint32_t rateHz)
{
    // The channel count takes the low 8 bits and the rate the bits above: 2 channels at 44100 Hz
    // give 44100 * 256 + 2 = 11289602.
    return (channels & 0xFF) | (rateHz << 8);
}

} // namespace

std::int16_t volumeToMillibels(float volume)
{
    // The logarithm of 0 is minus infinity, so volumes below 0.01 get a fixed -96 dB. A volume of
    // 0.5 gives about -6.02 dB, returned as -602. The results run from -9600 to 0 and so fit 16
    // bits.
    const float decibels = volume < 0.01f ? -96.0f : 20.0f * std::log10(std::min(volume, 1.0f));
    return static_cast<std::int16_t>(decibels * 100.0f);
}

bool AudioPlayerSLES::startup(device::AudioEngine& engine, device::OutputMix& mix, std::uint32_t channels, std::uint32_t rateHz)
{
    if (channels != 1 && channels != 2)
        return false;
    auto player = engine.createBufferQueuePlayer(mix, device::PcmFormat::pcm16(channels, rateHz), 2);
    if (!player)
        return false;
    // Destroying the old player waits out its running callback.
    m_player = std::move(player);
    m_channels = channels;
    m_sampleRate = rateHz;
    return true;
}

void AudioPlayerSLES::shutdown()
{
    // The device player's callback reads m_player: silencing it waits out a
    // running one, so the member changes with no callback left to read it.
    if (m_player)
        m_player->registerCallback({});
    m_player.reset();
    m_attached.store(false);
}

bool AudioPlayerSLES::enqueue(const void* data, std::size_t length)
{
    return m_player && m_player->enqueue(data, length);
}

void AudioPlayerSLES::play()
{
    if (m_player)
        m_player->setPlayState(device::PlayState::Playing);
}

void AudioPlayerSLES::pause()
{
    if (m_player)
        m_player->setPlayState(device::PlayState::Paused);
}

void AudioPlayerSLES::stop()
{
    if (!m_player)
        return;
    m_player->setPlayState(device::PlayState::Stopped);
    m_player->clear();
}

bool AudioPlayerSLES::isPlaying() const
{
    return m_player && m_player->getPlayState() == device::PlayState::Playing;
}

std::uint32_t AudioPlayerSLES::queuedBufferCount() const
{
    return m_player ? m_player->queuedBufferCount() : 0;
}

void AudioPlayerSLES::registerCallback(Callback callback)
{
    if (!m_player)
        return;
    if (!callback) {
        m_player->registerCallback({});
        return;
    }
    // The wrapper captures this and passes on the AudioPlayerSLES instead of the device player, so
    // holders can compare the caller with the pointer they keep.
    m_player->registerCallback([this, callback = std::move(callback)](device::BufferQueuePlayer&) { callback(*this); });
}

void AudioPlayerSLES::setVolume(float volume)
{
    if (m_player)
        m_player->setVolumeLevel(volumeToMillibels(volume));
}

bool AudioPlayerSLES::attach()
{
    bool expected = false;
    // Test and set are one atomic step: of two callers racing for a free player, just one gets
    // true.
    return m_attached.compare_exchange_strong(expected, true);
}

bool AudioService::startup()
{
    // The mix is created last, so it marks a complete startup, and a repeated call changes
    // nothing. When the mix fails the engine is dropped too, and a retry begins from scratch.
    if (m_mix)
        return true;
    m_engine = device::AudioEngine::create();
    if (!m_engine)
        return false;
    m_mix = m_engine->createOutputMix();
    if (!m_mix) {
        m_engine.reset();
        return false;
    }
    return true;
}

void AudioService::shutdown()
{
    // Reverse order of creation: the players were made from the engine and the mix, so they go
    // first.
    m_players.clear();
    m_mix.reset();
    m_engine.reset();
}

bool AudioService::reformatPlayer(AudioPlayerSLES* player, std::uint32_t channels, std::uint32_t rateHz)
{
    if (!m_mix || !player)
        return false;
    if (player->channels() == channels && player->sampleRate() == rateHz)
        return true;
    auto it = std::find_if(m_players.begin(), m_players.end(), [&](const auto& entry) { return entry.second.get() == player; });
    if (it == m_players.end() || !player->startup(*m_engine, *m_mix, channels, rateHz))
        return false;
    // Moving the map node keeps the player object at its address, so the caller's pointer stays
    // valid. Left under the old key, it would later be handed out for the wrong format.
    auto node = m_players.extract(it);
    node.key() = formatKey(channels, rateHz);
    m_players.insert(std::move(node));
    return true;
}

AudioPlayerSLES* AudioService::getAudioPlayer(std::uint32_t channels, std::uint32_t rateHz)
{
    if (!m_mix)
        return nullptr;
    const std::uint32_t key = formatKey(channels, rateHz);
    std::size_t walked = 0;
    auto range = m_players.equal_range(key);
    for (auto it = range.first; it != range.second; ++it, ++walked) {
        // A paused player still belongs to its stream or sound.
        if (!it->second->isAttached() && !it->second->isPlaying() && it->second->attach())
            return it->second.get();
    }
    // The loop ended without a free player, so walked is the full count for this format. It can
    // exceed the limit, because reformatPlayer files players without counting them.
    if (walked >= kMaxPlayersPerFormat)
        return nullptr;
    auto player = std::make_unique<AudioPlayerSLES>();
    if (!player->startup(*m_engine, *m_mix, channels, rateHz))
        return nullptr;
    player->attach();
    return m_players.emplace(key, std::move(player))->second.get();
}

} // namespace qiv
