/*
 * Keeps one builder per screen in a fixed array and runs it on request, so the code that returns
 * to a screen need not know the feature behind it.
 */
#include "quest/data/QuestEntrySceneTable.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Counted from the last enumerator: SpecialEventQuest is 8, which gives 9 slots. A screen added
// after it has to be named here instead, or its index would lie past the end.
constexpr std::size_t kScreenCount = static_cast<std::size_t>(QuestEntrySceneTable::Screen::SpecialEventQuest) + 1;

QuestEntrySceneTable::Builder& entry(QuestEntrySceneTable::Screen screen)
{
    // Built on the first call, so a builder can be set during start-up whatever the order of
    // static initialisation.
    static std::array<QuestEntrySceneTable::Builder, kScreenCount> builders;
    return builders[static_cast<std::size_t>(screen)];
}

} // namespace

void QuestEntrySceneTable::setBuilder(Screen screen, Builder builder)
{
    entry(screen) = std::move(builder);
}

engine::Scene* QuestEntrySceneTable::create(Screen screen, const Arguments& arguments)
{
    // A copy: building may replace the entry.
    const Builder builder = entry(screen);
    return builder ? builder(arguments) : nullptr;
}
