#pragma once

// The co-op lesson's waiting room, which the quest entry's free join opens
// while the lesson is not done: the ordinary room in its tutorial form (no
// presence check, no loading layer, the menu on) built from the lesson's
// battle data, with the player and a prepared partner already paired and
// ready. The room's waiting socket connects as in a real room; on the first
// entry (its texts fetched when missing) the guide explains the pair icon
// and the start button (page 2 of the lesson's texts) and leaves the finger
// on the start button, which opens the lesson battle's download. A skip
// reports the lesson done and opens the stage map (the screen table's, the
// last viewed area), whatever the report's outcome. Once joined, a later
// entry (after a pushed screen) runs no script again.
//
// Threads: main thread only.

#include "quest/screens/QuestStartingWaitScene.h"

#include <cstdint>

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class MyScene;

class QuestTutorialEachStartingWaitScene final : public QuestStartingWaitScene {
public:
    static constexpr std::uint32_t kTalkText = 2;
    static constexpr std::uint16_t kPairIconMessage = 3;
    static constexpr std::uint16_t kStartMessage = 4;

    // Keys off; nothing when the stored battle data holds no room.
    static MyScene* scene();
    static QuestTutorialEachStartingWaitScene* create();

    void onEnterTransitionDidFinish() override;
    void callbackStart() override;
    void callbackReturnStageSelect();

    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    BarPointedFinger* getFinger() const { return m_finger; }
    BarPointedArrow* getArrow() const { return m_arrow; }
    bool hasLeft() const { return m_left; }

private:
    QuestTutorialEachStartingWaitScene() = default;
    ~QuestTutorialEachStartingWaitScene() override;
    bool initLesson();
    const char* getDumpKind() const override { return "QuestTutorialEachStartingWaitScene"; }

    void placeOwnAvatar();
    void joinPartner(const VariantMap& pairData);
    void talk();
    void skip();
    engine::Node* pairIcon() const;
    engine::Node* startButton() const;

    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedFinger* m_finger { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    std::uint32_t m_partnerId { 0 };
    bool m_left { false };
};
