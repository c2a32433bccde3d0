#include "reward/requests/MissionListConnect.h"

#include "core/ServerResponse.h"
#include "reward/data/MissionData.h"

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
    // The list is the server's whole state: without one, no mission is left.
    MissionData::getInstance()->writeMissionData(ServerResponse::getMap(answer, "user_mission"));
}

void MissionListConnect::writeMissions(const VariantMap& answer)
{
    if (const VariantMap* missions = ServerResponse::findMap(answer, "user_mission"))
        MissionData::getInstance()->writeMissionData(*missions);
}
