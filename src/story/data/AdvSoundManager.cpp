/*
 * Carries out a story's sound commands on a sound layer owned by a single instance. operateSound()
 * sorts a command by type and control, and getPlayPath() decides whether and from where its file
 * plays. Music is tracked by one label, while effects and voices share the map m_playing from key
 * to the id the layer returned. Starting a sound under a key therefore stops whatever that key
 * held before.
 */
#include "story/data/AdvSoundManager.h"

#include "story/data/AdvSoundNode.h"

#include "core/File.h"
#include "core/SoundManagerBase.h"

#include "engine/FileUtils.h"

namespace {

AdvSoundManager* s_instance = nullptr;

AdvSoundManager::LayerFactory& layerFactory()
{
    static AdvSoundManager::LayerFactory factory;
    return factory;
}

// Returns a reference to one of its arguments, so the result must not outlive them.
const std::string& keyOf(const std::string& tag, const std::string& file) { return tag.empty() ? file : tag; }

} // namespace

AdvSoundManager* AdvSoundManager::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new AdvSoundManager();
        s_instance->init();
    }
    return s_instance;
}

void AdvSoundManager::delInstance()
{
    if (s_instance == nullptr) {
        return;
    }
    // The sounds are stopped through the layer first, because the instance owns the layer and
    // deletes it below.
    s_instance->m_layer->stopSe();
    s_instance->m_layer->stopVoice();
    delete s_instance;
    s_instance = nullptr;
}

bool AdvSoundManager::hasInstance() { return s_instance != nullptr; }

void AdvSoundManager::setLayerFactory(LayerFactory factory) { layerFactory() = std::move(factory); }

bool AdvSoundManager::init()
{
    m_layer = layerFactory() ? layerFactory()() : std::make_unique<SoundManagerBase>();
    // A factory may return null; the plain layer then steps in, so the other methods use m_layer
    // without a check.
    if (m_layer == nullptr) {
        m_layer = std::make_unique<SoundManagerBase>();
    }
    return m_layer->init();
}

void AdvSoundManager::operateSound(const AdvSoundNode* node)
{
    const std::string& tag = node->getAdvTag();
    const std::string& file = node->getSoundFile();
    const AdvSoundControl control = node->getSoundControl();
    switch (node->getSoundType()) {
    case AdvSoundType::Bgm:
        if (control == AdvSoundControl::Stop) {
            stopBgm(tag);
        } else {
            // Every control other than Stop starts the music, and only Loop repeats it. Effects
            // and voices below act on Once and Stop alone.
            playBgm(tag, file, control == AdvSoundControl::Loop);
        }
        break;
    case AdvSoundType::Se:
        if (control == AdvSoundControl::Once) {
            playSe(tag, file);
        } else if (control == AdvSoundControl::Stop) {
            stopSe(tag, file);
        }
        break;
    case AdvSoundType::Voice:
        if (control == AdvSoundControl::Once) {
            playVoice(tag, file);
        } else if (control == AdvSoundControl::Stop) {
            stopVoice(tag, file);
        }
        break;
    case AdvSoundType::None: break;
    }
}

void AdvSoundManager::playBgm(const std::string& tag, const std::string& file, bool loop)
{
    const std::string path = getPlayPath(file);
    // Leaving before the label is set keeps the current music and its label when the new file
    // cannot be played.
    if (path.empty()) {
        return;
    }
    m_bgmLabel = tag;
    m_layer->playBgm(path, loop);
}

void AdvSoundManager::stopBgm(const std::string& tag)
{
    // A stop is ignored only when both labels are given and differ: with "a" playing, "b" does
    // nothing, while "a" or an empty tag stops it.
    if (!tag.empty() && !m_bgmLabel.empty() && tag != m_bgmLabel) {
        return;
    }
    m_layer->stopBgm();
}

void AdvSoundManager::playKeyed(const std::string& tag, const std::string& file, bool voice)
{
    const std::string path = getPlayPath(file);
    if (path.empty()) {
        return;
    }
    // The old sound must stop before its id is overwritten, or it could no longer be stopped by
    // key. The file is not empty here, since getPlayPath() refuses that, so the key is not empty
    // either and this cannot turn into the stop of all sounds.
    stopSe(tag, file);
    m_playing[keyOf(tag, file)] = voice ? m_layer->playVoice(path) : m_layer->playSe(path);
}

void AdvSoundManager::playSe(const std::string& tag, const std::string& file) { playKeyed(tag, file, false); }

void AdvSoundManager::playVoice(const std::string& tag, const std::string& file) { playKeyed(tag, file, true); }

void AdvSoundManager::stopSe(const std::string& tag, const std::string& file)
{
    const std::string& key = keyOf(tag, file);
    // With neither tag nor file the command means every effect and voice. The entries in m_playing
    // stay in place.
    if (key.empty()) {
        m_layer->stopSe();
        m_layer->stopVoice();
        return;
    }
    const auto found = m_playing.find(key);
    if (found == m_playing.end()) {
        return;
    }
    m_layer->stopSe(found->second);
    m_playing.erase(found);
}

// Voices are kept in the same map as effects, so the lookup by key is the same.
void AdvSoundManager::stopVoice(const std::string& tag, const std::string& file) { stopSe(tag, file); }

bool AdvSoundManager::isSafeSoundPath(const std::string& file)
{
    if (file.empty() || file.front() == '/') {
        return false;
    }
    std::size_t pieceStart = 0;
    // Runs one step past the last character so that the final piece is checked like the others:
    // "se/" fails on its empty last piece, "se/../x" on its middle one.
    for (std::size_t at = 0; at <= file.size(); ++at) {
        if (at == file.size() || file[at] == '/') {
            const std::string piece = file.substr(pieceStart, at - pieceStart);
            if (piece.empty() || piece == "." || piece == "..") {
                return false;
            }
            pieceStart = at + 1;
            continue;
        }
        const char c = file[at];
        // An explicit ASCII list instead of a locale-dependent test; spaces, backslashes, colons
        // and non-ASCII bytes are all refused.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
            || c == '-' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return true;
}

std::string AdvSoundManager::getPlayPath(const std::string& file)
{
    if (!isSafeSoundPath(file)) {
        return {};
    }
    // A local file wins over a cached one and is returned as the relative path it came in as;
    // cached files get the writable path in front.
    if (File::fileExistsLocal(file)) {
        return file;
    }
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    if (File::fileExistsCache(file, false)) {
        return writable + file;
    }
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // The last place tried is a subfolder named after the part of the file name before its first
    // "_": "se/door_01.ogg" becomes "se/door/door_01.ogg". Without a "_" the whole name is used as
    // the folder.
    const std::string candidate = folder + name.substr(0, name.find('_')) + "/" + name;
    if (File::fileExistsCache(candidate, false)) {
        return writable + candidate;
    }
    return {};
}
