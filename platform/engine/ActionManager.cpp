#include "engine/ActionManager.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

struct ActionManager::Entry {
    RefPtr<Action> action;
    std::uint64_t firstFrame { 0 };
    bool removed { false };
};

struct ActionManager::TargetEntry {
    RefPtr<Node> target;
    bool paused { false };
    bool removed { false };
    std::vector<std::shared_ptr<Entry>> actions;
};

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::TargetEntry* ActionManager::findTarget(const Node* target) const
{
    auto found = m_targetsByNode.find(target);
    return found == m_targetsByNode.end() ? nullptr : found->second.get();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    TargetEntry* owner = findTarget(target);
    if (!owner) {
        auto created = std::make_shared<TargetEntry>();
        created->target = target;
        created->paused = paused;
        m_targets.push_back(created);
        m_targetsByNode.emplace(target, created);
        owner = created.get();
    }
    auto entry = std::make_shared<Entry>();
    entry->action = action;
    entry->firstFrame = m_frame + 1;
    owner->actions.push_back(entry);
    action->startWithTarget(target);
}

void ActionManager::removeTargetIfEmpty(TargetEntry& owner)
{
    if (!owner.actions.empty())
        return;
    owner.removed = true;
    const Node* target = owner.target.get();
    std::erase_if(m_targets, [&](const std::shared_ptr<TargetEntry>& t) { return t.get() == &owner; });
    // Last: dropping the map entry may destroy `owner` and release the node.
    auto found = m_targetsByNode.find(target);
    if (found != m_targetsByNode.end()) {
        std::shared_ptr<TargetEntry> keep = std::move(found->second);
        m_targetsByNode.erase(found);
    }
}

void ActionManager::removeEntry(TargetEntry& owner, std::shared_ptr<Entry> entry)
{
    entry->removed = true;
    std::erase(owner.actions, entry);
    removeTargetIfEmpty(owner);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    TargetEntry* owner = findTarget(action->getOriginalTarget());
    if (!owner)
        return;
    for (const auto& entry : owner->actions) {
        if (entry->action.get() == action) {
            removeEntry(*owner, entry);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    TargetEntry* owner = findTarget(target);
    if (!owner)
        return;
    for (const auto& entry : owner->actions) {
        if (entry->action->getTag() == tag) {
            removeEntry(*owner, entry);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target)
{
    TargetEntry* owner = findTarget(target);
    if (!owner)
        return;
    std::vector<std::shared_ptr<Entry>> tagged;
    for (const auto& entry : owner->actions) {
        if (entry->action->getTag() == tag)
            tagged.push_back(entry);
    }
    auto keep = m_targetsByNode.at(target);
    for (const auto& entry : tagged)
        removeEntry(*owner, entry);
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    auto found = m_targetsByNode.find(target);
    if (found == m_targetsByNode.end())
        return;
    std::shared_ptr<TargetEntry> owner = found->second;
    for (const auto& entry : owner->actions)
        entry->removed = true;
    owner->actions.clear();
    removeTargetIfEmpty(*owner);
}

void ActionManager::removeAllActions()
{
    std::vector<std::shared_ptr<TargetEntry>> targets = m_targets;
    for (const auto& owner : targets)
        removeAllActionsFromTarget(owner->target.get());
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    TargetEntry* owner = findTarget(target);
    if (!owner)
        return nullptr;
    for (const auto& entry : owner->actions) {
        if (entry->action->getTag() == tag)
            return entry->action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    TargetEntry* owner = findTarget(target);
    return owner ? owner->actions.size() : 0;
}

void ActionManager::pauseTarget(const Node* target)
{
    if (TargetEntry* owner = findTarget(target))
        owner->paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    if (TargetEntry* owner = findTarget(target))
        owner->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    TargetEntry* owner = findTarget(target);
    return owner && owner->paused;
}

void ActionManager::update(float dt)
{
    std::vector<std::shared_ptr<TargetEntry>> targets = m_targets;
    for (const auto& owner : targets) {
        if (owner->removed || owner->paused)
            continue;
        // The node stays alive while its actions run, even when one removes it.
        RefPtr<Node> target = owner->target;
        std::vector<std::shared_ptr<Entry>> entries = owner->actions;
        for (const auto& entry : entries) {
            if (owner->removed || owner->paused)
                break;
            if (entry->removed || entry->firstFrame > m_frame)
                continue;
            RefPtr<Action> action = entry->action;
            action->step(dt);
            if (entry->removed || !action->isDone())
                continue;
            action->stop();
            if (!entry->removed)
                removeEntry(*owner, entry);
        }
    }
}

} // namespace engine
