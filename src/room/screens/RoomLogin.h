#pragma once

// The login queue of a walking room: figures that enter are hidden and
// revealed one after another with their login motion, the n-th waiting
// entry (n + 0.8) s after it was queued.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <vector>

class RoomAvatar;
class RoomGuardian;

class RoomLogin final : public engine::Node {
public:
    // One waiting figure pair; a child of the queue.
    class LoginData final : public engine::Node {
    public:
        using Callback = std::function<void(std::uint32_t avatarId)>;
        // Hides both figures and starts counting.
        static LoginData* create(std::uint32_t avatarId, RoomAvatar* avatar, RoomGuardian* guardian,
            std::uint8_t avatarMotion, std::uint8_t guardianMotion, const Callback& callback);

        void update(float dt) override;

        std::uint32_t getAvatarId() const { return m_avatarId; }
        void setAvatarId(std::uint32_t avatarId) { m_avatarId = avatarId; }
        RoomAvatar* getAvatar() const { return m_avatar; }
        void setAvatar(RoomAvatar* avatar) { m_avatar = avatar; }
        RoomGuardian* getGuardian() const { return m_guardian; }
        void setGuardian(RoomGuardian* guardian) { m_guardian = guardian; }
        std::uint8_t getAvatarMotion() const { return m_avatarMotion; }
        void setAvatarMotion(std::uint8_t motion) { m_avatarMotion = motion; }
        std::uint8_t getGuardianMotion() const { return m_guardianMotion; }
        void setGuardianMotion(std::uint8_t motion) { m_guardianMotion = motion; }
        std::uint8_t getMotionFlg() const { return m_motionFlg; }
        void setMotionFlg(std::uint8_t flag) { m_motionFlg = flag; }
        float getStartTime() const { return m_startTime; }
        void setStartTime(float time) { m_startTime = time; }
        float getEndTime() const { return m_endTime; }
        void setEndTime(float time) { m_endTime = time; }
        const Callback& getCallback() const { return m_callback; }
        void setCallback(const Callback& callback) { m_callback = callback; }

    private:
        LoginData() = default;
        using Node::init;
        bool init(std::uint32_t avatarId, RoomAvatar* avatar, RoomGuardian* guardian, std::uint8_t avatarMotion,
            std::uint8_t guardianMotion, const Callback& callback);
        const char* getDumpKind() const override { return "RoomLogin::LoginData"; }

        std::uint32_t m_avatarId { 0 };
        RoomAvatar* m_avatar { nullptr };
        RoomGuardian* m_guardian { nullptr };
        std::uint8_t m_avatarMotion { 0 };
        std::uint8_t m_guardianMotion { 0 };
        std::uint8_t m_motionFlg { 1 };
        float m_startTime { 0 };
        float m_endTime { 0 };
        Callback m_callback;
    };

    static RoomLogin* create();

    // Queues the pair, replacing an entry still waiting for that avatar.
    void addPush(std::uint32_t avatarId, RoomAvatar* avatar, RoomGuardian* guardian, std::uint8_t avatarMotion,
        std::uint8_t guardianMotion);
    // The first entry of the avatar goes; none, nothing.
    void eraseData(std::uint32_t avatarId);
    // The first entry of the avatar reveals its figures without its motions.
    void disableMotion(std::uint32_t avatarId);

    std::vector<LoginData*> getRoomLoginData() const { return m_list; }
    void setRoomLoginData(const std::vector<LoginData*>& list) { m_list = list; }

private:
    RoomLogin() = default;
    const char* getDumpKind() const override { return "RoomLogin"; }
    LoginData* find(std::uint32_t avatarId) const;

    std::vector<LoginData*> m_list;
};
