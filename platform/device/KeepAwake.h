#pragma once

// The stand-in for the device's keep-the-screen-on switch (on a phone, the
// window flag that stops the screen dimming and the device sleeping). It
// keeps the state and records every change in the CallRecorder under the
// target "device::KeepAwake", so tests and the host see when the game holds
// the device awake and when it lets it sleep again.
//
// Threads: any thread; one mutex guards the state.

namespace device {

class KeepAwake final {
public:
    static void setKeepScreenOn(bool on);
    static bool isKeepScreenOn();
    // Off, as at start.
    static void reset();

private:
    KeepAwake() = delete;
};

} // namespace device
