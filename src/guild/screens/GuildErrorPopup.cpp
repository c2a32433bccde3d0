#include "guild/screens/GuildErrorPopup.h"

#include "core/ConnectBase.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <algorithm>

namespace {

// A code of the record that reads 0 is not defined yet and matches no answer.
bool is(std::int16_t code, std::int16_t defined) { return defined != 0 && code == defined; }

bool isNameKind(std::uint8_t kind) { return kind == GuildErrorPopup::Name || kind == GuildErrorPopup::ChangeName; }

bool isCommentKind(std::uint8_t kind)
{
    return kind == GuildErrorPopup::Comment || kind == GuildErrorPopup::ChangeComment;
}

// "<what>は<low>〜<high>文字で入力してください"
std::string lengthText(const char* what, int low, int high)
{
    return std::string(what) + "は" + std::to_string(low) + "〜" + std::to_string(high) + "文字で入力してください";
}

} // namespace

bool GuildErrorPopup::isError(std::int16_t code)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    for (const std::int16_t defined : { c.DEF_RETURN_CODE_ERROR_NG_WORD, c.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD,
             c.DEF_RETURN_CODE_ERROR_NONE_WORD, c.DEF_RETURN_CODE_ERROR_UNDER_WORD, c.DEF_RETURN_CODE_ERROR_OVER_WORD,
             c.DEF_RETURN_CODE_ERROR_GUILD_NOT_EXIST, c.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST,
             c.DEF_RETURN_CODE_ERROR_GUILD_REQUEST }) {
        if (is(code, defined))
            return true;
    }
    return false;
}

std::string GuildErrorPopup::getMessage(std::int16_t code, std::uint8_t kind)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    if (is(code, c.DEF_RETURN_CODE_ERROR_NG_WORD) || is(code, c.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD))
        return "不正な文字が使用されています";
    if (is(code, c.DEF_RETURN_CODE_ERROR_NONE_WORD)) {
        if (isNameKind(kind))
            return "ギルド名が入力されていません";
        return isCommentKind(kind) ? "ギルドコメントが入力されていません" : "";
    }
    if (is(code, c.DEF_RETURN_CODE_ERROR_UNDER_WORD) || is(code, c.DEF_RETURN_CODE_ERROR_OVER_WORD)) {
        const Define d = DefineUtil::getDefine();
        if (isNameKind(kind))
            return lengthText("ギルド名", d.DEF_GUILD_NAME_LENGTH_MIN, d.DEF_GUILD_NAME_LENGTH_MAX);
        if (isCommentKind(kind))
            return lengthText("ギルドコメント", d.DEF_GUILD_COMMENT_LENGTH_MIN, d.DEF_GUILD_COMMENT_LENGTH_MAX);
        return "";
    }
    if (is(code, c.DEF_RETURN_CODE_ERROR_GUILD_NOT_EXIST))
        return "ギルドが存在しません";
    if (is(code, c.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST))
        return "該当のユーザーが\n見つかりませんでした";
    if (is(code, c.DEF_RETURN_CODE_ERROR_GUILD_REQUEST))
        return "申請できない状態です";
    return "";
}

MyScene* GuildErrorPopup::scene(std::int16_t code, std::uint8_t kind)
{
    auto* popup = new GuildErrorPopup();
    return namedSceneOver(popup, popup->init(code, kind), "GuildErrorPopup");
}

bool GuildErrorPopup::takeRequestError(ConnectBase& request, std::int16_t code, std::uint8_t kind)
{
    if (!isError(code))
        return false;
    takeRequest(request, [code, kind] { return scene(code, kind); });
    return true;
}

bool GuildErrorPopup::init(std::int16_t code, std::uint8_t kind)
{
    m_code = code;
    m_kind = kind;
    return initNotice(getMessage(code, kind), 8);
}

void GuildErrorPopup::callbackYes(engine::Ref*)
{
    if (m_closed)
        return;
    m_closed = true;
    const DefineCode c = DefineCodeUtil::getDefine();
    if (is(m_code, c.DEF_RETURN_CODE_ERROR_GUILD_REQUEST))
        popScenes(3);
    else if (m_kind == ChangeName || m_kind == ChangeComment)
        popScenes(2);
    else
        popScenes(1);
}

MyScene* GuildPenaltyPopup::scene(const std::string& message)
{
    auto* popup = new GuildPenaltyPopup();
    return namedSceneOver(popup, popup->initNotice(message, 8), "GuildPenaltyPopup");
}

void GuildPenaltyPopup::callbackYes(engine::Ref*)
{
    if (m_closed)
        return;
    m_closed = true;
    popScenes(1);
}
