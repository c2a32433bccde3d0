#pragma once

// Runs named asynchronous steps one after another. A step gets a "done"
// callback; once it is called the next step starts on a later frame update,
// never inside the step that called it. After the last step the end callback
// runs and, when the runner attached itself to the running scene, it leaves
// the scene. A started runner keeps itself alive until its end, or until it
// is cleaned up (its screen left the tree): from then on no step can hand
// over, so it lets go of itself rather than stay for good.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

class WaterfallFunction : public engine::Node {
public:
    using Done = std::function<void()>;
    using Step = std::function<void(Done done)>;

    // The delay that puts the next step on the next frame update.
    static constexpr float kNextFrameDelay = 0.01f;
    // The index is 8-bit: pushes beyond this many steps are refused.
    static constexpr std::size_t kMaxSteps = 256;

    ENGINE_CREATE_FUNC(WaterfallFunction)
    bool init() override;

    // Appends a step; false (nothing stored) for an empty function or past
    // kMaxSteps.
    bool pushFunction(Step step, const std::string& name);
    // Keeps the runner alive, attaches it to the running scene when it has no
    // parent, and runs the first step (or ends at once without steps).
    void start(std::function<void()> onEnd);
    // Runs the next step now.
    void nextSection();
    // Runs the next step from the next frame update.
    void nextSectionImmediate();
    // Current index / step count (0 without steps).
    float getProgress() const;

    void update(float dt) override;
    void cleanup() override;

    virtual bool getRemovable() const { return m_removable; }
    virtual void setRemovable(bool removable) { m_removable = removable; }
    virtual const std::string& getDebugKey() const { return m_debugKey; }
    virtual void setDebugKey(const std::string& key) { m_debugKey = key; }
    virtual long getDebugStartTime() const { return m_debugStartTime; }
    virtual void setDebugStartTime(long time) { m_debugStartTime = time; }

    std::uint8_t getCurrentIndex() const { return m_index; }
    std::size_t getStepCount() const { return m_steps.size(); }

protected:
    WaterfallFunction() = default;
    const char* getDumpKind() const override { return "WaterfallFunction"; }

private:
    void nowSection();

    std::size_t m_count { 0 };
    std::size_t m_index { 0 };
    std::map<std::size_t, std::pair<Step, std::string>> m_steps;
    float m_delay { 0 };
    std::function<void()> m_onEnd;
    bool m_removable { false };
    bool m_started { false };
    // The runner's reference to itself, from start to its end or cleanup.
    bool m_holdsItself { false };
    std::string m_debugKey;
    long m_debugStartTime { 0 };
    // Bumped whenever a step starts, so that a second "done" of a step that
    // has already handed over is ignored.
    std::uint64_t m_generation { 0 };
    // Expires with the runner; a late "done" checks it first.
    std::shared_ptr<bool> m_alive { std::make_shared<bool>(true) };
};
