#pragma once

// The "協力選択" popup the main-quest stage map opens over itself: joining
// somebody else's cooperative room freely, among friends' rooms, or behind a
// room number. On a main quest the back key does nothing on it. While the
// avatar has not done the cooperative lesson, free join starts the lesson's
// battle instead of a room search: the lesson's battle data and resources,
// then the lesson's waiting room (a screen the tutorial feature installs).
//
// Threads: main thread only.

#include "quest/screens/QuestLayerPopup.h"

#include <cstdint>
#include <functional>

namespace engine {
class Scene;
}

class QuestEntryScene final : public QuestLayerPopup {
public:
    enum Tag : int { kFreeTag = 1, kFriendTag = 2, kLockTag = 3 };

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

    bool isLessonActive() const { return m_lessonFlg; }

private:
    QuestEntryScene() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t questKind);
    const char* getDumpKind() const override { return "QuestEntryScene"; }
    void startLessonBattle();

    std::uint8_t m_questKind { 0 };
    bool m_lessonFlg { false };
    bool m_lessonStarted { false };
};
