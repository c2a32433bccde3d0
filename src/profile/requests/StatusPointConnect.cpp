/*
 * Posts the points to add to the four costs and, on success, stores the avatar data that comes
 * back. The setters must run before makePostData; a cost left untouched is still sent, as "0".
 */
#include "profile/requests/StatusPointConnect.h"

#include "profile/requests/StatusRequest.h"

#include "core/ServerRequest.h"

#include "engine/RefPtr.h"

#include <string>

StatusPointConnect* StatusPointConnect::create()
{
    auto* request = new StatusPointConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool StatusPointConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap StatusPointConnect::makePostData()
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["weapon_point"] = std::to_string(m_addWeaponCost);
    params["clothes_point"] = std::to_string(m_addClothesCost);
    params["acc_point"] = std::to_string(m_addAccCost);
    params["patron_point"] = std::to_string(m_addPatronCost);
    return params;
}

void StatusPointConnect::onConnectSuccess(VariantMap& answer)
{
    // StatusRequest writes it under the current avatar's id.
    StatusRequest::writeAvatarData(answer);
}
