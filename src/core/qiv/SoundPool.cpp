/*
 * Plays effects from PCM cached by full path and tracks each started one as a unit. play loads the
 * file if needed, gets a player from the service or takes the oldest unit's, queues the whole PCM
 * as one buffer and records the unit; onCallback removes it once that buffer has played. A unit
 * leaves m_units under the mutex before its player is given up, so the audio thread and the main
 * thread cannot both release it. setup must come before play, and after cleanup play returns 0
 * until setup is called again.
 */
#include "core/qiv/SoundPool.h"

#include "core/Str.h"
#include "core/qiv/AudioService.h"
#include "core/qiv/OggDecoder.h"
#include "engine/FileUtils.h"

#include <algorithm>
#include <optional>

namespace qiv {

namespace {

std::string fullPathOf(const std::string& path)
{
    return engine::FileUtils::getInstance()->fullPathForFilename(path);
}

std::uint32_t formatChannels(const SoundPool::Sound& sound)
{
    return static_cast<std::uint32_t>(sound.channels);
}

std::uint32_t formatRate(const SoundPool::Sound& sound)
{
    return static_cast<std::uint32_t>(sound.sampleRate);
}

} // namespace

void SoundPool::setup(AudioService* service)
{
    std::lock_guard lock(m_mutex);
    m_service = service;
}

void SoundPool::load(const std::string& path)
{
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForResource(path);
    if (fullPath.empty() || !Str::hasSuffix(fullPath, ".ogg"))
        return;
    {
        std::lock_guard lock(m_mutex);
        if (m_cache.count(fullPath))
            return;
    }
    // Decoding runs with the mutex released, so onCallback on the audio thread does not have to
    // wait for a whole file.
    OggDecoder decoder;
    // A file that cannot be decoded is not cached, so a later play retries it
    // instead of staying silent until it is unloaded.
    if (!decoder.prepare(fullPath))
        return;
    auto pcm = std::make_shared<const std::vector<char>>(decoder.decodeAll());
    if (pcm->empty())
        return;
    std::lock_guard lock(m_mutex);
    m_cache.emplace(fullPath, Sound { static_cast<std::int16_t>(decoder.channels()),
                                  static_cast<std::int32_t>(decoder.sampleRate()), std::move(pcm) });
}

std::uint32_t SoundPool::play(const std::string& path, bool loop, float pitch, float volume)
{
    (void)loop;
    (void)pitch;
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForResource(path);
    if (fullPath.empty())
        return 0;
    // Returns quickly when the file is already cached. A failed load shows up below as a missing
    // cache entry.
    load(fullPath);
    Sound sound;
    AudioPlayerSLES* player = nullptr;
    std::optional<Unit> taken;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_cache.find(fullPath);
        if (found == m_cache.end() || !m_service)
            return 0;
        // The copy shares the PCM through its shared_ptr, so the samples are not duplicated and
        // stay alive after the mutex is released.
        sound = found->second;
        // A format no player can take must not cost another effect its player.
        if (!device::PcmFormat::pcm16(formatChannels(sound), formatRate(sound)).isSupported())
            return 0;
        player = m_service->getAudioPlayer(formatChannels(sound), formatRate(sound));
        if (!player) {
            if (m_units.empty())
                return 0;
            // The oldest effect gives up its player, whatever its format.
            taken = std::move(m_units.front());
            // With its unit gone, a late callback of the old effect finds no match and does not
            // detach. The player therefore stays reserved and passes straight to the new effect.
            m_units.pop_front();
            player = taken->player;
        }
    }
    if (taken) {
        // Its callback is done with once registerCallback returns, and only
        // then may the player change format: the effect must play at its own
        // rate, not at the rate of the effect it replaces.
        player->stop();
        player->registerCallback({});
        if (!m_service->reformatPlayer(player, formatChannels(sound), formatRate(sound))) {
            // No unit refers to this player any more, so it must be detached here to become free
            // for others.
            player->detach();
            return 0;
        }
        // The old PCM may go only now, when the player has been stopped and its callback silenced.
        taken.reset();
    }
    // The player is stopped: no callback runs before play().
    player->registerCallback([this](AudioPlayerSLES& caller) { onCallback(caller); });
    player->setVolume(volume);
    // The whole effect is one buffer. Until the unit below holds the PCM, the local sound keeps it
    // alive.
    player->enqueue(sound.pcm->data(), sound.pcm->size());
    std::uint32_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        id = ++m_lastId;
        m_units.push_back(Unit { player, id, fullPath, sound.pcm });
        // 0 means failure to the caller, so it must not be given out as an id. After 0xFFFFFFFF
        // the counter returns to 0 and the next effect gets 1.
        if (m_lastId == 0xFFFFFFFFu)
            m_lastId = 0;
    }
    // Started only after the unit is recorded: a callback that found no unit would return without
    // detaching, and the player would stay reserved.
    player->play();
    return id;
}

void SoundPool::onCallback(AudioPlayerSLES& player)
{
    std::lock_guard lock(m_mutex);
    // The callback knows only its player, so the unit is found by pointer. No match means the main
    // thread has already taken the unit and will deal with the player itself.
    auto it = std::find_if(m_units.begin(), m_units.end(), [&](const Unit& unit) { return unit.player == &player; });
    if (it == m_units.end())
        return;
    m_units.erase(it);
    player.stop();
    // From here the pool may hand the player out again. The old callback stays registered until
    // the next holder replaces it.
    player.detach();
}

// Must be called without m_mutex: registerCallback waits for a running callback, and that callback
// may itself be waiting for the mutex in onCallback.
void SoundPool::release(AudioPlayerSLES* player)
{
    player->stop();
    player->registerCallback({});
    player->detach();
}

void SoundPool::releaseUnits(std::vector<Unit>& units)
{
    // The units keep their PCM until their players no longer read it.
    for (auto& unit : units)
        release(unit.player);
    units.clear();
}

// An id whose effect has already ended matches no unit, and the call does nothing.
void SoundPool::pause(std::uint32_t soundId)
{
    std::lock_guard lock(m_mutex);
    for (auto& unit : m_units)
        if (unit.soundId == soundId)
            unit.player->pause();
}

void SoundPool::resume(std::uint32_t soundId)
{
    std::lock_guard lock(m_mutex);
    for (auto& unit : m_units)
        if (unit.soundId == soundId)
            unit.player->play();
}

void SoundPool::stop(std::uint32_t soundId)
{
    std::vector<Unit> units;
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(m_units.begin(), m_units.end(), [&](const Unit& unit) { return unit.soundId == soundId; });
        if (it == m_units.end())
            return;
        // The moved unit carries its PCM reference out of the locked block, so the samples outlive
        // the erase until the player is released.
        units.push_back(std::move(*it));
        m_units.erase(it);
    }
    releaseUnits(units);
}

void SoundPool::pauseAll()
{
    std::lock_guard lock(m_mutex);
    for (auto& unit : m_units)
        unit.player->pause();
}

void SoundPool::resumeAll()
{
    // Does not tell units paused by pauseAll from those paused by id: both start again.
    std::lock_guard lock(m_mutex);
    for (auto& unit : m_units)
        unit.player->play();
}

// Called with m_mutex held. A null path takes all units, otherwise just those of that file, oldest
// first. The caller must pass the result to releaseUnits after unlocking, or the players stay
// reserved.
std::vector<SoundPool::Unit> SoundPool::takeUnitsLocked(const std::string* fullPath)
{
    std::vector<Unit> units;
    for (auto it = m_units.begin(); it != m_units.end();) {
        if (!fullPath || it->fullPath == *fullPath) {
            units.push_back(std::move(*it));
            it = m_units.erase(it);
        } else {
            ++it;
        }
    }
    return units;
}

void SoundPool::stopAll()
{
    std::vector<Unit> units;
    {
        std::lock_guard lock(m_mutex);
        units = takeUnitsLocked(nullptr);
    }
    releaseUnits(units);
}

void SoundPool::unload(const std::string& path)
{
    const std::string fullPath = fullPathOf(path);
    std::vector<Unit> units;
    {
        std::lock_guard lock(m_mutex);
        // Units are made from cache entries and are removed no later than their entry, so a full
        // path that is not cached has no units to stop.
        if (!m_cache.count(fullPath))
            return;
        units = takeUnitsLocked(&fullPath);
        m_cache.erase(fullPath);
    }
    releaseUnits(units);
}

void SoundPool::unloadAll()
{
    // stopAll locks the non-recursive mutex itself, so it has to run before the lock below is
    // taken.
    stopAll();
    std::lock_guard lock(m_mutex);
    m_cache.clear();
}

void SoundPool::cleanup()
{
    stopAll();
    std::lock_guard lock(m_mutex);
    m_cache.clear();
    m_service = nullptr;
}

bool SoundPool::isPlaying(const std::string& path) const
{
    const std::string fullPath = fullPathOf(path);
    std::lock_guard lock(m_mutex);
    return std::any_of(m_units.begin(), m_units.end(),
        [&](const Unit& unit) { return unit.fullPath == fullPath && unit.player->isPlaying(); });
}

bool SoundPool::isCached(const std::string& path) const
{
    const std::string fullPath = fullPathOf(path);
    std::lock_guard lock(m_mutex);
    return m_cache.count(fullPath) != 0;
}

std::size_t SoundPool::unitCount() const
{
    std::lock_guard lock(m_mutex);
    return m_units.size();
}

} // namespace qiv
