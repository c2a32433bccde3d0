#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The host's command line. Flags take the form --name=value; the settings'
// own flags (--api-host=..., see settings::Settings::all) are collected in
// order and applied later, after the port file, so that they win over it.
struct HostOptions {
    // Parses the arguments after the program name. Nothing, with the reason in
    // `error`, for an unknown flag, a missing or malformed value, or both run
    // lengths at once.
    static std::optional<HostOptions> parse(std::span<const std::string_view> arguments, std::string* error);

    // The run length: seconds (wall-clock, game time with `fast`) or frames; neither runs until the
    // director ends or the host gets SIGINT or SIGTERM.
    std::optional<double> seconds;
    std::optional<std::uint64_t> frames;
    // A script of taps and keys (see app/README.md); empty for none.
    std::string scriptPath;
    // A script followed while the host runs: lines appended to it are played
    // with their times counted from the frame that reads them; empty for none.
    std::string liveScriptPath;
    // The stand-in server's port file; empty for none (the hosts stay as the
    // settings say). VELMORA_PORT_FILE gives it when the flag does not.
    std::string portFile;
    bool dumpTree { false };
    // Pictures of the screen: one at the end of the run; one every N frames
    // and one for each "shot" line of the script, into the folder.
    std::string screenshotPath;
    std::uint64_t screenshotEvery { 0 };
    std::string screenshotDir { "screenshots" };
    // A picture of every screen the run shows, "NN-NAME.png" into this
    // folder; empty for none.
    std::string screenPicturesDir;
    // Checks every screen picture and the end picture as a player would see
    // them (ScreenCheck), writing findings.txt and findings.json beside them;
    // the findings name this road ("run" when the flag has no value).
    bool screenCheck { false };
    std::string screenCheckRoad { "run" };
    // The check's table of exceptions; empty for none.
    std::string screenCheckExceptions;
    // --screen-truths: what the road's screens must say (ScreenTruths).
    std::string screenTruths;
    // The link the app is opened with (its custom URL scheme, such as a room
    // invitation), handed over after the launch as the Java side does; empty
    // for none.
    std::string openUrl;
    // Shows the frames live in a window, where a display can be opened.
    bool window { false };
    // Steps fixed frames of 1/60 s as fast as it can, on the clock only while
    // a wait on the network or a background picture load is open; the run
    // length and the scripts' times are then game time (see FrameLoop).
    bool fast { false };
    // Conducted by a road script on this file descriptor (see
    // ConductorChannel): fast, each frame stepped when granted, and the
    // device clock on the shared time.
    std::optional<int> conductedFd;
    // The engine's shared generator starts from this seed: each player's
    // process of a road its own, as each phone's is. Without it the engine's
    // fixed seed holds, so that a run repeats.
    std::optional<std::uint32_t> randomSeed;
    // Draws every frame as a window would, without showing it, so that the
    // frame times at the end of a fast run count the drawing too.
    bool drawEveryFrame { false };
    // Where the frame times, the slowest drawn frames with their costliest
    // nodes and the memory of each minute go at the end (DrawProfileLog);
    // empty for nowhere.
    std::string frameTimesPath;
    // Each drawn frame drawn again with what nobody sees (nodes under opaque
    // ones, clear margins) and the two compared; the count goes with the
    // frame times (VELMORA_CHECK_UNSEEN=1).
    bool checkUnseen { false };
    // Logs, for every touch of the scripts that begins, the path of the node
    // that took it (see ScreenCheck::pathOf), or that none did.
    bool logTouches { false };
    // The script's times leave out the frames in which an HTTP answer, a
    // download or a background picture load is awaited (see ScriptClock).
    bool scriptSkipsTransfers { false };
    bool help { false };
    // "--api-host=..." and the like, as given.
    std::vector<std::string> settingArguments;
};

// The text of --help.
std::string usageText();

} // namespace host
