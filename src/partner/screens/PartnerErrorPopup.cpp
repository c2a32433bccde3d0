#include "partner/screens/PartnerErrorPopup.h"

#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"

#include <algorithm>

namespace {

// A code of the record that reads 0 is not defined yet and matches no answer.
bool is(std::int16_t code, std::int16_t defined) { return defined != 0 && code == defined; }

bool isTagKind(std::uint8_t kind)
{
    return kind == PartnerErrorPopup::TagName || kind == PartnerErrorPopup::ChangeTagName;
}

std::string lengthText(const char* what, int low, int high)
{
    return std::string(what) + "は" + std::to_string(low) + "〜" + std::to_string(high) + "文字で\n入力してください";
}

// The codes after which the partner state is downloaded again.
bool leadsToTheEntry(std::int16_t code)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    return is(code, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CONSENT)
        || is(code, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CANCEL)
        || is(code, c.DEF_RETURN_CODE_ERROR_PARTNER_ALREADY_PARTNER);
}

} // namespace

bool PartnerErrorPopup::isError(std::int16_t code)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    for (const std::int16_t defined : { c.DEF_RETURN_CODE_ERROR_NG_WORD, c.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD,
             c.DEF_RETURN_CODE_ERROR_NONE_WORD, c.DEF_RETURN_CODE_ERROR_UNDER_WORD, c.DEF_RETURN_CODE_ERROR_OVER_WORD,
             c.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CONSENT,
             c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CANCEL, c.DEF_RETURN_CODE_ERROR_PARTNER_REQUEST,
             c.DEF_RETURN_CODE_ERROR_PARTNER_ALREADY_PARTNER }) {
        if (is(code, defined))
            return true;
    }
    return false;
}

bool PartnerErrorPopup::takeRequestError(ConnectBase& request, std::int16_t code, std::uint8_t kind)
{
    if (!isError(code))
        return false;
    takeRequest(request, [code, kind] { return scene(code, kind); });
    return true;
}

std::string PartnerErrorPopup::getMessage(std::int16_t code, std::uint8_t kind)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    if (is(code, c.DEF_RETURN_CODE_ERROR_NG_WORD) || is(code, c.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD))
        return "不正な文字が使用されています";
    if (is(code, c.DEF_RETURN_CODE_ERROR_NONE_WORD)) {
        if (kind == PlayerName)
            return "名前が入力されていません";
        return isTagKind(kind) ? "タッグ名が入力されていません" : "";
    }
    if (is(code, c.DEF_RETURN_CODE_ERROR_UNDER_WORD) || is(code, c.DEF_RETURN_CODE_ERROR_OVER_WORD)) {
        const Define d = DefineUtil::getDefine();
        if (kind == PlayerName)
            return lengthText("名前", d.DEF_USER_NAME_LENGTH_MIN, d.DEF_USER_NAME_LENGTH_MAX);
        if (isTagKind(kind))
            return lengthText("タッグ名", d.DEF_PARTNER_TAG_NAME_LENGTH_MIN, d.DEF_PARTNER_TAG_NAME_LENGTH_MAX);
        return "";
    }
    if (is(code, c.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST))
        return "該当のユーザーが\n見つかりませんでした";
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
    return namedSceneOver(popup, popup->init(code, kind), "PartnerErrorPopup");
}

bool PartnerErrorPopup::init(std::int16_t code, std::uint8_t kind)
{
    m_code = code;
    m_kind = kind;
    const bool tall = is(code, DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_PARTNER_REQUEST_CONSENT);
    return initNotice(getMessage(code, kind), 8, tall ? kTallHeight : kHeight);
}

void PartnerErrorPopup::callbackYes(engine::Ref*)
{
    if (m_closed)
        return;
    m_closed = true;
    if (is(m_code, DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_PARTNER_REQUEST)) {
        popScenes(3);
    } else if (leadsToTheEntry(m_code)) {
        engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Partner));
    } else {
        popScenes(m_kind == ChangeTagName ? 2 : 1);
    }
}

MyScene* PartnerPenaltyPopup::scene(const std::string& message)
{
    auto* popup = new PartnerPenaltyPopup();
    return namedSceneOver(popup, popup->initNotice(message, 10), "PartnerPenaltyPopup");
}

void PartnerPenaltyPopup::callbackYes(engine::Ref*)
{
    if (m_closed)
        return;
    m_closed = true;
    popScenes(1);
}
