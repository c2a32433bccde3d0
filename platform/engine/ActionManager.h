#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs actions on their nodes. The manager keeps each action and its target
// alive while the action runs. An action is started at once and stepped from
// the first frame that starts after it was added; targets are stepped in the
// order they first got an action, and a target's actions in the order they
// were added. A paused target's actions neither step nor count time.
//
// Threads: main thread only.
class ActionManager final {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // Called by the director: `startFrame` at the very start of a frame, then
    // `update` with the frame's dt already time-scaled.
    void startFrame() { ++m_frame; }
    void update(float dt);

    ~ActionManager();

private:
    struct Entry;
    struct TargetEntry;

    TargetEntry* findTarget(const Node* target) const;
    void removeEntry(TargetEntry& owner, std::shared_ptr<Entry> entry);
    void removeTargetIfEmpty(TargetEntry& owner);

    std::vector<std::shared_ptr<TargetEntry>> m_targets;
    std::unordered_map<const Node*, std::shared_ptr<TargetEntry>> m_targetsByNode;
    std::uint64_t m_frame { 0 };
};

} // namespace engine
