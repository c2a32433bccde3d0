/*
 * Posts a request through the shared HTTP client, then sorts the answer's code to decide which
 * callback runs. post resets the client, sends, and hands the answer to sortAnswer, whose sign
 * picks success or failure; 0 calls neither.
 */
#include "battle/requests/BattleRequestPost.h"

#include "core/Connect.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"

#include <utility>

void BattleRequestPost::post(const std::string& path, const VariantMap& params, std::weak_ptr<void> alive,
    Success onSuccess, Failure onFailure)
{
    Connect* client = Connect::getInstance();
    client->init();
    // onSuccess is moved into the callback, but onFailure is copied, because a refused request
    // still needs it below.
    const bool sent = client->connectPost(path, params,
        [alive, onSuccess = std::move(onSuccess), onFailure](Connect* answered) {
            if (alive.expired())
                return;
            const VariantMap answer = answered->getJsonValueMap();
            std::int16_t code = 0;
            const int road = sortAnswer(answer, code);
            if (road > 0)
                onSuccess(answer);
            else if (road < 0)
                onFailure(code);
        });
    if (!sent)
        onFailure(kCodeFailed);
}

int BattleRequestPost::sortAnswer(const VariantMap& answer, std::int16_t& code)
{
    // An answer without a code counts as -1.
    const auto received = static_cast<std::int16_t>(ServerResponse::getIVal(answer, "code", -1));
    code = ServerResponse::checkReturnCode(received);
    // 0 from a non-zero code: the common checks reacted. A received 0 is an
    // ordinary code (the success code before the result-code record is known).
    if (code == 0 && received != 0)
        return 0;
    return code == DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS ? 1 : -1;
}
