#pragma once

// The avatar-making step's choices and choice lists: the equipment a sex may
// wear, the weapons per speciality, the initial appearance, voice and name per
// sex and the selectable voices, as the step's download received them; and
// the choices the sex, speciality and maker screens make (sex, speciality,
// voice, name, the appearance map the creation request sends).
//
// Draws (clothes on a sex change, the weapon on a speciality, the maker's
// random face) use the engine's shared generator, which tests seed. A draw
// takes its index over the whole list, however long. A sex or speciality
// without clothes or weapons draws nothing and leaves those kinds as they
// were.
//
// The skin kind (6) holds the skin colour number: a drawn skin colour's
// record image id (skinValue), a picked one's place in the list counted from
// 1 (TutorialMakeAvatarEdit).
//
// Threads: main thread only.

#include "core/Variant.h"
#include "equip/data/EquipmentBase.h"
#include "equip/data/EquipmentBaseManager.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TutorialAvatarMakeModel final : public engine::Node {
public:
    enum SexType : std::int32_t {
        Male = 1,
        Female = 2,
    };
    // Part kind (EquipmentOperation's slot numbers) to id.
    using Appearance = std::map<std::uint16_t, std::uint32_t>;
    using EquipmentList = std::vector<engine::RefPtr<EquipmentBase>>;

    ENGINE_CREATE_FUNC(TutorialAvatarMakeModel)

    // Sex 1, the vanguard speciality, no lists.
    bool init() override;

    // The step download's members, in the order it hands them over; a member
    // that is no map, or an entry of the wrong type, adds nothing.
    void setSelectEquipmentManager(const VariantMap& lists);
    void setWeaponEquipMap(const VariantMap& weapons);
    // Also draws the first clothes for the current sex.
    void setInitAppearMap(const VariantMap& appearances);
    void setInitVoice(const VariantMap& voices);
    void setInitName(const VariantMap& names);
    void setSelectVoiceMap(const VariantMap& voices);

    // Draws new clothes for the sex and resets the appearance, voice and name
    // to that sex's initial ones.
    void setSexType(SexType sex);
    // Draws a weapon of the speciality into kind 7; nothing else changes.
    void setSpeciality(std::uint8_t speciality);

    virtual SexType getSexType() const { return m_sexType; }
    virtual std::uint8_t getSpeciality() const { return m_speciality; }
    virtual std::uint16_t getVoice() const { return m_voice; }
    virtual void setVoice(std::uint16_t voice) { m_voice = voice; }
    virtual const std::string& getAvatarName() const { return m_avatarName; }
    virtual void setAvatarName(std::string name) { m_avatarName = std::move(name); }
    virtual Appearance getEquipIdData() const { return m_equipIdData; }
    virtual void setEquipIdData(Appearance data) { m_equipIdData = std::move(data); }

    // Null when none was drawn.
    EquipmentBase* getWeaponEquip() const { return m_weapon.get(); }
    // Null for a sex the download had no list for.
    EquipmentBaseManager* getSelectEquipmentManager(SexType sex) const;
    // The current sex's voices, in the order read.
    std::vector<std::uint32_t> getSelectVoiceMap() const;
    Appearance getInitAppear(SexType sex) const;
    const EquipmentList& getWeaponList(std::uint8_t speciality) const;

    // The value the skin kind holds for a drawn skin colour record.
    static std::uint32_t skinValue(const EquipmentBase& skin) { return skin.getImgId(); }
    // One record of the list drawn uniformly with the shared generator; null
    // for an empty list.
    static EquipmentBase* drawOne(const EquipmentList& list);

private:
    TutorialAvatarMakeModel() = default;
    const char* getDumpKind() const override { return "TutorialAvatarMakeModel"; }

    // Sets kinds 8 and 9 of the sex's initial appearance to a drawn clothes,
    // then copies that appearance into the equipment id data.
    void drawClothes(SexType sex);

    std::map<SexType, Appearance> m_initAppear;
    std::map<SexType, std::vector<std::uint32_t>> m_selectVoices;
    std::map<SexType, engine::RefPtr<EquipmentBaseManager>> m_selectEquipment;
    std::map<std::uint8_t, EquipmentList> m_weapons;
    engine::RefPtr<EquipmentBase> m_weapon;
    std::map<SexType, std::uint16_t> m_initVoice;
    std::map<SexType, std::string> m_initName;
    SexType m_sexType { Male };
    std::uint8_t m_speciality { 0 };
    std::uint16_t m_voice { 0 };
    std::string m_avatarName;
    Appearance m_equipIdData;
};
