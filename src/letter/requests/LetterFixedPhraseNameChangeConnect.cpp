#include "letter/requests/LetterFixedPhraseNameChangeConnect.h"

#include "letter/data/UserLetterFixedPhrase.h"
#include "profile/screens/MyStatusInputErrorPopup.h"

#include "core/RapidJsonEx.h"
#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <string>

LetterFixedPhraseNameChangeConnect* LetterFixedPhraseNameChangeConnect::create()
{
    auto* request = new LetterFixedPhraseNameChangeConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool LetterFixedPhraseNameChangeConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap LetterFixedPhraseNameChangeConnect::makePostData()
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["slot_id"] = std::to_string(m_slotId);
    params["name"] = RapidJsonEx::escapeJsonString(m_name);
    return params;
}

void LetterFixedPhraseNameChangeConnect::onConnectSuccess(VariantMap& answer)
{
    UserLetterFixedPhrase::writeData(ServerResponse::getMap(answer, "letter_fixed_data"));
}

void LetterFixedPhraseNameChangeConnect::onConnectErr(std::int16_t code)
{
    if (code != DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_NG_WORD) {
        ConnectBase::onConnectErr(code);
        return;
    }
    // The notice only pops itself: the screen must be usable under it.
    removeWaitLayer();
    const Define define = DefineUtil::getDefine();
    if (MyScene* popup = MyStatusInputErrorPopup::scene(code, kLabel, define.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MIN,
            define.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MAX))
        engine::Director::getInstance()->pushScene(popup);
}
