#include "login/data/LoginRequest.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "data/UserData.h"

Connect* LoginRequest::readyClient()
{
    Connect* client = Connect::getInstance();
    // A request in flight keeps the client: a reset would drop its answer and
    // leave its owner waiting. A finished one (failed, or answered and not
    // read) is reset, or an earlier failure would refuse every later step.
    if (client->getStatus() == Connect::ConnectStatus::Sending)
        return nullptr;
    client->init();
    return client;
}

bool LoginRequest::post(const std::string& path, const VariantMap& params, Connect::Callback callback)
{
    Connect* client = readyClient();
    return client && client->connectPost(path, params, std::move(callback));
}

bool LoginRequest::post(std::uint32_t ownId, std::uint32_t avatarId, const std::string& userAgent,
    const std::string& path, const VariantMap& params, Connect::Callback callback)
{
    Connect* client = readyClient();
    return client && client->connectPost(ownId, avatarId, userAgent, path, params, std::move(callback));
}

LoginRequest::Outcome LoginRequest::read(Connect* client, VariantMap& answer, std::int16_t& code)
{
    answer = client->getJsonValueMap();
    const auto received = static_cast<std::int16_t>(ServerResponse::getIVal(answer, "code", -1));
    code = ServerResponse::checkReturnCode(received);
    // 0 from a non-zero code: the common reaction has shown its screen.
    if (code == 0 && received != 0)
        return Outcome::Handled;
    if (code != DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS)
        return Outcome::Refused;
    return Outcome::Success;
}

void LoginRequest::whenIdsWritten(std::function<void(bool)> done) { UserData::whenWritten(std::move(done)); }

bool LoginRequest::readSuccess(
    Connect* client, VariantMap& answer, const std::function<void(std::int16_t)>& onRefused)
{
    std::int16_t code = 0;
    const Outcome outcome = read(client, answer, code);
    if (outcome == Outcome::Refused)
        onRefused(code);
    return outcome == Outcome::Success;
}

bool LoginRequest::readId(const VariantMap& answer, std::string_view key, std::uint32_t& id)
{
    const auto found = answer.find(key);
    return found != answer.end() && AnswerFieldRegistry::readCount(found->second, id);
}
