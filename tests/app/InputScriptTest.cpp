/*
 * Feeds short texts in the input script language to the parser and checks the timed events that
 * come out, or the located error when a line is refused. Many tests build a script with parseOk,
 * then look at the waiting queue through events() or drain it with takeDue(). Lines can also join
 * a queue later through addLine(), which shares its error format and its bound on waiting events
 * with parse(). A table of bad lines drives one parametrised test, and random lines probe the same
 * parser. The fixture at the end puts a view and a running scene behind deliver(), so that
 * listeners log what arrives.
 */
#include "app/InputScript.h"

#include "support/TempDir.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <tuple>

namespace {

using Event = host::InputScript::Event;
using Kind = Event::Kind;

// Parses text that the test expects to be good. A refusal is recorded with its message but does
// not end the calling test, so an empty script is returned in its place and the result can still
// be used. Callers check the number of events before they index into them.
host::InputScript parseOk(std::string_view text)
{
    std::string error;
    auto script = host::InputScript::parse(text, "script", &error);
    EXPECT_TRUE(script) << error;
    return script ? *script : *host::InputScript::parse("", "empty", nullptr);
}

// Without a hold the two halves of a tap share one time, so their order in the queue rests on
// equal times keeping their order. Only the first carries startsCommand, which lets one line that
// makes several events be told as one command.
TEST(InputScriptTest, TapIsBeganThenEndedAtOnePoint)
{
    auto script = parseOk("1.5 tap 160 284\n");
    ASSERT_EQ(script.events().size(), 2u);
    const Event& began = script.events()[0];
    const Event& ended = script.events()[1];
    EXPECT_EQ(began.kind, Kind::TouchBegan);
    EXPECT_EQ(ended.kind, Kind::TouchEnded);
    EXPECT_DOUBLE_EQ(began.time, 1.5);
    EXPECT_DOUBLE_EQ(ended.time, 1.5);
    EXPECT_EQ(began.point, engine::Vec2(160, 284));
    EXPECT_EQ(ended.point, engine::Vec2(160, 284));
    EXPECT_EQ(began.touchId, ended.touchId);
    EXPECT_TRUE(began.startsCommand);
    EXPECT_FALSE(ended.startsCommand);
    EXPECT_EQ(began.line, 1u);
    EXPECT_EQ(began.command, "1.5 tap 160 284");
}

// The optional third number is the hold: the touch ends at 1 + 0.25 = 1.25.
TEST(InputScriptTest, TapMayBeHeld)
{
    auto script = parseOk("1 tap 10 20 0.25");
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_DOUBLE_EQ(script.events()[1].time, 1.25);
}

// The number of moves comes from the duration: 0.3 s at 60 a second is 18, and with the began and
// ended events that makes 20.
TEST(InputScriptTest, DragMovesInALineEverySixtiethOfASecond)
{
    auto script = parseOk("2.5 drag 10 10 100 100 0.3");
    const auto& events = script.events();
    // Began, 18 moves, ended.
    ASSERT_EQ(events.size(), 20u);
    EXPECT_EQ(events.front().kind, Kind::TouchBegan);
    EXPECT_EQ(events.front().point, engine::Vec2(10, 10));
    EXPECT_DOUBLE_EQ(events.front().time, 2.5);
    // The first and last events are left out, so i runs from 1 to 18 and is also the number of the
    // move. Move 18 is already at (100, 100) and at 2.8 s, the same time as the end that follows
    // it.
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, Kind::TouchMoved);
        // Times and points of moves are fractions of the whole, so they are compared with a
        // tolerance, while the two ends are compared directly.
        EXPECT_NEAR(events[i].time, 2.5 + 0.3 * double(i) / 18, 1e-9);
        EXPECT_NEAR(events[i].point.x, 10 + 90 * float(i) / 18, 1e-3);
        EXPECT_NEAR(events[i].point.y, 10 + 90 * float(i) / 18, 1e-3);
        EXPECT_EQ(events[i].touchId, events.front().touchId);
    }
    EXPECT_EQ(events.back().kind, Kind::TouchEnded);
    EXPECT_EQ(events.back().point, engine::Vec2(100, 100));
    EXPECT_DOUBLE_EQ(events.back().time, 2.8);
}

// The number after the duration is a hold between the press and the first step. Here 0.1 s gives 6
// moves, 8 events in all. The press is at 1, the movement starts from 1.5, and the first move
// comes a sixth of 0.1 s later at x = 10 + 30 / 6 = 15. The touch ends at 1 + 0.5 + 0.1 = 1.6.
TEST(InputScriptTest, ADragWithAHoldStaysStillFirst)
{
    auto script = parseOk("1 drag 10 10 40 10 0.1 0.5");
    const auto& events = script.events();
    ASSERT_EQ(events.size(), 8u);
    EXPECT_DOUBLE_EQ(events.front().time, 1);
    EXPECT_NEAR(events[1].time, 1.5 + 0.1 / 6, 1e-9);
    EXPECT_NEAR(events[1].point.x, 15, 1e-3);
    EXPECT_DOUBLE_EQ(events.back().time, 1.6);
    EXPECT_EQ(events.back().point, engine::Vec2(40, 10));
}

// A duration of 0 would work out at no moves at all. One is still made, at the end point, so a
// listener sees the touch travel before it ends.
TEST(InputScriptTest, AZeroLengthDragStillMovesOnce)
{
    auto script = parseOk("0 drag 1 2 3 4 0");
    ASSERT_EQ(script.events().size(), 3u);
    EXPECT_EQ(script.events()[1].kind, Kind::TouchMoved);
    EXPECT_EQ(script.events()[1].point, engine::Vec2(3, 4));
}

// At 60 moves a second this drag would need 6,000,000 of them. The count stops at kMaxDragMoves,
// and the 2 added are the began and ended events.
TEST(InputScriptTest, AVeryLongDragMovesInCoarserSteps)
{
    auto script = parseOk("0 drag 0 0 100 0 100000");
    EXPECT_EQ(script.events().size(), std::size_t(host::InputScript::kMaxDragMoves) + 2);
}

// The names are matched whatever their case, as Escape and ESCAPE show, and both names give code
// 6. A number is taken as the key code itself, so 17 passes through unchanged.
TEST(InputScriptTest, EscapeAndBackAreKeyCodeSix)
{
    auto script = parseOk("2.0 key back\n2.1 key Escape\n2.2 key ESCAPE\n2.3 key 6\n2.4 key 17\n");
    ASSERT_EQ(script.events().size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(script.events()[i].kind, Kind::KeyReleased);
        EXPECT_EQ(script.events()[i].keyCode, 6);
    }
    EXPECT_EQ(script.events()[4].keyCode, 17);
}

TEST(InputScriptTest, SkipsCommentsAndBlankLinesAndReadsCrLf)
{
    auto script = parseOk("# a comment\n\n   \t\n  # indented comment\r\n\t1\ttap\t1  2 \r\n");
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[0].line, 5u);
    EXPECT_EQ(script.events()[0].command, "1 tap 1 2");
}

// The sort must be stable: keys 2 and 3 both fall at 1 and have to stay in the order of their
// lines. The held tap shows that single events are sorted, not whole commands, since its end at 2
// lands between keys of other lines.
TEST(InputScriptTest, SortsByTimeKeepingTheOrderOfEqualTimes)
{
    auto script = parseOk("3 key 1\n1 key 2\n1 key 3\n0 tap 5 5 2\n");
    std::vector<std::pair<double, Kind>> order;
    for (const Event& e : script.events())
        order.emplace_back(e.time, e.kind);
    std::vector<std::pair<double, Kind>> expected { { 0, Kind::TouchBegan }, { 1, Kind::KeyReleased },
        { 1, Kind::KeyReleased }, { 2, Kind::TouchEnded }, { 3, Kind::KeyReleased } };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(script.events()[1].keyCode, 2);
    EXPECT_EQ(script.events()[2].keyCode, 3);
}

// The two gestures overlap, the tap lasting from 0 to 1 and the drag from 0.5 to 1.5. With a
// shared id their moves and ends could not be told apart.
TEST(InputScriptTest, EachGestureHasItsOwnTouch)
{
    auto script = parseOk("0 tap 1 1 1\n0.5 drag 2 2 3 3 1\n");
    std::set<int> ids;
    for (const Event& e : script.events())
        ids.insert(e.touchId);
    EXPECT_EQ(ids.size(), 2u);
}

// The time given is inclusive: takeDue(1.0) hands out both keys at exactly 1. What is handed out
// leaves the queue, so asking again for 0.5 gives nothing, and finished() turns true once the
// queue is empty.
TEST(InputScriptTest, TakeDueHandsOutEachEventOnce)
{
    auto script = parseOk("0 key 1\n1 key 2\n1 key 3\n2 key 4\n");
    EXPECT_EQ(script.takeDue(0.5).size(), 1u);
    EXPECT_EQ(script.takeDue(0.5).size(), 0u);
    auto due = script.takeDue(1.0);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].keyCode, 2);
    EXPECT_FALSE(script.finished());
    EXPECT_EQ(script.takeDue(100).size(), 1u);
    EXPECT_TRUE(script.finished());
}

// Lines added while the script runs (a live script) share its parser and its
// queue: their times count from the given offset and they fall in behind
// waiting events of equal time.
TEST(InputScriptTest, AddedLinesMergeIntoTheWaitingEvents)
{
    auto script = parseOk("1 key 1\n2 key 2\n0 tap 5 5\n");
    // Takes both halves of the tap at 0, which leaves the keys at 1 and 2 waiting for the added
    // lines to merge with.
    EXPECT_EQ(script.takeDue(0).size(), 2u);
    std::string error;
    // The offset 0.5 is added to the line's own 0.5, giving 1, the same time as the script's first
    // key. The added key must come second there.
    EXPECT_TRUE(script.addLine("0.5 key 3", "live", 7, 0.5, Event::Origin::Live, &error)) << error;
    // The press falls at 0.25 + 1.5 = 1.75 and the end, after the hold, at 2.25, so the script's
    // key at 2 comes between them. The trailing carriage return must not be taken as part of the
    // last number or of the command.
    EXPECT_TRUE(script.addLine("0.25 tap 9 9 0.5\r", "live", 8, 1.5, Event::Origin::Live, &error)) << error;
    // A comment or a blank line counts as success and queues nothing, so false is left to mean a
    // real error.
    EXPECT_TRUE(script.addLine("  # a comment", "live", 9, 1, Event::Origin::Live, &error));
    EXPECT_TRUE(script.addLine("", "live", 10, 1, Event::Origin::Live, &error));

    std::vector<std::tuple<double, int, std::size_t, Event::Origin>> order;
    for (const Event& e : script.events())
        order.emplace_back(e.time, e.keyCode, e.line, e.origin);
    using O = Event::Origin;
    // Touch events show key code 0 here. The line number is the one passed to addLine, not a
    // position in the queue.
    std::vector<std::tuple<double, int, std::size_t, Event::Origin>> expected { { 1, 1, 1, O::Script },
        { 1, 3, 7, O::Live }, { 1.75, 0, 8, O::Live }, { 2, 2, 2, O::Script }, { 2.25, 0, 8, O::Live } };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(script.events()[1].command, "0.5 key 3");
    EXPECT_EQ(script.events()[2].command, "0.25 tap 9 9 0.5");
    // The command text sits on the event that starts the command. This is the tap's end, so its
    // text is empty.
    EXPECT_TRUE(script.events()[4].command.empty());
    // A new gesture gets a touch of its own, apart from the script's tap.
    EXPECT_NE(script.events()[2].touchId, 1);

    // A bad line is the same error as in a script, and adds nothing.
    EXPECT_FALSE(script.addLine("1 tap 1", "live", 11, 3, Event::Origin::Live, &error));
    EXPECT_EQ(error, "live:11: tap takes X Y [HOLD_SECONDS]");
    EXPECT_EQ(script.events().size(), 5u);
    EXPECT_EQ(script.takeDue(100).size(), 5u);
    EXPECT_TRUE(script.finished());
}

TEST(InputScriptTest, RefusesALineThatWouldQueueTooManyEvents)
{
    // Long drags move 600 times each: a few hundred of them reach the bound.
    std::string text;
    // With 600 moves a drag queues 602 events. 200000 / 602 rounds down to 332 drags, which make
    // 199864 events and still fit. The one added here would reach 200466, so the last of the 333
    // lines is the first to be refused.
    const std::size_t lines = host::InputScript::kMaxWaitingEvents / (host::InputScript::kMaxDragMoves + 2) + 1;
    // Each drag lasts 100 s, long enough to hit the cap on moves, and starts 100 s after the one
    // before it.
    auto drag = [](std::size_t i) { return std::to_string(i * 100) + " drag 0 0 100 100 100"; };
    for (std::size_t i = 0; i < lines; ++i)
        text += drag(i) + "\n";
    std::string error;
    // One line too many refuses the whole text, and the error names that line.
    EXPECT_FALSE(host::InputScript::parse(text, "s", &error));
    EXPECT_EQ(error, "s:" + std::to_string(lines) + ": too many input events waiting (at most 200000)");

    auto script = parseOk("");
    // Adds one line fewer than the number that breaks the bound. The assertion stops at the first
    // refusal, since the checks below rest on a queue that is full but for a part of one drag.
    for (std::size_t i = 0; i + 1 < lines; ++i)
        ASSERT_TRUE(script.addLine(drag(i), "live", i + 1, 0, Event::Origin::Live, &error));
    EXPECT_FALSE(script.addLine(drag(lines), "live", lines, 0, Event::Origin::Live, &error));
    EXPECT_EQ(error, "live:" + std::to_string(lines) + ": too many input events waiting (at most 200000)");
    // The refused line left nothing behind: the queue holds whole drags only, not the first events
    // of the last one.
    EXPECT_EQ(script.events().size(), (lines - 1) * (host::InputScript::kMaxDragMoves + 2));
    // Once they are taken, there is room again.
    script.takeDue(1e9);
    EXPECT_TRUE(script.addLine("0 key back", "live", lines + 1, 0, Event::Origin::Live, &error)) << error;
}

// An empty script counts as finished from the start. The fallback in parseOk also relies on empty
// text being accepted.
TEST(InputScriptTest, AnEmptyScriptIsFine)
{
    auto script = parseOk("");
    EXPECT_TRUE(script.events().empty());
    EXPECT_TRUE(script.finished());
}

// One row of the table. The line is counted from 1 and includes comments and blank lines. The
// reason is a piece of the message rather than the whole of it, so rows can leave out wording they
// do not care about. The text ends at its first NUL, so input with NUL bytes inside needs a test
// of its own further down.
struct BadLine {
    const char* text;
    std::size_t line;
    const char* reason;
};

// Adds nothing to the base class; it gives the table's rows a suite name to attach to.
class InputScriptBadLineTest : public testing::TestWithParam<BadLine> { };

// The place must be at the very start of the message, which is what rfind with position 0 checks,
// while the reason may stand anywhere after it. The message must also stay on one line, even when
// it quotes odd bytes from the input.
TEST_P(InputScriptBadLineTest, IsAClearErrorWithItsLine)
{
    std::string error;
    auto script = host::InputScript::parse(GetParam().text, "s.txt", &error);
    EXPECT_FALSE(script);
    std::string where = "s.txt:" + std::to_string(GetParam().line) + ": ";
    EXPECT_EQ(error.rfind(where, 0), 0u) << "error: " << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << "error: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "error: " << error;
}

// Number rows cover forms that common library parsers accept but scripts do not, such as nan, inf,
// hexadecimal and a leading plus, along with values out of range. With "1.5tap" alone there is no
// second word, so the shape of the line is at fault; with more words after it, it is read as the
// time. Unprintable bytes are quoted as a question mark. In the UTF-8 rows, e3 81 is a sequence
// cut short and ed a0 80 encodes a surrogate, which UTF-8 forbids.
INSTANTIATE_TEST_SUITE_P(Table, InputScriptBadLineTest,
    testing::Values(BadLine { "tap 1 2", 1, "the time \"tap\" is not a number" },
        BadLine { "1.5", 1, "expected \"TIME COMMAND ...\"" }, BadLine { "1.5tap", 1, "expected \"TIME COMMAND ...\"" },
        BadLine { "1.5tap 1 2", 1, "the time \"1.5tap\" is not a number" },
        BadLine { "-1 tap 1 2", 1, "is not a number of seconds" },
        BadLine { "nan tap 1 2", 1, "is not a number of seconds" },
        BadLine { "inf tap 1 2", 1, "is not a number of seconds" },
        BadLine { "1e7 tap 1 2", 1, "is not a number of seconds" },
        BadLine { "0x10 tap 1 2", 1, "is not a number of seconds" },
        BadLine { "1,5 tap 1 2", 1, "is not a number of seconds" },
        BadLine { "+1 tap 1 2", 1, "is not a number of seconds" },
        BadLine { "1 tapp 1 2", 1, "unknown command \"tapp\"" }, BadLine { "1 TAP 1 2", 1, "unknown command \"TAP\"" },
        BadLine { "1 tap", 1, "tap takes X Y [HOLD_SECONDS]" },
        BadLine { "1 tap 1", 1, "tap takes X Y [HOLD_SECONDS]" },
        BadLine { "1 tap 1 2 3 4", 1, "tap takes X Y [HOLD_SECONDS]" },
        BadLine { "1 tap x 2", 1, "\"x\" is not a number" }, BadLine { "1 tap 1 2y", 1, "\"2y\" is not a number" },
        BadLine { "1 tap 1e9 2", 1, "\"1e9\" is not a number within" },
        BadLine { "1 tap nan 2", 1, "\"nan\" is not a number" },
        BadLine { "1 tap 1 2 -0.5", 1, "the hold time must be >= 0" },
        BadLine { "1 drag 1 2 3 4", 1, "drag takes X1 Y1 X2 Y2 SECONDS" },
        BadLine { "1 drag 1 2 3 4 5 6 7", 1, "drag takes X1 Y1 X2 Y2 SECONDS" },
        BadLine { "1 drag 1 2 3 4 -1", 1, "the duration must be >= 0" },
        BadLine { "1 drag 1 2 3 4 1 -1", 1, "drag: the hold time must be >= 0" },
        BadLine { "1 drag 1 2 3 four 1", 1, "\"four\" is not a number" }, BadLine { "1 key", 1, "key takes one key" },
        BadLine { "1 key back now", 1, "key takes one key" },
        BadLine { "1 key home", 1, "\"home\" is not back, escape or a key code" },
        BadLine { "1 key -6", 1, "\"-6\" is not back, escape or a key code" },
        BadLine { "1 key 99999999999", 1, "is not back, escape or a key code" },
        BadLine { "1 key 6.0", 1, "is not back, escape or a key code" },
        BadLine { "# fine\n\n2 tap 1 2\n3 wave", 4, "unknown command \"wave\"" },
        BadLine { "1 key back\n2 tap 1 2\r\n3 tap 1\r\n", 3, "tap takes" },
        BadLine { "1 t\x01p 1 2", 1, "unknown command \"t?p\"" }, BadLine { "1 \xff\xfe 1 2", 1, "unknown command" },
        BadLine { "1 shot", 1, "shot takes one NAME" }, BadLine { "1 shot a b", 1, "shot takes one NAME" },
        BadLine { "1 shot ../up", 1, "shot takes one NAME" }, BadLine { "1 shot a/b", 1, "shot takes one NAME" },
        BadLine { "1 shot .hidden", 1, "shot takes one NAME" }, BadLine { "1 shot a\\b", 1, "shot takes one NAME" },
        BadLine { "1 shot na\xc3\xafve", 1, "shot takes one NAME" },
        BadLine { "1 store", 1, "store takes complete, cancel or fail" },
        BadLine { "1 store buy", 1, "store takes complete, cancel or fail" },
        BadLine { "1 store complete twice", 1, "store takes complete, cancel or fail" },
        BadLine { "1 offerwall", 1, "offerwall takes ready, dismiss or fail" },
        BadLine { "1 offerwall close", 1, "offerwall takes ready, dismiss or fail" },
        BadLine { "1 text", 1, "text takes the TEXT to type" }, BadLine { "1 text ", 1, "text takes the TEXT" },
        BadLine { "1 text a\x01b", 1, "text: a control character is no text" },
        BadLine { "1 text a\tb", 1, "text: a control character is no text" },
        BadLine { "1 text a\x7f", 1, "text: a control character is no text" },
        BadLine { "1 text a\\tb", 1, "starts \"\\n\" or \"\\\\\" only" },
        BadLine { "1 text a\\", 1, "starts \"\\n\" or \"\\\\\" only" },
        BadLine { "1 text \xff\xfe", 1, "text: not well-formed UTF-8" },
        BadLine { "1 text \xe3\x81", 1, "text: not well-formed UTF-8" },
        BadLine { "1 text \xed\xa0\x80", 1, "text: not well-formed UTF-8" },
        BadLine { "1 tap @", 1, "tap: an empty path" }, BadLine { "1 tap \"\"", 1, "tap: an empty caption" },
        BadLine { "1 tap \"OK", 1, "tap: the caption \"OK has no closing \"" },
        BadLine { "1 tap @a/b 1 2", 1, "tap takes @PATH or \"CAPTION\" [HOLD_SECONDS]" },
        BadLine { "1 tap \"OK\" x", 1, "\"x\" is not a number" },
        BadLine { "1 tap @a 1 2 -1", 1, "tap takes" }, BadLine { "1 tap \"O\x01K\"", 1, "a control character" },
        BadLine { "1 drag @a 1 2", 1, "drag takes @PATH or \"CAPTION\", then DX DY SECONDS [HOLD]" },
        BadLine { "1 drag \"OK\" 1 2 3 4 5", 1, "drag takes" },
        BadLine { "1 wait", 1, "wait takes @PATH [SECONDS]" }, BadLine { "1 wait 1 2", 1, "wait takes @PATH" },
        BadLine { "1 wait @a -1", 1, "wait: the time must be >= 0" },
        BadLine { "1 wait @a 1 2", 1, "wait takes @PATH" },
        BadLine {
            "1 shot aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 1, "shot takes one NAME" }));

// A node's touch carries what it looks for, and its points are offsets
// from the node's centre, found when it begins.
TEST(InputScriptTest, NodeTouchesCarryTheirTargetAndOffsets)
{
    // Spaces inside a quoted caption are kept as written, unlike the blanks between words. The
    // drag is pressed at 3, held for 1 s and moved for 0.5 s, so its moves begin after 4 and its
    // end falls at 4.5.
    auto script = parseOk("1 tap @LobbyScene/Layer[*]/btn_quest\n"
                          "2 tap \"Go  to the  lobby\" 0.5\n"
                          "3 drag @list/cell 0 -90 0.5 1\n"
                          "4 tap \"OK\"\t\n");
    const auto& events = script.events();
    // The indexes below rest on the sort by time: two taps fill 0 to 3, the drag's press is 4, and
    // the "OK" tap at 4 s takes 5 and 6, ahead of the drag's first move.
    ASSERT_GE(events.size(), 7u);
    EXPECT_EQ(events[0].target, Event::Target::Path);
    EXPECT_EQ(events[0].wanted, "LobbyScene/Layer[*]/btn_quest");
    EXPECT_EQ(events[0].point, engine::Vec2(0, 0));
    EXPECT_EQ(events[1].target, Event::Target::Path);
    EXPECT_EQ(events[2].target, Event::Target::Caption);
    EXPECT_EQ(events[2].wanted, "Go  to the  lobby");
    EXPECT_DOUBLE_EQ(events[3].time, 2.5);
    const Event& dragBegan = events[4];
    const Event& dragEnded = events.back();
    EXPECT_EQ(dragBegan.wanted, "list/cell");
    EXPECT_EQ(dragBegan.point, engine::Vec2(0, 0));
    EXPECT_EQ(dragEnded.kind, Kind::TouchEnded);
    // The end point is the offset itself, 90 below the centre, since the press is at offset (0,
    // 0).
    EXPECT_EQ(dragEnded.point, engine::Vec2(0, -90));
    EXPECT_DOUBLE_EQ(dragEnded.time, 4.5);
    EXPECT_EQ(events[5].wanted, "OK");
    EXPECT_DOUBLE_EQ(events[5].time, 4);
    // Plain coordinates give the target Point, so their values are positions and not offsets.
    EXPECT_EQ(parseOk("1 tap 3 4").events()[0].target, Event::Target::Point);
}

// What follows a wait stays in the queue until the host has seen it end.
TEST(InputScriptTest, AWaitHoldsBackWhatFollowsIt)
{
    // In time order this is the key at 0.5, the wait at 1, the tap at 1 behind it because its line
    // comes later, and the second wait at 2. Each takeDue(10) stops just after a wait, although
    // everything is due by then.
    auto script = parseOk("1 wait @LobbyScene/btn 5\n1 tap 1 2\n2 wait \"OK\"\n0.5 key back\n");
    auto first = script.takeDue(10);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, Kind::KeyReleased);
    EXPECT_EQ(first[1].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(first[1].waitSeconds, 5);
    auto second = script.takeDue(10);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[2].kind, Kind::Wait);
    EXPECT_EQ(second[2].wanted, "OK");
    // A wait without a number of seconds gets the default.
    EXPECT_DOUBLE_EQ(second[2].waitSeconds, host::InputScript::kDefaultWaitSeconds);
    // finished() speaks of the queue alone: it is true as soon as the last wait has been handed
    // out, whatever becomes of that wait.
    EXPECT_TRUE(script.finished());
}

TEST(InputScriptTest, ShotIsANamedPictureAtItsTime)
{
    auto script = parseOk("2 shot title-1.v2\n1 tap 1 2\n");
    ASSERT_EQ(script.events().size(), 3u);
    const Event& shot = script.events()[2];
    EXPECT_EQ(shot.kind, Kind::Screenshot);
    EXPECT_DOUBLE_EQ(shot.time, 2);
    EXPECT_EQ(shot.pictureName, "title-1.v2");
    EXPECT_TRUE(shot.startsCommand);
    EXPECT_EQ(shot.line, 1u);
    EXPECT_EQ(parseOk(std::string("0 shot ") + std::string(64, 'z')).events().size(), 1u);
    std::string error;
    EXPECT_FALSE(host::InputScript::parse("1 jump", "s", &error));
    // The message for an unknown command lists the known ones, so a new command has to be added to
    // this text too.
    EXPECT_NE(error.find("(tap, drag, key, shot, store, offerwall, text or wait)"), std::string::npos) << error;
}

TEST(InputScriptTest, StoreEndsTheSimulatedStoresFlowAtItsTime)
{
    auto script = parseOk("3 store fail\n2 store complete\n2.5 store cancel\n");
    ASSERT_EQ(script.events().size(), 3u);
    using Action = Event::StoreAction;
    // These are in order of time, 2, 2.5 and 3, not in the order of the lines.
    const Action expected[] = { Action::Complete, Action::Cancel, Action::Fail };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(script.events()[i].kind, Kind::Store);
        EXPECT_EQ(script.events()[i].storeAction, expected[i]);
        EXPECT_TRUE(script.events()[i].startsCommand);
    }
}

// Same pattern as the store commands: three lines out of order, one event for each, compared in
// order of time.
TEST(InputScriptTest, OfferWallAnswersTheNewestPlacementAtItsTime)
{
    auto script = parseOk("3 offerwall fail\n2 offerwall ready\n2.5 offerwall dismiss\n");
    ASSERT_EQ(script.events().size(), 3u);
    using Action = Event::OfferWallAction;
    const Action expected[] = { Action::Ready, Action::Dismiss, Action::Fail };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(script.events()[i].kind, Kind::OfferWall);
        EXPECT_EQ(script.events()[i].offerWallAction, expected[i]);
        EXPECT_TRUE(script.events()[i].startsCommand);
    }
}

// The text is taken raw, not split into words. One blank or tab after the command is dropped, and
// the rest stays, including further spaces and a # that would start a comment at the head of a
// line. A carriage return at the end belongs to the line ending and goes.
TEST(InputScriptTest, TextTypesTheRestOfTheLineWithItsEscapes)
{
    struct Case {
        const char* line;
        const char* typed;
    };
    // Backslashes are doubled once for C++ here. The script line a\nb\\n therefore types a, a line
    // break, b, a backslash and the letter n.
    const Case cases[] = {
        { "1 text Dear Mia", "Dear Mia" },
        { "1 text  two  spaces # kept ", " two  spaces # kept " },
        { "1\ttext\tafter a tab", "after a tab" },
        { "1 text \xe3\x81\x93\xe3\x82\x93", "\xe3\x81\x93\xe3\x82\x93" },
        { "1 text a\\nb\\\\n", "a\nb\\n" },
        { "1 text crlf\r", "crlf" },
    };
    for (const Case& c : cases) {
        auto script = parseOk(c.line);
        ASSERT_EQ(script.events().size(), 1u) << c.line;
        const Event& typed = script.events()[0];
        EXPECT_EQ(typed.kind, Kind::Text) << c.line;
        EXPECT_EQ(typed.typed, c.typed) << c.line;
        EXPECT_TRUE(typed.startsCommand);
        EXPECT_DOUBLE_EQ(typed.time, 1);
    }
    // The limit is inclusive and counts bytes: kMaxTypedText of them pass, and one more is
    // refused.
    EXPECT_EQ(parseOk("1 text " + std::string(host::InputScript::kMaxTypedText, 'a')).events().size(), 1u);
    std::string error;
    EXPECT_FALSE(host::InputScript::parse(
        "1 text " + std::string(host::InputScript::kMaxTypedText + 1, 'a'), "s", &error));
    EXPECT_NE(error.find("s:1: text: more than 4096 bytes"), std::string::npos) << error;
}

TEST(InputScriptTest, NulBytesAreAnErrorNotTheEndOfTheText)
{
    // The length is given because a string built from the literal alone would end at the NUL
    // inside it. The parser must read on past that byte and show it as a question mark in the
    // error.
    std::string text("1 tap 1 2\n2 ta\0p 1 2\n", 22);
    std::string error;
    EXPECT_FALSE(host::InputScript::parse(text, "s", &error));
    EXPECT_NE(error.find("s:2: unknown command \"ta?p\""), std::string::npos) << error;
}

// A bad word of 5000 letters must not fill the log: it is cut, marked with dots, and the whole
// message stays below 128 characters.
TEST(InputScriptTest, LongBadWordsAreShortenedInTheError)
{
    std::string text = "1 " + std::string(5000, 'z') + " 1 2";
    std::string error;
    EXPECT_FALSE(host::InputScript::parse(text, "s", &error));
    EXPECT_LT(error.size(), 128u);
    EXPECT_NE(error.find("..."), std::string::npos);
}

// Random lines built from script words, numbers and junk: each either parses
// into sane events or is refused with a located reason, and nothing crashes.
TEST(InputScriptTest, FuzzedLinesParseOrFailCleanly)
{
    // The entries "" and "\x00" both become empty strings here, since each is read as a C string.
    // NUL bytes come in through the random byte that may replace an empty word.
    const std::vector<std::string> words { "tap", "drag", "key", "text", "\\", "\\n", "back", "escape", "0", "1", "-1", "1.5", "1e6", "1e7",
        "nan", "inf", "-inf", "0x1", "6", "999999999999", "#", "", " ", "\t", "\r", "\n", "\xff", "\x01", "\x00",
        "1e-320", "-0", "2147483648", "..", "." };
    // The seed is fixed so that a failing round can be run again.
    std::mt19937 random(20261227);
    int parsed = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        int count = std::uniform_int_distribution<int>(0, 8)(random);
        for (int i = 0; i < count; ++i) {
            std::string word = words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
            // Half of the empty words become one random byte, which reaches values the list does
            // not name.
            if (word.empty() && random() % 2)
                word = std::string(1, static_cast<char>(random() % 256));
            text += word;
            // One time in four no blank follows, so words run together, such as a number stuck to
            // a command.
            text += random() % 4 ? " " : "";
        }
        std::string error;
        auto script = host::InputScript::parse(text, "f", &error);
        if (!script) {
            EXPECT_EQ(error.rfind("f:", 0), 0u) << error;
            continue;
        }
        ++parsed;
        for (const Event& e : script->events()) {
            EXPECT_GE(e.time, 0);
            // Twice the limit, because the time of an end is a sum, such as a tap's time plus its
            // hold.
            EXPECT_LE(e.time, 2 * host::InputScript::kMaxNumber);
            EXPECT_TRUE(std::isfinite(e.point.x) && std::isfinite(e.point.y));
        }
    }
    // If no round parsed, the checks on events above would never have run and the test would pass
    // without testing them.
    EXPECT_GT(parsed, 0);
}

TEST(InputScriptTest, LoadFileReadsAFileAndNamesItInErrors)
{
    support::TempDir dir("script");
    std::string good = dir.path() + "good.txt";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // loadFile reads it.
    std::ofstream(good) << "1 tap 1 2\n";
    std::string error;
    auto script = host::InputScript::loadFile(good, &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().size(), 2u);

    std::string bad = dir.path() + "bad.txt";
    std::ofstream(bad) << "1 tap 1 2\n1 jump\n";
    EXPECT_FALSE(host::InputScript::loadFile(bad, &error));
    // The path as given takes the place of the script's name at the head of the error.
    EXPECT_EQ(error.rfind(bad + ":2: ", 0), 0u) << error;

    EXPECT_FALSE(host::InputScript::loadFile(dir.path() + "missing.txt", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // A directory is told apart from a missing file and has its own message.
    EXPECT_FALSE(host::InputScript::loadFile(dir.path(), &error));
    EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
}

// The events reach listeners at the scripted world points, through the view's
// screen coordinates (a 640x1136 frame showing the 320x568 design).
class InputScriptDeliveryTest : public testing::Test {
protected:
    // The design size is set before the director gets the view. The content scale 2 matches the
    // frame's 640 pixels across 320 design points. The scene is then started and one pass of the
    // main loop run before a test adds its listeners.
    void SetUp() override
    {
        engine::View* view = engine::View::create("test");
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
        director()->setView(view);
        director()->setContentScaleFactor(2);
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        director()->mainLoop(1.0f / 60);
    }
    // Drops the director after each test, so that the next one does not start with this view and
    // scene.
    void TearDown() override { engine::Director::delInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // Set in SetUp and not deleted by the fixture. Tests add their layers to it.
    engine::Scene* m_scene { nullptr };
};

TEST_F(InputScriptDeliveryTest, TouchesAndKeysReachListenersAtWorldPoints)
{
    // The listeners hold log and point by reference, so events have to be delivered while this
    // body is still running.
    std::vector<std::string> log;
    auto* layer = engine::Layer::create();
    m_scene->addChild(layer);
    auto* touches = engine::EventListenerTouchOneByOne::create();
    // A point goes from world to screen and back in floating point, so it is rounded before it is
    // turned into text.
    auto point = [](engine::Touch* touch) {
        return "(" + std::to_string(int(std::lround(touch->getLocation().x))) + ","
            + std::to_string(int(std::lround(touch->getLocation().y))) + ")";
    };
    // Returning true claims the touch, so that its moves and its end come to this listener too.
    touches->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        log.push_back("began " + point(t));
        return true;
    };
    touches->onTouchMoved = [&](engine::Touch* t, engine::Event*) { log.push_back("moved " + point(t)); };
    touches->onTouchEnded = [&](engine::Touch* t, engine::Event*) { log.push_back("ended " + point(t)); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased
        = [&](engine::KeyCode code, engine::Event*) { log.push_back("key " + std::to_string(static_cast<int>(code))); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);

    // The drag lasts 0.05 s, which gives 3 moves, each a third of the way: (10,20), (20,40) and
    // (30,60). The end repeats the last point.
    auto script = parseOk("0 tap 160 284\n1 drag 0 0 30 60 0.05\n2 key escape\n");
    // Everything is due by 10, so the events are delivered in one go, in queue order and without
    // waiting for their times.
    for (const Event& event : script.takeDue(10))
        host::InputScript::deliver(event, *director()->getView());
    std::vector<std::string> expected { "began (160,284)", "ended (160,284)", "began (0,0)", "moved (10,20)",
        "moved (20,40)", "moved (30,60)", "ended (30,60)", "key 6" };
    EXPECT_EQ(log, expected);
}

} // namespace
