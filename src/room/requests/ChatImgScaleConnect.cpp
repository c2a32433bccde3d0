/*
 * Adds the picture data set by the caller to the base request and, on success, stores the answer
 * before taking the wait layer away.
 */
#include "room/requests/ChatImgScaleConnect.h"

#include "room/data/ChatImgScaleData.h"

bool ChatImgScaleConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap ChatImgScaleConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["img_post_data"] = m_imgPostData;
    return params;
}

void ChatImgScaleConnect::onConnectSuccess(VariantMap& answer)
{
    ChatImgScaleData::writeData(answer);
    removeWaitLayer();
}
