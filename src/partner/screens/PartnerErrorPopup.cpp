/*
 * Turns a refused partner request's code into a message and into the place where the player lands
 * on closing it. The code and the kind of input, both given when the popup is made, decide the
 * text and the way out: some codes rebuild the partner screen from the root, the others pop scenes
 * off the stack.
 */
#include "partner/screens/PartnerErrorPopup.h"

#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"

namespace {

bool isTagKind(std::uint8_t kind)
{
    return kind == PartnerErrorPopup::TagName || kind == PartnerErrorPopup::ChangeTagName;
}

} // namespace

bool PartnerErrorPopup::isError(std::int16_t code)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    // The codes for NG word, unavailable word and missing user have no branch in getMessage, so
    // their text can come only from getSharedMessage.
    return isAny(code,
        { c.DEF_RETURN_CODE_ERROR_NG_WORD, c.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD, c.DEF_RETURN_CODE_ERROR_NONE_WORD,
            c.DEF_RETURN_CODE_ERROR_UNDER_WORD, c.DEF_RETURN_CODE_ERROR_OVER_WORD,
            c.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CONSENT,
            c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CANCEL, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST,
            c.DEF_RETURN_CODE_ERROR_PARTNER_ALREADY_PARTNER });
}

std::string PartnerErrorPopup::getMessage(std::int16_t code, std::uint8_t kind)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    // Shared texts win: a code that has one never reaches the branches below.
    if (std::string shared = getSharedMessage(code); !shared.empty())
        return shared;
    if (is(code, c.DEF_RETURN_CODE_ERROR_NONE_WORD)) {
        if (kind == PlayerName)
            return "名前が入力されていません";
        return isTagKind(kind) ? "タッグ名が入力されていません" : "";
    }
    // Too short and too long get the same text, built from both limits of the name in question.
    if (isAny(code, { c.DEF_RETURN_CODE_ERROR_UNDER_WORD, c.DEF_RETURN_CODE_ERROR_OVER_WORD })) {
        const Define d = DefineUtil::getDefine();
        if (kind == PlayerName)
            return lengthText("名前", d.DEF_USER_NAME_LENGTH_MIN, d.DEF_USER_NAME_LENGTH_MAX, "\n");
        if (isTagKind(kind))
            return lengthText("タッグ名", d.DEF_PARTNER_TAG_NAME_LENGTH_MIN, d.DEF_PARTNER_TAG_NAME_LENGTH_MAX, "\n");
        return "";
    }
    if (is(code, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CONSENT))
        return "申請相手が承諾しています\nパートナーを解消したい場合は\nパートナー管理からパートナー解消を\n申請してください";
    if (is(code, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CANCEL))
        return "申請をキャンセルしました";
    if (is(code, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST))
        return "申請できない状態です";
    if (is(code, c.DEF_RETURN_CODE_ERROR_PARTNER_ALREADY_PARTNER))
        return "パートナーが存在するため\n登録できませんでした";
    return "";
}

MyScene* PartnerErrorPopup::scene(std::int16_t code, std::uint8_t kind)
{
    auto* popup = new PartnerErrorPopup();
    // The consent text runs to four lines, so this code alone takes kTallHeight.
    const bool tall = is(code, DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CONSENT);
    return namedSceneOver(
        popup, popup->initCode(code, kind, getMessage(code, kind), 8, tall ? kTallHeight : kHeight), "PartnerErrorPopup");
}

void PartnerErrorPopup::close()
{
    const DefineCode c = DefineCodeUtil::getDefine();
    // Tested first, so three scenes go whatever the kind is.
    if (is(getCode(), c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST)) {
        popScenes(3);
    } else if (isAny(getCode(),
                   { c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CONSENT, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CANCEL,
                       c.DEF_RETURN_CODE_ERROR_PARTNER_ALREADY_PARTNER })) {
        // Another player answered first: the partner state is downloaded again.
        engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Partner));
    } else {
        // A changed tag name goes back one scene further than the other kinds, including TagName,
        // which shares its texts.
        popScenes(getKind() == ChangeTagName ? 2 : 1);
    }
}
