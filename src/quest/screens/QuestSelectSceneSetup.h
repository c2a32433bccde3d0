#pragma once

// What building a quest list needs to know of its kind: the quests it lists
// (read from the kind's data set, in list order), the difficulty it saves,
// the darkening mask and its depth, the header form, whether the guild
// counters show, the backgrounds, the title areas above the list and the
// list's geometry under them. The quest list's set-up puts them together.
//
// Threads: main thread only.

#include "quest/data/QuestModels.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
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

    static constexpr const char* kPatternBg = "Bg/BgPatternBrown.png";
    static constexpr const char* kPartnerBg = "Bg/BgPartnerEntryTop.png";
    static constexpr const char* kEventFlag = "Parts/Quest/IconFlagEvent.png";
    static constexpr const char* kClock = "Parts/General/IconClock.png";
    // The picture centred on the visible area; nothing for null.
    static void addCentredBackground(engine::Node* screen, engine::Node* picture, int z);
    // A world or event map picture placed to show the area, as the stage map
    // places it; nothing for null.
    static void addMapBackground(
        engine::Node* screen, engine::Node* picture, const AreaModel& area, float headerHeight);

    // What stands above the list: the node the info switch goes on, and the
    // height the list leaves to it.
    struct TitleArea {
        engine::Node* frame { nullptr };
        float margin { 0 };
    };
    // The regular event's banner with its time left, over the yellow tab.
    static TitleArea addEventBanner(engine::Node* screen, std::uint32_t stageId, float headerHeight, std::int32_t now);
    // The stage's name plate and number, over the yellow tab.
    static TitleArea addStageTitle(engine::Node* screen, const StageModel& stage, float headerHeight);
    // The running event's name on its plate, over the yellow tab.
    static TitleArea addEventTitle(engine::Node* screen, const std::string& eventName, float headerHeight);
    // The yellow tab that holds the raid boss panel.
    static TitleArea addRaidFrame(engine::Node* screen, float headerHeight);
    // The clear strip under the header of the guild and partner lists.
    static TitleArea addStrip(engine::Node* screen, float headerHeight);

private:
    QuestSelectSceneSetup() = delete;
};
