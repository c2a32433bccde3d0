/*
 * Carries the guild's management requests, from name and stance changes to expulsion and breakup.
 * Two bases hold shared work: one posts a single text and handles its refusal, the other posts a
 * picked member's two ids; their subclasses supply the keys, path and success handling. Successes
 * write the answer through a field table before the wait layer goes, except for the master change
 * and the breakup, which write nothing.
 */
#include "guild/requests/GuildManageConnects.h"

#include "guild/requests/GuildConnectMaking.h"
#include "guild/screens/GuildErrorPopup.h"

#include "core/RapidJsonEx.h"

// Adds one escaped text under the key the subclass gave its constructor, such as guild_name for a
// name change.
VariantMap GuildTextChangeConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params[m_param] = RapidJsonEx::escapeJsonString(m_text);
    return params;
}

// The subclass's error kind picks the guild notice; a code that takeRequestError does not take
// goes on to the shared handling.
void GuildTextChangeConnect::onConnectErr(std::int16_t code)
{
    if (!GuildErrorPopup::takeRequestError(*this, code, m_errorKind))
        ConnectBase::onConnectErr(code);
}

GuildNameChangeConnect::GuildNameChangeConnect()
    : GuildTextChangeConnect("guild_name", GuildErrorPopup::ChangeName)
{
}

GuildNameChangeConnect* GuildNameChangeConnect::create()
{
    return guildMadeConnect(new GuildNameChangeConnect());
}

bool GuildNameChangeConnect::init()
{
    // m_url is set only once the base init has succeeded; a false result makes create return none.
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildNameChangeConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildCommentChangeConnect::GuildCommentChangeConnect()
    : GuildTextChangeConnect("guild_comment", GuildErrorPopup::ChangeComment)
{
}

GuildCommentChangeConnect* GuildCommentChangeConnect::create()
{
    return guildMadeConnect(new GuildCommentChangeConnect());
}

bool GuildCommentChangeConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildCommentChangeConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildUpdateRecruitmentTypeConnect* GuildUpdateRecruitmentTypeConnect::create()
{
    return guildMadeConnect(new GuildUpdateRecruitmentTypeConnect());
}

bool GuildUpdateRecruitmentTypeConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

VariantMap GuildUpdateRecruitmentTypeConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["recruitment_type"] = std::to_string(m_type);
    return params;
}

void GuildUpdateRecruitmentTypeConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildUpdateChatConnect* GuildUpdateChatConnect::create()
{
    return guildMadeConnect(new GuildUpdateChatConnect());
}

bool GuildUpdateChatConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

VariantMap GuildUpdateChatConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["chat_flg"] = std::to_string(m_flag);
    return params;
}

void GuildUpdateChatConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildUpdateStanceConnect* GuildUpdateStanceConnect::create()
{
    return guildMadeConnect(new GuildUpdateStanceConnect());
}

bool GuildUpdateStanceConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

// The four stances travel together in every post, so a change to one needs the other three set to
// their current values first; a stance the caller did not set goes out as whatever its member
// holds.
VariantMap GuildUpdateStanceConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["battle_stance_id"] = std::to_string(m_battle);
    params["chat_stance_id"] = std::to_string(m_chat);
    params["equipment_stance_id"] = std::to_string(m_equipment);
    params["recruitment_stance_id"] = std::to_string(m_recruitment);
    return params;
}

void GuildUpdateStanceConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

// The common fields come first, then the picked member's two ids under the keys given by the
// subclass, so one method serves both the expulsion and the master change.
VariantMap GuildMemberPickConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params[m_ownKey] = std::to_string(m_ownId);
    params[m_avatarKey] = std::to_string(m_avatarId);
    return params;
}

GuildExpulsionConnect::GuildExpulsionConnect()
    : GuildMemberPickConnect("expulsion_own_id", "expulsion_avatar_id")
{
}

GuildExpulsionConnect* GuildExpulsionConnect::create()
{
    return guildMadeConnect(new GuildExpulsionConnect());
}

bool GuildExpulsionConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildExpulsionConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildMasterChangeConnect::GuildMasterChangeConnect()
    : GuildMemberPickConnect("new_master_own_id", "new_master_avatar_id")
{
}

GuildMasterChangeConnect* GuildMasterChangeConnect::create()
{
    return guildMadeConnect(new GuildMasterChangeConnect());
}

bool GuildMasterChangeConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

// No record changes here; the stored guild shows the new master only after some later answer
// writes it.
void GuildMasterChangeConnect::onConnectSuccess(VariantMap& /*answer*/)
{
    removeWaitLayer();
}

GuildBreakupConnect* GuildBreakupConnect::create()
{
    return guildMadeConnect(new GuildBreakupConnect());
}

bool GuildBreakupConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

// As with the master change, the answer is ignored and the stored guild state stays as it was.
void GuildBreakupConnect::onConnectSuccess(VariantMap& /*answer*/)
{
    removeWaitLayer();
}
