#pragma once

// The base of the records that hold what the server says about a player's
// avatar (ids, name, sex, voice, rank), with its two list forms: the
// avatar with its appearance, and an avatar slot. Every field reads 0 or
// empty when its key is missing; an appearance, when the map has one, hangs
// under the record as its child.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>

class AvatarAppear;

class UserAvatarBase : public engine::Node {
public:
    // A bare record: the two ids, every other field 0 or empty.
    static UserAvatarBase* createWithId(std::uint32_t ownId, std::uint32_t avatarId);

    virtual bool init(const VariantMap& map);
    virtual bool initWithId(std::uint32_t ownId, std::uint32_t avatarId);

    std::uint32_t getOwnId() const { return m_ownId; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    const std::string& getAvatarName() const { return m_name; }
    std::uint8_t getSexId() const { return m_sexId; }
    std::uint8_t getVoiceId() const { return m_voiceId; }
    std::uint16_t getRank() const { return m_rank; }
    bool getBirthViewFlg() const { return m_birthView; }

    // The first of "appear_data", "appearance_data" and "avatar_appear_data"
    // that the map holds; empty when it has none.
    static std::string findAppearKey(const VariantMap& map);

protected:
    // The other forms of init stay reachable for the derived classes only.
    using engine::Node::init;
    UserAvatarBase() = default;
    const char* getDumpKind() const override { return "UserAvatarBase"; }
    // The map's appearance as a child node; none when the map has none.
    static AvatarAppear* addAppear(engine::Node* owner, const VariantMap& map);

private:
    std::uint32_t m_ownId = 0;
    std::uint32_t m_avatarId = 0;
    std::string m_name;
    std::uint8_t m_sexId = 0;
    std::uint8_t m_voiceId = 0;
    std::uint16_t m_rank = 0;
    bool m_birthView = false;
};

class UserAvatarView final : public UserAvatarBase {
public:
    static UserAvatarView* create(const VariantMap& map);

    bool init(const VariantMap& map) override;

    AvatarAppear* getAppear() const { return m_appear; }

protected:
    // The other forms of init stay reachable for the derived classes only.
    using UserAvatarBase::init;

private:
    UserAvatarView() = default;
    const char* getDumpKind() const override { return "UserAvatarView"; }

    AvatarAppear* m_appear = nullptr;
};

class UserAvatarSlot final : public UserAvatarBase {
public:
    static UserAvatarSlot* create(const VariantMap& map);

    bool init(const VariantMap& map) override;

    std::uint8_t getSlotId() const { return m_slotId; }
    std::uint32_t getPoint() const { return m_point; }
    // Only an open slot (release rank 0) has one.
    AvatarAppear* getAppear() const { return m_appear; }
    std::uint16_t getReleaseRank() const { return m_releaseRank; }
    std::uint8_t getEquipKind() const { return m_equipKind; }
    std::uint32_t getTotalPoint() const { return m_totalPoint; }

protected:
    // The other forms of init stay reachable for the derived classes only.
    using UserAvatarBase::init;

private:
    UserAvatarSlot() = default;
    const char* getDumpKind() const override { return "UserAvatarSlot"; }

    std::uint8_t m_slotId = 0;
    std::uint32_t m_point = 0;
    AvatarAppear* m_appear = nullptr;
    std::uint16_t m_releaseRank = 0;
    std::uint8_t m_equipKind = 0;
    std::uint32_t m_totalPoint = 0;
};
