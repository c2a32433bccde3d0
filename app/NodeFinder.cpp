/*
 * Translates both ways between nodes of the running scene and the words a script uses for them.
 * find() resolves a path or a caption to shown nodes, and report() explains the result in text. In
 * the other direction shortestForm() and stableForm() propose a form and accept it only after
 * find() has returned that very node and no other, so searching and writing must agree on
 * segments, quotes and wildcards. The tree is walked afresh on each call; the only state kept
 * between calls is the switch g_indexesOfNamed.
 */
#include "app/NodeFinder.h"

#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/MyScene.h"
#include "ui/PopupBaseScene.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"

#include <algorithm>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace host {
namespace {

using engine::Node;


// A node's own segment of its path.
std::string indexSegmentOf(const Node& node);

std::string segmentOf(const Node& node)
{
    return node.getName().empty() ? indexSegmentOf(node) : node.getName();
}

// A name that holds a slash (a picture's file path) is written between
// quotes, so that the path still splits at its own slashes.
std::string writtenSegment(const Node& node)
{
    std::string segment = segmentOf(node);
    return segment.find('/') == std::string::npos ? segment : "\"" + segment + "\"";
}

// The segment a node had before it was named: its class and place.
std::string indexSegmentOf(const Node& node)
{
    // The index counts all siblings, not just those of the same class: a Label that is its
    // parent's third child is "Label[2]", whatever the first two are. It therefore changes when a
    // sibling before it comes or goes. A node without a parent gets index 0.
    const Node* parent = node.getParent();
    std::size_t index = 0;
    if (parent) {
        const auto& siblings = parent->getChildren();
        for (; index < siblings.size() && siblings[index] != &node; ++index) {
        }
    }
    return NodeFinder::classOf(node) + "[" + std::to_string(index) + "]";
}

// When on, a pattern such as "Label[2]" also finds a node that has a name. Every path search reads
// it, including the ones that test a proposed form, so turning it on can make a wildcard pattern
// find more nodes.
bool g_indexesOfNamed = false;

// A quoted segment is one name, slashes and all.
bool segmentMatches(std::string_view pattern, const Node& node)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one. A
    // "*" between the quotes is still a wildcard.
    if (pattern.size() >= 2 && pattern.front() == '"' && pattern.back() == '"')
        pattern = pattern.substr(1, pattern.size() - 2);
    if (NodeFinder::matches(pattern, segmentOf(node)))
        return true;
    return g_indexesOfNamed && !node.getName().empty() && NodeFinder::matches(pattern, indexSegmentOf(node));
}

// The path's segments, split at the slashes outside quotes.
std::vector<std::string_view> segmentsOf(std::string_view path)
{
    // The result has at least one segment, even for an empty path, so callers may use front(). The
    // path A/"b/c"/D gives A, "b/c" with its quotes, and D; after a quote that is never closed the
    // rest is one segment.
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '"')
            quoted = !quoted;
        else if (path[i] == '/' && !quoted) {
            segments.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    segments.push_back(path.substr(start));
    return segments;
}

// A script line holds a caption between quotes, on one line.
bool writableCaption(const std::string& caption)
{
    // The cast matters: where char is signed, the bytes of non-ASCII UTF-8 text are negative and
    // would pass for control characters.
    return !caption.empty() && caption.size() <= NodeFinder::kMaxCaptionForm
        && std::none_of(caption.begin(), caption.end(), [](char c) { return c == '"' || static_cast<unsigned char>(c) < 0x20; });
}

// The search goes on below a match, so a matching node inside another matching node is found as
// well. A hidden child ends the search of its whole branch.
void shownDescendants(Node& node, std::string_view pattern, std::vector<Node*>& out)
{
    for (Node* child : node.getChildren()) {
        if (!child->isVisible())
            continue;
        if (segmentMatches(pattern, *child))
            out.push_back(child);
        shownDescendants(*child, pattern, out);
    }
}

// `stopped` gets the path up to the first segment that found no shown
// node, when one did not.
std::vector<Node*> findByPath(engine::Scene& scene, std::string_view path, std::string* stopped)
{
    // Works level by level: `at` holds all nodes that match the path so far, and each segment
    // replaces it with their matching children. The first segment must match the scene itself.
    // `stopped` is written without a test, so it must not be null.
    const std::vector<std::string_view> segments = segmentsOf(path);
    std::vector<Node*> at;
    if (scene.isVisible() && NodeFinder::matches(segments.front(), NodeFinder::sceneName(scene)))
        at.push_back(&scene);
    // Staying at 0 when the scene does not match skips the loop and makes the code after it report
    // the first segment as the one that failed.
    std::size_t i = at.empty() ? 0 : 1;
    for (; i > 0 && i < segments.size(); ++i) {
        std::vector<Node*> next;
        for (Node* node : at) {
            for (Node* child : node->getChildren()) {
                if (child->isVisible() && segmentMatches(segments[i], *child))
                    next.push_back(child);
            }
        }
        // A name that no child has may stand for a descendant further down.
        if (next.empty()) {
            // Reached only if none of the nodes in `at` has a matching direct child, so a direct
            // child wins over deeper nodes of the same name. This is what lets
            // "LobbyScene/btn_quest" find a button several levels down.
            for (Node* node : at)
                shownDescendants(*node, segments[i], next);
            // One node found both under an earlier match and under the match
            // inside it is one node.
            std::vector<Node*> once;
            for (Node* node : next) {
                if (std::find(once.begin(), once.end(), node) == once.end())
                    once.push_back(node);
            }
            next = std::move(once);
        }
        if (next.empty())
            break;
        at = std::move(next);
    }
    if (i < segments.size()) {
        std::string reached;
        for (std::size_t k = 0; k <= i; ++k)
            reached += (k ? "/" : "") + std::string(segments[k]);
        *stopped = std::move(reached);
        return {};
    }
    // The walk looked at visibility alone; nodes with no opacity drop out here. The result can
    // then be empty while `stopped` is empty too, since every segment did find a node.
    std::erase_if(at, [](const Node* node) { return !NodeFinder::isShown(*node); });
    return at;
}

// The screen on top and the lessons' overlays over it: where a player looks
// for a caption.
std::vector<Node*> topScreens(engine::Scene& scene)
{
    // The top screen comes first, and the overlays below are compared with it through front().
    std::vector<Node*> screens { const_cast<Node*>(NodeFinder::topOf(scene)) };
    std::vector<Node*> stack { &scene };
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        if (!node->isVisible())
            continue;
        if (dynamic_cast<BubbleNodeLayer*>(node)) {
            // An overlay that holds the top screen or lies inside it is left out, or its buttons
            // would be collected twice. When no popup is open the top is the scene itself, which
            // is related to every overlay, so it stays alone in the list.
            if (NodeFinder::isShown(*node) && !NodeFinder::related(node, screens.front()))
                screens.push_back(node);
            continue;
        }
        for (Node* child : node->getChildren())
            stack.push_back(child);
    }
    return screens;
}

// Looks only from the node downwards; whether its ancestors are shown is for the caller to test. A
// node with no displayed opacity hides its branch here, as an invisible one does.
void shownButtons(Node& node, std::vector<Node*>& out)
{
    if (!node.isVisible() || node.getDisplayedOpacity() == 0)
        return;
    if (NodeFinder::isButton(node))
        out.push_back(&node);
    for (Node* child : node.getChildren())
        shownButtons(*child, out);
}

std::vector<Node*> buttonsOnTop(engine::Scene& scene)
{
    std::vector<Node*> buttons;
    for (Node* screen : topScreens(scene)) {
        // The popup node that topOf() returns has not been tested for visibility itself, and
        // neither has its opacity.
        if (NodeFinder::isShown(*screen))
            shownButtons(*screen, buttons);
    }
    return buttons;
}

} // namespace

NodeFinder::Found NodeFinder::find(engine::Scene& scene, By by, std::string_view wanted)
{
    Found found;
    if (by == By::Path) {
        found.nodes = findByPath(scene, wanted, &found.stopped);
    } else {
        for (Node* button : buttonsOnTop(scene)) {
            // Captions are compared whole and exactly; "*" has no special meaning here, unlike in
            // paths.
            if (captionOf(*button) == wanted)
                found.nodes.push_back(button);
        }
    }
    // The candidates serve report() when the search was not clear, with none or several found. A
    // single match spares the second walk over the buttons.
    if (found.nodes.size() != 1) {
        for (Node* button : buttonsOnTop(scene))
            found.candidates.push_back({ pathOf(*button), captionOf(*button) });
    }
    return found;
}

std::string NodeFinder::written(By by, std::string_view wanted)
{
    // Nothing is escaped: a path must already carry the quotes of writtenSegment(), and a caption
    // must have none of its own.
    return by == By::Path ? "@" + std::string(wanted) : "\"" + std::string(wanted) + "\"";
}

std::string NodeFinder::report(const engine::Scene& scene, By by, std::string_view wanted, const Found& found)
{
    std::string text = found.nodes.empty() ? "found nothing" : std::to_string(found.nodes.size()) + " nodes";
    text += " for " + written(by, wanted)
        + (by == By::Path ? " (a shown node of the running scene by its path)"
                          : " (a shown button or menu item of the screen on top by its caption)");
    if (!found.stopped.empty()) {
        const std::size_t slash = found.stopped.rfind('/');
        text += slash == std::string::npos
            ? "\n  no shown scene is " + found.stopped
            : "\n  no shown node is " + found.stopped.substr(slash + 1) + " under " + found.stopped.substr(0, slash)
                + ", nor below it";
    }
    text += "\n  running scene: " + sceneName(scene);
    for (const Node* node : found.nodes) {
        const std::string path = pathOf(*node);
        text += "\n  found: " + path;
        // Two nodes of one path (rows of one name) are told apart by their places.
        if (std::count_if(found.nodes.begin(), found.nodes.end(), [&](const Node* n) { return pathOf(*n) == path; }) > 1) {
            std::string places;
            // Built from the node up to the root, each step put in front, giving for example
            // "LobbyScene/Node[0]/Row[3]". Indexes are used even for named nodes, because their
            // names are what the two have in common.
            for (const Node* n = node; n; n = n->getParent())
                places = (n->getParent() ? "/" + indexSegmentOf(*n) : sceneName(*n)) + places;
            text += " (" + places + ")";
        }
        text += " \"" + captionOf(*node) + "\"";
    }
    text += "\n  buttons of the screen on top:";
    if (found.candidates.empty())
        text += " none";
    for (const Candidate& candidate : found.candidates)
        text += "\n    " + candidate.path + " \"" + candidate.caption + "\"";
    return text;
}

// The upright box around a node in world coordinates. A node with a size of its own uses only
// that, even if children reach beyond it; one without takes the union of its visible children's
// boxes, found the same way.
engine::Rect NodeFinder::worldBox(const engine::Node& node)
{
    const engine::Size size = node.getContentSize();
    if (size.width > 0 && size.height > 0) {
        const engine::AffineTransform t = node.getNodeToWorldTransform();
        // All four corners are needed since the node may be turned: at a quarter turn, unscaled, a
        // 100 by 20 node covers 20 by 100.
        const engine::Vec2 corners[4] = { t.apply(engine::Vec2(0, 0)), t.apply(engine::Vec2(size.width, 0)),
            t.apply(engine::Vec2(size.width, size.height)), t.apply(engine::Vec2(0, size.height)) };
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const engine::Vec2& c : corners) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        return engine::Rect(minX, minY, maxX - minX, maxY - minY);
    }
    engine::Rect box;
    bool any = false;
    for (const Node* child : node.getChildren()) {
        if (!child->isVisible())
            continue;
        const engine::Rect inner = worldBox(*child);
        // Skipped only if both sides are empty, so a child with width but no height still counts.
        if (inner.size.width <= 0 && inner.size.height <= 0)
            continue;
        // The first box replaces the default one instead of joining it, which would otherwise
        // become part of the union.
        box = any ? box.unionWithRect(inner) : inner;
        any = true;
    }
    // With nothing to measure, the box has no size and lies at the node's origin, so its position
    // can still be used.
    if (!any)
        return engine::Rect(node.convertToWorldSpace(engine::Vec2(0, 0)), engine::Size(0, 0));
    return box;
}

// Lists the shown buttons whose world box holds the point, a parent before its children and
// siblings from back to front, so the last entry is the one drawn latest in this order. The box is
// upright, so a turned button is also hit at the corners of its box. Disabled buttons are
// included.
std::vector<engine::Node*> NodeFinder::buttonsAt(engine::Scene& scene, engine::Vec2 world)
{
    std::vector<Node*> buttons;
    std::vector<Node*> stack { &scene };
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        if (!node->isVisible() || node->getDisplayedOpacity() == 0)
            continue;
        if (isButton(*node) && worldBox(*node).containsPoint(world))
            buttons.push_back(node);
        // In drawing order: by local z, then as added; the stack takes them reversed.
        std::vector<Node*> children(node->getChildren().begin(), node->getChildren().end());
        // The sort must be stable to keep children of equal z in the order they were added.
        // Children A, B, C with z 1, 0, 0 sort to B, C, A and are pushed as A, C, B, so that B is
        // popped first.
        std::stable_sort(children.begin(), children.end(),
            [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return buttons;
}

// Goes from the front to the back and returns the first button that is the taker, holds it or lies
// inside it. The taker can thus be a node within the button or a container around it. Null means
// that no button at the point belongs to the taker.
engine::Node* NodeFinder::buttonTakenAt(engine::Scene& scene, engine::Node& taker, engine::Vec2 world)
{
    const std::vector<Node*> buttons = buttonsAt(scene, world);
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if (related(*it, &taker))
            return *it;
    }
    return nullptr;
}

namespace {

// A script line holds a path as one word; a quote inside a name would end its quoting.
bool writableSegment(const std::string& segment)
{
    return segment.find_first_of(" \t\"") == std::string::npos;
}

// How a script writes `wanted` when it finds the node and no other, else
// empty; `count` gets how many nodes it finds.
std::string formIfAlone(
    engine::Scene& scene, const Node& node, NodeFinder::By by, const std::string& wanted, std::size_t* count = nullptr)
{
    // Runs the same search a script line would, so hidden nodes, wildcards and the descent to
    // deeper nodes all count in the answer. A name containing "*" is read back as a pattern and
    // may find more than its own node.
    const NodeFinder::Found found = NodeFinder::find(scene, by, wanted);
    if (count)
        *count = found.nodes.size();
    return found.nodes.size() == 1 && found.nodes.front() == &node ? NodeFinder::written(by, wanted) : std::string();
}

// The node by its caption, when that can be written and finds it alone. A
// figure (hit points, a price, a count) changes as the game goes: with
// `figures` off a caption holding a digit names nothing.
std::string captionForm(engine::Scene& scene, const Node& node, bool figures)
{
    // A caption search sees only buttons of the screens on top, so any other node gets an empty
    // form here, even if its text is unique.
    const std::string caption = NodeFinder::captionOf(node);
    if (!writableCaption(caption)
        || (!figures && std::any_of(caption.begin(), caption.end(), [](char c) { return c >= '0' && c <= '9'; })))
        return {};
    return formIfAlone(scene, node, NodeFinder::By::Caption, caption);
}

// The node by the scene and its own name alone.
std::string ownNameForm(engine::Scene& scene, const Node& node, std::size_t* count = nullptr)
{
    if (node.getName().empty())
        return {};
    // Leaves out everything between the scene and the node and relies on findByPath() to look
    // further down when no direct child matches. `count` is not touched for a node without a name.
    return formIfAlone(scene, node, NodeFinder::By::Path, NodeFinder::sceneName(scene) + "/" + writtenSegment(node), count);
}

} // namespace

// Tries the caption if asked for, then the own name, then the nearest named ancestor with the rest
// of the path, then the full path, and returns the first form that finds this node alone. Empty
// means none did, as for a hidden node. Forms may hold indexes and captions with digits, so they
// fit the scene as it is now; stableForm() avoids both.
std::string NodeFinder::shortestForm(engine::Scene& scene, engine::Node& node, bool byCaption)
{
    if (byCaption) {
        if (std::string form = captionForm(scene, node, true); !form.empty())
            return form;
    }
    // Every segment up to the root must be writable, including those a shorter form would leave
    // out.
    for (const Node* n = &node; n; n = n->getParent()) {
        if (!writableSegment(n->getParent() ? segmentOf(*n) : sceneName(*n)))
            return {};
    }
    if (std::string form = ownNameForm(scene, node); !form.empty())
        return form;
    // The nearest named ancestor below the scene, and the rest of the path.
    const std::string path = pathOf(node);
    for (const Node* up = node.getParent(); up && up->getParent(); up = up->getParent()) {
        if (up->getName().empty())
            continue;
        const std::string from = pathOf(*up);
        // Both paths come from pathOf(), so the ancestor's path is a prefix and cutting its length
        // leaves the rest with its leading slash. For an unnamed label in a named button that
        // gives "LobbyScene/btn_quest" plus "/Label[0]".
        if (std::string form
            = formIfAlone(scene, node, By::Path, sceneName(scene) + "/" + writtenSegment(*up) + path.substr(from.size()));
            !form.empty())
            return form;
        // Only the nearest named ancestor is tried; the full path is next.
        break;
    }
    return formIfAlone(scene, node, By::Path, path);
}

// Uses names and digit-free captions only, never an index, so that the form outlasts added
// siblings and changing figures. An empty result comes with a reason in `why`, which may be null.
std::string NodeFinder::stableForm(engine::Scene& scene, engine::Node& node, std::string* why)
{
    std::size_t count = 0;
    if (!node.getName().empty() && writableSegment(segmentOf(node)) && writableSegment(sceneName(scene))) {
        if (std::string form = ownNameForm(scene, node, &count); !form.empty())
            return form;
        std::string tail = writtenSegment(node);
        for (const Node* up = node.getParent(); up && up->getParent(); up = up->getParent()) {
            // An ancestor without a usable name can be left out, because the search bridges the
            // gap by looking at descendants.
            if (up->getName().empty() || !writableSegment(segmentOf(*up)))
                continue;
            // The tail grows by one name at a time until it is unique. If two rows each hold a
            // "btn_ok", "LobbyScene/btn_ok" finds both, and "LobbyScene/row_a/btn_ok" just the
            // one.
            tail = writtenSegment(*up) + "/" + tail;
            if (std::string form = formIfAlone(scene, node, By::Path, sceneName(scene) + "/" + tail); !form.empty())
                return form;
        }
    }
    if (std::string form = captionForm(scene, node, false); !form.empty())
        return form;
    // `count` is what the node's own name found under the scene, not what the longer tails found.
    if (why) {
        *why = node.getName().empty() ? "it has no name"
            : count > 1               ? "its names find " + std::to_string(count) + " nodes"
                                      : "its name cannot be written in a script";
    }
    return {};
}

void NodeFinder::setIndexesOfNamed(bool on)
{
    g_indexesOfNamed = on;
}

// The topmost ancestor takes the scene's place, even for a node that is in no scene. Siblings of
// one name share a path, so a path alone does not identify a node; formIfAlone() tests that.
std::string NodeFinder::pathOf(const engine::Node& node)
{
    std::vector<std::string> parts;
    for (const Node* n = &node; n; n = n->getParent())
        parts.push_back(n->getParent() ? writtenSegment(*n) : sceneName(*n));
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        path += (path.empty() ? "" : "/") + *it;
    return path;
}

std::string NodeFinder::sceneName(const engine::Node& scene)
{
    return scene.getName().empty() ? classOf(scene) : scene.getName();
}

std::string NodeFinder::classOf(const engine::Node& node)
{
    // The class is the object's actual one, not the static type Node, since typeid looks through a
    // reference to a polymorphic type.
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Only what follows the last "::" is kept: "host::Footer" becomes "Footer".
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The first text found wins, the node's own before its children's, in child order and to any
// depth. A label answers for itself even when empty, without a look at its children, while a
// button with an empty title passes the question on to them. Visibility plays no part.
std::string NodeFinder::textOf(const engine::Node& node)
{
    if (const auto* label = dynamic_cast<const engine::Label*>(&node))
        return label->getString();
    if (const auto* button = dynamic_cast<const engine::ui::Button*>(&node); button && !button->getTitleText().empty())
        return button->getTitleText();
    for (const Node* child : node.getChildren()) {
        std::string text = textOf(*child);
        if (!text.empty())
            return text;
    }
    return {};
}

std::string NodeFinder::captionOf(const engine::Node& node)
{
    return textOf(node);
}

// isVisible() tells of one node alone, so the ancestors are asked too; opacity is asked of the
// node only. Nothing here tests that the node belongs to the running scene.
bool NodeFinder::isShown(const engine::Node& node)
{
    if (node.getDisplayedOpacity() == 0)
        return false;
    for (const Node* n = &node; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
    }
    return true;
}

bool NodeFinder::isButton(const engine::Node& node)
{
    return dynamic_cast<const engine::ui::Button*>(&node) || dynamic_cast<const engine::MenuItem*>(&node)
        || NodeFinder::touchNodeOf(node);
}

// Returns the nearest node, from this one upwards, that is switched off, so a caller can name the
// cause: an enabled item in a disabled menu gives the menu. Null means that nothing on the way up
// is disabled.
const engine::Node* NodeFinder::disabledBy(const engine::Node& node)
{
    for (const Node* at = &node; at; at = at->getParent()) {
        bool off = false;
        if (const auto* item = dynamic_cast<const engine::MenuItem*>(at))
            off = !item->isEnabled();
        else if (const auto* menu = dynamic_cast<const engine::Menu*>(at))
            off = !menu->isEnabled();
        else if (const auto* widget = dynamic_cast<const engine::ui::Widget*>(at))
            off = !widget->isEnabled();
        else if (const auto* control = dynamic_cast<const engine::ui::Control*>(at))
            off = !control->isEnabled();
        else if (const auto* footer = dynamic_cast<const Footer*>(at))
            off = !footer->isFootMenuEnabled();
        if (off)
            return at;
    }
    return nullptr;
}

// The last visible popup met in a walk of parents before children wins, so a popup inside another
// or in a later sibling replaces the earlier one. Without any popup the scene itself is the top.
const engine::Node* NodeFinder::topOf(const engine::Scene& scene)
{
    const Node* top = &scene;
    std::vector<const Node*> stack { &scene };
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        if (!node->isVisible())
            continue;
        // A popup that has no popup node yet leaves the former top in place.
        if (const auto* popup = dynamic_cast<const PopupBaseScene*>(node); popup && popup->getPopupNode())
            top = popup->getPopupNode();
        // Children in reverse, so that later children are met later.
        const auto& children = node->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    return top;
}

// Matches the whole text, where "*" stands for any run of characters, even none. On a mismatch it
// returns to the last star and lets it take one character more. For "*ab" against "aab", the first
// "a" fits, "b" fails on the second "a", the star then takes one character and "ab" fits the rest.
// Going back to the last star is enough, as an earlier one could gain nothing.
bool NodeFinder::matches(std::string_view pattern, std::string_view text)
{
    std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p, ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // The text is used up; stars left over match nothing, anything else means no match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// A touch node makes a button of its target, or of its parent when it has no target. Only direct
// children are looked at, so one whose target is not its parent makes no node a button here.
const TouchNode* NodeFinder::touchNodeOf(const Node& node)
{
    for (const Node* child : node.getChildren()) {
        if (const auto* touch = dynamic_cast<const TouchNode*>(child)) {
            const Node* target = touch->getTargetNode() ? touch->getTargetNode() : touch->getParent();
            if (target == &node)
                return touch;
        }
    }
    return nullptr;
}

// Climbs to the ancestor, or the node itself, that is a direct child of the nearest MyScene, and
// judges by that one's global z. The node's own global z does not count if it lies deeper. Outside
// a MyScene the answer is false.
bool NodeFinder::isSceneOverlay(const engine::Node& node)
{
    for (const Node* at = &node; at->getParent(); at = at->getParent()) {
        if (dynamic_cast<const MyScene*>(at->getParent()))
            return at->getGlobalZOrder() >= MyScene::kOverlayGlobalZ;
    }
    return false;
}

// True for the same node or when one is an ancestor of the other; siblings are not related. If
// either pointer is null the answer is false.
bool NodeFinder::related(const engine::Node* a, const engine::Node* b)
{
    for (const Node* n = a; n; n = n->getParent()) {
        if (n == b)
            return true;
    }
    for (const Node* n = b; n; n = n->getParent()) {
        if (n == a)
            return true;
    }
    return false;
}

} // namespace host
