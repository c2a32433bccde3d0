#pragma once

// "equip/equip_sell.php": sells owned items, one parameter per item
// ("equip_sale0", "equip_sale1", ... the uids). Everything the answer
// brings is written for the avatar in use when it arrives. The request
// holds the items it is given until it is destroyed.
//
// Threads: main thread only.

#include "equip/requests/EquipConnectBase.h"

#include "avatar/data/AvatarAnswerFields.h"
#include "core/AnswerFieldRegistry.h"
#include "engine/RefPtr.h"
#include "equip/data/EquipAnswerFields.h"
#include "outfit/data/AvatarFopperySave.h"
#include "outfit/data/OutfitAnswerFields.h"

#include <array>
#include <vector>

class UserEquipment;

class EquipSaleConnect final : public EquipConnectBase {
public:
    static constexpr const char* kPath = "equip/equip_sell.php";

    ENGINE_CREATE_FUNC(EquipSaleConnect)

    bool init() override;
    VariantMap makePostData() override;

    std::vector<UserEquipment*> getDeleteData() const;
    void setDeleteData(const std::vector<UserEquipment*>& items);

    static constexpr std::array<Field, 8> kAnswerFields { AvatarAnswerFields::kAppearance,
        AvatarAnswerFields::kAppearanceFoppery, EquipAnswerFields::kDeleteEquip, AnswerFieldRegistry::kAvatarEquipData,
        AnswerFieldRegistry::kAvatarData, OutfitAnswerFields::kUserEquipStamp, EquipAnswerFields::kSave,
        AvatarFopperySave::kAnswerKey };

    ~EquipSaleConnect() override;

private:
    EquipSaleConnect() = default;
    const char* getDumpKind() const override { return "EquipSaleConnect"; }
    void writeAnswer(const VariantMap& answer) override;

    std::vector<engine::RefPtr<UserEquipment>> m_deleteData;
};
