#pragma once

// The screens and downloads of the beginning tutorial's steps. The step
// machine (TutorialController) walks the steps; each step's screen and its
// data download belong to the feature that builds that screen, which fills
// its entry in here at start-up. The machine builds a logged placeholder for
// a step whose screen is not filled in, and counts a step whose download is
// not filled in as loaded.
//
// The two quest-selection steps (the main-quest battle and after it) choose
// their screen from the quest feature's saved reward data: their entries do
// that choice themselves.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>

namespace engine {
class Scene;
}
class TutorialController;

class TutorialStepTable final {
public:
    // One per step key, in key order.
    enum class Step : std::uint8_t {
        InitDownload,
        SkipSelect,
        Rule,
        Adv1,
        FirstBattle,
        Adv2,
        MakeAvatar,
        MakeAvatarSkip,
        Adv3,
        MainQuestScenario,
        MainQuestBattle,
        MainQuestBattleEnd,
        Adv4,
        Gacha,
        GachaSkip,
        GachaEnd,
        Setting,
        SettingSkip,
        EndLogin,
        EndLoginSkip,
        End,
        Count, // the number of steps, no step
    };
    // A new screen, autoreleased.
    using SceneBuilder = std::function<engine::Scene*()>;
    // Starts loading the step's data, with requests attached to the
    // controller; calls TutorialController::loadedSection once it is there.
    using Download = std::function<void(TutorialController& controller)>;

    // An empty function clears the entry.
    static void setScene(Step step, SceneBuilder builder);
    static void setDownload(Step step, Download download);
    // Copies: running an entry may replace it.
    static SceneBuilder getScene(Step step);
    static Download getDownload(Step step);
    // Clears every entry (tests).
    static void clear();

    // "DEF_TUTORIAL_BEGIN_RULE" for Rule: the server constant of the step's id.
    static const char* getKey(Step step);

private:
    TutorialStepTable() = delete;
};
