#include "battle/requests/BattleDownloadSetting.h"

#include "battle/engine/BattleSetting.h"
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
    const VariantMap* setting = ServerResponse::findMap(answer, "setting");
    if (!setting) {
        onErrorBattleDownloadSetting(BattleRequestPost::kCodeFailed);
        return;
    }
    BattleSetting::getInstance()->setData(*setting);
    onFinishedBattleDownloadSetting();
}
