#include "partner/requests/PartnerPairConnects.h"

#include "partner/data/PartnerLogInfoData.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/UserPartner.h"
#include "partner/screens/PartnerErrorPopup.h"

#include "guild/data/GuildAnswerRead.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/UserSetting.h"

#include "engine/RefPtr.h"

#include <string>

namespace {

template <class Request> Request* made(Request* request)
{
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool pointAt(ConnectBase& request, std::string& url, const char* path)
{
    if (!request.ConnectBase::init())
        return false;
    url = path;
    return true;
}

} // namespace

PartnerNameChangeConnect* PartnerNameChangeConnect::create() { return made(new PartnerNameChangeConnect()); }

bool PartnerNameChangeConnect::init() { return pointAt(*this, m_url, kPath); }

VariantMap PartnerNameChangeConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["tag_name"] = RapidJsonEx::escapeJsonString(m_tagName);
    return params;
}

void PartnerNameChangeConnect::onConnectSuccess(VariantMap& answer)
{
    BasePartnerMainData::Data pair = PartnerMainData::getInstance()->getData();
    pair.tag_name = ServerResponse::getString(answer, "tag_name", "");
    PartnerMainData::getInstance()->setData(pair);
}

void PartnerNameChangeConnect::onConnectErr(std::int16_t code)
{
    if (!PartnerErrorPopup::takeRequestError(*this, code, PartnerErrorPopup::ChangeTagName))
        ConnectBase::onConnectErr(code);
}

PartnerBreakupConnect* PartnerBreakupConnect::create() { return made(new PartnerBreakupConnect()); }

bool PartnerBreakupConnect::init() { return pointAt(*this, m_url, kPath); }

void PartnerBreakupConnect::onConnectSuccess(VariantMap& answer)
{
    PartnerMainData::getInstance()->setAllData(ServerResponse::getMap(answer, "partner_data"));
}

PartnerLogConnect* PartnerLogConnect::create() { return made(new PartnerLogConnect()); }

bool PartnerLogConnect::init() { return pointAt(*this, m_url, kPath); }

VariantMap PartnerLogConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["now_page"] = std::to_string(m_nowPage);
    params["page_flg"] = std::to_string(m_pageFlg);
    return params;
}

void PartnerLogConnect::onConnectSuccess(VariantMap& answer)
{
    PartnerLogInfoData* log = PartnerLogInfoData::getInstance();
    log->setNowPage(guildWord(answer, "next_page"));
    log->setPageMax(guildWord(answer, "page_max"));
    log->setAllData(ServerResponse::getMap(answer, "partner_info"));
}

namespace {

// The answer's three values (0 when missing) into the partner state, whoever asked.
void takeStances(const VariantMap& answer)
{
    UserPartner::Data state = UserPartner::getInstance()->getData();
    state.invite_flg = guildByte(answer, "invite_flg");
    state.battle_stance_id = guildByte(answer, "battle_stance_id");
    state.chat_stance_id = guildByte(answer, "chat_stance_id");
    UserPartner::getInstance()->setData(state);
}

} // namespace

void PartnerUserStanceConnect::startUpdateStance(
    std::uint8_t inviteFlg, std::uint8_t battleStanceId, std::uint8_t chatStanceId)
{
    sendStance({ kPath,
        VariantMap { { "invite_flg", std::to_string(inviteFlg) }, { "battle_stance_id", std::to_string(battleStanceId) },
            { "chat_stance_id", std::to_string(chatStanceId) } },
        takeStances, kRetryKey });
}

UserPartnerPushSettingConnect* UserPartnerPushSettingConnect::create()
{
    return made(new UserPartnerPushSettingConnect());
}

bool UserPartnerPushSettingConnect::init() { return pointAt(*this, m_url, kPath); }

VariantMap UserPartnerPushSettingConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["partner_push_state"] = std::to_string(m_pushState);
    params["partner_chat_recieve_cycle"] = std::to_string(m_cycle);
    return params;
}

void UserPartnerPushSettingConnect::onConnectSuccess(VariantMap& answer)
{
    if (const VariantMap* setting = ServerResponse::findMap(answer, "user_setting"))
        UserSetting::getInstance()->saveSettingData(*setting);
}
