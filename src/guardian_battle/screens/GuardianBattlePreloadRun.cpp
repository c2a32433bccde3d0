/*
 * Chains asynchronous steps through one index: runStep hands a step its done callback, stepEnd
 * advances the index and queues the next runStep on the owner.
 */
#include "guardian_battle/screens/GuardianBattlePreloadRun.h"

#include "data/WaitDownloadModel.h"

#include "engine/Node.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <memory>

void GuardianBattlePreloadRun::start(engine::Node* owner, WaitDownloadModel* progress, StepList steps, std::function<void()> end)
{
    if (m_owner || !owner || !progress)
        return;
    m_owner = owner;
    m_progress = progress;
    m_steps = std::move(steps);
    m_end = std::move(end);
    m_index = 0;
    runStep(0);
}

void GuardianBattlePreloadRun::runStep(std::int8_t index)
{
    const auto at = static_cast<std::size_t>(index);
    if (at >= m_steps.size())
        return;
    // Each run of a step gets its own flag, shared by all copies of its callback. The index test
    // also rejects a callback whose step was already ended through stepEnd.
    auto reported = std::make_shared<bool>(false);
    m_steps[at].second([this, index, reported] {
        if (*reported || index != m_index)
            return;
        *reported = true;
        stepEnd();
    });
}

void GuardianBattlePreloadRun::stepEnd()
{
    if (!m_owner)
        return;
    const auto count = static_cast<std::int8_t>(m_steps.size());
    if (m_index >= count)
        return;
    ++m_index;
    if (m_index < count) {
        // With four steps, the end of the first sets 0.25 and names the second.
        m_progress->setPercentageProcess(static_cast<float>(m_index) / static_cast<float>(count), "");
        m_progress->setSectionName("d_" + m_steps[static_cast<std::size_t>(m_index)].first);
        const std::int8_t index = m_index;
        m_owner->runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this, index] { runStep(index); })));
        return;
    }
    m_progress->setPercentage(1.0f, "");
    // m_end is emptied before the call, so it cannot run again from inside the end action.
    if (auto end = std::exchange(m_end, nullptr))
        end();
}
