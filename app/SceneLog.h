#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Director;
class Scene;
} // namespace engine

namespace host {

// Writes a line for every change of the running scene: the first scene, a
// popup pushed over the scene, popups popped back to a scene, a replacement,
// and the end. Scenes are named by their class, a number in order of first
// sight and their node name when they have one: `TitleScene#1 "title"`.
//
//   run engine::Scene#1 (stack 1)
//   push Popup#2 over engine::Scene#1 (stack 2)
//   pop Popup#2, back to engine::Scene#1 (stack 1)
//   replace engine::Scene#1 with NextScene#3 (stack 1)
//   end (no running scene)
//
// The log looks right after the director applied a change: the director
// tells it of each change, also of a scene entered and replaced in one
// frame, so the lines do not depend on how fast an answer came. It also
// holds a per-frame update of the lowest priority on a target of its own,
// which runs first in each frame's update step, and the host calls observe
// after every frame (the update step does not run while the director is
// paused): each look keeps the stack as it stood. Scenes are never retained.
//
// Threads: main thread.
class SceneLog final {
public:
    using Writer = std::function<void(const std::string& line)>;

    explicit SceneLog(Writer writer);
    ~SceneLog();
    SceneLog(const SceneLog&) = delete;
    SceneLog& operator=(const SceneLog&) = delete;

    // Schedules the per-frame look with the director's scheduler; detach (or
    // the destructor, while the director lives) removes it.
    void attach(engine::Director& director);
    void detach();

    // Compares the running scene with the one seen last and writes a line
    // when it changed.
    void observe(engine::Director& director);

    // The scene's class as the lines name it ("engine::Scene").
    static std::string className(const engine::Scene& scene);

private:
    struct Seen {
        const engine::Scene* scene { nullptr };
        std::string label;
    };

    // The label of a scene, as the lines write it; the scene must be alive.
    std::string labelOf(const engine::Scene* scene);

    engine::Director* m_attached { nullptr };
    Writer m_writer;
    // The labels of the scenes on the stack (and the running one) at the last look.
    std::vector<Seen> m_known;
    // The director's stack at the last look, bottom first.
    std::vector<const engine::Scene*> m_stack;
    const engine::Scene* m_running { nullptr };
    std::string m_runningLabel;
    std::size_t m_runningIndex { 0 };
    bool m_started { false };
    int m_nextNumber { 1 };
};

} // namespace host
