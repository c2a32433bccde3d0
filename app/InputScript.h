#pragma once

#include "engine/Geometry.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class View;
}

namespace host {

// A script of taps, drags and key presses at given times: one command a line,
// "TIME COMMAND ARGS...", with TIME in seconds since the first frame.
//
//   1.5 tap 160 284          a touch began and ended at once, at world point (160, 284)
//   1.5 tap 160 284 0.1      held for 0.1 s
//   1.5 tap @LobbyScene/btn_quest   at the centre of the node the path finds,
//                            as it is drawn when the line plays (NodeFinder)
//   1.5 tap "OK" 0.5         the button of the screen on top captioned "OK", held
//   2.5 drag 10 10 100 100 0.3   began at (10, 10), moved in a line every 1/60 s,
//                            ended at (100, 100) 0.3 s later
//   2.5 drag 10 10 100 100 0.3 0.5   held still at (10, 10) for 0.5 s first
//   2.5 drag @PATH 90 90 0.3 [HOLD]  from the node's centre, by (90, 90)
//   3.0 wait @PATH 20        the script's time stands until the node is shown
//                            and still (at most 20 s, 30 by default)
//   2.0 key back             the Android back key (code 6); "escape" is the same key
//   2.0 key 6                a key by the engine's code
//   3.0 shot title           a picture named "title" after the frame that sees it
//   4.0 store complete       the simulated store ends its oldest waiting purchase flow:
//                            "complete" (the receipt goes to the settlement server),
//                            "cancel" or "fail"
//   5.0 offerwall ready      the offer-wall SDK answers its newest placement:
//                            "ready" (content ready), "dismiss" (the player
//                            closed the content) or "fail" (the request failed)
//   6.0 text Dear Mia\nHi    types the rest of the line, after the one space
//                            or tab that follows "text", into the edit box being
//                            edited; "\n" is the return key (a line break in a
//                            multi-line box), "\\" a backslash
//
// Points are world points of the design resolution (x right, y up from the
// lower-left corner), as nodes are placed and as the tree dump shows them.
// Blank lines and lines starting with "#" are skipped; lines may come in any
// order (commands of equal time keep their order).
//
// A script expands into timed input events; the frame loop hands the due ones
// to the view (deliver) between frames. Lines may also be added while it runs
// (a live script): their events merge into the same queue, so both kinds are
// taken in one time order.
class InputScript final {
public:
    struct Event {
        enum class Kind { TouchBegan, TouchMoved, TouchEnded, KeyReleased, Screenshot, Store, OfferWall, Text, Wait };
        // Where a touch is: at its point, or at its point from the centre
        // of the node a path or a caption finds when the touch begins.
        enum class Target { Point, Path, Caption };
        enum class StoreAction { Complete, Cancel, Fail };
        enum class OfferWallAction { Ready, Dismiss, Fail };
        // A script read whole before the run, or a line added while it runs.
        enum class Origin { Script, Live };
        double time { 0 };
        Kind kind { Kind::TouchBegan };
        int touchId { 0 };
        engine::Vec2 point;
        Target target { Target::Point };
        // The path (without its "@") or the caption a touch or a wait looks for.
        std::string wanted;
        // How long a wait waits at most.
        double waitSeconds { 0 };
        int keyCode { 0 };
        // A screenshot's name: letters, digits, "-", "_" and "." (not first).
        std::string pictureName;
        StoreAction storeAction { StoreAction::Complete };
        OfferWallAction offerWallAction { OfferWallAction::Ready };
        // What a text command types: well-formed UTF-8, no control
        // character but the line breaks its "\n" gave.
        std::string typed;
        // The script line that made the event, and whether the event is the
        // command's first (the host logs each command once). Only the first
        // carries the command's text.
        std::size_t line { 0 };
        bool startsCommand { false };
        std::string command;
        Origin origin { Origin::Script };
    };

    // Nothing, with "NAME:LINE: reason" in `error`, at the first bad line.
    static std::optional<InputScript> parse(std::string_view text, const std::string& name, std::string* error);
    static std::optional<InputScript> loadFile(const std::string& path, std::string* error);

    // Parses one line (numbered `lineNumber` of `name`) and merges its events,
    // their times counted from `offset` seconds, behind the waiting events of
    // equal time. False, with "NAME:LINE: reason" in `error` and nothing
    // added, for a bad line; blank and "#" lines add nothing.
    bool addLine(std::string_view line, const std::string& name, std::size_t lineNumber, double offset,
        Event::Origin origin, std::string* error);

    // The events not taken yet, by time.
    const std::deque<Event>& events() const { return m_events; }
    // The events due at `elapsed` seconds that were not taken yet, in order,
    // up to the first wait: what follows it waits for it.
    std::vector<Event> takeDue(double elapsed);
    bool finished() const { return m_events.empty(); }

    // Hands one event to the view, in its screen coordinates (a screenshot,
    // a store's end, an offer wall's answer and typed text are the host's,
    // not the view's).
    static void deliver(const Event& event, engine::View& view);

    // Moves of a drag come every 1/60 s, but never more than this many, so a
    // very long drag moves in coarser steps instead of filling memory.
    static constexpr int kMaxDragMoves = 600;
    // Every number of a script (times, points, durations) lies within this
    // bound, so that it converts to the engine's float points safely.
    static constexpr double kMaxNumber = 1e6;
    static constexpr std::size_t kMaxPictureName = 64;
    // Bytes a text command types, after its escapes.
    static constexpr std::size_t kMaxTypedText = 4096;
    // Events waiting at once; a line that would pass it is refused, so that
    // a runaway live script cannot fill memory.
    static constexpr std::size_t kMaxWaitingEvents = 200'000;
    // A wait's limit when its line gives none.
    static constexpr double kDefaultWaitSeconds = 30;

private:
    InputScript() = default;
    // Appends the line's events unsorted; false with the reason.
    bool parseLine(
        std::string_view line, std::size_t lineNumber, double offset, Event::Origin origin, std::string& reason);
    // Sorts the events from `first` on and merges them behind the older ones.
    void mergeFrom(std::size_t first);

    std::deque<Event> m_events;
    int m_nextTouchId { 1 };
};

} // namespace host
