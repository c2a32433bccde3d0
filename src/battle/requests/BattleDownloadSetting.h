#pragma once

// The battle settings ("battle/get_setting.php") as a mix-in of the download
// scenes: the answer's "setting" goes to BattleSetting.
//
// Threads: main thread only.

#include "battle/engine/BattleAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/Variant.h"

#include <array>
#include <cstdint>
#include <memory>

class BattleDownloadSetting {
public:
    static constexpr const char* kPath = "battle/get_setting.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { BattleAnswerFields::kSetting };

    BattleDownloadSetting() = default;
    BattleDownloadSetting(const BattleDownloadSetting&) = delete;
    BattleDownloadSetting& operator=(const BattleDownloadSetting&) = delete;
    virtual ~BattleDownloadSetting() = default;

    void startBattleDownloadSetting();
    // The answer's success path: its "setting" map to BattleSetting.
    void callbackBattleDownloadSetting(const VariantMap& answer);

    virtual void onErrorBattleDownloadSetting(std::int16_t code) = 0;
    virtual void onFinishedBattleDownloadSetting() = 0;

private:
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};
