#pragma once

// The "協力選択" popup the main-quest stage map opens over itself: joining
// somebody else's cooperative room freely, among friends' rooms, or behind a
// room number. On a main quest the back key does nothing on it.
//
// While the avatar has not done the cooperative lesson, the popup runs the
// lesson's talk once it is on stage: the guide's messages over a dimmed
// popup, pointing at the explanations and then at free join, which starts
// the lesson's battle instead of a room search (the lesson's battle data and
// resources, then the lesson's waiting room, a screen the tutorial feature
// installs). Skipping the talk reports the lesson done and opens a fresh
// stage map.
//
// Threads: main thread only.

#include "quest/screens/QuestLayerPopup.h"

#include "engine/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Scene;
}
class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class UserTutorialData;

class QuestEntryScene final : public QuestLayerPopup {
public:
    enum Tag : int { kFreeTag = 1, kFriendTag = 2, kLockTag = 3 };
    // The guide's text of the talk in the lesson's set, and the messages at
    // which it points at the explanations and then at free join.
    static constexpr std::uint32_t kTalkText = 1;
    static constexpr std::uint16_t kExplainMessage = 3;
    static constexpr std::uint16_t kFreeJoinMessage = 6;

    // The lesson's waiting room; until installed the lesson's free join
    // stops once its battle data and resources are down.
    using LessonRoomScene = std::function<engine::Scene*()>;
    static void setLessonRoomScene(LessonRoomScene scene);

    static QuestEntryScene* create(std::uint8_t questKind);
    static QuestEntryScene* addNowScene(engine::Node* layer, std::uint8_t questKind);

    void callBackPopScene(engine::Ref* button);
    void transitionFree(engine::Ref* button);
    void transitionFriend(engine::Ref* button);
    // Drops every pushed screen, then pushes the room-number input.
    void transitionDesignation(engine::Ref* button);

    void onEnterTransitionDidFinish() override;

    // The lesson's record is held and the lesson still not done.
    bool isLessonActive() const;
    BubbleNodeLayer* getLessonOverlay() const { return m_bubble; }
    BarPointedArrow* getArrow() const { return m_arrow; }
    BarPointedFinger* getFinger() const { return m_finger; }
    // The explanations and the free join's row, centred on its origin, in
    // the overlay's space.
    engine::Rect getHighlightRect() const;

private:
    QuestEntryScene() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t questKind);
    const char* getDumpKind() const override { return "QuestEntryScene"; }

    void prepareLesson();
    void talk();
    void pointAtExplanations();
    void pointAtFreeJoin();
    void endTalk();
    void skipLesson();
    void startLessonBattle();
    // The free join above the dimming with the finger on it.
    void offerFreeJoin();

    std::uint8_t m_questKind { 0 };
    engine::Node* m_base { nullptr };
    engine::Node* m_freeButton { nullptr };
    // The cooperative lesson.
    UserTutorialData* m_tutorialData { nullptr }; // a child while the lesson runs
    BubbleNodeLayer* m_bubble { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    BarPointedFinger* m_finger { nullptr };
    engine::Rect m_highlight; // in the frame base's space, its origin the centre
    std::vector<std::function<void()>> m_lessonSteps;
    std::size_t m_stepCursor { 0 };
    bool m_textsLoading { false };
    bool m_lessonStarted { false };
};
