#pragma once

// What the outfit screen edits, without the screen: the outfit as shown
// (the part pictures), the worn map (outfit slot to the uid of the item in
// it, 0 for none), the pending changes that go to the server (outfit slot
// to the chosen uid, -1 for a part taken off, or the value of the hair
// colour, skin and hidden-head-accessories slots), and the last three
// states for undo. The entry outfit is what the server stores; the edit
// differs from it while any worn slot, the skin or the hidden flag does.
//
// Kinds are the outfit screen's part kinds (1 hair to 11 head accessory),
// tabs 1 the main tab, 2 and 3 the sub tabs.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>

class FopperyEditState final {
public:
    using PendingMap = std::map<std::uint16_t, std::int32_t>;
    using WornMap = AvatarAppearanceData::PartUidMap;
    static constexpr std::size_t kUndoMax = 3;
    static constexpr std::int32_t kTakenOff = -1;
    static constexpr std::uint8_t kSlotCount = 19;
    static constexpr std::uint8_t kHairColorSlot = 2, kSkinSlot = 6, kHeadAccOffSlot = 18;

    enum Kind : std::uint8_t {
        Hair = 1, Eyebrow, Eye, Mouth, Skin, Weapon, Clothes, BodyAcc, SkinAcc, FaceAcc, HeadAcc,
    };

    // A listed item as the list knows it; takeOff for the take-off cell.
    struct Item {
        std::uint32_t uid { 0 };
        std::uint32_t imgId { 0 };
        std::uint8_t colorId { 0 };
        bool takeOff { false };
    };

    // The stored outfit (its part-uid map is the worn map) and the look of
    // the worn equipment, which fills the weapon, clothes and first
    // accessories the outfit leaves empty.
    void begin(const AvatarAppearanceData& outfit, const AvatarAppearanceData& base);
    // Lays changes kept from a visit whose send failed over the entry
    // outfit, so that they are neither lost nor overwritten; lookup gives a
    // kept uid's item (uid 0 when it is no longer owned, and then the change
    // is dropped).
    void resume(const PendingMap& kept, const std::function<Item(std::uint32_t uid)>& lookup);

    // The outfit slot that a kind and tab edit; for the hair and clothes
    // main tabs the first of their pair. 0xff for the skin kind.
    static std::uint8_t slotOf(std::uint8_t kind, std::uint8_t tab);
    static bool hasTakeOff(std::uint8_t kind) { return kind >= Weapon && kind <= HeadAcc; }

    // An item chosen on a kind's tab; answers the uid that was in its slot
    // before. An undo entry is kept when the look or the worn map changes.
    std::uint32_t choose(std::uint8_t kind, std::uint8_t tab, const Item& item);
    // The skin colour at a 0-based position of the skin list.
    void chooseSkin(std::size_t position);
    void toggleHeadAcc();
    // Puts the current hidden flag in the pending changes, so that a send
    // never takes an absent flag for "shown".
    void keepHeadAccFlag();
    bool undo();

    bool canUndo() const { return !m_history.empty(); }
    std::size_t undoDepth() const { return m_history.size(); }
    // Whether the edit differs from the stored outfit (the pending file is
    // kept exactly then).
    bool differs() const;

    const AvatarAppearanceData& getAppearance() const { return m_edit.appearance; }
    const AvatarAppearanceData& getBase() const { return m_base; }
    const PendingMap& getPending() const { return m_edit.pending; }
    const WornMap& getWorn() const { return m_edit.worn; }
    std::uint32_t wornAt(std::uint8_t slot) const;

private:
    struct Snapshot {
        AvatarAppearanceData appearance;
        PendingMap pending;
        WornMap worn;
    };
    void setWorn(std::uint8_t slot, std::uint32_t uid) { m_edit.worn[slot] = uid; }
    void clearSlot(std::uint8_t slot);
    void fillAccessory(std::uint8_t first);
    void apply(std::uint8_t kind, std::uint8_t tab, const Item& item, std::uint8_t& slot);
    void keepUndo(const Snapshot& before);

    Snapshot m_edit;
    AvatarAppearanceData m_base;
    WornMap m_entryWorn;
    std::uint8_t m_entrySkin { 0 };
    bool m_entryHeadAccOff { false };
    std::deque<Snapshot> m_history;
};
