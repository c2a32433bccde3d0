/*
 * Sends the usual login time as a ConnectBase request and stores the avatar data of a successful
 * answer.
 */
#include "profile/requests/MyStatusLoginTimeUpdateConnect.h"

#include "profile/requests/StatusRequest.h"

#include "core/ServerRequest.h"

#include "engine/RefPtr.h"

#include <string>

MyStatusLoginTimeUpdateConnect* MyStatusLoginTimeUpdateConnect::create()
{
    auto* request = new MyStatusLoginTimeUpdateConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool MyStatusLoginTimeUpdateConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap MyStatusLoginTimeUpdateConnect::makePostData()
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    // Goes as decimal text: the 8-bit value is promoted to int, so 21 becomes "21". Without a call
    // to setLoginTime it is "0".
    params["login_time"] = std::to_string(m_loginTime);
    return params;
}

void MyStatusLoginTimeUpdateConnect::onConnectSuccess(VariantMap& answer)
{
    StatusRequest::writeAvatarData(answer);
}
