/*
 * Fetches a story script from the server. Both startAdvDownload overloads only fill in parameters
 * and share post, whose answer comes back through callbackAdvDownload. That ends in the finished
 * hook, the error hook, or neither when the common return-code checks have dealt with the answer.
 */
#include "story/requests/AdvDownload.h"

#include "core/Connect.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"

AdvDownload::~AdvDownload() { *m_self = nullptr; }

void AdvDownload::startAdvDownload(std::uint8_t advKind, std::uint32_t advId)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["adv_kind"] = std::to_string(advKind);
    params["adv_id"] = std::to_string(advId);
    post(params);
}

void AdvDownload::startAdvDownload(const std::string& script, const std::string& scriptPath)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["script"] = script;
    params["script_path"] = scriptPath;
    post(params);
}

void AdvDownload::post(const VariantMap& params)
{
    Connect* client = Connect::getInstance();
    client->init();
    // This failure is reported synchronously, so onErrorAdvDownload can run before
    // startAdvDownload has returned to its caller.
    if (client->getStatus() == Connect::ConnectStatus::Error) {
        onErrorAdvDownload(-1);
        return;
    }
    // The waiting answer holds a weak reference and not this, so it neither extends the object's
    // life nor calls into a destroyed one.
    std::weak_ptr<AdvDownload*> self = m_self;
    const bool sent = client->connectPost(kPath, params, [self](Connect* answered) {
        const std::shared_ptr<AdvDownload*> alive = self.lock();
        if (alive && *alive) {
            (*alive)->callbackAdvDownload(answered);
        }
    });
    if (!sent) {
        onErrorAdvDownload(-1);
    }
}

void AdvDownload::callbackAdvDownload(Connect* client)
{
    const VariantMap answer = client->getJsonValueMap();
    const auto received = static_cast<std::int16_t>(ServerResponse::getIVal(answer, "code", -1));
    const std::int16_t code = ServerResponse::checkReturnCode(received);
    // 0 from a non-zero code: the common checks have reacted.
    if (code == 0 && received != 0) {
        return;
    }
    if (code != DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS) {
        onErrorAdvDownload(code);
        return;
    }
    // Stored before the hook runs, so an override can already read it through getReceivedScript.
    m_script = ServerResponse::getString(answer, "script", "");
    onFinishedAdvDownload(answer);
}
