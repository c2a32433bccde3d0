/*
 * Keeps an outfit edit as one snapshot of look, pending changes and worn map, which have to change
 * together. begin sets the entry state that differs compares with, and resume may then lay kept
 * changes over it, using the base look begin stored. A choice copies the snapshot first and keeps
 * the copy when the look or worn map changed, so undo only has to put it back. Weapon, clothes and
 * accessory pictures can fall back to the base look while the worn map holds 0.
 */
#include "outfit/data/FopperyEditState.h"

#include "avatar/data/AvatarAppearance.h"
#include "equip/data/EquipmentOperation.h"

namespace {

using Part = EquipmentOperation::AppearanceParts;

std::uint32_t image(const AvatarAppearanceSlots& look, std::uint8_t slot)
{
    return AvatarAppearance::getSlot(look, static_cast<Part>(slot));
}

void setImage(AvatarAppearanceSlots& look, std::uint8_t slot, std::uint32_t id)
{
    AvatarAppearance::setSlot(look, static_cast<Part>(slot), id);
}

std::uint32_t read(const FopperyEditState::WornMap& worn, std::uint8_t slot)
{
    const auto found = worn.find(slot);
    return found == worn.end() ? 0 : found->second;
}

// The first accessory slot of an accessory kind (8 to 11).
std::uint8_t firstAccessorySlot(std::uint8_t kind)
{
    // Each accessory kind owns two adjacent slots, so FaceAcc, two kinds after BodyAcc, starts
    // four slots after Part::BodyAcc.
    return static_cast<std::uint8_t>(Part::BodyAcc + 2 * (kind - FopperyEditState::BodyAcc));
}

} // namespace

void FopperyEditState::begin(const AvatarAppearanceData& outfit, const AvatarAppearanceData& base)
{
    m_edit = Snapshot { outfit, {}, outfit.part_uid_list };
    m_base = base;
    // The entry copies stay untouched by later edits and by resume, so resumed changes still count
    // as a difference.
    m_entryWorn = m_edit.worn;
    m_entrySkin = outfit.skin;
    m_entryHeadAccOff = outfit.head_acc_off;
    m_history.clear();
}

void FopperyEditState::resume(const PendingMap& kept, const std::function<Item(std::uint32_t uid)>& lookup)
{
    AvatarAppearanceData& look = m_edit.appearance;
    for (const auto& [slot16, value] : kept) {
        // Checked before narrowing to a byte, where slot 256 would become slot 0.
        if (slot16 >= kSlotCount)
            continue;
        const auto slot = static_cast<std::uint8_t>(slot16);
        if (slot == kHairColorSlot || slot == kSkinSlot || slot == kHeadAccOffSlot) {
            // 0 is no change for a colour; only the hidden flag has a real 0.
            if (value < 0 || (value == 0 && slot != kHeadAccOffSlot))
                continue;
            if (slot == kHairColorSlot)
                look.hair_color = static_cast<std::uint32_t>(value);
            else if (slot == kSkinSlot)
                look.skin = static_cast<std::uint8_t>(value);
            else
                look.head_acc_off = value != 0;
            m_edit.pending[slot] = value;
            continue;
        }
        if (value == kTakenOff) {
            std::uint32_t fallback = 0;
            if (slot == Part::Weapon)
                fallback = m_base.weapon;
            else if (slot == Part::Clothes || slot == Part::Shoes)
                fallback = m_base.clothes;
            // Shoes fall back to the base clothes picture, as they do in apply.
            setImage(look, slot, fallback);
            setWorn(slot, 0);
            m_edit.pending[slot] = kTakenOff;
            continue;
        }
        // A value of 0, a value below -1 or an empty lookup also ends as uid 0 and is skipped.
        const Item item = value > 0 && lookup ? lookup(static_cast<std::uint32_t>(value)) : Item {};
        if (item.uid == 0)
            continue;
        setImage(look, slot, item.imgId);
        setWorn(slot, item.uid);
        m_edit.pending[slot] = value;
    }
    // Runs after the loop because both slots of a pair must be settled first; filling earlier
    // could show a base picture beside an item laid into the second slot later.
    for (std::uint8_t kind = BodyAcc; kind <= HeadAcc; ++kind)
        fillAccessory(firstAccessorySlot(kind));
}

std::uint8_t FopperyEditState::slotOf(std::uint8_t kind, std::uint8_t tab)
{
    switch (kind) {
    case Hair:
        return tab == 3 ? Part::HairBack : Part::HairFront;
    case Eyebrow:
        return Part::Eyebrow;
    case Eye:
        return Part::Eye;
    case Mouth:
        return Part::Mouth;
    case Weapon:
        return Part::Weapon;
    case Clothes:
        return tab == 3 ? Part::Shoes : Part::Clothes;
    case BodyAcc:
    case SkinAcc:
    case FaceAcc:
    case HeadAcc:
        return static_cast<std::uint8_t>(firstAccessorySlot(kind) + (tab == 2 ? 1 : 0));
    default:
        return 0xff;
    }
}

std::uint32_t FopperyEditState::wornAt(std::uint8_t slot) const { return read(m_edit.worn, slot); }

void FopperyEditState::clearSlot(std::uint8_t slot)
{
    m_edit.pending[slot] = kTakenOff;
    setWorn(slot, 0);
    setImage(m_edit.appearance, slot, 0);
}

void FopperyEditState::fillAccessory(std::uint8_t first)
{
    AvatarAppearanceData& look = m_edit.appearance;
    // The base picture appears only when both slots of the pair show nothing. The worn map is not
    // touched, so the slot still counts as empty.
    if (image(look, first) == 0 && image(look, first + 1) == 0)
        setImage(look, first, image(m_base, first));
}

// Changes the pictures and any partner slot, and answers the edited slot through the last
// parameter. The pending and worn entries of that slot are left to choose, so the worn checks in
// here still see its old item.
void FopperyEditState::apply(std::uint8_t kind, std::uint8_t tab, const Item& item, std::uint8_t& slot)
{
    AvatarAppearanceData& look = m_edit.appearance;
    const std::uint32_t e = item.takeOff ? 0 : item.imgId;
    slot = slotOf(kind, tab);
    switch (kind) {
    case Hair:
        if (tab == 1) {
            look.hair_front = e;
            look.hair_back = e;
            look.hair_color = item.colorId;
            // One item fills both hair slots; choose adds the entry for the front.
            m_edit.pending[Part::HairBack] = static_cast<std::int32_t>(item.uid);
            m_edit.pending[kHairColorSlot] = item.colorId;
            setWorn(Part::HairBack, item.uid);
        } else {
            setImage(look, slot, e);
        }
        return;
    case Eyebrow:
    case Eye:
    case Mouth:
        setImage(look, slot, e);
        return;
    case Weapon:
        look.weapon = item.takeOff ? m_base.weapon : e;
        return;
    case Clothes: {
        const std::uint32_t shown = item.takeOff ? m_base.clothes : e;
        if (tab == 1) {
            look.clothes = shown;
            look.shoes = shown;
            // A full set also covers the shoes slot; choose adds the entry for the clothes slot.
            m_edit.pending[Part::Shoes] = item.takeOff ? kTakenOff : static_cast<std::int32_t>(item.uid);
            setWorn(Part::Shoes, item.takeOff ? 0 : item.uid);
        } else {
            setImage(look, slot, shown);
        }
        return;
    }
    case BodyAcc:
    case SkinAcc:
    case FaceAcc:
    case HeadAcc: {
        const std::uint8_t first = firstAccessorySlot(kind);
        const std::uint8_t second = static_cast<std::uint8_t>(first + 1);
        if (tab == 1) {
            setImage(look, first, e);
            // One item cannot sit in both slots: choosing uid 50 here while the second slot holds
            // 50 empties the second.
            if (!item.takeOff && wornAt(second) == item.uid)
                clearSlot(second);
        } else {
            setImage(look, second, e);
            if (!item.takeOff && wornAt(first) != 0 && wornAt(first) == item.uid)
                clearSlot(first);
            // With no item in the first slot its picture may be the base one, so it is removed;
            // fillAccessory brings it back if the second slot is empty too.
            if (wornAt(first) == 0)
                setImage(look, first, 0);
        }
        fillAccessory(first);
        // Choosing or taking off a head accessory shows the head accessories again and records
        // that for the server.
        if (kind == HeadAcc) {
            look.head_acc_off = false;
            m_edit.pending[kHeadAccOffSlot] = 0;
        }
        return;
    }
    default:
        return;
    }
}

std::uint32_t FopperyEditState::choose(std::uint8_t kind, std::uint8_t tab, const Item& item)
{
    if (kind < Hair || kind > HeadAcc || kind == Skin)
        return 0;
    // Copied before apply, which may already change partner slots.
    const Snapshot before = m_edit;
    std::uint8_t slot = 0;
    apply(kind, tab, item, slot);
    m_edit.pending[slot] = item.takeOff ? kTakenOff : static_cast<std::int32_t>(item.uid);
    setWorn(slot, item.takeOff ? 0 : item.uid);
    // Pending is not compared, so choosing the item already worn adds no undo step.
    if (m_edit.appearance != before.appearance || m_edit.worn != before.worn)
        keepUndo(before);
    return read(before.worn, slot);
}

void FopperyEditState::chooseSkin(std::size_t position)
{
    const Snapshot before = m_edit;
    // Skin values start at 1, so list position 0 gives skin 1.
    m_edit.appearance.skin = static_cast<std::uint8_t>(position + 1);
    m_edit.pending[kSkinSlot] = m_edit.appearance.skin;
    if (m_edit.appearance.skin != before.appearance.skin)
        keepUndo(before);
}

void FopperyEditState::toggleHeadAcc()
{
    // A toggle is a change in itself, so the state is kept without a comparison, and before the
    // flip.
    keepUndo(m_edit);
    m_edit.appearance.head_acc_off = !m_edit.appearance.head_acc_off;
    keepHeadAccFlag();
}

void FopperyEditState::keepHeadAccFlag() { m_edit.pending[kHeadAccOffSlot] = m_edit.appearance.head_acc_off ? 1 : 0; }

void FopperyEditState::keepUndo(const Snapshot& before)
{
    m_history.push_back(before);
    // The oldest state leaves at the front: a fourth change drops the first.
    while (m_history.size() > kUndoMax)
        m_history.pop_front();
}

bool FopperyEditState::undo()
{
    if (m_history.empty())
        return false;
    // The pending changes go back as well, so an undone choice is not left waiting to be sent.
    m_edit = m_history.back();
    m_history.pop_back();
    return true;
}

bool FopperyEditState::differs() const
{
    for (std::uint8_t slot = 0; slot < kSlotCount; ++slot) {
        // Both sides go through read, so a slot missing from one map equals a slot holding 0 in
        // the other, as after taking off a part that was never worn.
        if (read(m_edit.worn, slot) != read(m_entryWorn, slot))
            return true;
    }
    return m_edit.appearance.skin != m_entrySkin || m_edit.appearance.head_acc_off != m_entryHeadAccOff;
}
