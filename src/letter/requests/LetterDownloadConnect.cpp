#include "letter/requests/LetterDownloadConnect.h"

#include "core/AnswerFieldRegistry.h"
#include "data/UserData.h"
#include "letter/data/UserLetterBg.h"
#include "letter/data/UserLetterFixedPhrase.h"
#include "tutorial/data/TutorialLetterFriend.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"

#include "engine/RefPtr.h"

LetterDownloadConnect* LetterDownloadConnect::create()
{
    auto* request = new LetterDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool LetterDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap LetterDownloadConnect::makePostData()
{
    return ServerRequest::getRequestFlgAppliUpdate();
}

void LetterDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    TutorialLetterFriend::writeData(ServerResponse::getMap(answer, "tutorial_friend"));
    // The owned items are the player's across features: only an answer that
    // carries them replaces them.
    AnswerFieldRegistry::write({ AnswerFieldRegistry::kUserItem }, answer, { UserData::getInstance()->getAvatarId() });
    if (const VariantMap* phrases = ServerResponse::findMap(answer, "letter_fixed_data"))
        UserLetterFixedPhrase::writeData(*phrases);
    UserLetterBg::writeData(ServerResponse::getMap(answer, "letter_bg_data"));
}
