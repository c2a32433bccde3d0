#include "guild/requests/GuildLogConnects.h"

#include "guild/data/GuildAnswerRead.h"
#include "guild/data/GuildLogData.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/requests/GuildConnectMaking.h"

#include "core/ServerResponse.h"

#include <string>

namespace {

void takePage(GuildLogPage& page, const VariantMap& answer)
{
    page.setNowPage(guildWord(answer, "next_page"));
    page.setPageMax(guildWord(answer, "page_max"));
}

void closeAnswered(const VariantMap& answer)
{
    UserGuildThank::getInstance()->setAllData(ServerResponse::getMap(answer, "user_guild_thank"));
    GuildLogThankData::getInstance()->changeNice(UserGuildThank::getInstance()->getData());
}

} // namespace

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
    GuildLogInfoData* log = GuildLogInfoData::getInstance();
    takePage(*log, answer);
    log->setAllData(ServerResponse::getMap(answer, "guild_info"));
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
    GuildLogThankData* log = GuildLogThankData::getInstance();
    takePage(*log, answer);
    log->setAllData(ServerResponse::getMap(answer, "guild_thank"));
    closeAnswered(answer);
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
    GuildLogThankData::getInstance()->setNiceOneData(ServerResponse::getMap(answer, "nice_data"));
    closeAnswered(answer);
    removeWaitLayer();
}
