#pragma once

// The evolution after the server took it: the old figure swells in the
// staging, the consumed souls fly in the front animation, and the evolved
// figure takes its place; a tap before that jumps to the looping end
// without the jingle. A tap then shows the values before and after
// ("進化結果"); closing it leads on (to the result screen in scene()).
//
// Threads: main thread only.

#include "guardian/screens/GuardianEvolveCheckScene.h"

#include "ui/MyScene.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class AnimBase;
class GuardianAnimBase;
class TouchNode;
class UserGuardian;

class GuardianEvolveAnimScene : public engine::Layer {
public:
    static constexpr const char* kMotion = "evolve";
    static constexpr const char* kBackFile = "GuardianEvolve/EvolutionGuardianBack/EvolutionGuardianBack.sam";
    static constexpr const char* kFrontFile = "GuardianEvolve/EvolutionGuardianFront/EvolutionGuardianFront.sam";
    static constexpr std::size_t kSoulSprites = 8;

    // Stops the music; closing the values leads to the result screen.
    static MyScene* scene(std::uint32_t uid, const GuardianEvolveAnimSceneData& data);
    // None when the evolved guardian is not stored or an animation does not load.
    static GuardianEvolveAnimScene* create(
        std::uint32_t uid, const GuardianEvolveAnimSceneData& data, std::function<void()> onEnd);

    // "Flash/Guardian/Tamashi<attribute><size>.png"; empty outside the five
    // attributes and the three sizes.
    static std::string getSoulIconName(std::uint8_t attrId, std::uint8_t size);
    // The souls drawn in the front animation: each material id as often as
    // its count, shuffled, the first eight.
    static std::vector<std::uint32_t> drawSouls(const std::string& material);
    // The staging figure file of a tribe.
    static std::string figureFile(std::int32_t tribeId);

    void play();
    void pushStatusCheck();

    const std::function<void()>& getOnEnd() const { return m_onEnd; }
    void setOnEnd(std::function<void()> callback) { m_onEnd = std::move(callback); }
    bool isRevealed() const { return m_revealed; }
    AnimBase* getBack() const { return m_back; }
    AnimBase* getFront() const { return m_front; }
    GuardianAnimBase* getOldFigure() const { return m_old; }
    GuardianAnimBase* getEvolvedFigure() const { return m_evolved; }

protected:
    GuardianEvolveAnimScene() = default;
    using engine::Layer::init;
    bool init(std::uint32_t uid, const GuardianEvolveAnimSceneData& data, std::function<void()> onEnd);
    void onEnterTransitionDidFinish() override;

private:
    void reveal(bool jingle);
    void skip();
    void showEnd();

    std::function<void()> m_onEnd;
    GuardianEvolveAnimSceneData m_data;
    engine::RefPtr<UserGuardian> m_guardian;
    GuardianAnimBase* m_old { nullptr };
    GuardianAnimBase* m_evolved { nullptr };
    AnimBase* m_back { nullptr };
    AnimBase* m_front { nullptr };
    TouchNode* m_touch { nullptr };
    std::string m_powerup;
    bool m_played { false };
    bool m_revealed { false };
};
