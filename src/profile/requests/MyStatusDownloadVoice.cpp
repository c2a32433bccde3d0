/*
 * Requests the files of one voice and passes the answer to the field registry. The voice id must
 * be set before makePostData runs, otherwise 0 is sent.
 */
#include "profile/requests/MyStatusDownloadVoice.h"

#include "core/ServerRequest.h"
#include "data/UserData.h"

#include "engine/RefPtr.h"

#include <string>

MyStatusDownloadVoice* MyStatusDownloadVoice::create()
{
    auto* request = new MyStatusDownloadVoice();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool MyStatusDownloadVoice::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap MyStatusDownloadVoice::makePostData()
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["voice_id"] = std::to_string(m_voiceId);
    return params;
}

void MyStatusDownloadVoice::onConnectSuccess(VariantMap& answer)
{
    // The avatar id is read when the answer arrives, not when the request was made.
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}
