#pragma once

#include "app/InputScript.h"

#include "engine/Geometry.h"
#include "engine/RefPtr.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace host {

// The script's touches and waits that name a node (by path or caption) as
// they play: each touch is placed at its node's centre as it stands when the
// touch begins, and its later moves and its end follow from there; a wait
// holds the script's time until its node is shown and still.
//
// A touch that finds no node (or several), whose node is disabled (a grey
// button, a footer whose menu is off), or whose node lies under another node
// that takes the touch, is a failed line: the player could not have made it.
// So is a wait whose node does not come, or does not take touches, in time.
//
// Threads: main thread.
class ScriptTargets final {
public:
    // Moves a touch event of a node to the screen: a touch's beginning finds
    // its node, the rest of the touch follows it. False, with the report in
    // `failure`, when the beginning finds no node or several; the rest of a
    // failed touch is false with no report.
    bool place(InputScript::Event& event, engine::Scene* running, std::string* failure);
    // After a node's touch began, with the nodes that claimed it (front
    // first): false, with the report, when none of them is its own node (or
    // one inside it) but some other node took it.
    bool checkTaker(const InputScript::Event& event, const std::vector<engine::RefPtr<engine::Node>>& takers,
        std::string* failure);

    enum class WaitState { Waiting, Done, Failed };
    // Once a frame with the script's next event: when it is a wait due
    // within kAheadSeconds of `playTime`, notes where its node stands, so
    // that a wait whose node stood still since the frame before it ends at
    // once and holds the script for no frame.
    void watchAhead(const InputScript::Event* next, engine::Scene* running, double playTime);
    static constexpr double kAheadSeconds = 0.1;
    // Begins the wait of the event, due at script time `now`; poll it in the
    // same frame.
    void startWait(const InputScript::Event& event, double now);
    bool waiting() const { return m_wait.has_value(); }
    // Once a frame while waiting: Done when the node is shown, can take a
    // touch and has not moved since the last frame, Failed (with the report) when the wait's
    // time passed first.
    WaitState pollWait(engine::Scene* running, double now, std::string* failure);
    // The script time the waits held, to leave out of the script's clock.
    double held() const { return m_held; }

    // The node that the last touch beginning or ended wait found by its
    // path, once; nullptr when it was found by caption or nothing was found since.
    engine::RefPtr<engine::Node> takeFoundByPath();

    // The line's own words in a report: "NAME:LINE: COMMAND".
    static std::string lineOf(const InputScript::Event& event, const std::string& scriptName);

private:
    struct Wait {
        InputScript::Event event;
        // The script time the wait began, and that of its last poll.
        double began { 0 };
        double last { 0 };
        std::optional<engine::Rect> lastBox;
    };
    // The centre of each node's touch that is under way, by touch.
    std::map<int, engine::Vec2> m_centres;
    std::map<int, engine::RefPtr<engine::Node>> m_nodes;
    std::optional<Wait> m_wait;
    engine::RefPtr<engine::Node> m_foundByPath;
    // The box of the next wait's node in the last frame before it was due.
    struct Ahead {
        std::size_t line { 0 };
        InputScript::Event::Origin origin {};
        std::string command;
        engine::Rect box;
    };
    std::optional<Ahead> m_ahead;
    double m_held { 0 };
};

} // namespace host
