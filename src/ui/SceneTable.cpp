#include "ui/SceneTable.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

constexpr std::size_t kScreenCount = static_cast<std::size_t>(SceneTable::Screen::Count);

std::array<SceneTable::Builder, kScreenCount>& builders()
{
    static std::array<SceneTable::Builder, kScreenCount> instance;
    return instance;
}

SceneTable::Builder& entry(SceneTable::Screen screen)
{
    static SceneTable::Builder none;
    const auto index = static_cast<std::size_t>(screen);
    if (index >= kScreenCount) {
        none = nullptr;
        return none;
    }
    return builders()[index];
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
