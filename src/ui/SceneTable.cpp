#include "ui/SceneTable.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

constexpr std::size_t kScreenCount = static_cast<std::size_t>(SceneTable::Screen::Mission) + 1;

std::array<SceneTable::Builder, kScreenCount>& builders()
{
    static std::array<SceneTable::Builder, kScreenCount> instance;
    return instance;
}

SceneTable::Builder& entry(SceneTable::Screen screen)
{
    return builders()[static_cast<std::size_t>(screen)];
}

} // namespace

void SceneTable::setBuilder(Screen screen, Builder builder)
{
    entry(screen) = std::move(builder);
}

bool SceneTable::hasBuilder(Screen screen)
{
    return static_cast<bool>(entry(screen));
}

engine::Scene* SceneTable::create(Screen screen)
{
    // A copy: building may replace the entry.
    const Builder builder = entry(screen);
    return builder ? builder() : nullptr;
}

engine::Scene* SceneTable::createLogin()
{
    return hasBuilder(Screen::Login) ? create(Screen::Login) : create(Screen::Title);
}
