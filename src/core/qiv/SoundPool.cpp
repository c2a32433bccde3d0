#include "core/qiv/SoundPool.h"

#include "core/Str.h"
#include "core/qiv/AudioService.h"
#include "core/qiv/OggDecoder.h"
#include "engine/FileUtils.h"

#include <algorithm>

namespace qiv {

namespace {

std::string fullPathOf(const std::string& path)
{
    return engine::FileUtils::getInstance()->fullPathForFilename(path);
}

} // namespace

void SoundPool::setup(AudioService* service)
{
    std::lock_guard lock(m_mutex);
    m_service = service;
}

void SoundPool::load(const std::string& path)
{
    const std::string fullPath = fullPathOf(path);
    if (fullPath.empty() || !Str::hasSuffix(fullPath, ".ogg"))
        return;
    {
        std::lock_guard lock(m_mutex);
        if (m_cache.count(fullPath))
            return;
    }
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
    const std::string fullPath = fullPathOf(path);
    if (fullPath.empty())
        return 0;
    load(fullPath);
    AudioPlayerSLES* player = nullptr;
    AudioPlayerSLES* stolen = nullptr;
    std::shared_ptr<const std::vector<char>> pcm;
    std::uint32_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_cache.find(fullPath);
        if (found == m_cache.end() || !m_service)
            return 0;
        pcm = found->second.pcm;
        player = m_service->getAudioPlayer(static_cast<std::uint32_t>(found->second.channels),
            static_cast<std::uint32_t>(found->second.sampleRate));
        if (!player) {
            if (m_units.empty())
                return 0;
            // The oldest effect gives up its player, whatever its format.
            player = m_units.front().player;
            m_units.pop_front();
            stolen = player;
        }
        id = ++m_lastId;
        m_units.push_back(Unit { player, id, fullPath, pcm });
        if (m_lastId == 0xFFFFFFFFu)
            m_lastId = 0;
    }
    if (stolen)
        stolen->stop();
    player->registerCallback([this](AudioPlayerSLES& caller) { onCallback(caller); });
    player->setVolume(volume);
    player->enqueue(pcm->data(), pcm->size());
    player->play();
    return id;
}

void SoundPool::onCallback(AudioPlayerSLES& player)
{
    std::lock_guard lock(m_mutex);
    auto it = std::find_if(m_units.begin(), m_units.end(), [&](const Unit& unit) { return unit.player == &player; });
    if (it == m_units.end())
        return;
    m_units.erase(it);
    player.stop();
    player.detach();
}

void SoundPool::release(AudioPlayerSLES* player)
{
    player->stop();
    player->registerCallback({});
    player->detach();
}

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
    AudioPlayerSLES* player = nullptr;
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(m_units.begin(), m_units.end(), [&](const Unit& unit) { return unit.soundId == soundId; });
        if (it == m_units.end())
            return;
        player = it->player;
        m_units.erase(it);
    }
    release(player);
}

void SoundPool::pauseAll()
{
    std::lock_guard lock(m_mutex);
    for (auto& unit : m_units)
        unit.player->pause();
}

void SoundPool::resumeAll()
{
    std::lock_guard lock(m_mutex);
    for (auto& unit : m_units)
        unit.player->play();
}

std::vector<AudioPlayerSLES*> SoundPool::takeUnitsLocked(const std::string* fullPath)
{
    std::vector<AudioPlayerSLES*> players;
    for (auto it = m_units.begin(); it != m_units.end();) {
        if (!fullPath || it->fullPath == *fullPath) {
            players.push_back(it->player);
            it = m_units.erase(it);
        } else {
            ++it;
        }
    }
    return players;
}

void SoundPool::stopAll()
{
    std::vector<AudioPlayerSLES*> players;
    {
        std::lock_guard lock(m_mutex);
        players = takeUnitsLocked(nullptr);
    }
    for (auto* player : players)
        release(player);
}

void SoundPool::unload(const std::string& path)
{
    const std::string fullPath = fullPathOf(path);
    std::vector<AudioPlayerSLES*> players;
    {
        std::lock_guard lock(m_mutex);
        if (!m_cache.count(fullPath))
            return;
        players = takeUnitsLocked(&fullPath);
        m_cache.erase(fullPath);
    }
    for (auto* player : players)
        release(player);
}

void SoundPool::unloadAll()
{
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
