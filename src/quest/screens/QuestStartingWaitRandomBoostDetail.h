#pragma once

// The waiting room's random-boost press area: while a touch on the target
// node lasts, a popup lists the boosts the quest can draw.
//
// Threads: main thread only.

#include "quest/data/QuestModels.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

class QuestStartingWaitRandomBoostDetail final : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "Layouts/Quest/RandomBoostPopup.csb";

    // Makes the target a press area; null when that fails.
    static QuestStartingWaitRandomBoostDetail* create(engine::Node* target, const QuestModel& quest);

    // Takes the shown popup away; nothing without one.
    void removeBase();
    engine::Node* getShownPopup() const { return m_popup.get(); }

protected:
    const char* getDumpKind() const override { return "QuestStartingWaitRandomBoostDetail"; }

private:
    QuestStartingWaitRandomBoostDetail() = default;
    using engine::Node::init;
    bool init(engine::Node* target, const QuestModel& quest);
    void showBase(const QuestModel& quest);

    engine::RefPtr<engine::Node> m_popup;
};
