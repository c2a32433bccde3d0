#pragma once

// The feature lessons that start in the lobby (outfits, guardian battle,
// guild, partner, by the tutorial kind): the lesson's texts are downloaded,
// the guide talks over a dimmed lobby (taps anywhere only advance the talk),
// then one footer button is lifted above the dim layer with a pointing
// finger, and its tap leads into the lesson's screen. Skipping the talk
// reports the outfit, guild and partner lessons done and opens the real
// screen; the guardian-battle lesson opens its lesson screen unreported.
// The lesson is a child node of the lobby and lives with it.
//
// The talk window stands above the dim layer's touch freeze, so its fast and
// skip buttons take their own taps; a lesson text without lines gives no
// window and goes straight to the lifted button. The lesson menu and the
// outfit screen have no entry in the screen table and come through
// setScreens; without them the lesson stays in the lobby.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Scene;
}
class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class NpcMessageWindow;
class UserTutorialData;

class LobbyTutorialLesson final : public engine::Node {
public:
    static constexpr int kTopZ = 2147483647;
    static constexpr int kFooterTag = 10;

    // One lesson per tutorial kind, with what its ends lead to.
    struct Lesson {
        unsigned kind { 0 };
        std::uint64_t id { 0 }; // the text and report id (a general constant)
        std::int8_t footerButton { 0 };
        bool reportOnSkip { false };
    };
    // The lesson of a kind; kind 0 for a kind that starts none.
    static Lesson lessonOf(unsigned kind);

    // The lessons' screens that no screen table entry names, installed by
    // their features: the lesson version of the menu for a tutorial kind
    // (pushed over the lobby) and the outfit screen a skipped outfit lesson
    // opens. An empty one leaves the lesson in the lobby.
    struct Screens {
        std::function<engine::Scene*(unsigned kind)> tutorialMenuTop;
        std::function<engine::Scene*()> foppery;
    };
    static void setScreens(Screens screens);
    // Installs only the menu of the lessons, keeping the other screens.
    static void setTutorialMenuTop(std::function<engine::Scene*(unsigned kind)> menu);

    // Starts the lesson of the current tutorial kind on the lobby (whose
    // footer has tag 10); nothing for a kind without lesson.
    static LobbyTutorialLesson* start(engine::Node* lobby);

    const Lesson& getLesson() const { return m_lesson; }
    NpcMessageWindow* getTalk() const { return m_talk; }
    BarPointedFinger* getFinger() const { return m_finger; }
    engine::Node* getLiftedButton() const { return m_lifted; }

private:
    LobbyTutorialLesson() = default;
    using engine::Node::init;
    bool init(engine::Node* lobby, const Lesson& lesson);
    const char* getDumpKind() const override { return "LobbyTutorialLesson"; }

    void runStep();
    void stepTalk();
    void stepLift();
    void onLiftedTap();
    void onSkip();
    // Leaves the lobby for the real screen of a skipped lesson.
    void openSkipped();
    void dropOverlay();

    engine::Node* m_lobby { nullptr };
    Lesson m_lesson;
    std::vector<std::function<void()>> m_steps;
    std::size_t m_cursor { 0 };
    UserTutorialData* m_tutorialData { nullptr };
    BubbleNodeLayer* m_dim { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    BarPointedFinger* m_finger { nullptr };
    NpcMessageWindow* m_talk { nullptr };
    engine::Node* m_lifted { nullptr };
};
