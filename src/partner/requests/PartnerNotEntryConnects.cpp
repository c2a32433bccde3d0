/*
 * Sends the searches, invitations, consents and withdrawals of a player without a partner and
 * writes the answers into the partner records. Each create() runs init(), which sets the URL; the
 * caller then fills the setters, and makePostData() reads those fields when it is called, so a
 * setter used later has no effect on that post. The requests about one other player inherit their
 * parameters and success handling from PartnerNotEntryOpponentConnect and differ in path and error
 * handling.
 */
#include "partner/requests/PartnerNotEntryConnects.h"

#include "partner/screens/PartnerErrorPopup.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"

#include "engine/RefPtr.h"

#include <string>

namespace {

// The constructors are private, so the new stays in the class's own create() and just the pointer
// comes here. init() has already run when autoreleaseIfInitialised is entered, which receives the
// object together with the result.
template <class Request> Request* made(Request* request)
{
    return engine::autoreleaseIfInitialised(request, request->init());
}

} // namespace

PartnerNotEntryUserSearchConnect* PartnerNotEntryUserSearchConnect::create()
{
    return made(new PartnerNotEntryUserSearchConnect());
}

bool PartnerNotEntryUserSearchConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap PartnerNotEntryUserSearchConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["search_avatar_id"] = m_avatarId;
    // Escaped as JSON string content: a name typed as a"b goes out as a\"b.
    params["search_user_name"] = RapidJsonEx::escapeJsonString(m_userName);
    // to_string widens the std::uint8_t to int, so 5 is sent as the text "5"; assigned as a
    // character it would be the control code 5.
    params["search_usual_login_time"] = std::to_string(m_usualLoginTime);
    return params;
}

void PartnerNotEntryUserSearchConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

void PartnerNotEntryUserSearchConnect::onConnectErr(std::int16_t code)
{
    // True means the popup has taken the code, so the base handler is skipped and the player does
    // not get two error messages for one failure.
    if (!PartnerErrorPopup::takeRequestError(*this, code, PartnerErrorPopup::PlayerName))
        ConnectBase::onConnectErr(code);
}

PartnerNotEntryStanceSearchConnect* PartnerNotEntryStanceSearchConnect::create()
{
    return made(new PartnerNotEntryStanceSearchConnect());
}

bool PartnerNotEntryStanceSearchConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap PartnerNotEntryStanceSearchConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["search_battle_stance_id"] = std::to_string(m_battleStanceId);
    params["search_chat_stance_id"] = std::to_string(m_chatStanceId);
    return params;
}

void PartnerNotEntryStanceSearchConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

void PartnerNotEntryStanceSearchConnect::onConnectErr(std::int16_t code)
{
    if (!PartnerErrorPopup::takeRequestError(*this, code, PartnerErrorPopup::PlayerName))
        ConnectBase::onConnectErr(code);
}

// The path is a parameter because this base has no kPath; the derived init() passes its own. If
// ConnectBase::init() fails, m_url is left untouched and the false travels back to made().
bool PartnerNotEntryOpponentConnect::initPath(const char* path)
{
    if (!ConnectBase::init())
        return false;
    m_url = path;
    return true;
}

VariantMap PartnerNotEntryOpponentConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["opponent_own_id"] = std::to_string(m_opponentOwnId);
    params["opponent_avatar_id"] = std::to_string(m_opponentAvatarId);
    return params;
}

void PartnerNotEntryOpponentConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

PartnerNotEntryRequestAndInviteSetConnect* PartnerNotEntryRequestAndInviteSetConnect::create()
{
    return made(new PartnerNotEntryRequestAndInviteSetConnect());
}

void PartnerNotEntryRequestAndInviteSetConnect::onConnectErr(std::int16_t code)
{
    if (!PartnerErrorPopup::takeRequestError(*this, code, PartnerErrorPopup::PlayerName))
        ConnectBase::onConnectErr(code);
}

PartnerNotEntryInviteConsentConnect* PartnerNotEntryInviteConsentConnect::create()
{
    return made(new PartnerNotEntryInviteConsentConnect());
}

void PartnerNotEntryInviteConsentConnect::onConnectSuccess(VariantMap& answer)
{
    // Runs first and unconditionally, so both partner lists are refilled even when the answer has
    // no guardians and the method returns early below.
    PartnerNotEntryOpponentConnect::onConnectSuccess(answer);
    // kUserGuardian is not among kAnswerFields, so it is looked up separately. When it is absent
    // the guardian list stays as it was, whereas a missing partner list is emptied.
    const VariantMap* guardians = ServerResponse::findMap(answer, AnswerFieldRegistry::kUserGuardian);
    if (!guardians)
        return;
    // The handle makes sure the shared list exists; it is let go with the frame.
    if (ShareMyUserGuardianManager* handle = ShareMyUserGuardianManager::create())
        if (MyUserGuardianManager* manager = handle->getManager())
            manager->setData(*guardians);
}

void PartnerNotEntryInviteConsentConnect::onConnectErr(std::int16_t code)
{
    if (!PartnerErrorPopup::takeRequestError(*this, code, PartnerErrorPopup::Player))
        ConnectBase::onConnectErr(code);
}

// This class does not override onConnectErr, so its failures go straight to ConnectBase without
// being offered to PartnerErrorPopup.
PartnerNotEntryInviteDeleteConnect* PartnerNotEntryInviteDeleteConnect::create()
{
    return made(new PartnerNotEntryInviteDeleteConnect());
}

PartnerNotEntryRequestDeleteConnect* PartnerNotEntryRequestDeleteConnect::create()
{
    return made(new PartnerNotEntryRequestDeleteConnect());
}

void PartnerNotEntryRequestDeleteConnect::onConnectErr(std::int16_t code)
{
    if (!PartnerErrorPopup::takeRequestError(*this, code, PartnerErrorPopup::PlayerName))
        ConnectBase::onConnectErr(code);
}
