#pragma once

// The guardian that accompanies each avatar in a walking room: its figure
// faces the avatar, starts following 30 frames after the avatar set off, at
// 2 points a frame, to a spot 40 points behind and 30 below it, reacts to
// the avatar's motions, and reports a long press to its listener.
//
// Follow states: 0 idle, 1 about to follow, 2 following.
//
// Threads: main thread only.

#include "ui/TouchComplex.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>

class GuardianAnim;
class UserGuardian;

class RoomGuardianListener {
public:
    virtual ~RoomGuardianListener() = default;
    virtual void onTouchRoomGuardian(std::uint32_t ownId, std::uint32_t avatarId, UserGuardian* guardian) = 0;
};

class RoomGuardian : public engine::Node, public TouchComplex {
public:
    enum Motion : std::uint8_t { Wait = 0, Walk = 1, Jump = 2, Healthy = 5, Login = 8, Logout = 9 };
    enum FollowState : int { Idle = 0, AboutToFollow = 1, Following = 2 };
    static constexpr float kFollowDelayFrames = 30;
    static constexpr float kFollowStep = 2;

    // The own guardian; with no guardian the figure is empty.
    static RoomGuardian* create(
        RoomGuardianListener* listener, std::uint32_t ownId, std::uint32_t avatarId, UserGuardian* guardian);
    // Another member's, from its guardian record.
    static RoomGuardian* create(
        RoomGuardianListener* listener, std::uint32_t ownId, std::uint32_t avatarId, const VariantMap& record);

    void playMotionWait(bool loop);
    void playMotionWalk(bool loop);
    void playMotionJump(bool loop);
    void playMotionHealthy2(bool loop);
    void playMotionLogin(bool loop);
    void playMotionLogout(bool loop);
    // 2 jump and 5 healthy looped, 8 and 9 once, anything else wait looped.
    void playMotion(std::uint8_t code);
    std::uint8_t getNowPlayMotion() const { return m_nowMotion; }
    // The reaction to the avatar's motion: healthy for dance 1, else a jump.
    void startUpdateMotion(std::uint8_t avatarMotion);
    // The end of the avatar's jump or bow ends the reaction.
    void endUpdateMotion(std::uint8_t avatarMotion);

    void setFlipX(bool flip);
    bool isFlipX() const;
    // From idle only.
    void startMove();
    void stopMove();
    // The follow step, run by the room every frame with its avatar's
    // position, rest of move, per-frame step and mirroring.
    void updateMove(const engine::Vec2& avatarPos, const engine::Vec2& avatarMove, const engine::Vec2& avatarFrameMove,
        bool avatarFlip);
    int getFollowState() const { return m_followState; }

    void onTouchSingle(engine::Touch* touch, engine::Event* event) override;
    void onTouchLong(engine::Touch* touch, engine::Event* event) override;
    void onTouchDouble(engine::Touch* touch, engine::Event* event) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    std::uint32_t getOwnId() const { return m_ownId; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    UserGuardian* getGuardian() const { return m_guardian.get(); }
    GuardianAnim* getRig() const { return m_rig; }
    bool isOwn() const { return m_ownFlg; }

protected:
    RoomGuardian() = default;
    using Node::init;
    bool init(RoomGuardianListener* listener, std::uint32_t ownId, std::uint32_t avatarId, UserGuardian* guardian);
    const char* getDumpKind() const override { return "RoomGuardian"; }

private:
    RoomGuardianListener* m_listener { nullptr };
    bool m_ownFlg { false };
    GuardianAnim* m_rig { nullptr };
    std::uint8_t m_nowMotion { Wait };
    // Held: the manager that read it may go while the room still walks it.
    engine::RefPtr<UserGuardian> m_guardian;
    int m_followState { Idle };
    float m_delayCounter { 0 };
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    // Mirroring without a figure (its tribe's file missing).
    bool m_flip { false };
};
