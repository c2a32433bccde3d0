#pragma once

// "equip/set_avatar_appearance.php": saves the avatar's outfit. The part map
// holds the eighteen part slots (0 to 17, part ids) and, at 18, the flag that
// hides the head accessories; every part slot is sent ("0" for one the map
// lacks), the flag only when the map has it. On success the base appearance,
// the outfit and the avatar slots of the answer are stored and the pending
// outfit changes are dropped.
//
// A member of the answer that is missing or not a map keeps what is stored:
// a partial answer must not wipe the slots or an appearance. The pending
// outfit changes go only once the saved outfit has been stored, so they
// are never lost with it.
//
// Threads: main thread only.

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"

#include <array>
#include <cstdint>
#include <map>

class AvatarAppearanceConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "equip/set_avatar_appearance.php";
    static constexpr std::uint16_t kHeadAccOffSlot = 18;
    using PartMap = std::map<std::uint16_t, std::int32_t>;
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields { AvatarAnswerFields::kAppearance,
        AvatarAnswerFields::kAppearanceFoppery, AvatarAnswerFields::kSlot };

    ENGINE_CREATE_FUNC(AvatarAppearanceConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    PartMap getAvatarAppearanceConnectData() const { return m_parts; }
    void setAvatarAppearanceConnectData(const PartMap& parts) { m_parts = parts; }
    // Not sent: the common fields already carry the current avatar's id.
    std::uint32_t getAvatarId() const { return m_avatarId; }
    void setAvatarId(std::uint32_t avatarId) { m_avatarId = avatarId; }

private:
    AvatarAppearanceConnect() = default;
    const char* getDumpKind() const override { return "AvatarAppearanceConnect"; }

    std::uint32_t m_avatarId { 0 };
    PartMap m_parts;
};
