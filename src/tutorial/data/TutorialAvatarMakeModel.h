#pragma once

// The avatar-making step's choice lists, as the step's download received
// them: the selectable equipment and the weapons per speciality, the initial
// appearance, voice and name per sex, the selectable voices. So far the
// least the download needs: each list is kept as its answer member, for the
// avatar-making screens to read.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

class TutorialAvatarMakeModel final : public engine::Node {
public:
    ENGINE_CREATE_FUNC(TutorialAvatarMakeModel)

    void setSelectEquipmentManager(const VariantMap& lists) { m_selectList = lists; }
    void setWeaponEquipMap(const VariantMap& weapons) { m_weaponList = weapons; }
    void setInitAppearMap(const VariantMap& appearances) { m_initAvatar = appearances; }
    void setInitVoice(const VariantMap& voices) { m_initVoice = voices; }
    void setInitName(const VariantMap& names) { m_initName = names; }
    void setSelectVoiceMap(const VariantMap& voices) { m_selectVoiceList = voices; }

    const VariantMap& getSelectList() const { return m_selectList; }
    const VariantMap& getWeaponList() const { return m_weaponList; }
    const VariantMap& getInitAvatar() const { return m_initAvatar; }
    const VariantMap& getInitVoice() const { return m_initVoice; }
    const VariantMap& getInitName() const { return m_initName; }
    const VariantMap& getSelectVoiceList() const { return m_selectVoiceList; }

private:
    TutorialAvatarMakeModel() = default;
    const char* getDumpKind() const override { return "TutorialAvatarMakeModel"; }

    VariantMap m_selectList;
    VariantMap m_weaponList;
    VariantMap m_initAvatar;
    VariantMap m_initVoice;
    VariantMap m_initName;
    VariantMap m_selectVoiceList;
};
