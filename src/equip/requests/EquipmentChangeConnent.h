#pragma once

// Changing what the avatar wears: "equip/sub_recommended_update.php" fills
// the sub slots of a kind as the server recommends (the caller names the
// avatar), "equip/change_equip_update.php" puts one owned item (uid 0 takes
// the slot's item off) into one slot of the avatar in use when the request
// was made. Each answer brings the appearance, the outfit appearance, the
// worn map and the avatar data; the change also the equipment cards.
//
// Threads: main thread only.

#include "equip/requests/EquipConnectBase.h"

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"
#include "outfit/data/OutfitAnswerFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class EquipmentChangeConnent final : public EquipConnectBase {
public:
    static constexpr const char* kPath = "equip/change_equip_update.php";

    ENGINE_CREATE_FUNC(EquipmentChangeConnent)

    bool init() override;
    VariantMap makePostData() override;

    std::uint8_t getKind() const { return m_kind; }
    void setKind(std::uint8_t kind) { m_kind = kind; }
    std::uint8_t getSlot() const { return m_slot; }
    void setSlot(std::uint8_t slot) { m_slot = slot; }
    std::uint32_t getUId() const { return m_uid; }
    void setUId(std::uint32_t uid) { m_uid = uid; }

    static constexpr std::array<Field, 5> kAnswerFields { AvatarAnswerFields::kAppearance,
        AvatarAnswerFields::kAppearanceFoppery, AnswerFieldRegistry::kAvatarEquipData, AnswerFieldRegistry::kAvatarData,
        OutfitAnswerFields::kUserEquipStamp };
    // Where the worn set stands in the lists: the looks before it, the
    // avatar's record after it.
    static constexpr std::size_t kWornAt = 2;
    // The fields in order for the avatar, shared with the recommended fill.
    static void writeWorn(std::span<const Field> fields, std::uint32_t avatarId, const VariantMap& answer);

private:
    EquipmentChangeConnent() = default;
    const char* getDumpKind() const override { return "EquipmentChangeConnent"; }
    void writeAnswer(const VariantMap& answer) override;

    std::uint8_t m_kind { 0 };
    std::uint8_t m_slot { 0 };
    std::uint32_t m_uid { 0 };
};

class EquipSubRecommendConnect final : public EquipConnectBase {
public:
    static constexpr const char* kPath = "equip/sub_recommended_update.php";

    ENGINE_CREATE_FUNC(EquipSubRecommendConnect)

    bool init() override;
    VariantMap makePostData() override;

    std::uint8_t getKind() const { return m_kind; }
    void setKind(std::uint8_t kind) { m_kind = kind; }

    // The change's fields but its cards.
    static constexpr std::span<const Field, 4> kAnswerFields
        = std::span(EquipmentChangeConnent::kAnswerFields).first<4>();

private:
    EquipSubRecommendConnect() = default;
    const char* getDumpKind() const override { return "EquipSubRecommendConnect"; }
    void writeAnswer(const VariantMap& answer) override;

    std::uint8_t m_kind { 0 };
};
