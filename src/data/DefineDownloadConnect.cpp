#include "data/DefineDownloadConnect.h"

bool DefineDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    setEndRemoveFlg(true);
    m_kinds.clear();
    return true;
}

VariantMap DefineDownloadConnect::makePostData()
{
    return DefineDownload::makePostData(m_kinds);
}

// A refused answer ends like any failed request, in the error popup with a
// retry, before anything of it is applied.
bool DefineDownloadConnect::successCheck(std::int16_t /*code*/)
{
    return checkReturnData(getAnswer());
}

void DefineDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    if (parseReturnData(answer) && m_callbackSuccess)
        m_callbackSuccess();
}
