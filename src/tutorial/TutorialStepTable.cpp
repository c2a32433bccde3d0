/*
 * Keeps one entry per tutorial step, holding a scene builder and a download function, in an array
 * indexed by the step's enum value. Installers write through the setters and readers get copies. A
 * step outside the table is ignored on writing and gives an empty function on reading. getKey uses
 * the same index on a parallel array of names.
 */
#include "tutorial/TutorialStepTable.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

constexpr std::size_t kStepCount = static_cast<std::size_t>(TutorialStepTable::Step::Count);

// Position is the only link to Step: Adv1 has the value 3 and reads the fourth key. A new step
// needs its key at the same place; one key too few still compiles and leaves a null pointer at the
// end.
constexpr std::array<const char*, kStepCount> kKeys { "DEF_TUTORIAL_BEGIN_INIT_DOWNLOAD",
    "DEF_TUTORIAL_BEGIN_SKIP_SELECT", "DEF_TUTORIAL_BEGIN_RULE", "DEF_TUTORIAL_BEGIN_ADV1",
    "DEF_TUTORIAL_BEGIN_FIRST_BATTLE", "DEF_TUTORIAL_BEGIN_ADV2", "DEF_TUTORIAL_BEGIN_MAKE_AVATAR",
    "DEF_TUTORIAL_BEGIN_MAKE_AVATAR_SKIP", "DEF_TUTORIAL_BEGIN_ADV3", "DEF_TUTORIAL_BEGIN_MAIN_QUEST_SCENARIO",
    "DEF_TUTORIAL_BEGIN_MAIN_QUEST_BATTLE", "DEF_TUTORIAL_BEGIN_MAIN_QUEST_BATTLE_END", "DEF_TUTORIAL_BEGIN_ADV4",
    "DEF_TUTORIAL_BEGIN_GACHA", "DEF_TUTORIAL_BEGIN_GACHA_SKIP", "DEF_TUTORIAL_BEGIN_GACHA_END",
    "DEF_TUTORIAL_BEGIN_SETTING", "DEF_TUTORIAL_BEGIN_SETTING_SKIP", "DEF_TUTORIAL_BEGIN_END_LOGIN",
    "DEF_TUTORIAL_BEGIN_END_LOGIN_SKIP", "DEF_TUTORIAL_BEGIN_END" };

struct Entry {
    TutorialStepTable::SceneBuilder scene;
    TutorialStepTable::Download download;
};

std::array<Entry, kStepCount>& entries()
{
    // Built on first use, so an installer can write to it whatever the order of static
    // initialisation.
    static std::array<Entry, kStepCount> instance;
    return instance;
}

Entry* entry(TutorialStepTable::Step step)
{
    // Step::Count itself is rejected: its value equals kStepCount, so the comparison fails and the
    // result is null.
    const auto index = static_cast<std::size_t>(step);
    return index < kStepCount ? &entries()[index] : nullptr;
}

} // namespace

void TutorialStepTable::setScene(Step step, SceneBuilder builder)
{
    if (Entry* found = entry(step))
        found->scene = std::move(builder);
}

void TutorialStepTable::setDownload(Step step, Download download)
{
    if (Entry* found = entry(step))
        found->download = std::move(download);
}

TutorialStepTable::SceneBuilder TutorialStepTable::getScene(Step step)
{
    const Entry* found = entry(step);
    return found ? found->scene : SceneBuilder {};
}

TutorialStepTable::Download TutorialStepTable::getDownload(Step step)
{
    const Entry* found = entry(step);
    return found ? found->download : Download {};
}

void TutorialStepTable::clear()
{
    entries() = {};
}

const char* TutorialStepTable::getKey(Step step)
{
    const auto index = static_cast<std::size_t>(step);
    return index < kStepCount ? kKeys[index] : "";
}
