/*
 * Turns a return code into a guild error text and decides how many scenes closing the popup goes
 * back. The kind says which text was being entered; it selects the wording for word errors and,
 * unless the code is the request error, the number of scenes closed.
 */
#include "guild/screens/GuildErrorPopup.h"

#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"

namespace {

bool isNameKind(std::uint8_t kind) { return kind == GuildErrorPopup::Name || kind == GuildErrorPopup::ChangeName; }

bool isCommentKind(std::uint8_t kind)
{
    return kind == GuildErrorPopup::Comment || kind == GuildErrorPopup::ChangeComment;
}

} // namespace

// The NG word, unavailable word and missing user codes have no branch in getMessage(), so their
// text can come only from getSharedMessage().
bool GuildErrorPopup::isError(std::int16_t code)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    return isAny(code,
        { c.DEF_RETURN_CODE_ERROR_NG_WORD, c.DEF_RETURN_CODE_ERROR_UNAVAILABLE_WORD, c.DEF_RETURN_CODE_ERROR_NONE_WORD,
            c.DEF_RETURN_CODE_ERROR_UNDER_WORD, c.DEF_RETURN_CODE_ERROR_OVER_WORD,
            c.DEF_RETURN_CODE_ERROR_GUILD_NOT_EXIST, c.DEF_RETURN_CODE_ERROR_USER_NOT_EXIST,
            c.DEF_RETURN_CODE_ERROR_GUILD_REQUEST });
}

std::string GuildErrorPopup::getMessage(std::int16_t code, std::uint8_t kind)
{
    const DefineCode c = DefineCodeUtil::getDefine();
    // Comes first, so a shared text wins over the guild's own.
    if (std::string shared = getSharedMessage(code); !shared.empty())
        return shared;
    if (is(code, c.DEF_RETURN_CODE_ERROR_NONE_WORD)) {
        if (isNameKind(kind))
            return "ギルド名が入力されていません";
        return isCommentKind(kind) ? "ギルドコメントが入力されていません" : "";
    }
    // Too short and too long share one text, as it is built from both limits.
    if (isAny(code, { c.DEF_RETURN_CODE_ERROR_UNDER_WORD, c.DEF_RETURN_CODE_ERROR_OVER_WORD })) {
        const Define d = DefineUtil::getDefine();
        if (isNameKind(kind))
            return lengthText("ギルド名", d.DEF_GUILD_NAME_LENGTH_MIN, d.DEF_GUILD_NAME_LENGTH_MAX);
        if (isCommentKind(kind))
            return lengthText("ギルドコメント", d.DEF_GUILD_COMMENT_LENGTH_MIN, d.DEF_GUILD_COMMENT_LENGTH_MAX);
        return "";
    }
    if (is(code, c.DEF_RETURN_CODE_ERROR_GUILD_NOT_EXIST))
        return "ギルドが存在しません";
    if (is(code, c.DEF_RETURN_CODE_ERROR_GUILD_REQUEST))
        return "申請できない状態です";
    return "";
}

MyScene* GuildErrorPopup::scene(std::int16_t code, std::uint8_t kind)
{
    auto* popup = new GuildErrorPopup();
    return namedSceneOver(popup, popup->initCode(code, kind, getMessage(code, kind), 8), "GuildErrorPopup");
}

void GuildErrorPopup::close()
{
    // Tested before the kind, so a request error closes three scenes whatever the kind.
    if (is(getCode(), DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_GUILD_REQUEST))
        popScenes(3);
    else if (getKind() == ChangeName || getKind() == ChangeComment)
        popScenes(2);
    else
        popScenes(1);
}
