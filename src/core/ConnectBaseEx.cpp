/*
 * Builds a fresh parameter map for each call, so the caller's entries win over flag entries of the
 * same key.
 */
#include "core/ConnectBaseEx.h"

#include "core/ServerRequest.h"

VariantMap ConnectBaseEx::makePostData()
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    for (const auto& [key, value] : m_postData)
        params[key] = value;
    return params;
}

void ConnectBaseEx::onConnectSuccess(VariantMap& answer)
{
    if (m_onSuccess)
        m_onSuccess(answer);
}
