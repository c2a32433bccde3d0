/*
 * Keeps two forms of one face in step: m_preview holds picture ids to show, the model's map holds
 * equipment ids by part. begin builds the first from the second, pick and randomFace change both
 * after keep has saved the pair, and undo puts the pair back. The lists follow the model's current
 * sex at each call, but the preview does not, so begin must run again after a sex change.
 */
#include "tutorial/data/TutorialMakeAvatarEdit.h"

#include <algorithm>

#include "data/Define.h"
#include "equip/data/EquipmentOperation.h"

namespace {

using Part = EquipmentOperation::AppearanceParts;
using Model = TutorialAvatarMakeModel;

// The equipment kind a category lists (skin colours are listed apart).
std::uint8_t equipKindOf(std::uint8_t category)
{
    const Define d = DefineUtil::getDefine();
    switch (category) {
    case TutorialMakeAvatarEdit::Hair:
        return d.DEF_EQUIPMENT_HAIR;
    case TutorialMakeAvatarEdit::Eyebrow:
        return d.DEF_EQUIPMENT_EYEBROW;
    case TutorialMakeAvatarEdit::Eye:
        return d.DEF_EQUIPMENT_EYE;
    case TutorialMakeAvatarEdit::Mouth:
        return d.DEF_EQUIPMENT_MOUTH;
    default:
        return d.DEF_EQUIPMENT_SKIN_COLOR;
    }
}

// Returns a reference so that callers can compare and overwrite the same field. Only eyebrow, eye
// and mouth belong here; any other category would land on the mouth, so hair and skin are handled
// before the call.
std::uint32_t& pictureOf(AvatarAppearanceData& look, std::uint8_t category)
{
    switch (category) {
    case TutorialMakeAvatarEdit::Eyebrow:
        return look.eyebrow;
    case TutorialMakeAvatarEdit::Eye:
        return look.eye;
    default:
        return look.mouth;
    }
}

// Has to pair categories with parts just as pictureOf does, or a pick would show one part and
// store another.
Part partOf(std::uint8_t category)
{
    return category == TutorialMakeAvatarEdit::Eyebrow ? Part::Eyebrow
        : category == TutorialMakeAvatarEdit::Eye      ? Part::Eye
                                                       : Part::Mouth;
}

} // namespace

EquipmentBaseManager* TutorialMakeAvatarEdit::manager() const
{
    return m_model ? m_model->getSelectEquipmentManager(m_model->getSexType()) : nullptr;
}

void TutorialMakeAvatarEdit::begin(TutorialAvatarMakeModel* model)
{
    m_model = model;
    m_history.clear();
    m_preview = {};
    // Looked up after m_model is set, because manager reads the sex from it.
    EquipmentBaseManager* list = manager();
    if (!m_model)
        return;
    const Model::Appearance parts = m_model->getEquipIdData();
    // Turns a slot's equipment id into its picture; an absent slot, id 0 or an id without a record
    // gives 0.
    const auto picture = [&](Part part) -> std::uint32_t {
        const auto found = parts.find(part);
        const EquipmentBase* record = list && found != parts.end() && found->second != 0 ? list->getData(found->second) : nullptr;
        return record ? record->getImgId() : 0;
    };
    m_preview.hair_front = picture(Part::HairFront);
    m_preview.hair_back = picture(Part::HairBack);
    m_preview.mouth = picture(Part::Mouth);
    m_preview.eyebrow = picture(Part::Eyebrow);
    m_preview.eye = picture(Part::Eye);
    m_preview.clothes = picture(Part::Clothes);
    m_preview.shoes = picture(Part::Shoes);
    // The front hair decides the current colour, which items then uses to filter tabs 2 and 3.
    if (const auto front = parts.find(Part::HairFront); list && front != parts.end() && front->second != 0)
        if (const EquipmentBase* record = list->getData(front->second))
            m_preview.hair_color = record->getColorId();
    // The skin slot holds a colour number, not an equipment id, so it is copied without a record
    // lookup.
    if (const auto skin = parts.find(Part::Skin); skin != parts.end())
        m_preview.skin = static_cast<std::uint8_t>(skin->second);
    if (const EquipmentBase* weapon = m_model->getWeaponEquip())
        m_preview.weapon = weapon->getImgId();
}

EquipmentBaseManager::List TutorialMakeAvatarEdit::items(std::uint8_t category, std::uint8_t tab) const
{
    EquipmentBaseManager* list = manager();
    if (!list || category < Hair || category > Skin)
        return {};
    if (category == Skin)
        return list->getDataWithAllSkin();
    // With hair colour 3 in the preview, tab 2 or 3 lists only hairs of colour 3, while tab 1
    // lists them all. The other categories ignore the tab.
    if (category == Hair && tab != 1)
        return list->getDataWithKindColor(equipKindOf(Hair), static_cast<std::uint8_t>(m_preview.hair_color));
    return list->getDataWithKind(equipKindOf(category));
}

bool TutorialMakeAvatarEdit::isWorn(std::uint8_t category, std::uint8_t tab, std::uint32_t equipId) const
{
    // Id 0 would match a slot that stores 0 for nothing worn, and a skin slot's colour number
    // could equal an unrelated equipment id.
    if (!m_model || equipId == 0 || category == Skin)
        return false;
    const Model::Appearance parts = m_model->getEquipIdData();
    const auto at = [&](Part part) {
        const auto found = parts.find(part);
        return found != parts.end() && found->second == equipId;
    };
    // Tab 1 accepts either half, so with front 12 and back 15 both hairs are marked.
    if (category == Hair)
        return tab == 2 ? at(Part::HairFront) : tab == 3 ? at(Part::HairBack) : at(Part::HairFront) || at(Part::HairBack);
    return at(partOf(category));
}

// Call it before touching the preview or the model, as it copies both as they stand. Callers must
// have checked m_model.
void TutorialMakeAvatarEdit::keep()
{
    m_history.push_back({ m_preview, m_model->getEquipIdData() });
    // Drops the oldest state: a fourth pick pushes out the state saved by the first.
    while (m_history.size() > kUndoMax)
        m_history.pop_front();
}

bool TutorialMakeAvatarEdit::pick(std::uint8_t category, std::uint8_t tab, const EquipmentBase& item)
{
    if (!m_model || category < Hair || category > Skin)
        return false;
    // Works on a copy that is written back only at the end, so a false return leaves the model as
    // it was.
    Model::Appearance parts = m_model->getEquipIdData();
    const std::uint32_t image = item.getImgId();
    if (category == Skin) {
        // A picked skin colour is its place in the list, counted from 1, as
        // the outfit editor stores it.
        const EquipmentBaseManager::List skins = items(Skin, tab);
        // Matches by picture id, so the item need not be the same object as the one in the list.
        const auto found = std::find_if(skins.begin(), skins.end(),
            [&](const auto& skin) { return skin && skin->getImgId() == item.getImgId(); });
        if (found == skins.end())
            return false;
        // The third colour in the list gives 3; counting from 1 keeps the first colour apart from
        // 0.
        const auto value = static_cast<std::uint32_t>(found - skins.begin() + 1);
        if (m_preview.skin == value)
            return false;
        keep();
        m_preview.skin = static_cast<std::uint8_t>(value);
        parts[Part::Skin] = value;
    } else if (category == Hair && tab == 1) {
        // The colour is compared too, since hairs may share a picture and differ only in colour.
        if (m_preview.hair_front == image && m_preview.hair_back == image && m_preview.hair_color == item.getColorId())
            return false;
        keep();
        m_preview.hair_front = image;
        m_preview.hair_back = image;
        m_preview.hair_color = item.getColorId();
        parts[Part::HairBack] = item.getEquipId();
        parts[Part::HairFront] = item.getEquipId();
    } else if (category == Hair) {
        // The colour stays untouched because tabs 2 and 3 list only hairs that already have it.
        std::uint32_t& shown = tab == 2 ? m_preview.hair_front : m_preview.hair_back;
        if (shown == image)
            return false;
        keep();
        shown = image;
        parts[tab == 2 ? Part::HairFront : Part::HairBack] = item.getEquipId();
    } else {
        std::uint32_t& shown = pictureOf(m_preview, category);
        // The test is on the picture, not the equipment id: another record with the same picture
        // counts as no change, and the model keeps its earlier id.
        if (shown == image)
            return false;
        keep();
        shown = image;
        parts[partOf(category)] = item.getEquipId();
    }
    m_model->setEquipIdData(parts);
    return true;
}

void TutorialMakeAvatarEdit::randomFace()
{
    if (!m_model)
        return;
    keep();
    EquipmentBaseManager* list = manager();
    if (!list)
        return;
    Model::Appearance parts = m_model->getEquipIdData();
    const Define d = DefineUtil::getDefine();
    // This draw only settles the colour. It runs over all hairs, so a colour with three of four
    // hairs comes up three times in four.
    if (const EquipmentBase* colour = Model::drawOne(list->getDataWithKind(d.DEF_EQUIPMENT_HAIR))) {
        const EquipmentBaseManager::List sameColour = list->getDataWithKindColor(d.DEF_EQUIPMENT_HAIR, colour->getColorId());
        m_preview.hair_color = colour->getColorId();
        // Front and back are drawn separately from the one-colour list, so the styles may differ
        // but the colour cannot.
        if (const EquipmentBase* front = Model::drawOne(sameColour)) {
            m_preview.hair_front = front->getImgId();
            parts[Part::HairFront] = front->getEquipId();
        }
        if (const EquipmentBase* back = Model::drawOne(sameColour)) {
            m_preview.hair_back = back->getImgId();
            parts[Part::HairBack] = back->getEquipId();
        }
    }
    if (const EquipmentBase* skin = Model::drawOne(list->getDataWithAllSkin())) {
        m_preview.skin = static_cast<std::uint8_t>(Model::skinValue(*skin));
        parts[Part::Skin] = Model::skinValue(*skin);
    }
    // The order decides which random number each part receives, so changing it changes the face a
    // given seed produces.
    for (const std::uint8_t category : { Mouth, Eye, Eyebrow }) {
        if (const EquipmentBase* record = Model::drawOne(list->getDataWithKind(equipKindOf(category)))) {
            pictureOf(m_preview, category) = record->getImgId();
            parts[partOf(category)] = record->getEquipId();
        }
    }
    m_model->setEquipIdData(parts);
}

bool TutorialMakeAvatarEdit::undo()
{
    if (!m_model || m_history.empty())
        return false;
    // Both halves are copied out before pop_back destroys the entry.
    m_preview = m_history.back().preview;
    m_model->setEquipIdData(m_history.back().parts);
    m_history.pop_back();
    return true;
}
