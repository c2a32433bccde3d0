/*
 * Converts an appearance map between slot numbers and slot names by walking the slots in order and
 * looking each one up in the input, so the result has an entry for every slot and unknown input
 * keys drop out.
 */
#include "equip/data/EquipmentOperation.h"

namespace {

// The index is the slot number, so the order must follow AppearanceParts, with "head_acc_off" at
// kHeadAccOffSlot. A name too few would leave a null pointer at the end, from which no string can
// be built.
constexpr const char* kSlotNames[EquipmentOperation::kAppearanceSlotCount] = {
    "hair_front", "hair_back", "hair_color", "eyebrow", "eye", "mouth", "skin", "weapon", "clothes", "shoes",
    "body_acc", "body_acc_second", "skin_acc", "skin_acc_second", "face_acc", "face_acc_second", "head_acc",
    "head_acc_second", "head_acc_off",
};

} // namespace

std::map<std::string, std::uint32_t> EquipmentOperation::changeEquipDataForStringKey(
    std::map<std::uint16_t, std::uint32_t> data)
{
    std::map<std::string, std::uint32_t> named;
    for (std::uint16_t slot = 0; slot < kAppearanceSlotCount; ++slot) {
        const auto found = data.find(slot);
        named[kSlotNames[slot]] = found == data.end() ? 0 : found->second;
    }
    return named;
}

std::map<std::uint16_t, std::uint32_t> EquipmentOperation::changeEquipDataForIntKey(
    std::map<std::string, std::uint32_t> data)
{
    std::map<std::uint16_t, std::uint32_t> numbered;
    for (std::uint16_t slot = 0; slot < kAppearanceSlotCount; ++slot) {
        const auto found = data.find(kSlotNames[slot]);
        numbered[slot] = found == data.end() ? 0 : found->second;
    }
    return numbered;
}
