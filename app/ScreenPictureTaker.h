#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {
class Director;
class Node;
class Scene;
} // namespace engine

namespace host {

// Decides when each screen of a run gets its picture (--screen-pictures): a
// screen is the running scene after a change the scene log writes, and its
// picture "NN-NAME.png" is due once it has stood kStandSeconds, or, when it is
// replaced sooner, at its last frame where the host can see the change coming.
// A screen that starts to leave behind a cover (a fade's black, an iris)
// before then has its picture at the frame its cover begins to thicken: its
// last frames show the cover, not the screen, and a screen whose entering
// fade has not yet cleared when its leaving fade begins never stands bare.
// While a download of the screen runs (a thumbnail's or a figure's pack), its
// picture waits for it to end, as a player's eye does, up to kSettleSeconds
// more. The host renders and writes the pictures.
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
    static constexpr double kSettleSeconds = 10.0;
    static constexpr std::size_t kMaxName = 64;

    explicit ScreenPictureTaker(std::string dir);

    // The running scene changed in the frame at `elapsed` (to nothing at the
    // end). The name of the screen it replaced when that went without a
    // picture.
    std::optional<std::string> sceneChanged(double elapsed, const engine::Scene* running);
    // The path of the running screen's picture when it is to be taken after
    // the frame at `elapsed`: it has stood long enough, `leaving` says this
    // is its last frame, or its `cover` (coverOf) has grown since the frame
    // before. Once per screen; `downloading` (downloadsRunning) holds it back.
    std::optional<std::string> takeDue(double elapsed, bool leaving, float cover = 0, bool downloading = false);
    // Whether a screen's picture is still to be taken.
    bool waiting() const { return m_waiting.has_value(); }

    // How much of the scene the covers of screen changes hide, 0 (none) to 1
    // (all): the visible children named MyTransition::kCoverName, each
    // hiding by its opacity.
    static float coverOf(const engine::Scene& scene);

    // Whether the scene holds a request of an on-demand pack (a thumbnail's,
    // a figure's part) that has not ended.
    static bool downloadsRunning(const engine::Node& scene);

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
    // The running screen's cover at the frame before; none before its first.
    std::optional<float> m_cover;
};

} // namespace host
