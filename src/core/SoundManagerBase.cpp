/*
 * Turns music, effect and voice requests into calls on the shared audio engine, whose instance is
 * fetched anew for each request. The one state kept here is the path of the current music: playBgm
 * sets it, stopBgm and init clear it, and currentStream turns it back into a stream for the volume
 * change and the playing test. Effects and voices leave no trace here; callers address them by
 * file path or by the id that playSe or playVoice returned.
 */
#include "core/SoundManagerBase.h"

#include "core/GroundServices.h"
#include "core/qiv/AudioEngine.h"
#include "core/qiv/MusicStream.h"

namespace {

using VolumeKind = GroundServices::Volume;

// 0 to 10; full without the settings' store.
int volumeSetting(VolumeKind kind)
{
    const auto& volume = GroundServices::get().volume;
    return volume ? volume(kind) : 10;
}

float toLevel(int volume)
{
    // The cast comes before the division: 7 gives 0.7, where whole-number division would give 0.
    // Nothing is clamped, so callers keep to the range 0 to 10.
    return static_cast<float>(volume) / 10.0f;
}

// Common to playSe and playVoice, which differ in the volume setting alone. The setting is read at
// each start, so a changed volume applies from the next sound on.
std::uint32_t playSound(const std::string& path, VolumeKind kind)
{
    if (path.empty())
        return 0;
    return qiv::AudioEngine::getInstance()->playSound(path, toLevel(volumeSetting(kind)));
}

} // namespace

bool SoundManagerBase::init()
{
    m_streamPath.clear();
    return true;
}

qiv::MusicStream* SoundManagerBase::currentStream() const
{
    if (m_streamPath.empty())
        return nullptr;
    return qiv::AudioEngine::getInstance()->findMusicStream(m_streamPath);
}

void SoundManagerBase::loadBgm(const std::string& path)
{
    // The returned stream is ignored and m_streamPath stays as it was, so loading music ahead does
    // not make it the current one.
    qiv::AudioEngine::getInstance()->getMusicStream(path);
}

void SoundManagerBase::unloadBgm(const std::string& path)
{
    // m_streamPath is kept even when it names this file; no pointer to the stream is stored, so
    // the next currentStream looks it up afresh.
    qiv::AudioEngine::getInstance()->releaseMusicStream(path);
}

void SoundManagerBase::setVolumeBgm()
{
    // Goes through the virtual overload, so a subclass that overrides the int version handles this
    // call too.
    setVolumeBgm(volumeSetting(VolumeKind::Bgm));
}

void SoundManagerBase::setVolumeBgm(int volume)
{
    qiv::MusicStream* stream = currentStream();
    if (stream && stream->isPlaying())
        stream->setVolume(toLevel(volume));
}

void SoundManagerBase::stopBgm()
{
    qiv::AudioEngine::getInstance()->stopAllMusicStreams();
    m_streamPath.clear();
}

void SoundManagerBase::pauseBgm()
{
    // The current path is left alone, so after resumeBgm the same stream is still the one that
    // volume changes reach.
    qiv::AudioEngine::getInstance()->pauseAllMusicStreams();
}

void SoundManagerBase::resumeBgm()
{
    qiv::AudioEngine::getInstance()->resumeAllMusicStreams();
}

bool SoundManagerBase::isPlayingBgm()
{
    qiv::MusicStream* stream = currentStream();
    return stream && stream->isPlaying();
}

void SoundManagerBase::playBgm(const std::string& path, bool loop)
{
    if (path.empty())
        return;
    qiv::AudioEngine* audio = qiv::AudioEngine::getInstance();
    audio->stopAllMusicStreams();
    qiv::MusicStream* stream = audio->getMusicStream(path);
    // Without a stream the path becomes empty, so isPlayingBgm answers false; the former music has
    // already been stopped by then.
    m_streamPath = stream ? path : std::string();
    if (!stream)
        return;
    // Set before play, so the music starts at the user's level.
    stream->setVolume(toLevel(volumeSetting(VolumeKind::Bgm)));
    stream->play(loop);
}

void SoundManagerBase::loadSe(const std::string& path) { qiv::AudioEngine::getInstance()->loadSound(path); }
void SoundManagerBase::unloadSe() { qiv::AudioEngine::getInstance()->unloadAllSounds(); }
void SoundManagerBase::unloadSe(const std::string& path) { qiv::AudioEngine::getInstance()->unloadSound(path); }
void SoundManagerBase::stopSe() { qiv::AudioEngine::getInstance()->stopAllSounds(); }
void SoundManagerBase::stopSe(std::uint32_t soundId) { qiv::AudioEngine::getInstance()->stopSound(soundId); }
void SoundManagerBase::pauseSe() { qiv::AudioEngine::getInstance()->pauseAllSounds(); }
void SoundManagerBase::pauseSe(std::uint32_t soundId) { qiv::AudioEngine::getInstance()->pauseSound(soundId); }
void SoundManagerBase::resumeSe() { qiv::AudioEngine::getInstance()->resumeAllSounds(); }
void SoundManagerBase::resumeSe(std::uint32_t soundId) { qiv::AudioEngine::getInstance()->resumeSound(soundId); }

bool SoundManagerBase::isPlayingSe(const std::string& path)
{
    return !path.empty() && qiv::AudioEngine::getInstance()->isPlayingSound(path);
}

std::uint32_t SoundManagerBase::playSe(const std::string& path)
{
    return playSound(path, VolumeKind::Se);
}

// Voices and effects share the engine's sounds, so the forms without an argument reach both:
// stopVoice() also silences a sounding effect. To act on one voice, pass its id or path.
void SoundManagerBase::loadVoice(const std::string& path) { loadSe(path); }
void SoundManagerBase::unloadVoice() { unloadSe(); }
void SoundManagerBase::unloadVoice(const std::string& path) { unloadSe(path); }
void SoundManagerBase::stopVoice() { stopSe(); }
void SoundManagerBase::stopVoice(std::uint32_t soundId) { stopSe(soundId); }
void SoundManagerBase::pauseVoice() { pauseSe(); }
void SoundManagerBase::pauseVoice(std::uint32_t soundId) { pauseSe(soundId); }
void SoundManagerBase::resumeVoice() { resumeSe(); }
void SoundManagerBase::resumeVoice(std::uint32_t soundId) { resumeSe(soundId); }
bool SoundManagerBase::isPlayingVoice(const std::string& path) { return isPlayingSe(path); }

std::uint32_t SoundManagerBase::playVoice(const std::string& path)
{
    // Unlike the calls above, this does not pass through playSe, which would apply the effect
    // volume; an override of playSe therefore leaves voices unchanged.
    return playSound(path, VolumeKind::Voice);
}
