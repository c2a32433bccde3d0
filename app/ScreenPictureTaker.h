#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {
class Director;
class Scene;
} // namespace engine

namespace host {

// Decides when each screen of a run gets its picture (--screen-pictures): a
// screen is the running scene after a change the scene log writes, and its
// picture "NN-NAME.png" is due once it has stood kStandSeconds, or, when it is
// replaced sooner, at its last frame where the host can see the change coming.
// The host renders and writes the pictures.
//
// A change requested between frames (input, game updates) is seen before it
// is applied (changeIsPending); one requested while the director applies it
// (work queued for the main thread, such as a network answer) is not, and its
// screen goes without a picture.
//
// Threads: main thread.
class ScreenPictureTaker final {
public:
    static constexpr double kStandSeconds = 1.0;
    static constexpr std::size_t kMaxName = 64;

    explicit ScreenPictureTaker(std::string dir);

    // The running scene changed in the frame at `elapsed` (to nothing at the
    // end). The name of the screen it replaced when that went without a
    // picture.
    std::optional<std::string> sceneChanged(double elapsed, const engine::Scene* running);
    // The path of the running screen's picture when it is to be taken after
    // the frame at `elapsed`: it has stood long enough, or `leaving` says this
    // is its last frame. Once per screen.
    std::optional<std::string> takeDue(double elapsed, bool leaving);

    // Whether the director will apply a change of the running scene at its
    // next frame (the stack as requested has another scene on top).
    static bool changeIsPending(const engine::Director& director);
    // "NN-NAME": the change's order (two digits or more) and the scene's node
    // name, else its class, cut to letters, digits, "-" and "_".
    static std::string fileName(std::size_t order, const engine::Scene& scene);

private:
    std::string m_dir;
    std::size_t m_changes { 0 };
    // The running screen's file name while its picture is not taken yet.
    std::optional<std::string> m_waiting;
    double m_since { 0 };
};

} // namespace host
