#pragma once

// What building a quest list needs to know of its kind: the quests it lists
// (read from the kind's data set, in list order), the difficulty it saves,
// the darkening mask and its depth, the header form, whether the guild
// counters show, and the list's geometry under its title area. The quest
// list's own set-up builds its header, background and title area from these.
//
// Threads: main thread only.

#include "quest/data/QuestModels.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Node;
}

class QuestSelectSceneSetup final {
public:
    static constexpr const char* kMaskName = "define_scene_mask";
    static constexpr std::uint8_t kMaskAlpha = 100;
    static constexpr const char* kCellImage = "Parts/Quest/ScenarioButton.png";

    // The kind's quests of the place (a stage id where the kind has stages);
    // a raid list leaves out the raid boss, which has its own panel. An
    // unknown place or kind lists nothing.
    static std::vector<QuestModel> questsOf(std::uint8_t questKind, std::uint32_t placeId, std::uint8_t difficulty);
    // The main quest and the multi-difficulty events remember the difficulty
    // a list was built for; other kinds save nothing.
    static void saveDifficulty(std::uint8_t questKind, std::uint8_t difficulty);
    // The depth of the kind's mask; none for kinds shown without one.
    static std::optional<int> maskZ(std::uint8_t questKind);
    // Adds the black mask of the visible size unless the screen already has
    // a child of its name; answers whether it added one.
    static bool addSceneMask(engine::Node* screen, int z);
    // The four special-event kinds with their own header.
    static bool usesSpecialEventHeader(std::uint8_t questKind);
    // Guild and guild battle counters show only when the list was entered by
    // choosing its place (situation 1); partner counters always.
    static bool showsCounter(std::uint8_t questKind, std::uint8_t situation);
    static engine::Size cellSize();
    static float tableHeight(float visibleHeight, float footerHeight, float headerHeight, float titleMargin);

private:
    QuestSelectSceneSetup() = delete;
};
