#pragma once

// One player's figure in a walking room: the lobby rig of the avatar inside
// a node that carries the member's ids and profile, plays the room motion
// codes, walks by a move with the room's step rule, turns to a requested
// facing when a walk ends, and reports a long press to its listener. The
// room owns one per member.
//
// Motion codes: 0 wait (also while walking), 2 jump, 3 bow, 4 awkward,
// 5 dance 1, 6 dance 2, 7 sit, 8 login, 9 logout; any other code shows wait.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "ui/TouchComplex.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>

class AvatarAnim;
class AvatarAppear;

class RoomAvatarListener {
public:
    virtual ~RoomAvatarListener() = default;
    virtual void onTouchRoomAvatar(std::uint32_t ownId, std::uint32_t avatarId) = 0;
};

class RoomAvatar : public engine::Node, public TouchComplex {
public:
    enum Motion : std::uint8_t {
        Wait = 0,
        Jump = 2,
        Bow = 3,
        Awkward = 4,
        Dance1 = 5,
        Dance2 = 6,
        Sit = 7,
        Login = 8,
        Logout = 9,
    };
    using MotionEndCallback = std::function<void(std::uint8_t motion)>;
    static constexpr const char* kMoveKey = "lobby_avatar_move";
    static constexpr const char* kLoginSe = "Se/General/Evolution.ogg";

    // Null when the rig cannot be made.
    static RoomAvatar* create(RoomAvatarListener* listener, std::uint32_t ownId, std::uint32_t avatarId,
        const std::string& name, std::uint16_t rank, std::uint32_t totalPoint, std::uint8_t equipKind,
        std::uint8_t guildUnlockFlg, std::uint8_t guildEntryFlg, const std::string& guildName,
        std::uint8_t partnerUnlockFlg, std::uint8_t partnerEntryFlg);

    // Stores the look and shows it on the rig.
    void setAppear(AvatarAppear* appear);
    void setAppear(const AvatarAppearanceData& data);

    // The motions; each end callback is called once with the code when the
    // motion ends, and replaced by the next motion.
    void playMotionWait(bool loop, const MotionEndCallback& callback);
    void playMotionWalk(bool loop, const MotionEndCallback& callback);
    void playMotionJump(bool loop, const MotionEndCallback& callback);
    void playMotionBow(bool loop, const MotionEndCallback& callback);
    void playMotionAwkward(bool loop, const MotionEndCallback& callback);
    void playMotionDance1(bool loop, const MotionEndCallback& callback);
    void playMotionDance2(bool loop, const MotionEndCallback& callback);
    void playMotionSit(bool loop, const MotionEndCallback& callback);
    // Both do nothing while a logout runs, so a leaving figure is never revived.
    void playMotionLogin(bool loop, const MotionEndCallback& callback);
    void playMotionLogout(bool loop, const MotionEndCallback& callback);
    void playMotion(std::uint8_t code, const MotionEndCallback& callback);
    std::uint8_t getNowPlayMotion() const { return m_nowMotion; }
    bool isLoopMotion() const { return m_loop; }

    // Walking, in the parent's coordinates; the step ignores the frame time.
    void startMove(const engine::Vec2& move);
    void stopMove();
    void updateMove(float dt);
    // Mirrors the rig now.
    void setFlipX(bool flip);
    // The facing to take when the current walk ends (1 mirrored).
    void setFlipX(std::uint8_t flip);
    bool isFlipX() const;
    // Where the avatar will stand: its position plus the rest of its walk.
    engine::Vec2 getNowPos() const;
    // The Nice points over the head; 0 shows nothing.
    void viewGetPoint(std::uint16_t points);

    void onTouchSingle(engine::Touch* touch, engine::Event* event) override;
    void onTouchLong(engine::Touch* touch, engine::Event* event) override;
    void onTouchDouble(engine::Touch* touch, engine::Event* event) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    std::uint32_t getOwnId() const { return m_ownId; }
    void setOwnId(std::uint32_t ownId) { m_ownId = ownId; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    void setAvatarId(std::uint32_t avatarId) { m_avatarId = avatarId; }
    const std::string& getAvatarName() const { return m_name; }
    void setAvatarName(const std::string& name) { m_name = name; }
    std::uint16_t getAvatarRank() const { return m_rank; }
    void setAvatarRank(std::uint16_t rank) { m_rank = rank; }
    std::uint32_t getAvatarTotalPoint() const { return m_totalPoint; }
    void setAvatarTotalPoint(std::uint32_t totalPoint) { m_totalPoint = totalPoint; }
    const AvatarAppearanceData& getAppearData() const { return m_appear; }
    // Stores the look without changing the rig.
    void setAppearData(const AvatarAppearanceData& data) { m_appear = data; }
    std::uint8_t getEquipKind() const { return m_equipKind; }
    void setEquipKind(std::uint8_t kind) { m_equipKind = kind; }
    std::uint8_t getGuildUnlockFlg() const { return m_guildUnlockFlg; }
    void setGuildUnlockFlg(std::uint8_t flag) { m_guildUnlockFlg = flag; }
    std::uint8_t getGuildEntryFlg() const { return m_guildEntryFlg; }
    void setGuildEntryFlg(std::uint8_t flag) { m_guildEntryFlg = flag; }
    const std::string& getGuildName() const { return m_guildName; }
    void setGuildName(const std::string& name) { m_guildName = name; }
    std::uint8_t getPartnerUnlockFlg() const { return m_partnerUnlockFlg; }
    void setPartnerUnlockFlg(std::uint8_t flag) { m_partnerUnlockFlg = flag; }
    std::uint8_t getPartnerEntryFlg() const { return m_partnerEntryFlg; }
    void setPartnerEntryFlg(std::uint8_t flag) { m_partnerEntryFlg = flag; }
    const engine::Vec2& getMove() const { return m_move; }
    void setMove(const engine::Vec2& move) { m_move = move; }
    const engine::Vec2& getFrameMove() const { return m_frameMove; }
    void setFrameMove(const engine::Vec2& frameMove) { m_frameMove = frameMove; }
    bool getDeleteFlg() const { return m_deleteFlg; }
    void setDeleteFlg(bool flag) { m_deleteFlg = flag; }
    bool getReadyFlg() const { return m_readyFlg; }
    void setReadyFlg(bool flag) { m_readyFlg = flag; }
    bool isOwn() const { return m_ownFlg; }
    AvatarAnim* getRig() const { return m_rig; }

protected:
    RoomAvatar() = default;
    using Node::init;
    bool init(RoomAvatarListener* listener, std::uint32_t ownId, std::uint32_t avatarId, const std::string& name,
        std::uint16_t rank, std::uint32_t totalPoint, std::uint8_t equipKind, std::uint8_t guildUnlockFlg,
        std::uint8_t guildEntryFlg, const std::string& guildName, std::uint8_t partnerUnlockFlg,
        std::uint8_t partnerEntryFlg);
    const char* getDumpKind() const override { return "RoomAvatar"; }

private:
    using RigPlay = std::function<void(const std::function<void()>& end)>;
    void play(std::uint8_t code, bool loop, const MotionEndCallback& callback, const RigPlay& rigPlay);
    void onRigMotionEnd(std::uint64_t serial);

    RoomAvatarListener* m_listener { nullptr };
    bool m_ownFlg { false };
    AvatarAnim* m_rig { nullptr };
    std::uint8_t m_nowMotion { Login };
    MotionEndCallback m_motionEnd;
    bool m_loop { false };
    std::uint8_t m_requestedFlip { 0 };
    bool m_flipPending { false };
    bool m_keepWait { false };
    bool m_readyFlg { false };
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    std::string m_name;
    std::uint16_t m_rank { 0 };
    std::uint32_t m_totalPoint { 0 };
    AvatarAppearanceData m_appear;
    std::uint8_t m_equipKind { 0 };
    std::uint8_t m_guildUnlockFlg { 0 };
    std::uint8_t m_guildEntryFlg { 0 };
    std::string m_guildName;
    std::uint8_t m_partnerUnlockFlg { 0 };
    std::uint8_t m_partnerEntryFlg { 0 };
    engine::Vec2 m_move;
    engine::Vec2 m_frameMove;
    engine::Vec2 m_walkEnd;
    bool m_deleteFlg { false };
    // Counts plays, so that the end of a replaced motion reaches nobody.
    std::uint64_t m_motionSerial { 0 };
};
