/*
 * Ties script events that name a node by path or caption to the nodes of the running scene.
 * place() turns a touch's beginning into a point on its node and keeps the centre under the touch
 * id for the events that follow; checkTaker() then compares the nodes that took the touch with
 * that node. Waits run apart from this: watchAhead() may note a box early, startWait() begins the
 * one current wait, and pollWait() is called until it is done or failed.
 */
#include "app/ScriptTargets.h"

#include "app/NodeFinder.h"

#include "engine/Node.h"
#include "engine/Scene.h"

#include <cstdio>
#include <utility>

namespace host {
namespace {

// Every target but Path counts as a caption, so place() deals with Point before it asks.
NodeFinder::By byOf(const InputScript::Event& event)
{
    return event.target == InputScript::Event::Target::Path ? NodeFinder::By::Path : NodeFinder::By::Caption;
}

// The report of a node that is shown but takes no touch, else empty.
std::string disabledReport(const engine::Node& node)
{
    const engine::Node* by = NodeFinder::disabledBy(node);
    if (!by)
        return {};
    std::string report = NodeFinder::pathOf(node) + " \"" + NodeFinder::captionOf(node) + "\" is disabled";
    if (by != &node)
        report += " (" + NodeFinder::pathOf(*by) + " takes no touch)";
    return report;
}

bool sameBox(const engine::Rect& a, const engine::Rect& b)
{
    // Compared exactly, so the slightest movement counts as not standing still.
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width
        && a.size.height == b.size.height;
}

} // namespace

engine::RefPtr<engine::Node> ScriptTargets::takeFoundByPath()
{
    // Hands the node over once: a second call gives null until another is found by path.
    return std::exchange(m_foundByPath, nullptr);
}

std::string ScriptTargets::lineOf(const InputScript::Event& event, const std::string& scriptName)
{
    return scriptName + ":" + std::to_string(event.line) + ": " + event.command;
}

bool ScriptTargets::place(InputScript::Event& event, engine::Scene* running, std::string* failure)
{
    using Kind = InputScript::Event::Kind;
    if (event.target == InputScript::Event::Target::Point)
        return true;
    if (event.kind != Kind::TouchBegan) {
        // A touch whose beginning was refused, or which checkTaker() dropped, has no centre here;
        // its later events return false and leave the failure text alone.
        auto centre = m_centres.find(event.touchId);
        if (centre == m_centres.end())
            return false;
        // The event's point is an offset from the centre found at the beginning, even if the node
        // has moved since: (5, 0) on a centre of (100, 200) gives (105, 200).
        event.point = event.point + centre->second;
        if (event.kind == Kind::TouchEnded) {
            m_centres.erase(centre);
            m_nodes.erase(event.touchId);
        }
        return true;
    }
    const NodeFinder::By by = byOf(event);
    if (!running) {
        *failure = "found nothing for " + NodeFinder::written(by, event.wanted) + ": no scene runs";
        return false;
    }
    const NodeFinder::Found found = NodeFinder::find(*running, by, event.wanted);
    // Several matches fail just as none does, so a tap never picks one by chance.
    if (found.nodes.size() != 1) {
        *failure = NodeFinder::report(*running, by, event.wanted, found);
        return false;
    }
    // A player sees a grey button and does not press it: a road that does
    // came too early, and says so here rather than where it strays later.
    if (std::string disabled = disabledReport(*found.nodes.front()); !disabled.empty()) {
        *failure = std::move(disabled);
        return false;
    }
    const engine::Rect box = NodeFinder::worldBox(*found.nodes.front());
    const engine::Vec2 centre(box.getMidX(), box.getMidY());
    m_centres[event.touchId] = centre;
    m_nodes[event.touchId] = found.nodes.front();
    if (by == NodeFinder::By::Path)
        m_foundByPath = found.nodes.front();
    event.point = event.point + centre;
    return true;
}

bool ScriptTargets::checkTaker(const InputScript::Event& event, const std::vector<engine::RefPtr<engine::Node>>& takers,
    std::string* failure)
{
    auto node = m_nodes.find(event.touchId);
    if (node == m_nodes.end())
        return true;
    // The layers every scene keeps in front hear every touch: they tell nothing.
    engine::Node* taker = nullptr;
    for (const engine::RefPtr<engine::Node>& claimer : takers) {
        // One related claimer is enough, whatever else heard the touch; otherwise the last one
        // that is no overlay is blamed.
        if (NodeFinder::related(claimer.get(), node->second.get()))
            return true;
        if (!NodeFinder::isSceneOverlay(*claimer))
            taker = claimer.get();
    }
    // No listener took it: a disabled button, as a player finds it.
    if (!taker)
        return true;
    // The button the player would have pressed instead, else the node that listened.
    engine::Node* root = taker;
    while (root->getParent())
        root = root->getParent();
    auto* scene = dynamic_cast<engine::Scene*>(root);
    // A taker whose topmost parent is not a scene is named itself.
    engine::Node* pressed = scene ? NodeFinder::buttonTakenAt(*scene, *taker, event.point) : nullptr;
    const engine::Node& over = pressed ? *pressed : *taker;
    *failure = NodeFinder::pathOf(*node->second) + " \"" + NodeFinder::captionOf(*node->second) + "\" is under "
        + NodeFinder::pathOf(over) + " \"" + NodeFinder::captionOf(over) + "\" at its centre, which took the touch";
    // Forgetting the touch makes place() refuse its later events. The failure text is built first
    // because it reads the node erased here.
    m_centres.erase(event.touchId);
    m_nodes.erase(node);
    return false;
}

void ScriptTargets::watchAhead(const InputScript::Event* next, engine::Scene* running, double playTime)
{
    // Cleared first, so a box noted for an earlier call never outlives it.
    m_ahead.reset();
    if (!next || next->kind != InputScript::Event::Kind::Wait || next->time > playTime + kAheadSeconds || !running)
        return;
    const NodeFinder::Found found = NodeFinder::find(*running, byOf(*next), next->wanted);
    if (found.nodes.size() == 1)
        m_ahead = Ahead { next->line, next->origin, next->command, NodeFinder::worldBox(*found.nodes.front()) };
}

void ScriptTargets::startWait(const InputScript::Event& event, double now)
{
    std::optional<engine::Rect> before;
    // The box counts only for the very event it was noted for; it then stands in for a first poll.
    if (m_ahead && m_ahead->line == event.line && m_ahead->origin == event.origin && m_ahead->command == event.command)
        before = m_ahead->box;
    m_ahead.reset();
    m_wait = Wait { event, now, now, before };
}

ScriptTargets::WaitState ScriptTargets::pollWait(engine::Scene* running, double now, std::string* failure)
{
    Wait& wait = *m_wait;
    // The script's clock stands at the wait's time while it waits.
    m_held += now - wait.last;
    // Moved on at each poll, so m_held gains only the time since the last one: polls at 10.0 and
    // 10.5 add 0.5.
    wait.last = now;
    const NodeFinder::By by = byOf(wait.event);
    NodeFinder::Found found;
    if (running)
        found = NodeFinder::find(*running, by, wait.event.wanted);
    std::string disabled;
    if (found.nodes.size() == 1) {
        const engine::Rect box = NodeFinder::worldBox(*found.nodes.front());
        // A disabled node has come but cannot take the tap the wait is for.
        disabled = disabledReport(*found.nodes.front());
        // Done needs the same box twice in a row: x at 10, 20, 20 ends at the third poll, or at
        // the first when startWait() already had that box.
        if (disabled.empty() && wait.lastBox && sameBox(*wait.lastBox, box)) {
            if (by == NodeFinder::By::Path)
                m_foundByPath = found.nodes.front();
            m_wait.reset();
            return WaitState::Done;
        }
        // Kept for a disabled node too, so one that stands still is done at the poll that finds it
        // enabled.
        wait.lastBox = box;
    } else {
        // A node that vanishes or becomes ambiguous must be seen standing twice again.
        wait.lastBox.reset();
    }
    // Checked after the node, so one that settles at a late poll still passes. With 2 s from 10.0,
    // a poll at 12.0 still waits and a later one fails.
    if (now - wait.began <= wait.event.waitSeconds)
        return WaitState::Waiting;
    if (!running)
        *failure = "found nothing for " + NodeFinder::written(by, wait.event.wanted) + ": no scene runs";
    else if (!disabled.empty())
        *failure = disabled;
    else if (found.nodes.size() == 1)
        *failure = NodeFinder::pathOf(*found.nodes.front()) + " did not stand still";
    else
        *failure = NodeFinder::report(*running, by, wait.event.wanted, found);
    char within[48];
    std::snprintf(within, sizeof within, "not within %g s: ", wait.event.waitSeconds);
    *failure = within + *failure;
    // Comes last, because `wait` refers into m_wait and the failure text reads it.
    m_wait.reset();
    return WaitState::Failed;
}

} // namespace host
