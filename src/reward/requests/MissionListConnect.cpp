/*
 * Requests the mission list without overriding makePostData, so the base class alone supplies the
 * parameters, and hands the answer to the field registry.
 */
#include "reward/requests/MissionListConnect.h"

#include "engine/Ref.h"

MissionListConnect* MissionListConnect::create()
{
    auto* request = new MissionListConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool MissionListConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void MissionListConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
}
