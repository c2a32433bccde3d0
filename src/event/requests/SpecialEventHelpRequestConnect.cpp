/*
 * Gives a family of requests one shared way in and out. Each create() runs the class's own init(),
 * which hands its path and answer fields to initPath(), and the base onConnectSuccess() later
 * writes the answer through those same fields. Subclasses differ in path, fields, post parameters
 * and, for the check, in how one error code is handled.
 */
#include "event/requests/SpecialEventHelpRequestConnect.h"

#include "event/screens/SpecialEventNoticePopups.h"

#include "data/UserData.h"
#include "ui/MyScene.h"
#include "data/DefineCode.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <string>

namespace {

template <typename Request> Request* make(Request* request)
{
    return engine::autoreleaseIfInitialised(request, request->init());
}

} // namespace

bool SpecialEventHelpRequestConnectBase::initPath(const char* path, std::span<const Field> fields)
{
    if (!ConnectBase::init())
        return false;
    m_url = path;
    // Only a view is stored, so the array behind it must outlive the request; the subclasses pass
    // static constexpr arrays or an empty list.
    m_fields = fields;
    return true;
}

void SpecialEventHelpRequestConnectBase::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(m_fields, answer, { UserData::getInstance()->getAvatarId() });
}

SpecialEventHelpRequestConnect* SpecialEventHelpRequestConnect::create()
{
    return make(new SpecialEventHelpRequestConnect());
}

SpecialEventHelpRequestJoinBattleConnect* SpecialEventHelpRequestJoinBattleConnect::create()
{
    return make(new SpecialEventHelpRequestJoinBattleConnect());
}

SpecialEventHelpRequestCheckConnect* SpecialEventHelpRequestCheckConnect::create()
{
    return make(new SpecialEventHelpRequestCheckConnect());
}

VariantMap SpecialEventHelpRequestCheckConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["organizer_avatar_id"] = std::to_string(m_organizerAvatarId);
    params["help_request_kind"] = std::to_string(m_helpRequestKind);
    return params;
}

void SpecialEventHelpRequestCheckConnect::onConnectErr(std::int16_t code)
{
    const std::int16_t questEnd = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_QUEST_END;
    // A quest-end code of 0 counts as undefined, so then even a code of 0 takes the common error
    // path.
    if (questEnd == 0 || code != questEnd) {
        ConnectBase::onConnectErr(code);
        return;
    }
    // The base handler is not called on this path, so the wait layer is taken down here, before
    // the notice goes up.
    removeWaitLayer();
    if (MyScene* notice = SpecialEventQuestEndPopup::scene())
        engine::Director::getInstance()->pushScene(notice);
}

VariantMap SpecialEventHelpRequestRoomConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["room_name"] = m_roomName;
    return params;
}

SpecialEventHelpRequestSuccessConnect* SpecialEventHelpRequestSuccessConnect::create()
{
    return make(new SpecialEventHelpRequestSuccessConnect());
}

SpecialEventHelpRequestFailureConnect* SpecialEventHelpRequestFailureConnect::create()
{
    return make(new SpecialEventHelpRequestFailureConnect());
}
