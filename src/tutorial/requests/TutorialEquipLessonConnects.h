#pragma once

// The equipment lesson's requests under "tutorial/equip/":
// - TutorialEquipPowerupStart ("equip_powerup_start"): prepares the lesson;
//   the answer refreshes the avatar's outfit, worn and owned equipment and
//   record, the experience and intimacy tables, and names the lesson's two
//   items ("tutorial_equip_change"), which the request keeps as its model;
// - TutorialEquipPowerupConnect ("equip_powerup"): the lesson's power-up of
//   the base with the materials; the answer rewrites the owned table and the
//   record and gives the result info.
//
// A section the answer lacks, or that is no map, keeps its store (an empty
// map would wipe the player's equipment). The start hands its model to the
// step machine's model only when a machine runs: the lesson is reached from
// the common footer after the beginning tutorial, where asking for the
// machine would start a new one (and lock the back key again). The lesson's
// screens take the model from the request instead.
//
// Threads: main thread only.

#include "avatar/data/AvatarAnswerFields.h"
#include "equip/data/EquipAnswerFields.h"
#include "equip/requests/EquipConnectBase.h"
#include "equip/requests/EquipPowerupConnect.h"
#include "tutorial/data/TutorialEquipChangeModel.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"

#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TutorialEquipPowerupStart final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/equip/equip_powerup_start.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 7> kAnswerFields { AvatarAnswerFields::kAppearance,
        AvatarAnswerFields::kAppearanceFoppery, AnswerFieldRegistry::kAvatarEquipData, AnswerFieldRegistry::kAvatarData,
        AnswerFieldRegistry::Field(AnswerFieldRegistry::kUserEquipment).by(EquipAnswerFields::kAllEquipment),
        EquipAnswerFields::kExpTable, EquipAnswerFields::kIntimacyTable };
    ENGINE_CREATE_FUNC(TutorialEquipPowerupStart)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint32_t getAvatarId() const { return m_avatarId; }
    void setAvatarId(std::uint32_t avatarId) { m_avatarId = avatarId; }
    // The lesson's two items of the last answer; nothing before one came.
    TutorialEquipChangeModel* getTutorialEquipChangeModel() const { return m_model.get(); }

    const std::function<void()>& getOnSuccessCallback() const { return m_onSuccess; }
    void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

private:
    TutorialEquipPowerupStart() = default;
    const char* getDumpKind() const override { return "TutorialEquipPowerupStart"; }

    std::uint32_t m_avatarId { 0 };
    engine::RefPtr<TutorialEquipChangeModel> m_model;
    std::function<void()> m_onSuccess;
};

class TutorialEquipPowerupConnect final : public EquipConnectBase {
public:
    static constexpr const char* kPath = "tutorial/equip/equip_powerup.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields {
        AnswerFieldRegistry::Field(AnswerFieldRegistry::kUserEquipment).by(EquipAnswerFields::kAllEquipment),
        AnswerFieldRegistry::kAvatarData };
    ENGINE_CREATE_FUNC(TutorialEquipPowerupConnect)

    bool init() override;
    VariantMap makePostData() override;

    std::uint32_t getBaseId() const { return m_baseId; }
    void setBaseId(std::uint32_t uid) { m_baseId = uid; }
    const std::vector<std::uint32_t>& getMaterial() const { return m_material; }
    void setMaterial(std::vector<std::uint32_t> uids) { m_material = std::move(uids); }
    const EquipPowerupResultInfo& getEquipPowerupResultInfo() const { return m_resultInfo; }
    void setEquipPowerupResultInfo(const EquipPowerupResultInfo& info) { m_resultInfo = info; }

private:
    TutorialEquipPowerupConnect() = default;
    const char* getDumpKind() const override { return "TutorialEquipPowerupConnect"; }
    void writeAnswer(const VariantMap& answer) override;

    std::uint32_t m_baseId { 0 };
    std::vector<std::uint32_t> m_material;
    EquipPowerupResultInfo m_resultInfo;
};
