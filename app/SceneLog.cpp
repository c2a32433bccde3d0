/*
 * Turns the difference between two looks at the director's scene stack into log lines. Once
 * attached, both the scheduler's update and the director's change callback lead to observe, which
 * copies the stack, stops if the running scene is the same, and otherwise tells run, push, pop,
 * replace or end from the old and new positions before storing the new state. The scene seen last
 * may be destroyed by then, so it is compared by address alone and named by its stored label.
 */
#include "app/SceneLog.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <climits>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace host {
namespace {

// Greater than any real index, so it has to be ruled out before two positions are compared.
constexpr std::size_t kNotOnStack = static_cast<std::size_t>(-1);

std::size_t indexOnStack(const engine::Director& director, const engine::Scene* scene)
{
    for (std::size_t i = director.getSceneStackDepth(); i-- > 0;) {
        if (director.getSceneAt(i) == scene)
            return i;
    }
    return kNotOnStack;
}

} // namespace

std::string SceneLog::className(const engine::Scene& scene)
{
    const char* mangled = typeid(scene).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence the release with free; if it fails, the
    // mangled name is returned.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

SceneLog::SceneLog(Writer writer)
    : m_writer(std::move(writer))
{
}

SceneLog::~SceneLog()
{
    detach();
}

void SceneLog::attach(engine::Director& director)
{
    detach();
    m_attached = &director;
    director.getScheduler()->scheduleUpdate(this, INT_MIN, false, [this](float) {
        if (m_attached)
            observe(*m_attached);
    });
    // A scene replaced in the frame it was entered (an answer that came
    // before its first frame) never reaches an update: the change itself
    // tells.
    director.setOnRunningSceneChanged([this] {
        if (m_attached)
            observe(*m_attached);
    });
}

void SceneLog::detach()
{
    // The hooks are taken off only while the attached director is still the live instance; one
    // destroyed earlier is forgotten without being touched.
    if (m_attached && engine::Director::hasInstance() && engine::Director::getInstance() == m_attached) {
        m_attached->getScheduler()->unscheduleUpdate(this);
        m_attached->setOnRunningSceneChanged(nullptr);
    }
    m_attached = nullptr;
}

std::string SceneLog::labelOf(const engine::Scene* scene)
{
    for (const Seen& seen : m_known) {
        if (seen.scene == scene)
            return seen.label;
    }
    // A number is used up only at first sight, and the label then stays as it is even if the node
    // is renamed.
    std::string label = className(*scene) + "#" + std::to_string(m_nextNumber++);
    if (!scene->getName().empty())
        label += " \"" + scene->getName() + "\"";
    m_known.push_back({ scene, label });
    return label;
}

void SceneLog::observe(engine::Director& director)
{
    const engine::Scene* running = director.getRunningScene();
    std::vector<const engine::Scene*> previousStack = std::move(m_stack);
    m_stack.clear();
    for (std::size_t i = 0; i < director.getSceneStackDepth(); ++i)
        m_stack.push_back(director.getSceneAt(i));
    // The stack copy above is renewed even when no line follows, as the pop test below needs the
    // stack of the last look. Until m_started is set, a null running scene gets its line too.
    if (m_started && running == m_running)
        return;

    std::string line;
    std::size_t index = running ? indexOnStack(director, running) : kNotOnStack;
    const bool grew = running && index != kNotOnStack && m_running && index > m_runningIndex;
    const bool pushed = grew && director.getSceneAt(m_runningIndex) == m_running;
    // With A running at 0 and a new stack of B, C, place 0 holds B and A is nowhere: the lines are
    // "replace A with B (stack 1)", then "push C over B (stack 2)".
    const bool replacedThenPushed = grew && !pushed && indexOnStack(director, m_running) == kNotOnStack;
    // Scenes pushed within one frame below the new top get their own lines,
    // and so does a replacement of the old top before them, so the log does
    // not depend on how fast an answer came.
    std::string under = m_runningLabel;
    if (replacedThenPushed) {
        under = labelOf(director.getSceneAt(m_runningIndex));
        m_writer("replace " + m_runningLabel + " with " + under + " (stack " + std::to_string(m_runningIndex + 1)
            + ")");
    }
    for (std::size_t i = m_runningIndex + 1; (pushed || replacedThenPushed) && i < index; ++i) {
        const std::string between = labelOf(director.getSceneAt(i));
        m_writer("push " + between + " over " + under + " (stack " + std::to_string(i + 1) + ")");
        under = between;
    }
    std::string label = running ? labelOf(running) : std::string();
    std::string depth = " (stack " + std::to_string(director.getSceneStackDepth()) + ")";
    if (!running) {
        line = "end (no running scene)";
    } else if (!m_running) {
        line = "run " + label + depth;
    } else if (pushed || replacedThenPushed) {
        line = "push " + label + " over " + under + depth;
    } else if (index != kNotOnStack && index < m_runningIndex && index < previousStack.size()
        && previousStack[index] == running) {
        // Reached only if the scene stood at this same place at the last look; otherwise a
        // replacement is written. From A, B, C back to A, count is 2 - 0 = 2: C "and 1 below it".
        std::size_t count = m_runningIndex - index;
        line = "pop " + m_runningLabel + (count > 1 ? " and " + std::to_string(count - 1) + " below it" : "")
            + ", back to " + label + depth;
    } else {
        line = "replace " + m_runningLabel + " with " + label + depth;
    }

    m_started = true;
    m_running = running;
    m_runningLabel = label;
    m_runningIndex = index == kNotOnStack ? 0 : index;

    // Forget scenes that are gone: their addresses may be used again.
    std::vector<Seen> kept;
    for (const Seen& seen : m_known) {
        if (seen.scene == running || indexOnStack(director, seen.scene) != kNotOnStack)
            kept.push_back(seen);
    }
    m_known = std::move(kept);

    m_writer(line);
}

} // namespace host
