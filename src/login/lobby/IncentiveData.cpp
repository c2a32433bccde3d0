/*
 * Copies the reward numbers of an answer map into one shared object, created on first use and read
 * by the notice afterwards.
 */
#include "login/lobby/IncentiveData.h"

#include "core/ServerResponse.h"

IncentiveData* IncentiveData::_instance = nullptr;

IncentiveData* IncentiveData::getInstance()
{
    if (_instance == nullptr)
        _instance = new IncentiveData();
    return _instance;
}

// Pointers from getInstance are dead after this; the next getInstance starts with zeros, so isData
// is false again.
void IncentiveData::delInstance()
{
    delete _instance;
    _instance = nullptr;
}

void IncentiveData::setAllData(const VariantMap& map)
{
    m_data = Data {};
    m_data.friendPt = ServerResponse::getIVal(map, "friend_pt", 0);
    m_data.guildCoin = ServerResponse::getIVal(map, "gc", 0);
    m_data.partnerCoin = ServerResponse::getIVal(map, "pc", 0);
    m_data.guildPt = ServerResponse::getIVal(map, "gp", 0);
    m_data.partnerPt = ServerResponse::getIVal(map, "pp", 0);
    m_data.eventPt = ServerResponse::getIVal(map, "ep", 0);
    m_data.count = ServerResponse::getIVal(map, "cnt", 0);
}
