/*
 * Sends a phrase's new text and sorts the failures. A text refused for its words or length removes
 * the request and opens the matching notice; other codes open the error popup with a retry, and
 * the request stays until that is closed.
 */
#include "letter/requests/LetterFixedPhraseTextChangeConnect.h"

#include "letter/screens/LetterFixedPhraseErrorPopups.h"

#include "core/Str.h"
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
    // The breaks are replaced before makePhraseParams escapes the text; JSON escaping rewrites
    // line breaks, so a later replace would find none.
    return makePhraseParams("text", Str::strReplace(m_text, "\n", "#n"));
}

void LetterFixedPhraseTextChangeConnect::onConnectErr(std::int16_t code)
{
    const DefineCode codes = DefineCodeUtil::getDefine();
    const bool badWords = code == codes.DEF_RETURN_CODE_ERROR_NG_WORD;
    const bool badLength = code == codes.DEF_RETURN_CODE_ERROR_NONE_WORD
        || code == codes.DEF_RETURN_CODE_ERROR_UNDER_WORD || code == codes.DEF_RETURN_CODE_ERROR_OVER_WORD;
    engine::Director* director = engine::Director::getInstance();
    if (badWords || badLength) {
        // Leaving the parent may drop the last reference to this request, so this one keeps it
        // alive until the method returns.
        const engine::RefPtr<ConnectBase> keep(this);
        removeFromParentAndCleanup(true);
        MyScene* popup
            = badWords ? LetterMakeFixedPhraseErrorPopup::scene() : LetterMakeFixedPhraseWordCountErrorPopup::scene();
        if (popup)
            director->pushScene(popup);
        return;
    }
    // Closing only removes the request: the screen stays where it was.
    const engine::RefPtr<ConnectBase> self(this);
    // The captured reference keeps the request alive as long as the popup holds the callback.
    auto close = [self] { self->removeFromParentAndCleanup(true); };
    if (MyScene* popup = PopupError::scene(code, retryAction(), close))
        director->pushScene(popup);
}
