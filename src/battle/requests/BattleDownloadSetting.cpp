/*
 * Requests the battle settings and routes the answer through callbackBattleDownloadSetting, which
 * ends in exactly one of the two hooks, error or finished.
 */
#include "battle/requests/BattleDownloadSetting.h"

#include "battle/requests/BattleRequestPost.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"

void BattleDownloadSetting::startBattleDownloadSetting()
{
    BattleRequestPost::post(kPath, ServerRequest::getRequestFlg(0), m_alive,
        [this](const VariantMap& answer) { callbackBattleDownloadSetting(answer); },
        [this](std::int16_t code) { onErrorBattleDownloadSetting(code); });
}

void BattleDownloadSetting::callbackBattleDownloadSetting(const VariantMap& answer)
{
    // Without a setting map the battle would run on zero rates.
    if (!ServerResponse::findMap(answer, BattleAnswerFields::kSetting)) {
        onErrorBattleDownloadSetting(BattleRequestPost::kCodeFailed);
        return;
    }
    // Written before the finished hook runs, so that hook already finds the new settings in place.
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    onFinishedBattleDownloadSetting();
}
