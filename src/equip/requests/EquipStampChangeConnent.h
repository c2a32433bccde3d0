#pragma once

// Putting an owned item into one cell of an equipment card, or emptying
// the cell (uid 0): "equip/change_equip_stamp.php" for the avatar in use
// when the request was made. The server moves the item out of whatever held
// it, so the answer brings both appearances, the worn map, the card
// placements and the saved sets; a section the answer lacks keeps its store.
//
// Threads: main thread only.

#include "equip/requests/EquipConnectBase.h"

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"
#include "equip/data/EquipAnswerFields.h"
#include "outfit/data/OutfitAnswerFields.h"

#include <array>
#include <cstdint>

class EquipStampChangeConnent final : public EquipConnectBase {
public:
    static constexpr const char* kPath = "equip/change_equip_stamp.php";

    ENGINE_CREATE_FUNC(EquipStampChangeConnent)

    bool init() override;
    VariantMap makePostData() override;

    std::uint8_t getCardId() const { return m_cardId; }
    void setCardId(std::uint8_t cardId) { m_cardId = cardId; }
    std::uint8_t getLine() const { return m_line; }
    void setLine(std::uint8_t line) { m_line = line; }
    // The cell within the line, 1 to 5.
    std::uint8_t getSlot() const { return m_slot; }
    void setSlot(std::uint8_t slot) { m_slot = slot; }
    std::uint32_t getUid() const { return m_uid; }
    void setUid(std::uint32_t uid) { m_uid = uid; }

    static constexpr std::array<Field, 5> kAnswerFields { AvatarAnswerFields::kAppearance,
        AvatarAnswerFields::kAppearanceFoppery, AnswerFieldRegistry::kAvatarEquipData,
        OutfitAnswerFields::kUserEquipStamp, EquipAnswerFields::kSave };

private:
    EquipStampChangeConnent() = default;
    const char* getDumpKind() const override { return "EquipStampChangeConnent"; }
    void writeAnswer(const VariantMap& answer) override;

    std::uint8_t m_cardId { 0 };
    std::uint8_t m_line { 0 };
    std::uint8_t m_slot { 0 };
    std::uint32_t m_uid { 0 };
};
