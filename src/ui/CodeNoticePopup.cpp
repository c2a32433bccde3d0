/*
 * Matches return codes, words the shared messages and lets each notice close a single time. A
 * feature gets its text from getSharedMessage or lengthText and hands it to initCode with the code
 * and kind; the button then arrives in callbackYes. CodeNoticePopup leaves the closing to the
 * feature's close, while WaitNoticePopup pops one scene itself.
 */
#include "ui/CodeNoticePopup.h"

#include "data/DefineCode.h"
#include "ui/MyScene.h"

bool CodeNoticePopup::isAny(std::int16_t code, std::initializer_list<std::int16_t> defined)
{
    for (const std::int16_t one : defined) {
        if (is(code, one))
            return true;
    }
    return false;
}

std::string CodeNoticePopup::getSharedMessage(std::int16_t code)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    if (isAny(code, { c.DEF_RETURN_CODE_ERROR_NG_WORD, c.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD }))
        return "不正な文字が使用されています";
    if (is(code, c.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST))
        return "該当のユーザーが\n見つかりませんでした";
    return "";
}

std::string CodeNoticePopup::lengthText(const char* what, int low, int high, const char* gap)
{
    // For example 名前, 1 and 10 with an empty gap give 名前は1〜10文字で入力してください; a line break as gap
    // splits the sentence before 入力.
    return std::string(what) + "は" + std::to_string(low) + "〜" + std::to_string(high) + "文字で" + gap
        + "入力してください";
}

bool CodeNoticePopup::initCode(
    std::int16_t code, std::uint8_t kind, const std::string& message, float textRise, float height)
{
    m_code = code;
    m_kind = kind;
    return initNotice(message, textRise, height);
}

void CodeNoticePopup::callbackYes(engine::Ref*)
{
    if (m_closed)
        return;
    // Set before close runs, so a tap that arrives during the closing already returns above.
    m_closed = true;
    close();
}

MyScene* WaitNoticePopup::sceneOf(WaitNoticePopup* popup, const std::string& message, float textRise, const char* name)
{
    return namedSceneOver(popup, popup->initNotice(message, textRise), name);
}

void WaitNoticePopup::callbackYes(engine::Ref*)
{
    if (m_closed)
        return;
    m_closed = true;
    popScenes(1);
}
