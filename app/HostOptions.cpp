/*
 * Turns the command line into a HostOptions and builds the help text. HostOptions::parse walks the
 * arguments once, splits each at its first equals sign and either stores the checked value in a
 * field or stops at the first bad one with a reason. Flags named in the settings table are
 * recognised by name only and kept as text, so their values are not judged here. The help text
 * takes its list of settings from that same table, so the two agree on which setting flags exist.
 */
#include "app/HostOptions.h"

#include "settings/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace host {
namespace {

// Takes the name without its leading dashes, which is also how the settings table holds it:
// usageText puts the dashes in front of the same field.
bool isSettingFlag(std::string_view name)
{
    // Kept in one variable so that begin and end belong to the same object.
    auto all = settings::Settings::all();
    return std::any_of(all.begin(), all.end(), [&](const settings::SettingInfo& info) { return info.flag == name; });
}

// Accepts plain and exponent forms, so "2.5" and "1e3" both pass. Empty text, a leading plus sign
// or space, zero, a negative number and a number out of double's range all give nothing.
std::optional<double> parsePositiveSeconds(std::string_view text)
{
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text: "2.5s" parses as 2.5 but stops at the "s". from_chars
    // also reads "inf" and "nan" without an error, and a NaN would slip past the <= 0 comparison,
    // so isfinite has to catch both.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

// Decimal digits only: from_chars takes no minus sign for an unsigned type, so "-5" is an error
// rather than a huge wrapped number. "1.5" stops at the point and is refused, as is a number too
// large for 64 bits. Since 0 is refused too, a field whose default is 0 can use it to mean that
// the flag was not given.
std::optional<std::uint64_t> parsePositiveCount(std::string_view text)
{
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value == 0)
        return std::nullopt;
    return value;
}

} // namespace

// Flags may come in any order. A repeated flag overwrites its earlier value, while setting flags
// pile up in the order given. On failure the partly filled options are dropped; on success `error`
// is left untouched. Text values are copied into strings, so the result does not depend on the
// argument views staying alive.
std::optional<HostOptions> HostOptions::parse(std::span<const std::string_view> arguments, std::string* error)
{
    HostOptions options;
    // A null `error` is allowed: the reason is then lost, but the parse still fails.
    auto fail = [&](std::string why) -> std::optional<HostOptions> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };

    for (std::string_view argument : arguments) {
        // Comes before the dash test, because "-h" has only one dash. Parsing goes on afterwards,
        // so a bad argument next to --help still fails the whole parse.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (!argument.starts_with("--"))
            return fail("unexpected argument \"" + std::string(argument) + "\" (flags are --name=value)");
        std::string_view body = argument.substr(2);
        // Only the first equals sign splits, so a value may hold more of them: "--script=a=b"
        // gives the name "script" and the value "a=b". Without one, eq is npos and the name is the
        // whole body.
        auto eq = body.find('=');
        std::string_view name = body.substr(0, eq);
        // Three cases stay apart: no value for "--name", an empty one for "--name=", and text. The
        // branches below rely on the difference.
        std::optional<std::string_view> value;
        if (eq != std::string_view::npos)
            value = body.substr(eq + 1);
        // True only when there is a value with at least one character, so the branches that test
        // it may dereference `value` afterwards.
        bool hasText = value && !value->empty();

        if (name == "dump-tree" || name == "window" || name == "fast" || name == "script-skips-transfers"
            || name == "log-touches" || name == "draw-every-frame") {
            // Even an empty value is refused, so "--fast=0" is an error and not a way to switch
            // the flag off. The conditional chain below picks the field to set, and its last arm
            // takes whatever name is left; a name added to the test above needs its own arm, or it
            // would set scriptSkipsTransfers.
            if (value)
                return fail("--" + std::string(name) + " takes no value");
            (name == "window"                   ? options.window
                    : name == "fast"            ? options.fast
                    : name == "dump-tree"       ? options.dumpTree
                    : name == "log-touches"     ? options.logTouches
                    : name == "draw-every-frame" ? options.drawEveryFrame
                                                : options.scriptSkipsTransfers)
                = true;
        } else if (name == "screenshot") {
            if (!hasText)
                return fail("--screenshot needs a file (--screenshot=start.png)");
            options.screenshotPath = std::string(*value);
        } else if (name == "screenshot-every") {
            // A missing value and a malformed one both end as nothing here, so one message covers
            // them.
            auto every = value ? parsePositiveCount(*value) : std::nullopt;
            if (!every)
                return fail("--screenshot-every needs a positive whole number of frames (--screenshot-every=60)");
            options.screenshotEvery = *every;
        } else if (name == "screenshot-dir") {
            if (!hasText)
                return fail("--screenshot-dir needs a folder (--screenshot-dir=shots)");
            options.screenshotDir = std::string(*value);
        } else if (name == "screen-pictures") {
            if (!hasText)
                return fail("--screen-pictures needs a folder (--screen-pictures=screens)");
            options.screenPicturesDir = std::string(*value);
        } else if (name == "screen-check") {
            options.screenCheck = true;
            // Without a value the road's name is left as it was, the default or one given by an
            // earlier --screen-check=ROAD. An equals sign with nothing after it is refused, so the
            // name is not emptied.
            if (value) {
                if (!hasText)
                    return fail("--screen-check names its road, or takes no value (--screen-check=lobbyRoad)");
                options.screenCheckRoad = std::string(*value);
            }
        } else if (name == "screen-check-exceptions") {
            if (!hasText)
                return fail("--screen-check-exceptions needs a file (--screen-check-exceptions=PATH)");
            options.screenCheckExceptions = std::string(*value);
        } else if (name == "frame-times") {
            if (!hasText)
                return fail("--frame-times needs a file (--frame-times=PATH)");
            options.frameTimesPath = std::string(*value);
        } else if (name == "screen-truths") {
            if (!hasText)
                return fail("--screen-truths needs a file (--screen-truths=PATH)");
            options.screenTruths = std::string(*value);
        } else if (name == "seconds") {
            auto seconds = value ? parsePositiveSeconds(*value) : std::nullopt;
            if (!seconds)
                return fail("--seconds needs a positive number of seconds (--seconds=2.5)");
            options.seconds = seconds;
        } else if (name == "frames") {
            auto frames = value ? parsePositiveCount(*value) : std::nullopt;
            if (!frames)
                return fail("--frames needs a positive whole number (--frames=120)");
            options.frames = frames;
        } else if (name == "script") {
            if (!hasText)
                return fail("--script needs a file (--script=PATH)");
            options.scriptPath = std::string(*value);
        } else if (name == "live-script") {
            if (!hasText)
                return fail("--live-script needs a file (--live-script=PATH)");
            options.liveScriptPath = std::string(*value);
        } else if (name == "open-url") {
            if (!hasText)
                return fail("--open-url needs a link (--open-url=drastune-velmora-app://...)");
            options.openUrl = std::string(*value);
        } else if (name == "conducted") {
            auto fd = value ? parsePositiveCount(*value) : std::nullopt;
            // Descriptors 0 to 2 are the standard streams, hence the lower bound. The upper bound
            // also keeps the cast to int exact.
            if (!fd || *fd < 3 || *fd > 1024)
                return fail("--conducted needs the conductor's file descriptor, 3 or more (--conducted=3)");
            options.conductedFd = static_cast<int>(*fd);
            // Being conducted implies fast, wherever the flag stands: no flag sets `fast` back to
            // false.
            options.fast = true;
        } else if (name == "random-seed") {
            auto seed = value ? parsePositiveCount(*value) : std::nullopt;
            // The bound is the largest 32-bit value, so the cast below loses nothing; 4294967296
            // would otherwise wrap to 0.
            if (!seed || *seed > 0xFFFFFFFFu)
                return fail("--random-seed needs a whole number from 1 to 4294967295 (--random-seed=2002)");
            options.randomSeed = static_cast<std::uint32_t>(*seed);
        } else if (name == "port-file") {
            if (!hasText)
                return fail("--port-file needs a file (--port-file=PATH)");
            // Tested after the host's own flags, so a setting that shared a name with one of them
            // would not be reached here.
            options.portFile = std::string(*value);
        } else if (isSettingFlag(name)) {
            // Only the equals sign is required: "--NAME=" passes with an empty value, unlike the
            // file and folder flags above.
            if (!value)
                return fail("--" + std::string(name) + " needs a value (--" + std::string(name) + "=VALUE)");
            // The whole argument is stored, dashes and value included, since it is split again
            // when the settings are applied.
            options.settingArguments.emplace_back(argument);
        } else {
            return fail("unknown flag --" + std::string(name) + " (see --help)");
        }
    }
    // Checked after the loop so that the order of the two flags does not matter.
    if (options.seconds && options.frames)
        return fail("give --seconds or --frames, not both");
    return options;
}

// The fixed part is one literal joined from adjacent pieces, so each line needs its own newline. A
// flag added to HostOptions::parse has to be added here by hand.
std::string usageText()
{
    std::string text = "usage: velmora_host [FLAGS] [--SETTING=VALUE ...]\n"
                       "Runs the game headless on the wall clock (about 60 frames a second), logging every scene\n"
                       "change and popup. See app/README.md.\n"
                       "flags:\n"
                       "  --seconds=N       stop after N seconds of wall-clock time (of game time with --fast)\n"
                       "  --frames=N        stop after N frames\n"
                       "                    (neither: run until the game ends, Ctrl-C or SIGTERM)\n"
                       "  --script=PATH     taps, drags and keys at given times (app/README.md)\n"
                       "  --script-skips-transfers  the script's times leave out the frames in which an HTTP\n"
                       "                    answer, a download or a background picture load is awaited, so taps keep\n"
                       "                    their place after loading\n"
                       "  --live-script=PATH  follow the file while running: each line appended to it is played with\n"
                       "                    its time counted from the frame that reads it (the file may come later)\n"
                       "  --dump-tree       print the running scene's node tree at the end\n"
                       "  --screenshot=PATH write a PNG of the screen at the end\n"
                       "  --screenshot-every=N  write a PNG every N frames into the screenshot folder\n"
                       "  --screenshot-dir=DIR  the folder of those and of the script's \"shot\" lines (screenshots)\n"
                       "  --screen-pictures=DIR  NN-NAME.png of every screen the run shows into DIR, once it\n"
                       "                    has stood 1 s (or at its last frame when the change is seen coming)\n"
                       "  --screen-check[=ROAD]  check each screen picture and shot (and --screenshot's) as a\n"
                       "                    player sees it: overlapping, cut or faint text, empty or covered buttons,\n"
                       "                    a popup that does not show, a stray scene drawn; findings.txt and\n"
                       "                    findings.json beside the pictures name ROAD\n"
                       "  --screen-check-exceptions=PATH  the table of places the check lets pass, with reasons\n"
                       "  --screen-truths=PATH  the table of what ROAD's screens must say; a label saying\n"
                       "                    otherwise is a finding, an entry no picture shows fails the run\n"
                       "  --window          show the frames in a window (needs a display)\n"
                       "  --fast            step frames of 1/60 s without sleeping, on the clock only while an HTTP\n"
                       "                    answer, a download, a socket answer or the Java side's work is awaited;\n"
                       "                    times are game time; at the end, the frames over 100 ms and the drawn\n"
                       "                    frames' times, each with its scene\n"
                       "  --conducted=FD    fast, stepping only the frames a road script grants on FD, the device\n"
                       "                    clock on the script's shared time (app/ConductorChannel.h)\n"
                       "  --draw-every-frame  draw every frame as a window would, without showing it\n"
                       "                    (or VELMORA_DRAW_EVERY_FRAME=1)\n"
                       "  --frame-times=PATH  at the end, write the frame times, the slowest drawn frames with\n"
                       "                    their costliest nodes and the memory of each minute to the file (or\n"
                       "                    VELMORA_FRAME_TIMES_DIR=DIR: DIR/host-PID.txt)\n"
                       "  --log-touches     log the node that took each touch of the scripts as it began, and\n"
                       "                    for each touch and wait by path the form that names its node\n"
                       "                    without a child's place (VELMORA_INDEXES_OF_NAMED=1: a named\n"
                       "                    node still answers to the place it had before its name)\n"
                       "  --random-seed=N   start the engine's shared random generator from N (else its fixed seed)\n"
                       "  --open-url=LINK   open the game through the link (a room invitation) after the launch\n"
                       "  --port-file=PATH  take the hosts, CA file and public key from the stand-in server's port\n"
                       "                    file (or VELMORA_PORT_FILE)\n"
                       "  --help            this text\n"
                       "settings (the flag wins over the port file, which wins over the environment variable):\n";
    // One line for each entry of the settings table, with its flag and its environment variable,
    // so a new setting shows up without a change here.
    for (const auto& info : settings::Settings::all()) {
        text += "  --" + std::string(info.flag) + "=VALUE (or " + std::string(info.envName) + ")\n";
    }
    return text;
}

} // namespace host
