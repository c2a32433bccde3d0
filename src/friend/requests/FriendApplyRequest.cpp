/*
 * Adds both id lists to the common post data and splits failures in two: codes the end popup
 * recognises open that popup, all others go to the base class.
 */
#include "friend/requests/FriendApplyRequest.h"

#include "core/Str.h"
#include "friend/screens/FriendApplyEndPopup.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

std::string FriendApplyRequest::joinIds(const std::vector<std::uint32_t>& ids)
{
    // Ids 12 and 34 become "12,34".
    return Str::joinNumbers(ids, ",");
}

VariantMap FriendApplyRequest::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["friend_own_id_data"] = joinIds(m_ownIds);
    params["friend_avatar_id_data"] = joinIds(m_avatarIds);
    return params;
}

void FriendApplyRequest::onConnectErr(std::int16_t code)
{
    if (!FriendApplyEndPopup::checkErrorCode(code)) {
        ConnectBase::onConnectErr(code);
        return;
    }
    // The base handler is skipped on this path, so the wait layer is removed here.
    removeWaitLayer();
    if (MyScene* popup = FriendApplyEndPopup::scene(m_sceneKind, code, m_ownIds, m_avatarIds))
        engine::Director::getInstance()->pushScene(popup);
}
