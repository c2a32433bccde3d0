#pragma once

// What the power-up screen lets the player pick before anything is sent: one
// owned item as the base and up to ten others as materials, the limit breaks
// and skill rise they promise, the gold they cost, and the base as it will
// look afterwards. The constants are read from the server's constant record
// at each use.
//
// Threads: main thread only.

#include "equip/data/AvatarEquip.h"
#include "equip/data/UserEquipmentManager.h"

#include "avatar/data/AvatarAppearanceData.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

class UserEquipment;

// The judgement of one item on the list.
struct SelectJudge {
    bool disabled { false };
    bool isBase { false };
    bool numbered { false };
    // 1-based place among the materials, -1 when not chosen, 0 when not numbered.
    std::int8_t materialNumber { 0 };
    // The worn slot, else 255 on a card, 254 in the worn outfit, else 0.
    std::uint8_t useState { 0 };
};

// The base after the power-up.
struct EquipPowerupPreview {
    std::uint32_t totalExp { 0 };
    // The share of the level step still lacking (0 at the maximum).
    float ratio { 0 };
    std::uint16_t level { 0 };
    std::uint32_t atk { 0 };
    std::uint32_t def { 0 };
};

class EquipPowerupSelection final {
public:
    static constexpr std::size_t kMaterialMax = 10;
    static constexpr std::uint8_t kOnCard = 255;
    static constexpr std::uint8_t kInOutfit = 254;

    // The stores the rules read; the worn one and the outfit stay, the owned
    // one is replaced whenever the list is rebuilt.
    void setSources(UserEquipmentManager* owned, AvatarEquipManager* worn, AvatarAppearanceData::PartUidMap outfit);
    void setOwned(UserEquipmentManager* owned);
    const AvatarAppearanceData::PartUidMap& getOutfit() const { return m_outfit; }

    std::int32_t getBaseUid() const { return m_baseUid; }
    // The base as the owned store holds it now; null without one.
    UserEquipment* getBase() const;
    // Sets the base (-1, or a uid the store does not hold, clears it).
    void setBase(std::int32_t uid);

    const std::vector<std::uint32_t>& getMaterials() const { return m_materials; }
    // Appends a material and recomputes the cost; false once ten are chosen
    // or when it is chosen already.
    bool addMaterial(std::uint32_t uid);
    void deleteUseMaterial(std::uint32_t uid);
    // Drops every material for which drop holds, recomputing the cost.
    template <typename Predicate>
    void dropMaterialsIf(Predicate drop);
    // No materials and no cost (the base stays).
    void clearMaterials();

    std::int8_t searchUseMaterial(std::uint32_t uid) const;
    std::uint8_t limitOverCheck() const;
    bool skillLvUpCheck() const;
    std::int32_t getPowerupUseGold() const { return m_gold; }
    SelectJudge checkSelectJudge(std::uint32_t uid) const;
    std::uint8_t useStateOf(std::uint32_t uid) const;
    // Level, limit breaks and skill level all at their maxima (never
    // without a skill).
    static bool isFullyGrown(const UserEquipment& item);

    // The base after the materials, with the limit breaks given.
    EquipPowerupPreview preview(std::uint8_t breaks) const;
    // The base panel's notes (limit breaks left, a possible skill rise).
    std::vector<std::string> screenNotes() const;
    // The confirmation's notes joined by "\n"; breaks gets the breaks the
    // confirmation shows.
    std::string confirmationNotes(std::uint8_t& breaks) const;

private:
    UserEquipment* find(std::uint32_t uid) const;
    void recomputeGold();

    engine::RefPtr<UserEquipmentManager> m_owned;
    engine::RefPtr<AvatarEquipManager> m_worn;
    AvatarAppearanceData::PartUidMap m_outfit;
    std::int32_t m_baseUid { -1 };
    std::vector<std::uint32_t> m_materials;
    std::int32_t m_gold { 0 };
};

template <typename Predicate>
void EquipPowerupSelection::dropMaterialsIf(Predicate drop)
{
    std::vector<std::uint32_t> kept;
    for (std::uint32_t uid : m_materials) {
        if (!drop(uid))
            kept.push_back(uid);
    }
    m_materials = std::move(kept);
    recomputeGold();
}
