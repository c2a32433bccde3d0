#pragma once

// The feeding after the server took it: the guardian fades in and cheers
// between two reward animations (the matching food's stronger one), the
// jingle 0.2 s in; the guardian leaves as they end, the end callback runs
// once and every motion stays paused. The screen is left by what the end
// callback pushes over it.
//
// Threads: main thread only.

#include "ui/MyScene.h"
#include "ui/RenderSceneBase.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>

class AnimBase;
class UserGuardian;

class GuardianFoodAnimScene : public RenderSceneBase {
public:
    static constexpr const char* kBackFile = "Guardian/GuardianFood/GuardianRewardBack/GuardianRewardBack.sam";
    static constexpr const char* kFrontFile = "Guardian/GuardianFood/GuardianRewardFront/GuardianRewardFront.sam";
    static constexpr const char* kMotion = "reward";
    static constexpr const char* kJingle = "Jingle/General/RankUp.ogg";

    // None when a reward animation does not load.
    static MyScene* scene(std::uint32_t uid, bool match, std::function<void()> onEnd);

    void playAnim();

    bool getMatch() const { return m_match; }
    AnimBase* getFigure() const { return m_figure; }
    AnimBase* getBack() const { return m_back; }
    AnimBase* getFront() const { return m_front; }
    bool isEnded() const { return m_ended; }

protected:
    GuardianFoodAnimScene() = default;
    using RenderSceneBase::init;
    bool init(std::uint32_t uid, bool match, std::function<void()> onEnd);
    void onEnterTransitionDidFinish() override;
    const char* getDumpKind() const override { return "GuardianFoodAnimScene"; }

private:
    void ended();

    // Absent when the guardian's figure is not on the device: the rewards play alone.
    AnimBase* m_figure { nullptr };
    AnimBase* m_back { nullptr };
    AnimBase* m_front { nullptr };
    bool m_match { false };
    bool m_played { false };
    bool m_ended { false };
    std::function<void()> m_onEnd;
};
