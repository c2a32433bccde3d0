/*
 * Sends the requests about an existing pair, the desired stances and the push settings, and writes
 * their answers into the matching records. Four of them are request objects: create() yields one
 * with its URL set, the caller fills any setters, and makePostData() adds the values to the common
 * parameters. The stance change has no request object here; it passes path, parameters and a write
 * function to sendStance().
 */
#include "partner/requests/PartnerPairConnects.h"

#include "partner/screens/PartnerErrorPopup.h"

#include "core/RapidJsonEx.h"
#include "data/UserData.h"

#include "engine/RefPtr.h"

#include <string>

namespace {

template <class Request> Request* made(Request* request)
{
    return engine::autoreleaseIfInitialised(request, request->init());
}

// The qualified ConnectBase::init() bypasses virtual dispatch. The derived init() methods call
// this helper, so a plain request.init() would come back here and recurse without end. url is
// assigned after the base has succeeded.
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
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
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
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

PartnerLogConnect* PartnerLogConnect::create() { return made(new PartnerLogConnect()); }

bool PartnerLogConnect::init() { return pointAt(*this, m_url, kPath); }

VariantMap PartnerLogConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // With no setter called, the members' defaults go out: "1" for now_page and "0" for page_flg.
    params["now_page"] = std::to_string(m_nowPage);
    params["page_flg"] = std::to_string(m_pageFlg);
    return params;
}

void PartnerLogConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

namespace {

// A free function that needs nothing but the answer, so writing the stances does not depend on the
// object that started the update.
void takeStances(const VariantMap& answer)
{
    AnswerFieldRegistry::write(
        PartnerUserStanceConnect::kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

} // namespace

// The three values are turned to text at once, so arguments 1, 2, 3 are sent as "1", "2", "3" and
// nothing is kept in this object.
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
    // Both settings are sent together, so a caller changing one must also set the other to its
    // current value; otherwise its default goes out as "0".
    params["partner_push_state"] = std::to_string(m_pushState);
    params["partner_chat_recieve_cycle"] = std::to_string(m_cycle);
    return params;
}

void UserPartnerPushSettingConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}
