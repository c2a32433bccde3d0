#pragma once

#include "engine/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

class TouchNode;

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace host {

// Names the nodes of a running scene, and finds the node a script line
// means: by its path, or by the caption of a button on the screen on top.
//
// A path names each node from the scene down by its name, else by its class
// and its place among its parent's children ("Sprite[2]"), as the screen
// check and the touch log print it. A pattern is such a path with "*" for
// any run of characters (an index: "Layer[*]"), and a segment that names no
// child may name a single descendant further down, so that
// "LobbyScene/footer_quest" finds the quest button wherever the footer
// keeps it. A name that holds a slash (a picture's file path) is written
// between quotes, as one segment: 'Menu[8]/"Parts/Ok*.png"'. Only
// shown nodes (every ancestor visible) are found.
//
// A caption is the text a button or menu item shows (its title, else its
// first label); captions are sought on the screen on top only: the newest
// popup, else the scene, and a lesson's overlay over it.
//
// Each search walks the scene's tree once.
//
// Threads: main thread.
class NodeFinder final {
public:
    enum class By { Path, Caption };

    struct Candidate {
        std::string path;
        std::string caption;
    };
    struct Found {
        std::vector<engine::Node*> nodes;
        // When not exactly one node was found: the screen's buttons, for the report.
        std::vector<Candidate> candidates;
        // A path that found no shown node: the path up to its first segment
        // that found none.
        std::string stopped;
    };

    static Found find(engine::Scene& scene, By by, std::string_view wanted);
    // What a script line that looked for `wanted` reads: `@PATH` or `"CAPTION"`.
    static std::string written(By by, std::string_view wanted);
    // The failure of a search that did not find exactly one node, several
    // lines: what it looked for, the running scene and the candidates.
    static std::string report(const engine::Scene& scene, By by, std::string_view wanted, const Found& found);

    // The node's box on the screen as drawn, in world points: its own
    // content, or its shown children's when it has no size of its own.
    static engine::Rect worldBox(const engine::Node& node);

    // The button a touch that `taker`'s listener took at `world` presses:
    // the last one drawn there that is the taker, holds it (a touch node)
    // or lies inside it (a menu's item, a layer's button); nullptr when there
    // is none (a list, a map, a field).
    static engine::Node* buttonTakenAt(engine::Scene& scene, engine::Node& taker, engine::Vec2 world);
    // The shown buttons whose box holds the world point, in drawing order.
    static std::vector<engine::Node*> buttonsAt(engine::Scene& scene, engine::Vec2 world);
    // A longer caption (a lesson's talk) is no name for a button: its path is.
    static constexpr std::size_t kMaxCaptionForm = 40;
    // How a script names the node for a tap: its caption when that finds it
    // alone (and `byCaption`), else the shortest path that does (the scene
    // and its last name when that is enough); empty when neither finds it alone.
    static std::string shortestForm(engine::Scene& scene, engine::Node& node, bool byCaption = true);
    // How a script names the node so that no child's place is in it, and a
    // screen that adds or drops a child still finds it: by names alone (its
    // own, then with its named holders, nearest first), else by its caption
    // when that holds no figure.
    // Empty, with the reason in `why`, when neither finds it alone.
    static std::string stableForm(engine::Scene& scene, engine::Node& node, std::string* why = nullptr);
    // While set, a named node also answers to the class and place it had
    // before it was named ("Sprite[2]"), so that scripts written before can
    // be played once to learn their names (tools/stable-taps.py).
    static void setIndexesOfNamed(bool on);

    static std::string pathOf(const engine::Node& node);
    static std::string sceneName(const engine::Node& scene);
    static std::string classOf(const engine::Node& node);
    // The first text of the node or under it.
    static std::string textOf(const engine::Node& node);
    // A button's caption: a touch node's target's text, else its own.
    static std::string captionOf(const engine::Node& node);
    // Shown as a player sees it: the node and every ancestor visible, and not clear.
    static bool isShown(const engine::Node& node);
    // The engine's buttons and menu items, and the nodes a touch node turns into one.
    static bool isButton(const engine::Node& node);
    // The node the screen puts on top: the newest shown popup's frame, else the scene.
    static const engine::Node* topOf(const engine::Scene& scene);
    // What keeps the node from taking a touch though it is shown: itself or
    // the holder that is switched off (a disabled button, menu item or menu,
    // a footer whose menu is off, drawn grey under its blocker); nullptr
    // when nothing does.
    static const engine::Node* disabledBy(const engine::Node& node);
    // The touch node that turns the node into a button, if any.
    static const TouchNode* touchNodeOf(const engine::Node& node);
    // Whether the text matches the pattern, "*" standing for any run of characters.
    static bool matches(std::string_view pattern, std::string_view text);
    // Whether the node is one of the layers every game scene keeps in front
    // of its screens to hear every touch (the tap guard, the touch check, the
    // tap trail), or lies in one: no button a player means.
    static bool isSceneOverlay(const engine::Node& node);
    // Whether `a` is `b`, or one holds the other.
    static bool related(const engine::Node* a, const engine::Node* b);
};

} // namespace host
