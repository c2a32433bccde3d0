#pragma once

// "equip/equip_powerup.php": feeds the materials (uids in order, joined by
// ",") to the base item of the avatar in use. The answer removes the used
// materials and rewrites the updated items, the avatar's records, the
// cards, the saved sets and outfits and the campaign rate; the result info
// says whether it was a great success and which extra effects came with it.
//
// Threads: main thread only.

#include "equip/requests/EquipConnectBase.h"

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"
#include "equip/data/EquipAnswerFields.h"
#include "outfit/data/AvatarFopperySave.h"
#include "outfit/data/OutfitAnswerFields.h"

#include <array>
#include <cstdint>
#include <vector>

struct EquipPowerupResultInfo {
    std::uint8_t bigSuccess = 0;
    // Power-up result kinds, ascending.
    std::vector<std::uint8_t> addEffects;
};

class EquipPowerupConnect final : public EquipConnectBase {
public:
    static constexpr const char* kPath = "equip/equip_powerup.php";

    ENGINE_CREATE_FUNC(EquipPowerupConnect)

    bool init() override;
    VariantMap makePostData() override;

    std::uint32_t getBaseId() const { return m_baseId; }
    void setBaseId(std::uint32_t uid) { m_baseId = uid; }
    void setMaterialList(std::vector<std::uint32_t> uids) { m_materialList = std::move(uids); }
    EquipPowerupResultInfo getEquipPowerupResultInfo() const { return m_resultInfo; }
    void setEquipPowerupResultInfo(const EquipPowerupResultInfo& info) { m_resultInfo = info; }

    // "add_effect" ("3,1"): each piece a decimal number to 8 bits (0 without
    // digits, so an empty text gives one 0), ascending.
    static std::vector<std::uint8_t> readEffects(const std::string& text);

    // The used materials leave before the updated items are written.
    static constexpr std::array<Field, 10> kAnswerFields { EquipAnswerFields::kDeleteEquip,
        AnswerFieldRegistry::kUserEquipment, AnswerFieldRegistry::kAvatarData, AnswerFieldRegistry::kAvatarEquipData,
        AvatarAnswerFields::kAppearance, AvatarAnswerFields::kAppearanceFoppery, OutfitAnswerFields::kUserEquipStamp,
        EquipAnswerFields::kSave, AvatarFopperySave::kAnswerKey, EquipAnswerFields::kPowerUpRate };

private:
    EquipPowerupConnect() = default;
    const char* getDumpKind() const override { return "EquipPowerupConnect"; }
    void writeAnswer(const VariantMap& answer) override;

    std::uint32_t m_baseId { 0 };
    std::vector<std::uint32_t> m_materialList;
    EquipPowerupResultInfo m_resultInfo;
};
