/*
 * Holds back one picture name per running scene until the moment to take it. sceneChanged() stores
 * the name and start time, and takeDue(), asked after each frame, gives out the path once and
 * clears the name. The static helpers read the scene tree and the director for the values
 * takeDue() weighs: the cover, an open download, a coming change.
 */
#include "app/ScreenPictureTaker.h"

#include "app/SceneLog.h"

#include "data/ResourceSimple.h"
#include "ui/MyTransition.h"

#include "render/SceneRenderer.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <cstdio>
#include <vector>

namespace host {
namespace {

// Smaller steps than a fade's per frame (1/18 over 0.3 s at 60 frames a
// second) are rounding.
constexpr float kCoverGrowth = 1.0f / 1024;

// File-name safe: no separators or dots, so the name stays in the folder.
std::string fileSafe(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (out.size() == ScreenPictureTaker::kMaxName)
            break;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            out.push_back(c);
    }
    return out;
}

} // namespace

ScreenPictureTaker::ScreenPictureTaker(std::string dir)
    : m_dir(std::move(dir))
{
}

std::string ScreenPictureTaker::fileName(std::size_t order, const engine::Scene& scene)
{
    std::string name = fileSafe(scene.getName());
    // Also empty when the name held only characters that fileSafe() drops.
    if (name.empty()) {
        // The class without its namespaces or template arguments.
        std::string type = SceneLog::className(scene);
        // Template arguments go first, since they may hold "::" too: "a::Menu<b::Item>" becomes
        // "a::Menu", then "Menu".
        type = type.substr(0, type.find('<'));
        if (auto colons = type.rfind("::"); colons != std::string::npos)
            type.erase(0, colons + 2);
        name = fileSafe(type);
    }
    char number[24];
    std::snprintf(number, sizeof number, "%02zu", order);
    return std::string(number) + "-" + (name.empty() ? "Scene" : name);
}

std::optional<std::string> ScreenPictureTaker::sceneChanged(double elapsed, const engine::Scene* running)
{
    std::optional<std::string> missed = std::move(m_waiting);
    // A moved-from optional still holds a value, so without this reset waiting() would stay true
    // after the last scene.
    m_waiting.reset();
    m_cover.reset();
    if (running) {
        m_waiting = fileName(++m_changes, *running);
        m_since = elapsed;
    }
    return missed;
}

std::optional<std::string> ScreenPictureTaker::takeDue(double elapsed, bool leaving, float cover, bool downloading)
{
    // Compared before m_cover is overwritten. The first frame has nothing to compare with, and a
    // clearing cover (0.5 to 0.4) does not count.
    const bool covering = m_cover && cover > *m_cover + kCoverGrowth;
    m_cover = cover;
    const double stood = elapsed - m_since;
    // With a download open, the picture waits until 11 s (1 + 10) at most; leaving or a thickening
    // cover overrides this.
    const bool settling = downloading && stood < kStandSeconds + kSettleSeconds - 1e-9;
    if (!m_waiting || (!leaving && !covering && (stood < kStandSeconds - 1e-9 || settling)))
        return std::nullopt;
    std::string path = m_dir + "/" + *m_waiting + ".png";
    m_waiting.reset();
    // A picture shows the screen whole: its pictures still decoding are waited for.
    if (engine::Director::hasInstance())
        render::SceneRenderer::finishDecodesShownBy(engine::Director::getInstance()->getRunningScene());
    return path;
}

float ScreenPictureTaker::coverOf(const engine::Scene& scene)
{
    // Covers multiply what they let through: opacities 51 and 204 leave 0.8 * 0.2 = 0.16 clear, so
    // 0.84 is hidden.
    float clear = 1;
    for (const auto& child : scene.getChildren()) {
        if (child->isVisible() && child->getName() == MyTransition::kCoverName)
            clear *= 1.0f - float(child->getDisplayedOpacity()) / 255.0f;
    }
    return 1.0f - clear;
}

bool ScreenPictureTaker::downloadsRunning(const engine::Node& scene)
{
    std::vector<const engine::Node*> stack { &scene };
    while (!stack.empty()) {
        const engine::Node* node = stack.back();
        stack.pop_back();
        if (dynamic_cast<const ResourceSimple::ResourceSimpleChild*>(node))
            return true;
        for (const auto& child : node->getChildren())
            stack.push_back(child);
    }
    return false;
}

bool ScreenPictureTaker::changeIsPending(const engine::Director& director)
{
    const engine::Scene* running = director.getRunningScene();
    const std::size_t depth = director.getSceneStackDepth();
    // An empty stack with a scene still running means that scene is about to end.
    return depth == 0 ? running != nullptr : director.getSceneAt(depth - 1) != running;
}

} // namespace host
