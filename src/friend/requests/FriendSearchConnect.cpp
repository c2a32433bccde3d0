/*
 * Looks up one player by the typed id and writes the answer on success. The code for an unknown
 * player bypasses the base error handling, so that branch clears the wait layer and detaches the
 * request itself.
 */
#include "friend/requests/FriendSearchConnect.h"

#include "data/DefineCode.h"
#include "data/UserData.h"
#include "friend/screens/FriendSearchNotIdPopup.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

bool FriendSearchConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap FriendSearchConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["search_avatar_id"] = m_avatarId;
    return params;
}

void FriendSearchConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    removeWaitLayer();
}

void FriendSearchConnect::onConnectErr(std::int16_t code)
{
    if (code != DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_USER_NOT_EXIST) {
        ConnectBase::onConnectErr(code);
        return;
    }
    // Detaching from the parent can drop the last other reference, so this one keeps the request
    // alive until the method ends.
    const engine::RefPtr<ConnectBase> keep(this);
    removeWaitLayer();
    MyScene* popup = FriendSearchNotIdPopup::scene();
    if (getEndRemoveFlg() && getParent())
        removeFromParent();
    if (popup)
        engine::Director::getInstance()->pushScene(popup);
}
