/*
 * Asks for pages of the guild log and sends a nice for one letter, each answer going through its
 * class's field table before the wait layer goes. Both page requests share one makePostData, so
 * they differ only in path and table.
 */
#include "guild/requests/GuildLogConnects.h"

#include "guild/data/GuildLogData.h"
#include "guild/requests/GuildConnectMaking.h"

#include <string>

// Page 2 with flag 1 goes out as "2" and "1"; both start at 0, so the setters must run before the
// post.
VariantMap GuildLogPageConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["now_page"] = std::to_string(m_nowPage);
    params["page_flg"] = std::to_string(m_pageFlg);
    return params;
}

GuildLogInfoDownloadConnect* GuildLogInfoDownloadConnect::create()
{
    return guildMadeConnect(new GuildLogInfoDownloadConnect());
}

bool GuildLogInfoDownloadConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildLogInfoDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildLogThankDownloadConnect* GuildLogThankDownloadConnect::create()
{
    return guildMadeConnect(new GuildLogThankDownloadConnect());
}

bool GuildLogThankDownloadConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildLogThankDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildLogThankNiceConnect* GuildLogThankNiceConnect::create()
{
    return guildMadeConnect(new GuildLogThankNiceConnect());
}

bool GuildLogThankNiceConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

VariantMap GuildLogThankNiceConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["thank_id"] = std::to_string(m_thankId);
    return params;
}

void GuildLogThankNiceConnect::onConnectSuccess(VariantMap& answer)
{
    // Both fields are marked orEmpty, so an answer without "user_guild_thank" counts as an empty
    // list and does not keep the old one.
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}
