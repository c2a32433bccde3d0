#include "letter/requests/LetterFixedPhraseTextChangeConnect.h"

#include "profile/screens/MyStatusInputErrorPopup.h"

#include "core/Str.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

LetterFixedPhraseTextChangeConnect* LetterFixedPhraseTextChangeConnect::create()
{
    auto* request = new LetterFixedPhraseTextChangeConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool LetterFixedPhraseTextChangeConnect::init()
{
    if (!LetterFixedPhraseConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap LetterFixedPhraseTextChangeConnect::makePostData()
{
    return makePhraseParams("text", Str::strReplace(m_text, "\n", "#n"));
}

void LetterFixedPhraseTextChangeConnect::onConnectErr(std::int16_t code)
{
    const DefineCode codes = DefineCodeUtil::getDefine();
    const bool refused = code == codes.DEF_RETURN_CODE_ERROR_NG_WORD || code == codes.DEF_RETURN_CODE_ERROR_NONE_WORD
        || code == codes.DEF_RETURN_CODE_ERROR_UNDER_WORD || code == codes.DEF_RETURN_CODE_ERROR_OVER_WORD;
    engine::Director* director = engine::Director::getInstance();
    if (refused) {
        const engine::RefPtr<ConnectBase> keep(this);
        removeFromParentAndCleanup(true);
        const Define define = DefineUtil::getDefine();
        if (MyScene* popup = MyStatusInputErrorPopup::scene(code, kLabel,
                define.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MIN, define.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MAX))
            director->pushScene(popup);
        return;
    }
    // Closing only removes the request: the screen stays where it was.
    const engine::RefPtr<ConnectBase> self(this);
    auto close = [self] { self->removeFromParentAndCleanup(true); };
    if (MyScene* popup = PopupError::scene(code, retryAction(), close))
        director->pushScene(popup);
}
