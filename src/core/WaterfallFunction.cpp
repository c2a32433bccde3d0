/*
 * Steps are stored under consecutive indexes, and nowSection() runs the one at m_index. That
 * step's done callback only arms m_delay; update() counts it down and calls nextSection(), so
 * control returns to the frame loop between steps. An index with no stored step ends the run: the
 * end callback fires, the node may leave its parent, and the self-reference is dropped.
 */
#include "core/WaterfallFunction.h"

#include "core/Debug.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <cstdio>

bool WaterfallFunction::init()
{
    if (!Node::init())
        return false;
    m_count = 0;
    m_index = 0;
    m_steps.clear();
    m_delay = 0;
    m_onEnd = nullptr;
    m_removable = false;
    m_debugKey.clear();
    scheduleUpdate();
    return true;
}

bool WaterfallFunction::pushFunction(Step step, const std::string& name)
{
    // With m_count at 256 the last stored index is 255, which still fits the std::uint8_t that
    // getCurrentIndex() returns.
    if (!step || m_count >= kMaxSteps)
        return false;
    m_steps[m_count] = { std::move(step), name };
    ++m_count;
    return true;
}

void WaterfallFunction::start(std::function<void()> onEnd)
{
    m_onEnd = std::move(onEnd);
    // A second start() while the flag is set must not retain again, because the end or cleanup()
    // gives back one reference only.
    if (!m_holdsItself) {
        retain();
        m_holdsItself = true;
    }
    m_started = true;
    if (!getParent()) {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            scene->addChild(this);
            m_removable = true;
        }
    }
    // Outside a running tree the scheduler keeps the update paused; the
    // runner must still reach its next steps.
    if (!isRunning())
        resume();
    m_index = 0;
    nowSection();
}

void WaterfallFunction::nextSection()
{
    ++m_index;
    nowSection();
}

void WaterfallFunction::nextSectionImmediate()
{
    m_delay = kNextFrameDelay;
}

float WaterfallFunction::getProgress() const
{
    // Guards the division; with four steps the result is 0.25 during the second and 1.0 once the
    // run has ended.
    if (m_count == 0)
        return 0.0f;
    return static_cast<float>(m_index) / static_cast<float>(m_count);
}

void WaterfallFunction::update(float dt)
{
    if (m_delay <= 0)
        return;
    // A delay of 0.01 and a dt of 0.016 leave -0.006, so the next step runs in this update.
    m_delay -= dt;
    if (m_delay <= 0) {
        m_delay = 0;
        nextSection();
    }
}

void WaterfallFunction::nowSection()
{
    const auto found = m_steps.find(m_index);
    if (found != m_steps.end()) {
        const std::uint64_t generation = ++m_generation;
        const double startTime = Debug::startTime();
        const std::string name = found->second.second;
        // The step may outlive the runner (a request answering late): done
        // then does nothing.
        const engine::RefPtr<WaterfallFunction> keep(this);
        std::weak_ptr<bool> alive = m_alive;
        // If the first step runs as generation 1, a repeated done is stopped by m_delay > 0, and
        // later by generation 2.
        Done done = [this, alive, generation, startTime, name] {
            if (alive.expired() || generation != m_generation || m_delay > 0)
                return;
            char label[160];
            std::snprintf(label, sizeof label, "waterfall [%s__%zu__%s] ", m_debugKey.c_str(), m_index, name.c_str());
            Debug::viewTime(startTime, label);
            nextSectionImmediate();
        };
        const Step step = found->second.first;
        step(std::move(done));
        return;
    }
    // Keeps the end sequence from running twice when nextSection() is called after the end.
    if (!m_started)
        return;
    m_started = false;
    const engine::RefPtr<WaterfallFunction> keep(this);
    if (m_onEnd) {
        Debug::viewTime(Debug::startTime(), "waterfall_end [" + m_debugKey + "] ");
        const std::function<void()> onEnd = m_onEnd;
        onEnd();
    }
    if (m_removable && getParent())
        removeFromParentAndCleanup(true);
    // Leaving the parent may already have run cleanup(), which clears this flag and drops the
    // reference.
    if (m_holdsItself) {
        m_holdsItself = false;
        release();
    }
}

void WaterfallFunction::cleanup()
{
    Node::cleanup();
    // Cleaned up, the update that hands over to the next step is gone: a step
    // left waiting (its screen has gone) would keep the runner for ever.
    m_started = false;
    if (m_holdsItself) {
        m_holdsItself = false;
        // Deferred, unlike the release() at the end of a run, so the object outlives this call.
        autorelease();
    }
}
