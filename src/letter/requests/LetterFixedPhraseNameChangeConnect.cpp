#include "letter/requests/LetterFixedPhraseNameChangeConnect.h"

#include "profile/screens/MyStatusInputErrorPopup.h"

#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

LetterFixedPhraseNameChangeConnect* LetterFixedPhraseNameChangeConnect::create()
{
    auto* request = new LetterFixedPhraseNameChangeConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool LetterFixedPhraseNameChangeConnect::init()
{
    if (!LetterFixedPhraseConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap LetterFixedPhraseNameChangeConnect::makePostData()
{
    return makePhraseParams("name", m_name);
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
