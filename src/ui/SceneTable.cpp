/*
 * Keeps two parallel tables indexed by screen: one of builders, one of optional work to start
 * before a fade. Setters, queries and calls reach both through the same bounds-checked lookup, so
 * an unknown screen behaves like an empty entry.
 */
#include "ui/SceneTable.h"

#include "ui/MyTransition.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

constexpr std::size_t kScreenCount = static_cast<std::size_t>(SceneTable::Screen::Count);

std::array<SceneTable::Builder, kScreenCount>& builders()
{
    // Created at the first call, so a builder can be registered at any point of start-up.
    static std::array<SceneTable::Builder, kScreenCount> instance;
    return instance;
}

template <typename Entry> Entry& entryOf(std::array<Entry, kScreenCount>& entries, SceneTable::Screen screen)
{
    // A scratch entry for an index out of range, emptied at each such access. Setting a builder
    // for Count therefore writes here, and the next lookup of Count clears it and finds nothing.
    static Entry none;
    const auto index = static_cast<std::size_t>(screen);
    if (index >= kScreenCount) {
        none = nullptr;
        return none;
    }
    return entries[index];
}

SceneTable::Builder& entry(SceneTable::Screen screen) { return entryOf(builders(), screen); }

std::function<void()>& aheadEntry(SceneTable::Screen screen)
{
    static std::array<std::function<void()>, kScreenCount> aheads;
    return entryOf(aheads, screen);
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

void SceneTable::setAhead(Screen screen, std::function<void()> ahead)
{
    aheadEntry(screen) = std::move(ahead);
}

void SceneTable::loadAhead(Screen screen)
{
    // Copied, as in create, so the function may replace its own entry while it runs.
    const std::function<void()> ahead = aheadEntry(screen);
    if (ahead)
        ahead();
}

void SceneTable::fadeTo(Screen screen)
{
    loadAhead(screen);
    MyTransition::fadeReplace([screen] { return create(screen); });
}
