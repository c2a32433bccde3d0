/*
 * Sends the birthday visibility flag as a ConnectBase request and stores the avatar data of a
 * successful answer. The flag is read when makePostData runs, so it must be set before that.
 */
#include "profile/requests/BirthDayViewChengeConnect.h"

#include "profile/requests/StatusRequest.h"

#include "core/ServerRequest.h"

#include "engine/RefPtr.h"

BirthDayViewChengeConnect* BirthDayViewChengeConnect::create()
{
    auto* request = new BirthDayViewChengeConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool BirthDayViewChengeConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap BirthDayViewChengeConnect::makePostData()
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    // A request whose flag was never set sends 0.
    params["birth_view_flg"] = m_birthViewFlg ? 1 : 0;
    return params;
}

void BirthDayViewChengeConnect::onConnectSuccess(VariantMap& answer)
{
    StatusRequest::writeAvatarData(answer);
}
