#pragma once

// The avatar's saved outfits ("マイセット"): the slots the player owns by id,
// each with its name, whether anything is saved in it and the saved
// appearance, and the price of each slot still for sale. The server owns
// them: every answer that carries "avatar_foppery_save" (the user download,
// the outfit set requests, and the equipment requests that use items up)
// replaces the whole store; an answer without the section, or with
// something other than a map there, keeps it. Nothing is stored locally.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "core/AnswerMapStore.h"

#include <cstdint>
#include <map>
#include <string>

struct AvatarFopperySaveData {
    std::string name;
    bool registFlg { false };
    AvatarAppearanceData appearance;
};

// True when any item of the outfit's part-uid map is saved.
bool setRegistFlg(const AvatarFopperySaveData* data);

class AvatarFopperySave final : public AnswerMapStore<AvatarFopperySave> {
public:
    static constexpr const char* kAnswerKey = "avatar_foppery_save";
    using Slots = std::map<std::uint8_t, AvatarFopperySaveData>;
    using Prices = std::map<std::uint8_t, std::uint32_t>;

    // Replaces both maps from an "avatar_foppery_save" map: "foppery_save_data"
    // (slot maps under keys not used; a later slot of an id replaces an
    // earlier one) and "add_save_slot_data" (decimal slot id to price). A
    // slot or price whose id is no byte is left out.
    void setData(const VariantMap& map);
    Slots getFopperySaveData() const { return m_slots; }
    Prices getAddSaveSlotData() const { return m_prices; }

    // 0 when the uid is in no saved outfit (or is 0); else by the first
    // saved slot (slot ids, then outfit slots ascending) holding it: 1 for
    // hair front, hair back, eyebrow, eye or mouth (the outfit is deleted
    // when it goes), 2 for any other part (the part comes off).
    std::uint8_t avatarFopperySaveCheck(std::uint32_t uid) const;

    // A saved outfit merged into the worn map: parts 6 to 18 as saved (0
    // takes the worn one off), the hair (0, 1 and its colour 2) only as a
    // saved front-and-back pair, the face parts (3, 4, 5) where saved. Slots
    // the worn map lacks are not added.
    static AvatarAppearanceData::PartUidMap loadMerge(
        const AvatarAppearanceData::PartUidMap& worn, const AvatarAppearanceData::PartUidMap& saved);

private:
    friend class AnswerMapStore<AvatarFopperySave>;
    AvatarFopperySave() = default;
    void store(const VariantMap& map) { setData(map); }

    Slots m_slots;
    Prices m_prices;
};
