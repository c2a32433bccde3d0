#pragma once

// The battle preload's steps run one after another, each on the frame after
// the one before called back, with the progress of a download step: its
// share of the steps and "d_" and the next step's name. A step that reports
// its end twice, or late, moves nothing. After the last step the progress
// is complete and the end action runs once. The runner is a member of the
// screen that owns it; its frame waits run on that screen and die with it.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class WaitDownloadModel;
namespace engine {
class Node;
}

class GuardianBattlePreloadRun {
public:
    using Step = std::function<void(std::function<void()> done)>;
    using StepList = std::vector<std::pair<std::string, Step>>;

    // Starts the first step at once; a second start does nothing.
    void start(engine::Node* owner, WaitDownloadModel* progress, StepList steps, std::function<void()> end);
    // The running step's end: the next step on the next frame, or the end.
    void stepEnd();

    bool isStarted() const { return m_owner != nullptr; }
    const StepList& getSteps() const { return m_steps; }
    std::int8_t getIndex() const { return m_index; }

private:
    void runStep(std::int8_t index);

    engine::Node* m_owner { nullptr };
    WaitDownloadModel* m_progress { nullptr };
    StepList m_steps;
    std::function<void()> m_end;
    std::int8_t m_index { 0 };
};
