#pragma once

// One login bonus sheet: the card animation of one bonus kind with the
// player's days, rewards and stamps written in (LoginBonusContentsBuilder),
// the presenting NPC who jumps in, the stamp pushed on today's cell and the
// balloon naming today's reward. The card plays "start", "stamp", then
// "repeat" for ever; a tap during "start" or "stamp" jumps to "repeat" (no
// stamp, no voice, no jump), a tap in "repeat" plays "end", after which the
// finish callback runs on the next frame.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"
#include "reward/screens/LoginBonusContentsBuilder.h"

#include "core/Variant.h"
#include "ui/TouchSimple.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class AnimBase;
class NpcAnim;
namespace engine {
class Sprite;
}

class LoginBonusAnim final : public engine::Node, public TouchSimple {
public:
    using FinishCallback = std::function<void(LoginBonusAnim* sheet)>;

    static LoginBonusAnim* create(std::uint8_t kind, const VariantMap& values, FinishCallback finishCallback);

    void playAnim();
    void stampPushAnimation();
    void npcInitilize(std::int32_t npcId);
    void balloonDraw();
    void callbackNextTransition();

    void setFinishCallback(FinishCallback callback) { m_finishCallback = std::move(callback); }

    std::uint8_t getKind() const { return m_kind; }
    std::uint32_t getDay() const { return m_day; }
    bool isReady() const { return m_readyFlg; }
    AnimBase* getSheet() const { return m_sheet; }
    AnimBase* getStamp() const { return m_stamp; }
    engine::Sprite* getBalloon() const { return m_balloon; }
    NpcAnim* getNpc() const { return m_npc; }
    bool contentsDone() const { return m_contentsDone; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onEnter() override;
    void onExit() override;

protected:
    const char* getDumpKind() const override { return "LoginBonusAnim"; }
    void describe(engine::DumpLine& line) const override;

private:
    LoginBonusAnim() = default;
    using engine::Node::init;
    bool init(std::uint8_t kind, const VariantMap& values, FinishCallback finishCallback);
    void contentsStep();
    void startEnd();
    void stampEnd();
    void jumpEnd();

    std::uint8_t m_kind { 0 };
    VariantMap m_values;
    AnimBase* m_sheet { nullptr }; // children
    AnimBase* m_stamp { nullptr };
    AnimBase* m_jump { nullptr };
    engine::Sprite* m_balloon { nullptr };
    bool m_readyFlg { false };
    std::uint32_t m_day { 0 };
    RewardModel m_todayReward;
    NpcAnim* m_npc { nullptr };
    LoginBonusContentsBuilder::PartNames m_partNames;
    FinishCallback m_finishCallback;
    bool m_contentsDone { false };
};
