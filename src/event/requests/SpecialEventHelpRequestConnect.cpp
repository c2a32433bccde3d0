#include "event/requests/SpecialEventHelpRequestConnect.h"

#include "event/data/UserSpecialEventRaidHelpRequestData.h"
#include "event/screens/SpecialEventNoticePopups.h"

#include "core/ServerResponse.h"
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

bool SpecialEventHelpRequestConnectBase::initPath(const char* path, Store store)
{
    if (!ConnectBase::init())
        return false;
    m_url = path;
    m_store = store;
    return true;
}

void SpecialEventHelpRequestConnectBase::onConnectSuccess(VariantMap& answer)
{
    if (m_store == Store::Replace)
        UserSpecialEventRaidHelpRequestData::writeData(ServerResponse::getMap(answer, "help_request_data"));
    else if (m_store == Store::Merge)
        UserSpecialEventRaidHelpRequestData::updateWriteData(ServerResponse::getMap(answer, "help_request_data"));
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
    if (questEnd == 0 || code != questEnd) {
        ConnectBase::onConnectErr(code);
        return;
    }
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
