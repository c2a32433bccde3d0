/*
 * Gives callers one entry point for music and sound effects, both running on a file-wide service
 * and pool. Music streams are opened on demand, kept in a map under their full path and owned by
 * that map through one reference each, while sound calls go straight to the pool. Creating the
 * instance starts the service and then sets up the pool; destroying it undoes this in reverse,
 * after the streams are released.
 */
#include "core/qiv/AudioEngine.h"

#include "core/qiv/AudioService.h"
#include "core/qiv/MusicStream.h"
#include "core/qiv/SoundPool.h"
#include "engine/FileUtils.h"

namespace qiv {

namespace {

AudioEngine* s_audioEngine = nullptr;

// The pool is destroyed before the service: its units hold the service's players.
AudioService s_service;
SoundPool s_soundPool;

std::string fullPathOf(const std::string& path)
{
    return engine::FileUtils::getInstance()->fullPathForFilename(path);
}

} // namespace

AudioEngine* AudioEngine::getInstance()
{
    // Creation and initialize() happen together, so a caller gets an instance whose service and
    // pool have been set up. There is no lock around this check.
    if (!s_audioEngine) {
        s_audioEngine = new AudioEngine();
        s_audioEngine->initialize();
    }
    return s_audioEngine;
}

bool AudioEngine::hasInstance()
{
    return s_audioEngine != nullptr;
}

void AudioEngine::destroyInstance()
{
    if (!s_audioEngine)
        return;
    // finalize() has to come first, since the destructor releases streams but neither cleans up
    // the pool nor shuts down the service. Clearing the pointer lets a later getInstance() build
    // and initialize a new instance.
    s_audioEngine->finalize();
    delete s_audioEngine;
    s_audioEngine = nullptr;
}

AudioEngine::~AudioEngine()
{
    // After finalize() the map is already empty, so this does nothing then.
    releaseAllMusicStreams();
}

void AudioEngine::initialize()
{
    // The service starts before the pool receives its address.
    s_service.startup();
    s_soundPool.setup(&s_service);
}

void AudioEngine::finalize()
{
    // Streams hold the service's players; they let go before it shuts down.
    releaseAllMusicStreams();
    s_soundPool.cleanup();
    s_service.shutdown();
}

AudioService& AudioEngine::service()
{
    return s_service;
}

SoundPool& AudioEngine::soundPool()
{
    return s_soundPool;
}

MusicStream* AudioEngine::getMusicStream(const std::string& path)
{
    // An empty result means the file was not found, and nothing is created or registered for it.
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForResource(path);
    if (fullPath.empty())
        return nullptr;
    auto found = m_streams.find(fullPath);
    // A repeated request for the same file returns the same stream. The map keeps the reference,
    // so the caller gets a borrowed pointer that releaseMusicStream() can invalidate.
    if (found != m_streams.end())
        return found->second;
    MusicStream* stream = createMusicStream(fullPath);
    // Only a prepared stream enters the map; on failure the creation reference is dropped here, so
    // a later request for the file tries again from scratch.
    if (!stream->prepare(fullPath)) {
        stream->release();
        return nullptr;
    }
    m_streams.emplace(fullPath, stream);
    return stream;
}

MusicStream* AudioEngine::findMusicStream(const std::string& path) const
{
    auto found = m_streams.find(fullPathOf(path));
    return found == m_streams.end() ? nullptr : found->second;
}

// The path is ignored: each stream is an OggMusicStream, and the file is passed later to
// prepare(). The caller owns the new reference.
MusicStream* AudioEngine::createMusicStream(const std::string&)
{
    return new OggMusicStream(&s_service);
}

void AudioEngine::releaseMusicStream(const std::string& path)
{
    auto found = m_streams.find(fullPathOf(path));
    if (found == m_streams.end())
        return;
    MusicStream* stream = found->second;
    // The entry goes before the reference does, so the map never holds a pointer to a stream that
    // may have been deleted.
    m_streams.erase(found);
    stream->release();
}

void AudioEngine::stopAllMusicStreams()
{
    for (auto& entry : m_streams)
        entry.second->stop();
}

void AudioEngine::pauseAllMusicStreams()
{
    for (auto& entry : m_streams)
        entry.second->pause();
}

void AudioEngine::resumeAllMusicStreams()
{
    for (auto& entry : m_streams)
        entry.second->resume();
}

void AudioEngine::releaseAllMusicStreams()
{
    // The entries move to a local map first, so a lookup made while a stream is being released
    // finds none of them. The explicit clear() is needed because a moved-from map is only
    // guaranteed to be valid, not empty.
    auto streams = std::move(m_streams);
    m_streams.clear();
    for (auto& entry : streams)
        entry.second->release();
}

void AudioEngine::pause()
{
    // Pauses streams and sounds one by one; the service itself keeps running, and no record is
    // kept here of what was playing.
    pauseAllMusicStreams();
    pauseAllSounds();
}

void AudioEngine::resume()
{
    resumeAllMusicStreams();
    resumeAllSounds();
}

void AudioEngine::loadSound(const std::string& path) { s_soundPool.load(path); }
// Callers choose only the volume; the second and third arguments to the pool are fixed for every
// effect.
std::uint32_t AudioEngine::playSound(const std::string& path, float volume) { return s_soundPool.play(path, false, 1.0f, volume); }
void AudioEngine::pauseSound(std::uint32_t soundId) { s_soundPool.pause(soundId); }
void AudioEngine::resumeSound(std::uint32_t soundId) { s_soundPool.resume(soundId); }
void AudioEngine::stopSound(std::uint32_t soundId) { s_soundPool.stop(soundId); }
void AudioEngine::pauseAllSounds() { s_soundPool.pauseAll(); }
void AudioEngine::resumeAllSounds() { s_soundPool.resumeAll(); }
void AudioEngine::stopAllSounds() { s_soundPool.stopAll(); }
bool AudioEngine::isPlayingSound(const std::string& path) const { return s_soundPool.isPlaying(path); }
void AudioEngine::unloadSound(const std::string& path) { s_soundPool.unload(path); }
void AudioEngine::unloadAllSounds() { s_soundPool.unloadAll(); }

} // namespace qiv
