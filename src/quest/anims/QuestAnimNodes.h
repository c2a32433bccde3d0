#pragma once

// Nodes of the quest road that each play one animation file and hear its
// section ends: the random boost won at the departure, the slot machine of
// the battle's rule, the invitation balloon over a button while a room
// invitation waits, and the "event" badge of time-limited quest rows. Each
// takes its animation's size with its anchor in the middle.
//
// Threads: main thread only.

#include "anim/AnimListener.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>

namespace anim {
class AnimNode;
}

class RandomBoostAnim final : public engine::Node, public anim::AnimListener {
public:
    static constexpr const char* kFile = "Quest/RandomBonus/RandomBonus.sam";
    static constexpr const char* kSound = "Se/General/Battle/EnergyMax.ogg";
    using Callback = std::function<void(engine::Ref* sender)>;

    static RandomBoostAnim* create(std::uint8_t boostKind, const Callback& onEnd);
    // Nothing for kind 0: no play and never the end callback.
    void playAnim();
    anim::AnimNode* getAnim() const { return m_anim; }
    // The kind's picture; empty for a kind that matches no constant.
    static std::string getBoostImage(std::uint8_t boostKind);

    void onAnimSectionEnd(int id, const std::string& label) override;

private:
    RandomBoostAnim() = default;
    using Node::init;
    bool init(std::uint8_t boostKind, const Callback& onEnd);
    const char* getDumpKind() const override { return "RandomBoostAnim"; }

    std::uint8_t m_boostKind { 0 };
    Callback m_onEnd;
    anim::AnimNode* m_anim { nullptr };
};

class SlotAnim final : public engine::Node, public anim::AnimListener {
public:
    static constexpr const char* kFile = "Quest/Slot/Slot.sam";
    static constexpr std::uint8_t kRepeatLimit = 10;
    static constexpr float kEndDelay = 0.5f;
    using Callback = std::function<void(engine::Ref* sender)>;

    static SlotAnim* create(std::uint8_t questRule, const Callback& onEnd);
    // Nothing for rule 0.
    void playAnim();
    // The delayed last step: hides the animation and calls back.
    void end(float dt);
    anim::AnimNode* getAnim() const { return m_anim; }
    // The rule's picture; empty for a rule that matches no constant.
    static std::string getRuleImage(std::uint8_t questRule);

    void onAnimSectionEnd(int id, const std::string& label) override;

private:
    SlotAnim() = default;
    using Node::init;
    bool init(std::uint8_t questRule, const Callback& onEnd);
    const char* getDumpKind() const override { return "SlotAnim"; }

    std::uint8_t m_repeatLimit { kRepeatLimit };
    std::uint8_t m_questRule { 0 };
    Callback m_onEnd;
    anim::AnimNode* m_anim { nullptr };
    std::uint8_t m_repeatCount { 0 };
    bool m_ended { false };
};

// Loops from creation; the creator places it and switches its visibility.
class QuestBalloonInviteAnim final : public engine::Node, public anim::AnimListener {
public:
    static constexpr const char* kFile = "BalloonInvite/BalloonInvite.sam";

    static QuestBalloonInviteAnim* create();
    anim::AnimNode* getAnim() const { return m_anim; }
    void onAnimSectionEnd(int, const std::string&) override { }

private:
    QuestBalloonInviteAnim() = default;
    using Node::init;
    bool init() override;
    const char* getDumpKind() const override { return "QuestBalloonInviteAnim"; }

    anim::AnimNode* m_anim { nullptr };
};

class EventIconAnim final : public engine::Node, public anim::AnimListener {
public:
    static constexpr const char* kFile = "EventIcon/EventIcon.sam";

    static EventIconAnim* create();
    void playAnim();
    anim::AnimNode* getAnim() const { return m_anim; }
    void onAnimSectionEnd(int, const std::string&) override { }

private:
    EventIconAnim() = default;
    using Node::init;
    bool init() override;
    const char* getDumpKind() const override { return "EventIconAnim"; }

    anim::AnimNode* m_anim { nullptr };
};
