/*
 * Merges the parameters, sends one API request and sorts its answer into one of two callbacks,
 * which the answer handler holds by copy until the reply comes.
 */
#include "guardian_battle/requests/GuardianBattleRequest.h"

#include "core/Connect.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"

void GuardianBattleRequest::post(
    const std::string& path, const VariantMap& params, std::weak_ptr<void> owner, Success onSuccess, Failure onFailure)
{
    VariantMap full = ServerRequest::getRequestFlgUsual();
    // A caller's parameter wins over a common flag of the same key.
    for (const auto& [key, value] : params)
        full[key] = value;
    Connect* client = Connect::getInstance();
    client->init();
    const auto answered = [owner, onSuccess, onFailure](Connect* connect) {
        if (owner.expired())
            return;
        const VariantMap answer = connect->getJsonValueMap();
        // An answer without a code reads as -1 and still passes through the common checks.
        const auto received = static_cast<std::int16_t>(ServerResponse::getIVal(answer, "code", -1));
        const std::int16_t code = ServerResponse::checkReturnCode(received);
        // 0 from a code that was not 0: the common checks have reacted.
        if (code == 0 && received != 0)
            return;
        if (code != 0 && code == DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS)
            onSuccess(answer);
        else
            onFailure(code);
    };
    // This failure runs before post returns and without the owner check.
    if (client->getStatus() == Connect::ConnectStatus::Error || !client->connectPost(path, full, answered))
        onFailure(-1);
}
