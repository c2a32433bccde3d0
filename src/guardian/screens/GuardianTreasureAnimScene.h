#pragma once

// The short stagings of an expedition over a still picture of the screen
// below: the departure (GuardianTreasureAnimScene: the guardian walks in
// from the left, jumps and walks off to the right while the search effect
// plays) and the return (GuardianTreasureEndAnimScene: from the right to the
// left with the completion effect). The figure hides when the effect's
// "out" section begins; one frame after "out" ends both pause and the end
// callback runs, once.
//
// Threads: main thread only.

#include "ui/MyScene.h"
#include "ui/RenderSceneBase.h"

#include <cstdint>
#include <functional>

class AnimBase;
class GuardianAnim;

class GuardianTreasureAnimBase : public RenderSceneBase {
public:
    static constexpr const char* kStar = "Flash/General/Star.png";
    static constexpr const char* kCombo = "searchCombo";
    static constexpr const char* kOutLabel = "out";
    static constexpr const char* kSound = "Se/Avatar/Battle/AvatarMove.ogg";

    // Starts the staging; runs once, when the entering transition is over.
    void playAnim();

    AnimBase* getEffect() const { return m_effect; }
    GuardianAnim* getFigure() const { return m_figure; }
    bool isEnded() const { return m_ended; }

protected:
    struct Look {
        const char* effectFile;
        const char* replacedPart;
        bool departure;
    };
    GuardianTreasureAnimBase() = default;
    using RenderSceneBase::init;
    bool init(std::uint32_t guardianUid, std::function<void()> onEnd, const Look& look);
    // Wraps the layer in a scene over a picture of the running scene.
    static MyScene* wrap(GuardianTreasureAnimBase* layer, const char* name);
    void onEnterTransitionDidFinish() override;

private:
    void finish();

    std::function<void()> m_onEnd;
    Look m_look {};
    AnimBase* m_effect { nullptr };
    GuardianAnim* m_figure { nullptr };
    bool m_played { false };
    bool m_ended { false };
};

class GuardianTreasureAnimScene final : public GuardianTreasureAnimBase {
public:
    static constexpr const char* kEffectFile = "Guardian/GuardianTreasure/Search/Search.sam";
    static constexpr const char* kReplacedPart = "Guardian/GuardianTreasure/Search/Search_66x62.png";

    // Null when the guardian is not stored or an animation does not load.
    static MyScene* scene(std::uint32_t guardianUid, std::function<void()> onEnd);
    static GuardianTreasureAnimScene* create(std::uint32_t guardianUid, std::function<void()> onEnd);

private:
    GuardianTreasureAnimScene() = default;
    const char* getDumpKind() const override { return "GuardianTreasureAnimScene"; }
};

class GuardianTreasureEndAnimScene final : public GuardianTreasureAnimBase {
public:
    static constexpr const char* kEffectFile = "Guardian/GuardianTreasure/SearchCompletion/SearchCompletion.sam";
    static constexpr const char* kReplacedPart
        = "Guardian/GuardianTreasure/SearchCompletion/SearchCompletion_66x62.png";

    static MyScene* scene(std::uint32_t guardianUid, std::function<void()> onEnd);
    static GuardianTreasureEndAnimScene* create(std::uint32_t guardianUid, std::function<void()> onEnd);

private:
    GuardianTreasureEndAnimScene() = default;
    const char* getDumpKind() const override { return "GuardianTreasureEndAnimScene"; }
};
