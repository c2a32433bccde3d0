#pragma once

#include "device/AudioOutput.h"

namespace support {

// Holds the audio output while it lives: a sound an action started is still
// playing when the test looks, however long the machine took to get there
// (a 0.2 s effect would otherwise end on the real clock under load).
class AudioHold final {
public:
    AudioHold() { device::OutputMix::holdPlayback(true); }
    ~AudioHold() { device::OutputMix::holdPlayback(false); }
    AudioHold(const AudioHold&) = delete;
    AudioHold& operator=(const AudioHold&) = delete;
};

} // namespace support
