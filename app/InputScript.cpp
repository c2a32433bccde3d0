/*
 * Turns lines of the form "TIME COMMAND ..." into timed input events and plays them into a view.
 * parse() and addLine() send each line through parseLine(), which looks the command up in a table
 * and lets that command's parser append events to m_events; mergeFrom() then puts them in time
 * order. takeDue() removes what is due from the front, and deliver() passes one event to the view.
 * Between public calls m_events is sorted by time, which both mergeFrom() and takeDue() rely on.
 */
#include "app/InputScript.h"

#include "engine/Event.h"
#include "engine/Utf8.h"
#include "engine/View.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace host {
namespace {

// The words are views into line and live no longer than its text. parseLine() also depends on this
// to work out where a word stood in the line.
std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        // Blanks at the end of the line leave start equal to i, and no empty word is added.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Script text goes into error messages; keep them one printable line.
std::string printable(std::string_view text)
{
    std::string out;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and turn into
    // "?", spoiling UTF-8 text.
    for (char c : text.substr(0, 40))
        out.push_back(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f ? c : '?');
    if (text.size() > 40)
        out += "...";
    return out;
}

std::optional<double> parseNumber(std::string_view word)
{
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be the number, so "12px" fails because end stops at the "p". The
    // negated comparison also rejects "nan", which from_chars accepts, and "inf" is over the
    // limit.
    if (ec != std::errc() || end != word.data() + word.size() || !(std::fabs(value) <= InputScript::kMaxNumber))
        return std::nullopt;
    return value;
}

std::optional<int> parseKey(std::string_view word)
{
    std::string lower;
    for (char c : word)
        lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    // The desktop's Escape is the Android back key (platform.md).
    if (lower == "back" || lower == "escape")
        return static_cast<int>(engine::KeyCode::Back);
    int code = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), code);
    // A number too large for int sets ec and is refused. Any other code from 0 up passes without
    // being checked against engine::KeyCode.
    if (ec != std::errc() || end != word.data() + word.size() || code < 0)
        return std::nullopt;
    return code;
}

// One script line while it is parsed: its time, command and arguments, the
// event every event it makes starts from, and where they go.
struct CommandLine {
    double time { 0 };
    std::string_view command;
    std::vector<std::string_view> args;
    // The line after the command and the one space or tab behind it, as written.
    std::string_view rest;
    InputScript::Event base;
    // Both pointers borrow from the script being filled, so a CommandLine must not outlive the
    // parseLine() call that made it.
    std::deque<InputScript::Event>* events { nullptr };
    int* nextTouchId { nullptr };

    // Copies base as it is now, so a parser has to fill in base before its first add(). The event
    // goes to the end of the queue whatever its time; sorting comes later.
    void add(double at, InputScript::Event::Kind kind, engine::Vec2 point, bool first) const
    {
        InputScript::Event event = base;
        event.time = at;
        event.kind = kind;
        event.point = point;
        event.startsCommand = first;
        events->push_back(std::move(event));
    }

    // Takes a leading "@PATH" or "\"CAPTION\"" off the arguments into the
    // base event; none leaves the line a line of points. False with the reason.
    bool target(std::string& reason)
    {
        // Works on the raw text because splitWords() has already broken a caption at its blanks.
        // For tap "Play now" 0.5 the arguments start as three words; afterwards wanted is Play now
        // and args holds just 0.5.
        std::string_view written = rest;
        while (!written.empty() && (written.front() == ' ' || written.front() == '\t'))
            written.remove_prefix(1);
        if (written.starts_with('@')) {
            base.target = InputScript::Event::Target::Path;
            // The first word exists here: written begins with "@" after its blanks are skipped,
            // and args was split from the same text.
            base.wanted = std::string(args.front().substr(1));
            args.erase(args.begin());
        } else if (written.starts_with('"')) {
            const std::size_t close = written.find('"', 1);
            // The next quote closes the caption, so a caption cannot contain one; there is no
            // escape for it.
            if (close == std::string_view::npos) {
                reason = std::string(command) + ": the caption \"" + printable(written.substr(1)) + " has no closing \"";
                return false;
            }
            base.target = InputScript::Event::Target::Caption;
            base.wanted = std::string(written.substr(1, close - 1));
            args = splitWords(written.substr(close + 1));
        } else {
            return true;
        }
        if (base.wanted.empty()) {
            reason = std::string(command) + ": an empty " + (base.target == InputScript::Event::Target::Path ? "path" : "caption");
            return false;
        }
        // The wanted text goes into logs and reports: one printable line.
        if (std::any_of(base.wanted.begin(), base.wanted.end(),
                [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
            reason = std::string(command) + ": a control character in \"" + printable(base.wanted) + "\"";
            return false;
        }
        return true;
    }

    // Has an answer only once target() has run, which is also what strips the target off args
    // before numbers() counts them.
    bool targeted() const { return base.target != InputScript::Event::Target::Point; }

    // The arguments as numbers, between least and most of them; false with
    // the reason.
    bool numbers(
        const char* form, std::size_t least, std::size_t most, std::vector<double>& out, std::string& reason) const
    {
        // A wrong count is reported with the command's usage, before any argument is read as a
        // number.
        if (args.size() < least || args.size() > most) {
            reason = std::string(command) + " takes " + form;
            return false;
        }
        out.clear();
        for (std::string_view arg : args) {
            auto number = parseNumber(arg);
            if (!number) {
                reason = std::string(command) + ": \"" + printable(arg) + "\" is not a number within +-1000000";
                return false;
            }
            out.push_back(*number);
        }
        return true;
    }
};

// A command's parser adds the line's events, or answers false with the reason.
using CommandParser = bool (*)(CommandLine& line, std::string& reason);

bool parseTap(CommandLine& line, std::string& reason)
{
    std::vector<double> numbers;
    if (!line.target(reason))
        return false;
    const bool targeted = line.targeted();
    if (targeted ? !line.numbers("@PATH or \"CAPTION\" [HOLD_SECONDS]", 0, 1, numbers, reason)
                 : !line.numbers("X Y [HOLD_SECONDS]", 2, 3, numbers, reason))
        return false;
    const std::size_t points = targeted ? 0 : 2;
    // The hold is the entry right behind the points. "tap 10 20 0.5" has 3 numbers and takes
    // numbers[2]; "tap @menu 0.5" has 1 and takes numbers[0].
    double hold = numbers.size() == points + 1 ? numbers[points] : 0;
    if (hold < 0) {
        reason = "tap: the hold time must be >= 0";
        return false;
    }
    // Each gesture gets its own id, so a long hold and a tap from another line can overlap without
    // being mixed up.
    line.base.touchId = (*line.nextTouchId)++;
    // A node's touch is at its centre: no offset from it.
    engine::Vec2 point = targeted ? engine::Vec2() : engine::Vec2(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]));
    line.add(line.time, InputScript::Event::Kind::TouchBegan, point, true);
    // With no hold both events have the same time, and the stable sort keeps the beginning before
    // the end.
    line.add(line.time + hold, InputScript::Event::Kind::TouchEnded, point, false);
    return true;
}

bool parseDrag(CommandLine& line, std::string& reason)
{
    std::vector<double> numbers;
    if (!line.target(reason))
        return false;
    if (line.targeted()) {
        // From the node's centre: the start is no offset, the end the move.
        if (!line.numbers("@PATH or \"CAPTION\", then DX DY SECONDS [HOLD]", 3, 4, numbers, reason))
            return false;
        // Gives both forms the same indices: "drag @knob 30 0 0.5" becomes 0 0 30 0 0.5, and a
        // HOLD ends up as the sixth number either way.
        numbers.insert(numbers.begin(), { 0.0, 0.0 });
    } else if (!line.numbers("X1 Y1 X2 Y2 SECONDS [HOLD]", 5, 6, numbers, reason)) {
        return false;
    }
    double duration = numbers[4];
    if (duration < 0) {
        reason = "drag: the duration must be >= 0";
        return false;
    }
    // A finger held still first: the long press that some drags start with.
    double hold = numbers.size() == 6 ? numbers[5] : 0;
    if (hold < 0) {
        reason = "drag: the hold time must be >= 0";
        return false;
    }
    line.base.touchId = (*line.nextTouchId)++;
    engine::Vec2 from(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]));
    engine::Vec2 to(static_cast<float>(numbers[2]), static_cast<float>(numbers[3]));
    // Aims at 60 moves per second: 0.5 seconds give 30. A duration of 0 still makes one move, and
    // beyond kMaxDragMoves the moves are spaced wider so that a long drag cannot flood the queue.
    int moves = static_cast<int>(std::clamp(std::ceil(duration * 60), 1.0, double(InputScript::kMaxDragMoves)));
    line.add(line.time, InputScript::Event::Kind::TouchBegan, from, true);
    const double start = line.time + hold;
    // Counts from 1 to moves, so the last move lies exactly on the end point. From (0, 0) to (30,
    // 0) in 0.5 seconds, move 15 is at (15, 0), 0.25 seconds after start.
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        line.add(start + duration * i / moves, InputScript::Event::Kind::TouchMoved, from + (to - from) * t, false);
    }
    line.add(start + duration, InputScript::Event::Kind::TouchEnded, to, false);
    return true;
}

bool parseKeyCommand(CommandLine& line, std::string& reason)
{
    if (line.args.size() != 1) {
        reason = "key takes one key: back, escape or a key code";
        return false;
    }
    auto code = parseKey(line.args[0]);
    if (!code) {
        reason = "key: \"" + printable(line.args[0]) + "\" is not back, escape or a key code >= 0";
        return false;
    }
    line.base.keyCode = *code;
    // One event stands for the whole key stroke, as no press is queued.
    line.add(line.time, InputScript::Event::Kind::KeyReleased, {}, true);
    return true;
}

// The name becomes a file name in the screenshot folder: no separators, no
// leading dot, so it can never point outside it.
bool isPictureName(std::string_view name)
{
    if (name.empty() || name.size() > InputScript::kMaxPictureName || name.front() == '.')
        return false;
    // The ranges are spelled out so that the result does not depend on the locale and bytes of
    // non-ASCII letters are refused.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
            || c == '.';
    });
}

bool parseShot(CommandLine& line, std::string& reason)
{
    if (line.args.size() != 1 || !isPictureName(line.args[0])) {
        reason = "shot takes one NAME of up to 64 letters, digits, \"-\", \"_\" and \".\" (not first)";
        return false;
    }
    // Copied, because the argument is a view into the caller's line while the event waits in the
    // queue.
    line.base.pictureName = std::string(line.args[0]);
    line.add(line.time, InputScript::Event::Kind::Screenshot, {}, true);
    return true;
}

bool parseStore(CommandLine& line, std::string& reason)
{
    constexpr std::pair<std::string_view, InputScript::Event::StoreAction> kActions[] = {
        { "complete", InputScript::Event::StoreAction::Complete },
        { "cancel", InputScript::Event::StoreAction::Cancel },
        { "fail", InputScript::Event::StoreAction::Fail },
    };
    // The word must match exactly, in lower case, unlike the key names, which ignore case. An
    // additional argument is refused as well.
    for (const auto& [name, action] : kActions) {
        if (line.args.size() == 1 && line.args[0] == name) {
            line.base.storeAction = action;
            line.add(line.time, InputScript::Event::Kind::Store, {}, true);
            return true;
        }
    }
    reason = "store takes complete, cancel or fail";
    return false;
}

bool parseOfferWall(CommandLine& line, std::string& reason)
{
    constexpr std::pair<std::string_view, InputScript::Event::OfferWallAction> kActions[] = {
        { "ready", InputScript::Event::OfferWallAction::Ready },
        { "dismiss", InputScript::Event::OfferWallAction::Dismiss },
        { "fail", InputScript::Event::OfferWallAction::Fail },
    };
    // Matched in the same way as the words of store.
    for (const auto& [name, action] : kActions) {
        if (line.args.size() == 1 && line.args[0] == name) {
            line.base.offerWallAction = action;
            line.add(line.time, InputScript::Event::Kind::OfferWall, {}, true);
            return true;
        }
    }
    reason = "offerwall takes ready, dismiss or fail";
    return false;
}

// "\n" and "\\" are the only escapes; nothing is taken for one on a guess.
bool unescapeTyped(std::string_view written, std::string& typed, std::string& reason)
{
    typed.clear();
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c != '\\') {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                reason = "text: a control character is no text (\"\\n\" is a line break)";
                return false;
            }
            typed.push_back(c);
            continue;
        }
        // A backslash at the very end gets '\0' as its successor and so falls into the error
        // below.
        const char next = i + 1 < written.size() ? written[i + 1] : '\0';
        if (next != 'n' && next != '\\') {
            reason = "text: \"\\\" starts \"\\n\" or \"\\\\\" only";
            return false;
        }
        typed.push_back(next == 'n' ? '\n' : '\\');
        // Skips the second character of the pair. Without this, two backslashes and an "n" would
        // be read as a backslash and a line break instead of a backslash and the letter.
        ++i;
    }
    return true;
}

bool parseText(CommandLine& line, std::string& reason)
{
    std::string typed;
    // Takes rest and not args, so that blanks within the text, in front of it and behind it are
    // typed as written.
    if (line.rest.empty()) {
        reason = "text takes the TEXT to type";
        return false;
    }
    if (!unescapeTyped(line.rest, typed, reason))
        return false;
    // Counted in bytes after unescaping: a written "\n" counts as one, and a non-ASCII character
    // as several.
    if (typed.size() > InputScript::kMaxTypedText) {
        reason = "text: more than " + std::to_string(InputScript::kMaxTypedText) + " bytes";
        return false;
    }
    // Decoding turns an ill-formed sequence into U+FFFD, so a round trip
    // that changes the text finds one.
    if (engine::utf32ToUtf8(engine::utf8ToUtf32(typed)) != typed) {
        reason = "text: not well-formed UTF-8";
        return false;
    }
    line.base.typed = std::move(typed);
    line.add(line.time, InputScript::Event::Kind::Text, {}, true);
    return true;
}

bool parseWait(CommandLine& line, std::string& reason)
{
    std::vector<double> numbers;
    if (!line.target(reason))
        return false;
    // Without a target numbers() is not called and reason is still empty, so the usage is filled
    // in below. A failed numbers() has already set its own reason. This needs reason to be empty
    // on entry.
    if (!line.targeted() || !line.numbers("@PATH [SECONDS] or \"CAPTION\" [SECONDS]", 0, 1, numbers, reason)) {
        if (reason.empty())
            reason = "wait takes @PATH [SECONDS] or \"CAPTION\" [SECONDS]";
        return false;
    }
    // "wait @menu" gets the default time, whereas "wait @menu 0" keeps its 0.
    line.base.waitSeconds = numbers.empty() ? InputScript::kDefaultWaitSeconds : numbers[0];
    if (line.base.waitSeconds < 0) {
        reason = "wait: the time must be >= 0";
        return false;
    }
    line.add(line.time, InputScript::Event::Kind::Wait, {}, true);
    return true;
}

struct Command {
    std::string_view name;
    CommandParser parse;
};
// A new command needs a parser and an entry here; the lookup and the list of names in the error
// message both follow from the table, in this order.
constexpr Command kCommands[] = {
    { "tap", parseTap },
    { "drag", parseDrag },
    { "key", parseKeyCommand },
    { "shot", parseShot },
    { "store", parseStore },
    { "offerwall", parseOfferWall },
    { "text", parseText },
    { "wait", parseWait },
};

std::string commandNames()
{
    std::string names;
    // Puts nothing before the first name, " or " before the last and a comma before the others:
    // "tap, drag, ... text or wait".
    for (std::size_t i = 0; i < std::size(kCommands); ++i)
        names.append(i == 0 ? "" : i + 1 == std::size(kCommands) ? " or " : ", ").append(kCommands[i].name);
    return names;
}

} // namespace

// Appends the events of one line, unsorted, so the caller has to run mergeFrom() afterwards. Blank
// lines and "#" comments succeed without adding any.
bool InputScript::parseLine(
    std::string_view line, std::size_t lineNumber, double offset, Event::Origin origin, std::string& reason)
{
    // The rest of a CRLF line end; left in place, it would become part of the last word or the
    // typed text.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    auto words = splitWords(line);
    if (words.empty() || words[0].starts_with('#'))
        return true;
    if (words.size() < 2) {
        reason = "expected \"TIME COMMAND ...\", got \"" + printable(line) + "\"";
        return false;
    }
    auto time = parseNumber(words[0]);
    // parseNumber() lets negative numbers through, since coordinates may be negative, so the time
    // is checked here.
    if (!time || *time < 0) {
        reason = "the time \"" + printable(words[0]) + "\" is not a number of seconds from 0 to 1000000";
        return false;
    }
    const auto* found = std::find_if(
        std::begin(kCommands), std::end(kCommands), [&](const Command& c) { return c.name == words[1]; });
    if (found == std::end(kCommands)) {
        reason = "unknown command \"" + printable(words[1]) + "\" (" + commandNames() + ")";
        return false;
    }

    CommandLine command;
    // With an offset of 10, the line "2 tap 5 5" is due at 12.
    command.time = offset + *time;
    command.command = words[1];
    command.args.assign(words.begin() + 2, words.end());
    // The words point into line, so the difference of the pointers is a position. In "1 text  hi"
    // the command starts at 2 and ends before 6, and rest starts at 7, which keeps the second
    // blank.
    const std::size_t afterCommand = static_cast<std::size_t>(words[1].data() - line.data()) + words[1].size();
    command.rest = afterCommand < line.size() ? line.substr(afterCommand + 1) : std::string_view();
    command.base.line = lineNumber;
    command.base.origin = origin;
    command.events = &m_events;
    command.nextTouchId = &m_nextTouchId;
    std::string text;
    for (std::string_view word : words)
        text.append(text.empty() ? "" : " ").append(word);
    const std::size_t first = m_events.size();
    if (!found->parse(command, reason)) {
        // Cuts the queue back to its old length, so a refused line leaves no event behind.
        m_events.resize(first);
        return false;
    }
    // Checked after parsing, when the number of events the line makes is known. Events already
    // taken by takeDue() no longer count.
    if (m_events.size() > kMaxWaitingEvents) {
        m_events.resize(first);
        reason = "too many input events waiting (at most " + std::to_string(kMaxWaitingEvents) + ")";
        return false;
    }
    // Relies on every parser adding at least one event before it returns true. Only this first
    // event carries the line's text, with runs of blanks reduced to one.
    m_events[first].command = std::move(text);
    return true;
}

// Expects the events before first to be sorted already and the new ones, from first on, in any
// order.
void InputScript::mergeFrom(std::size_t first)
{
    auto byTime = [](const Event& a, const Event& b) { return a.time < b.time; };
    auto middle = m_events.begin() + static_cast<std::ptrdiff_t>(first);
    // A blank line or a comment adds nothing, and *middle below would then read past the end.
    if (middle == m_events.end())
        return;
    std::stable_sort(middle, m_events.end(), byTime);
    // Only the waiting events later than the first new one move (usually
    // none: a live line comes after what waits). Of equal times, the waiting
    // events stay first.
    auto later = std::upper_bound(m_events.begin(), middle, *middle, byTime);
    // With 1, 3, 5 waiting and 3, 4 new, later points at the 5; merging from there gives 1, 3, 3,
    // 4, 5, with the waiting 3 ahead of the new one.
    std::inplace_merge(later, middle, m_events.end(), byTime);
}

// The first bad line ends the parse without a script, and the error begins with the name and the
// line number, counted from 1.
std::optional<InputScript> InputScript::parse(std::string_view text, const std::string& name, std::string* error)
{
    InputScript script;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a line break is still parsed, and a break at the very end does not
        // add an empty line.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        std::string reason;
        if (!script.parseLine(line, lineNumber, 0, Event::Origin::Script, reason)) {
            if (error)
                *error = name + ":" + std::to_string(lineNumber) + ": " + reason;
            return std::nullopt;
        }
    }
    // Lines may be written in any time order; those with equal times play in the order they were
    // written.
    script.mergeFrom(0);
    return script;
}

// Adds to a script that may already be playing. On failure the queue stays as it was, and a line
// whose time has passed is due at the next takeDue().
bool InputScript::addLine(std::string_view line, const std::string& name, std::size_t lineNumber, double offset,
    Event::Origin origin, std::string* error)
{
    const std::size_t first = m_events.size();
    std::string reason;
    if (!parseLine(line, lineNumber, offset, origin, reason)) {
        if (error)
            *error = name + ":" + std::to_string(lineNumber) + ": " + reason;
        return false;
    }
    mergeFrom(first);
    return true;
}

std::optional<InputScript> InputScript::loadFile(const std::string& path, std::string* error)
{
    std::error_code ignored;
    // Opening a directory as a stream succeeds on some systems, so it is caught here. A path that
    // does not exist goes on and gets the message below.
    if (std::filesystem::exists(path, ignored) && !std::filesystem::is_regular_file(path, ignored)) {
        if (error)
            *error = path + ": is not a file";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error)
            *error = path + ": cannot open the script";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on text and not on file, so it gives an empty script and no
    // error.
    text << file.rdbuf();
    if (file.bad()) {
        if (error)
            *error = path + ": cannot read the script";
        return std::nullopt;
    }
    return parse(text.str(), path, error);
}

std::vector<InputScript::Event> InputScript::takeDue(double elapsed)
{
    // Stops at the first later event, which is enough because the queue is sorted. An event
    // exactly at elapsed is due.
    auto end = std::find_if(m_events.begin(), m_events.end(), [&](const Event& e) { return e.time > elapsed; });
    // What follows a wait is held back until it ends.
    auto wait = std::find_if(
        m_events.begin(), end, [](const Event& e) { return e.kind == Event::Kind::Wait; });
    // The wait itself is the last event handed out. Nothing here remembers it: another call with
    // the same elapsed returns what follows, so the caller must not call again until the wait is
    // over.
    if (wait != end)
        end = std::next(wait);
    std::vector<Event> due(std::make_move_iterator(m_events.begin()), std::make_move_iterator(end));
    m_events.erase(m_events.begin(), end);
    return due;
}

void InputScript::deliver(const Event& event, engine::View& view)
{
    // Reads event.point as a world position and looks at neither target nor wanted. A targeted
    // event holds only the offset from its node's centre, so the node's position has to be worked
    // in before this call.
    engine::Vec2 screen = view.convertWorldToScreen(event.point);
    switch (event.kind) {
    case Event::Kind::TouchBegan:
        view.handleTouchBegan(event.touchId, screen);
        break;
    case Event::Kind::TouchMoved:
        view.handleTouchMoved(event.touchId, screen);
        break;
    case Event::Kind::TouchEnded:
        view.handleTouchEnded(event.touchId, screen);
        break;
    case Event::Kind::KeyReleased:
        view.handleKeyReleased(static_cast<engine::KeyCode>(event.keyCode));
        break;
    case Event::Kind::Screenshot:
    case Event::Kind::Store:
    case Event::Kind::OfferWall:
    case Event::Kind::Text:
    case Event::Kind::Wait:
        break; // the host's own: the picture after the frame, the store's end, the offer wall's answer, typing
    }
}

} // namespace host
