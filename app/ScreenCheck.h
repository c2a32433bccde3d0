#pragma once

#include "app/ServerHoldings.h"
#include "render/Frame.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Director;
class Node;
class Scene;
class View;
} // namespace engine

namespace host {

// One fault a player would see on a screen.
struct ScreenFinding {
    // "overlap": a label's letters lie over another label's;
    // "cut": the label's own box cuts its text (letters cross the box's top or
    //   foot, which cuts them on the phone, or lie past a clamped width, which
    //   drops them), its letters run out of its box or past the screen's edge,
    //   or a node drawn later covers part of it;
    // "small": a label's letters are drawn under ScreenCheck::kMinTextPixels
    //   (its font size in picture pixels), too small to read on the phone;
    // "unlabelled": a button or menu item that draws nothing (no caption, no image);
    // "hidden": the newest popup (or a pushed screen) does not show: it draws
    //   nothing, only the picture of the screen below shows (dimmed or not), or
    //   nodes drawn later cover it; the picture is one colour while the scene
    //   holds a label or a sprite there; nodes drawn later cover most of a label;
    // "contrast": a label's colour against the pixels behind it is under 3:1
    //   (an outlined one's fill against its outline, or its outline against
    //   the pixels behind, whichever reads better);
    // "touch": a touch target drawn over another button's centre takes its tap
    //   (the finding names the one drawn over, the detail the button);
    // "stray": a node of a scene that is neither the running one nor one under it is drawn;
    // "loading": a thumbnail or figure still shows its loading look while no
    //   download of the screen runs (it ended, or failed).
    // A label lying on a button that is not its own, or across a caption drawn
    // into a picture (BakedCaptions), is an "overlap"; one whose letters run
    // off the plate most of them stand on is "cut".
    std::string rule;
    std::string path; // the node's path in the tree, from the running scene
    std::string text; // its text, when it has one
    std::string detail;
    // The other node the detail names, when it names one: what covers the
    // label or the popup, the label it lies over, the button whose tap it takes.
    std::string other;
    // Where, in picture pixels ([x0, x1) by [y0, y1), y down).
    int x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
};

// The places where a screen puts two things on one spot on purpose: one
// line per entry, "RULE SCENE PATH REASON...", separated by white space,
// where SCENE and PATH may hold "*" (any run of characters) and the reason
// is required; "by=PATTERN" after PATH narrows the entry to findings whose
// other node (ScreenFinding::other) matches. "#" starts a comment line. The table also names the screens
// that the random-taps road may not leave ("stuck SCENE - REASON").
class ScreenCheckExceptions final {
public:
    struct Entry {
        std::string rule;
        std::string scene;
        std::string path;
        std::string by; // empty: any other node, or none
        std::string reason;
    };
    static std::optional<ScreenCheckExceptions> parse(const std::string& text, const std::string& file, std::string* error);
    static std::optional<ScreenCheckExceptions> loadFile(const std::string& path, std::string* error);

    // The entry that excepts the finding on the scene, if any.
    const Entry* find(const std::string& rule, const std::string& scene, const std::string& path,
        const std::string& other = {}) const;
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// The captions drawn into the package's pictures (tools/package writes
// "baked_captions.txt" beside them): one line a picture, "NAME X0 Y0 X1 Y1",
// NAME the end of the path the picture is loaded from, the box [x0, x1) by
// [y0, y1) of its caption's letters in the picture's pixels (y down). "#"
// starts a comment line.
class BakedCaptions final {
public:
    static constexpr const char* kFileName = "baked_captions.txt";
    struct Entry {
        std::string name;
        int x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
    };
    static std::optional<BakedCaptions> parse(const std::string& text, const std::string& file, std::string* error);
    static std::optional<BakedCaptions> loadFile(const std::string& path, std::string* error);
    // The table of the resource root's package, read once; empty without one.
    static const BakedCaptions& ofPackage();

    // The caption of the picture loaded from `path`, if it carries one.
    const Entry* find(const std::string& path) const;
    bool empty() const { return m_entries.empty(); }

private:
    std::vector<Entry> m_entries;
};

// What a road's screens must say: the server's values, one line an entry,
// "ROAD SCENE PATH TEXT...", where SCENE and PATH may hold "*" and TEXT (the
// rest of the line, "\n" a line break) is the label's whole text, its
// "{server:KEY}" places (ServerHoldings::fill) read from the server's
// holdings at each picture. A picture of SCENE sees the entry when it shows
// a label on PATH reading TEXT; one that shows a label on PATH reading
// anything else is a "truth" finding. A PATH of "*" (any label) is for
// words alone: a number on it could be read off any label, so the table
// refuses it. "#" starts a comment line. A number drawn
// as digit pictures counts as a label on its node's path once its node's dump
// line says what it shows ("shows=").
class ScreenTruths final {
public:
    struct Entry {
        std::string road;
        std::string scene;
        std::string path;
        std::string text;
    };
    struct Shown {
        std::string path;
        std::string text;
    };
    static std::optional<ScreenTruths> parse(const std::string& text, const std::string& file, std::string* error);
    static std::optional<ScreenTruths> loadFile(const std::string& path, std::string* error);

    // Only the road's entries are kept.
    void keepRoad(const std::string& road);
    // Marks the entries the picture of the scene sees; the findings of the
    // labels that say otherwise.
    // The server's holdings at the picture fill the entries' places; an
    // entry with places and no holdings (or a key they lack) is a finding.
    std::vector<ScreenFinding> judge(
        const std::string& scene, const std::vector<Shown>& labels, const ServerHoldings* holdings = nullptr);
    // The entries no picture has seen so far.
    std::vector<Entry> unseen() const;
    // What the last picture of the entry's scene showed instead (empty when
    // no picture showed that scene).
    const std::vector<Shown>& lastShown(const Entry& entry) const;
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    std::vector<bool> m_seen;
    std::vector<std::vector<Shown>> m_last;
};

// The holdings every screen shows the same way: the header's counters and
// the lobby's own status, each label checked at every picture against what
// the server holds then, whatever the road.
class HeldCountersCheck final {
public:
    struct Counter {
        const char* path; // NodeFinder::matches pattern
        const char* text; // with "{server:KEY}" places
    };
    static const std::vector<Counter>& counters();
    // A "truth" finding for each counter label saying other than the server.
    static std::vector<ScreenFinding> judge(const std::vector<ScreenTruths::Shown>& labels, const ServerHoldings& holdings);
};

// Looks at a screen as a player would: renders the scene while it records
// which node left each pixel, then reads the node tree against the picture
// (ScreenFinding lists the rules). Only what the screen on top shows is
// judged: the newest popup of a popup scene, else the running scene; the
// screen below a popup is not. A lesson's overlay (BubbleNodeLayer: its
// dimming, talk window, pointers and buttons) lies over the screen on
// purpose while it talks: the overlay is judged as a screen on top, what it
// covers is not cut or hidden by it, and the screen's buttons are judged
// only where the lesson lets touches through (outside its swallowing
// dimming, or raised above it).
//
// Threads: main thread.
class ScreenCheck final {
public:
    // Under this contrast ratio a label's text is hard to read.
    static constexpr double kMinContrast = 3.0;
    // Under this font size in picture pixels a label's letters are too small
    // to read on the phone: its captions are drawn at 14 to 24 (letters 10 to
    // 20 high); letters 3 to 5 high, at 4 to 7, cannot be made out.
    static constexpr double kMinTextPixels = 12;

    struct Result {
        render::Frame picture;
        std::vector<ScreenFinding> findings;
        // The findings the exceptions took, with their reasons.
        std::vector<std::pair<ScreenFinding, std::string>> excepted;
        // The labels of the screen on top that the player can read.
        std::vector<ScreenTruths::Shown> labels;
    };

    // The scene rendered on the view and checked; `director` gives the scene
    // stack (the scenes a popup may draw beneath itself), none for a scene
    // checked alone.
    // `captions` names the pictures' own texts (none: no picture carries one).
    static Result check(engine::Scene& scene, const engine::View& view, const engine::Director* director,
        const ScreenCheckExceptions* exceptions, const BakedCaptions* captions = nullptr);
    // The running scene of the director, with the package's captions.
    static Result checkRunning(const engine::Director& director, const ScreenCheckExceptions* exceptions);

    // A node's path: each node from the scene down by its name, else its
    // class, and its place among its parent's children ("[2]").
    static std::string pathOf(const engine::Node& node);
    // The scene's name as pictures and exceptions name it.
    static std::string sceneName(const engine::Node& scene);
    // The WCAG contrast ratio of two colours (sRGB, 0..255).
    static double contrast(const std::uint8_t a[3], const std::uint8_t b[3]);
};

// The findings of one run, picture by picture: "findings.txt" (a line a
// finding: ROAD PICTURE RULE PATH "TEXT" DETAIL) and "findings.json" in the
// pictures' folder, rewritten after each picture.
class ScreenFindingsFile final {
public:
    ScreenFindingsFile(std::string dir, std::string road);
    // False (and why) when the files cannot be written.
    bool add(const std::string& picture, const std::vector<ScreenFinding>& findings,
        const std::vector<std::pair<ScreenFinding, std::string>>& excepted, std::string* error);
    // The labels the picture let a player read, to "shown.txt" (a line a
    // label: ROAD PICTURE PATH "TEXT"), which truth lines are written from.
    bool addShown(const std::string& picture, const std::vector<ScreenTruths::Shown>& labels, std::string* error);
    std::size_t count() const { return m_count; }
    std::size_t exceptedCount() const { return m_excepted; }
    std::size_t pictures() const { return m_pictures; }
    std::string textPath() const { return m_dir + "/findings.txt"; }

private:
    std::string m_dir;
    std::string m_road;
    std::string m_text;
    std::string m_json;
    std::string m_shown;
    std::size_t m_count { 0 };
    std::size_t m_excepted { 0 };
    std::size_t m_pictures { 0 };
};

} // namespace host
