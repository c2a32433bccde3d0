#include "letter/requests/LetterFixedPhraseNameChangeConnect.h"

#include "letter/screens/LetterFixedPhraseErrorPopups.h"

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
    // The request stays under the notice, whose close leaves for the list;
    // the waiting layer goes so that nothing sits over the notice.
    removeWaitLayer();
    if (MyScene* popup = LetterMakeFixedPhraseErrorPopup::scene())
        engine::Director::getInstance()->pushScene(popup);
}
