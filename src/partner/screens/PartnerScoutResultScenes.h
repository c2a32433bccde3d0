#pragma once

// What the player sees of a finished scout: the departure staging (with the
// cooperation bonus, the pair's high five, then the six guardians setting
// off), the result popup (the area, the adviser, the rewards in boxes, the
// new motivation of the player's guardians; a tap opens the boxes, a tap
// after their animation the closing notice), the closing notice (rewards
// sent to the partner box; viewed later, also that they went out on
// departure), the skip question, and the waiting screens that view or skip
// the results.
//
// Threads: main thread only.

#include "partner/requests/PartnerScoutConnects.h"

#include "ui/NoticePopup.h"
#include "ui/PopupBaseScene.h"
#include "ui/RenderSceneBase.h"
#include "ui/TouchSimple.h"

#include <cstdint>
#include <string>

class AnimBase;
class AvatarAnim;
class MyScene;
class RewardAnim;

class PartnerScoutProductionScene final : public RenderSceneBase {
public:
    static constexpr const char* kMotion = "scout";
    static constexpr const char* kBackFile = "GuardianScout/GuardianScout_Back/GuardianScout_Back.sam";
    static constexpr const char* kFrontFile = "GuardianScout/GuardianScout_Front/GuardianScout_Front.sam";

    static MyScene* scene(bool viewedLater);
    static PartnerScoutProductionScene* create(bool viewedLater);
    void play();
    // The motion a motivation id plays on arrival; "wait" for an unknown one.
    static const char* motivationMotion(std::uint8_t motivationId);
    AnimBase* getFront() const { return m_front; }
    std::size_t getAvatarCount() const { return m_avatars; }

private:
    PartnerScoutProductionScene() = default;
    using RenderSceneBase::init;
    bool init(bool viewedLater);
    void meet();
    void walk();
    const char* getDumpKind() const override { return "PartnerScoutProductionScene"; }

    AnimBase* m_back { nullptr }; // children
    AnimBase* m_front { nullptr };
    AvatarAnim* m_first { nullptr };
    AvatarAnim* m_second { nullptr };
    std::size_t m_avatars { 0 };
    bool m_viewedLater { false };
};

class PartnerScoutResultPopup final : public PopupBaseScene, public TouchSimple {
public:
    static MyScene* scene(bool viewedLater);
    // The area picture of an area id; empty for none of the five.
    static std::string areaPicture(std::uint8_t areaId);
    void onEndScaling() override;
    void battleDownloadTransition();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    std::int32_t getTouchState() const { return m_touchState; }
    RewardAnim* getReward() const { return m_reward; }

private:
    PartnerScoutResultPopup() = default;
    using PopupBaseScene::init;
    bool initResult(bool viewedLater);
    void createDottedLine(engine::Node* frame, float y);
    const char* getDumpKind() const override { return "PartnerScoutResultPopup"; }

    RewardAnim* m_reward { nullptr }; // children
    std::int32_t m_touchState { 0 };
    bool m_viewedLater { false };
};

class PartnerScoutResultEndPopup final : public NoticePopup {
public:
    static MyScene* scene(bool viewedLater);
    // Back to the scout screen without a download.
    void callbackYes(engine::Ref* button) override;

private:
    PartnerScoutResultEndPopup() = default;
    const char* getDumpKind() const override { return "PartnerScoutResultEndPopup"; }
};

class PartnerScoutResultSkipPopup final : public PopupBaseScene {
public:
    static MyScene* scene();

private:
    PartnerScoutResultSkipPopup() = default;
    using PopupBaseScene::init;
    bool initSkip();
    const char* getDumpKind() const override { return "PartnerScoutResultSkipPopup"; }
};

// The waiting screen of one request of the mix-in, started when made; a
// failure shows the error popup (retry, or the lobby).
class PartnerScoutResultConnectScene final : public RenderSceneBase, public PartnerScoutConnect {
public:
    enum Kind : std::uint8_t { Look = 0, Skip = 1 };
    static MyScene* scene(Kind kind);
    void onErrorUpdate(std::int16_t code) override;
    void onFinishedUpdate() override;

private:
    PartnerScoutResultConnectScene() = default;
    using RenderSceneBase::init;
    bool init(Kind kind);
    void start();
    const char* getDumpKind() const override { return "PartnerScoutResultConnectScene"; }

    Kind m_kind { Look };
};

struct PartnerScoutResultLookConnectScene {
    static MyScene* scene() { return PartnerScoutResultConnectScene::scene(PartnerScoutResultConnectScene::Look); }
};
struct PartnerScoutResultSkipConnectScene {
    static MyScene* scene() { return PartnerScoutResultConnectScene::scene(PartnerScoutResultConnectScene::Skip); }
};
