#pragma once

// After the co-op lesson's battle: a result screen and a friend request
// that look like the ordinary ones but are filled on the device and send
// nothing. The result (a coin bonus, the cooperation and no-injury
// evaluations, four empty boxes) waits for a tap with the guide's page 12
// on the cooperation bonus, then pushes the friend popup, whose only
// candidate is the lesson's partner (page 13, the finger on "いいえ"); yes
// and no both close it, and the result leads to the stage map after the
// lesson, which reports it done. Page 12's skip reports the lesson itself
// and leaves for the stage map.
//
// Threads: main thread only.

#include "battle/flow/BattleResultScene.h"
#include "friend/screens/FriendApplyScene.h"

#include "engine/RefPtr.h"

#include <cstdint>

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class FriendApplyBase;
class MyScene;
class NpcMessageWindow;
class TutorialText;
class TutorialTextModel;

class BattleTutorialEachResultScene final : public BattleResultScene {
public:
    static constexpr const char* kSceneName = "BattleTutorialEachResultScene";
    static constexpr std::uint32_t kResultPage = 12;

    // Over a still picture of the running screen, with the result music.
    static MyScene* scene();
    static BattleTutorialEachResultScene* create();
    // The result the screen shows, made on the device: the lesson grants
    // nothing, so the player's rank and experience stand as they are (a
    // rank of 0 would be a lie). `nextExp` is where the rank ends.
    static BattleResult* makeResult(std::uint16_t rank, std::int32_t exp, std::int32_t nextExp);

    NpcMessageWindow* setTutorialMessageWindow(TutorialTextModel* text);
    void callbackFriendPopup();

    BubbleNodeLayer* getOverlay() const { return m_overlay.get(); }
    BarPointedArrow* getArrow() const { return m_arrow; }
    bool hasLeft() const { return m_left; }

private:
    BattleTutorialEachResultScene() = default;
    ~BattleTutorialEachResultScene() override;
    using BattleResultScene::init;
    bool init();
    const char* getDumpKind() const override { return kSceneName; }
    void act(std::uint8_t section) override;
    void nextScene() override;
    void skip();

    engine::RefPtr<BubbleNodeLayer> m_overlay;
    BarPointedArrow* m_arrow { nullptr }; // children of the overlay
    BarPointedFinger* m_finger { nullptr };
    engine::RefPtr<TutorialText> m_text;
    std::uint8_t m_overlayAdds { 0 };
    bool m_friendShown { false };
    bool m_left { false };
};

class BattleTutorialEachFriendApplyPopup final : public FriendApplyScene {
public:
    static constexpr const char* kSceneName = "BattleTutorialEachFriendApplyPopup";
    static constexpr std::uint32_t kFriendPage = 13;

    // Over a still picture of the running screen.
    static MyScene* scene();
    static BattleTutorialEachFriendApplyPopup* create();
    // The lesson's partner as a friend candidate, from the stored tutorial
    // map's pair; its last login the current time.
    static FriendApplyBase* makeCandidate(const VariantMap& tutorialMap, std::int32_t now);

    void onEndScaling() override;
    void callbackYes(engine::Ref* sender) override;
    void callbackNo(engine::Ref* sender) override;
    void nextScene();

    BubbleNodeLayer* getOverlay() const { return m_overlay.get(); }
    BarPointedFinger* getFinger() const { return m_finger; }
    engine::Node* getFrame() const { return m_basePopup; }

private:
    BattleTutorialEachFriendApplyPopup() = default;
    ~BattleTutorialEachFriendApplyPopup() override;
    using FriendApplyScene::init;
    bool init();
    const char* getDumpKind() const override { return kSceneName; }

    engine::RefPtr<BubbleNodeLayer> m_overlay;
    BarPointedArrow* m_arrow { nullptr }; // children of the overlay
    BarPointedFinger* m_finger { nullptr };
    engine::RefPtr<TutorialText> m_text;
    bool m_opened { false };
    bool m_closed { false };
};
