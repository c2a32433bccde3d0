/*
 * Defers a build until its images are loaded, and drops it if the scene that asked has left the
 * stack.
 */
#include "ui/ScreenImageWait.h"

#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <cstddef>
#include <utility>

void ScreenImageWait::buildWhenIn(const std::vector<std::string>& paths, std::function<void()> build)
{
    // Held by reference, so its address can't be reused by a newer scene and match by mistake.
    const engine::RefPtr<engine::Scene> waiting(engine::Director::getInstance()->getRunningScene());
    Layout::setTextureCacheMulti(paths, [waiting, build = std::move(build)] {
        engine::Director* director = engine::Director::getInstance();
        // With no scene running at the call, the build goes ahead unconditionally.
        bool stacked = !waiting;
        for (std::size_t i = 0; i < director->getSceneStackDepth(); ++i)
            stacked = stacked || director->getSceneAt(i) == waiting.get();
        if (stacked && build)
            build();
    });
}
