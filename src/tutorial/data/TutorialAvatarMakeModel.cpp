/*
 * Turns a chosen sex or speciality into concrete equipment ids. The download setters fill tables
 * keyed by sex or speciality, and setSexType and setSpeciality then draw from those tables into
 * m_equipIdData. The equipment lists must be set before setInitAppearMap, which draws clothes at
 * once. Initial voices and names reach the current choice only through setSexType, so it has to
 * run after they are loaded.
 */
#include "tutorial/data/TutorialAvatarMakeModel.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "equip/data/EquipmentBaseManager.h"
#include "equip/data/EquipmentOperation.h"

#include "engine/Random.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

using SexType = TutorialAvatarMakeModel::SexType;

constexpr std::pair<const char*, SexType> kSexKeys[] = { { "male", SexType::Male }, { "female", SexType::Female } };

// An id from the answer: a negative or unreadable value is no id.
std::uint32_t idOf(const Variant& value)
{
    const std::int32_t id = ServerResponse::getIVal(value, 0);
    // Without the check, -1 would become 4294967295 and pass for a real id.
    return id < 0 ? 0u : static_cast<std::uint32_t>(id);
}

} // namespace

bool TutorialAvatarMakeModel::init()
{
    if (!engine::Node::init())
        return false;
    m_sexType = Male;
    m_speciality = DefineUtil::getDefine().DEF_SPECIALTY_VANGUARD;
    return true;
}

void TutorialAvatarMakeModel::setSelectEquipmentManager(const VariantMap& lists)
{
    for (const auto& [key, sex] : kSexKeys) {
        EquipmentBaseManager* manager = EquipmentBaseManager::create();
        if (!manager)
            continue;
        manager->setDataMultiple(ServerResponse::getMap(lists, key));
        m_selectEquipment[sex] = manager;
    }
}

void TutorialAvatarMakeModel::setWeaponEquipMap(const VariantMap& weapons)
{
    for (const auto& [key, records] : weapons) {
        char* end = nullptr;
        const long speciality = std::strtol(key.c_str(), &end, 10);
        // The empty key needs its own test: strtol leaves end at its terminator, so it would
        // otherwise count as speciality 0. "3" is accepted, "3a" stops at the letter, and "300"
        // does not fit the 8-bit key.
        if (key.empty() || *end != '\0' || speciality < 0 || speciality > std::numeric_limits<std::uint8_t>::max())
            continue;
        EquipmentList& list = m_weapons[static_cast<std::uint8_t>(speciality)];
        for (const auto& [index, record] : ServerResponse::getMap(records)) {
            if (!record.isMap())
                continue;
            EquipmentBase* weapon = EquipmentBase::create(record.getMap());
            // Id 0 stands for an empty slot in the appearance map, so a record carrying it could
            // not be told from no weapon.
            if (weapon && weapon->getEquipId() != 0)
                list.emplace_back(weapon);
        }
    }
}

void TutorialAvatarMakeModel::setInitAppearMap(const VariantMap& appearances)
{
    for (const auto& [key, sex] : kSexKeys) {
        std::map<std::string, std::uint32_t> byName;
        for (const auto& [part, value] : ServerResponse::getMap(appearances, key))
            byName[part] = idOf(value);
        // Part names become slot numbers here, the keys that the rest of the model and the maker
        // look up.
        m_initAppear[sex] = EquipmentOperation::changeEquipDataForIntKey(byName);
    }
    // Must follow the loop, which replaces each sex's map and would wipe the drawn clothes and
    // shoes.
    drawClothes(m_sexType);
}

void TutorialAvatarMakeModel::setInitVoice(const VariantMap& voices)
{
    for (const auto& [key, sex] : kSexKeys) {
        const std::int32_t voice = ServerResponse::getIVal(voices, key, 0);
        // The range is tested before the cast because narrowing wraps: 70000 would turn into voice
        // 4464 instead of 0.
        m_initVoice[sex]
            = voice < 0 || voice > std::numeric_limits<std::uint16_t>::max() ? 0 : static_cast<std::uint16_t>(voice);
    }
}

void TutorialAvatarMakeModel::setInitName(const VariantMap& names)
{
    for (const auto& [key, sex] : kSexKeys)
        m_initName[sex] = ServerResponse::getString(names, key, "");
}

void TutorialAvatarMakeModel::setSelectVoiceMap(const VariantMap& voices)
{
    for (const auto& [key, sex] : kSexKeys) {
        std::vector<std::uint32_t>& list = m_selectVoices[sex];
        for (const auto& [index, voice] : ServerResponse::getMap(voices, key))
            list.push_back(idOf(voice));
    }
}

void TutorialAvatarMakeModel::setSexType(SexType sex)
{
    m_sexType = sex;
    // Replaces the equipment id map whole, so a weapon id set by setSpeciality is lost unless the
    // initial appearance has its own. Set the speciality after the sex.
    drawClothes(sex);
    const auto voice = m_initVoice.find(sex);
    m_voice = voice == m_initVoice.end() ? 0 : voice->second;
    const auto name = m_initName.find(sex);
    m_avatarName = name == m_initName.end() ? std::string() : name->second;
}

void TutorialAvatarMakeModel::setSpeciality(std::uint8_t speciality)
{
    m_speciality = speciality;
    EquipmentBase* weapon = drawOne(getWeaponList(speciality));
    if (!weapon)
        return;
    // The record and its id are stored together: the maker's preview takes the weapon picture from
    // m_weapon, while the id map only carries the number.
    m_weapon = weapon;
    m_equipIdData[EquipmentOperation::Weapon] = weapon->getEquipId();
}

EquipmentBaseManager* TutorialAvatarMakeModel::getSelectEquipmentManager(SexType sex) const
{
    const auto found = m_selectEquipment.find(sex);
    return found == m_selectEquipment.end() ? nullptr : found->second.get();
}

std::vector<std::uint32_t> TutorialAvatarMakeModel::getSelectVoiceMap() const
{
    const auto found = m_selectVoices.find(m_sexType);
    return found == m_selectVoices.end() ? std::vector<std::uint32_t>() : found->second;
}

TutorialAvatarMakeModel::Appearance TutorialAvatarMakeModel::getInitAppear(SexType sex) const
{
    const auto found = m_initAppear.find(sex);
    return found == m_initAppear.end() ? Appearance() : found->second;
}

const TutorialAvatarMakeModel::EquipmentList& TutorialAvatarMakeModel::getWeaponList(std::uint8_t speciality) const
{
    // Gives the returned reference something lasting to point at when the speciality has no list;
    // find is used so that a lookup adds no entry.
    static const EquipmentList kNone;
    const auto found = m_weapons.find(speciality);
    return found == m_weapons.end() ? kNone : found->second;
}

EquipmentBase* TutorialAvatarMakeModel::drawOne(const EquipmentList& list)
{
    if (list.empty())
        return nullptr;
    // The upper bound is the last index, so three records give 0 to 2. The empty list has to leave
    // earlier, as size minus one would wrap. The cap keeps the bound within the generator's signed
    // 32-bit argument.
    const std::size_t last = list.size() - 1;
    const auto index = static_cast<std::size_t>(engine::Random::shared().uniformInt(0,
        static_cast<std::int32_t>(std::min<std::size_t>(last, std::numeric_limits<std::int32_t>::max()))));
    return list[index].get();
}

void TutorialAvatarMakeModel::drawClothes(SexType sex)
{
    // A reference, so the draw is stored in the sex's initial appearance and getInitAppear returns
    // it too. A sex without an entry gets an empty one.
    Appearance& initial = m_initAppear[sex];
    if (EquipmentBaseManager* manager = getSelectEquipmentManager(sex)) {
        if (EquipmentBase* clothes = drawOne(manager->getDataWithKind(DefineUtil::getDefine().DEF_EQUIPMENT_CLOTHES))) {
            initial[EquipmentOperation::Clothes] = clothes->getEquipId();
            // One clothes record fills both slots, so the two always change together in a draw.
            initial[EquipmentOperation::Shoes] = clothes->getEquipId();
        }
    }
    m_equipIdData = initial;
}
