#pragma once

// The gacha lesson's two requests.
//
// TutorialGachaStartConnect, "tutorial/gacha/tutorial_download_gacha_start.php":
// sends nothing of its own and always gets the whole list: "gacha_data" goes
// to the gacha list cache, "gacha_common_data" to the cautions.
//
// TutorialGachaRunConnect, "tutorial/gacha/tutorial_gacha_run.php": the
// lesson's draw, always a multi draw ("multi_flg" 1) of the order's gacha by
// its check string, with the step being played ("update_tutorial_id"). A
// gacha id of 0 is not sent (the request base's error). The server keys the
// draw by the check string, so a retry after a lost answer gets the first
// draw again, never a second set of hits. The answer updates the owned
// equipment, the avatar and the own guardians and fills the result; an
// answer without a result map is an error: nothing stored, the retry asks again.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "equip/data/EquipAnswerFields.h"
#include "gacha/data/GachaAnswerFields.h"
#include "gacha/data/GachaRunResult.h"

#include <array>
#include <cstdint>
#include <functional>

class TutorialGachaStartConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/gacha/tutorial_download_gacha_start.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { GachaAnswerFields::kGachas,
        GachaAnswerFields::kCommon };

    ENGINE_CREATE_FUNC(TutorialGachaStartConnect)

    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

private:
    TutorialGachaStartConnect() = default;
    const char* getDumpKind() const override { return "TutorialGachaStartConnect"; }

    std::function<void()> m_onSuccess;
};

class TutorialGachaRunConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "tutorial/gacha/tutorial_gacha_run.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields {
        AnswerFieldRegistry::Field(AnswerFieldRegistry::kUserEquipment).by(EquipAnswerFields::kAllEquipment),
        AnswerFieldRegistry::kAvatarData, AnswerFieldRegistry::kUserGuardian
    };

    ENGINE_CREATE_FUNC(TutorialGachaRunConnect)

    bool init() override;
    bool checkConnect() override;
    bool successCheck(std::int16_t code) override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    void setGachaConnectData(const GachaConnectData& data) { m_data = data; }
    const GachaConnectData& getGachaConnectData() const { return m_data; }
    const GachaRunResult& getGachaRunResult() const { return m_result; }
    void setOnSuccessCallback(std::function<void()> callback) { m_onSuccess = std::move(callback); }

private:
    TutorialGachaRunConnect() = default;
    const char* getDumpKind() const override { return "TutorialGachaRunConnect"; }

    GachaConnectData m_data;
    GachaRunResult m_result;
    std::function<void()> m_onSuccess;
};
