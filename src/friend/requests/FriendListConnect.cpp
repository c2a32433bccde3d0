/*
 * Sends the friend list's accept, refuse and release requests and stores their answers. Each start
 * method builds its parameters and goes through post, which binds the matching callback. Each
 * callback reads the answer, writes its own field table and then reports; on a failed read it
 * returns before anything is written.
 */
#include "friend/requests/FriendListConnect.h"

#include "core/ServerRequest.h"
#include "data/UserData.h"
#include "login/data/LoginRequest.h"

#include <string>

namespace {

// Release sends these parameters as they are; accepting and refusing add the all flag through
// allParams.
VariantMap friendParams(std::uint32_t ownId, std::uint32_t avatarId)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["friend_own_id"] = std::to_string(ownId);
    params["friend_avatar_id"] = std::to_string(avatarId);
    return params;
}

VariantMap allParams(std::uint8_t allFlg, std::uint32_t ownId, std::uint32_t avatarId)
{
    VariantMap params = friendParams(ownId, avatarId);
    params["all_flg"] = std::to_string(allFlg);
    return params;
}

} // namespace

void FriendListConnect::post(const char* path, const VariantMap& params, void (FriendListConnect::*handler)(Connect*))
{
    // The handler is bound to the shared cell m_self, which the destructor sets to null, so the
    // cell shows whether the screen still exists. A post that cannot be sent reports before the
    // start method returns, so the screen must be ready for onErrorUpdate when it calls one.
    if (!LoginRequest::post(path, params, LoginRequest::bind(m_self, handler)))
        onErrorUpdate(LoginRequest::kCodeNotSent);
}

bool FriendListConnect::readSuccess(Connect* client, VariantMap& answer)
{
    return LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUpdate(code); });
}

void FriendListConnect::startConsent(std::uint8_t allFlg, std::uint32_t ownId, std::uint32_t avatarId)
{
    post(kConsentPath, allParams(allFlg, ownId, avatarId), &FriendListConnect::callbackConsent);
}

void FriendListConnect::startReject(std::uint8_t allFlg, std::uint32_t ownId, std::uint32_t avatarId)
{
    post(kRejectPath, allParams(allFlg, ownId, avatarId), &FriendListConnect::callbackReject);
}

void FriendListConnect::startRelease(std::uint32_t ownId, std::uint32_t avatarId)
{
    post(kReleasePath, friendParams(ownId, avatarId), &FriendListConnect::callbackRelease);
}

void FriendListConnect::callbackConsent(Connect* client)
{
    VariantMap answer;
    if (!readSuccess(client, answer))
        return;
    // Write first, report second: a screen that redraws in onFinishedUpdate then reads the new
    // friends, requests and counts.
    AnswerFieldRegistry::write(kConsentFields, answer, { UserData::getInstance()->getAvatarId() });
    onFinishedUpdate();
}

void FriendListConnect::callbackReject(Connect* client)
{
    VariantMap answer;
    if (!readSuccess(client, answer))
        return;
    // Refusing replaces the pending requests alone; the friends stay as they were.
    AnswerFieldRegistry::write(kRejectFields, answer, { UserData::getInstance()->getAvatarId() });
    onFinishedUpdate();
}

void FriendListConnect::callbackRelease(Connect* client)
{
    VariantMap answer;
    if (!readSuccess(client, answer))
        return;
    // Releasing replaces the friends alone; the pending requests stay as they were.
    AnswerFieldRegistry::write(kReleaseFields, answer, { UserData::getInstance()->getAvatarId() });
    onFinishedUpdate();
}
