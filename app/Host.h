#pragma once

#include "app/FrameLoop.h"
#include "app/HostOptions.h"
#include "app/InputScript.h"

#include "engine/Geometry.h"
#include "engine/RefPtr.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace render {
class Frame;
}

namespace host {

class ScriptTargets;

class InputScript;
class LiveScriptReader;

// One run of the desktop host:
// 1. the settings: the port file's hosts over the environment, then the
//    setting flags over both; the CA file goes to the HTTP client's extra CA
//    setting and the public key directory becomes a search path;
// 2. the input script, read whole before anything starts (a live script is
//    followed from the first frame on);
// 3. the application object, launched (it sets up the view and the first scene);
// 4. the frame loop on the wall clock, with the script's input (and the live
//    script's new lines) before each frame and a line for every scene change;
//    and, when asked, pictures of the screen after frames (every N frames, at
//    the script's "shot" lines and of every screen shown, see
//    ScreenPictureTaker) and a window showing every frame;
// 5. at the end, the picture of the screen and the running scene's node tree
//    when asked, then the director is dropped.
//
// Everything it reports goes to `out`, one line at a time, "[host ...]"
// first; errors go to `err`.
class Host final {
public:
    Host(HostOptions options, std::FILE* out, std::FILE* err);

    // 0 after a run, whatever ended it; 1 when the application fails to
    // launch; 2 for a bad setting, port file or script, and after a run in
    // which a live script's line was skipped; 3 when a picture could not be
    // written; 4 when a line's node was not there (the run ends there).
    int run(const std::atomic<bool>* stop = nullptr);

    // The frame loop's clock and sleep, when set (tests run on a fake clock;
    // the sleep is where they act between frames).
    void setClock(FrameLoop::Clock clock, FrameLoop::Sleep sleep)
    {
        m_clock = std::move(clock);
        m_sleep = std::move(sleep);
    }

private:
    void say(const std::string& line);
    void sayAt(double elapsed, std::uint64_t frame, const std::string& line);
    // The buttons at a touch's point, and how a script line names each.
    using PressForms = std::vector<std::pair<engine::RefPtr<engine::Node>, std::string>>;
    static PressForms pressFormsAt(engine::Vec2 world);
    // The node that took the touch just begun, and how a script line names
    // the button it pressed (the last of `forms` that one of `takers` took),
    // for --log-touches.
    void sayTouchTaker(double elapsed, std::uint64_t frame, const std::vector<engine::RefPtr<engine::Node>>& takers,
        const PressForms& forms);
    // The node a touch beginning or an ended wait found by its path, and the
    // form that finds it with no child's place in it, for rewriting scripts
    // (--log-touches).
    void sayStableForm(
        double elapsed, std::uint64_t frame, const char* what, const InputScript::Event& event, ScriptTargets& targets);
    // A line whose node was not there to touch or to wait for: the run ends.
    void failLine(const InputScript::Event& event, const std::string& failure);
    bool applySettings();
    // Reads the live script's new lines into the queue, times counted from
    // `elapsed`; bad lines and file problems go to `err`, and a skipped line
    // sets m_liveLineSkipped.
    void followLiveScript(LiveScriptReader& live, InputScript& input, double elapsed);
    // Ends the simulated store's oldest waiting flow, and says so.
    void endStoreFlow(InputScript::Event::StoreAction action);
    // The offer-wall SDK's answer to its newest placement.
    void answerOfferWall(InputScript::Event::OfferWallAction action);
    // Into the edit box being edited, as its keyboard would type it.
    void typeText(const std::string& text);
    // Writes the picture; false (and a line on `err`) when it cannot.
    bool writePicture(const render::Frame& frame, const std::string& path);

    HostOptions m_options;
    std::FILE* m_out;
    std::FILE* m_err;
    std::string m_publicKeyDir;
    std::string m_controlUrl; // the stand-in's control surface, for the holdings the screens show
    bool m_liveLineSkipped { false };
    bool m_lineFailed { false };
    FrameLoop::Clock m_clock;
    FrameLoop::Sleep m_sleep;
};

} // namespace host
