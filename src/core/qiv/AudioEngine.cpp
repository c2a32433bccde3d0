#include "core/qiv/AudioEngine.h"

namespace qiv {

namespace {
AudioEngine* s_audioEngine = nullptr;
}

AudioEngine* AudioEngine::getInstance()
{
    if (!s_audioEngine)
        s_audioEngine = new AudioEngine();
    return s_audioEngine;
}

bool AudioEngine::hasInstance()
{
    return s_audioEngine != nullptr;
}

void AudioEngine::destroyInstance()
{
    delete s_audioEngine;
    s_audioEngine = nullptr;
}

} // namespace qiv
