#include "login/requests/PassConnect.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "data/UserData.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

namespace {

PassConnect::PassErrorPopup& passErrorPopup()
{
    static PassConnect::PassErrorPopup builder;
    return builder;
}

} // namespace

void PassConnect::setPassErrorPopup(PassErrorPopup builder)
{
    passErrorPopup() = std::move(builder);
}

bool PassConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap PassConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // The request body is made as JSON from the map, which escapes the text.
    params["pass"] = m_pass;
    return params;
}

void PassConnect::onConnectSuccess(VariantMap& answer)
{
    // Anything but a map would replace the stored avatar data with nothing.
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeWaitLayer();
}

void PassConnect::onConnectErr(std::int16_t code)
{
    const auto codes = DefineCodeUtil::getDefine();
    const bool passRefused = code == codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_NOT_ENOUGH
        || code == codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_OTHER || code == codes.DEF_RETURN_CODE_ERROR_PASS_INPUT_ALL;
    if (passRefused && passErrorPopup()) {
        if (MyScene* popup = passErrorPopup()(code, cancelAction())) {
            engine::Director::getInstance()->pushScene(popup);
            return;
        }
    }
    ConnectBase::onConnectErr(code);
}
