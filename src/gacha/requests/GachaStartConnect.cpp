#include "gacha/requests/GachaStartConnect.h"

#include "gacha/data/GachaCheckString.h"
#include "gacha/data/GachaCommonData.h"
#include "gacha/data/RecycleTrade.h"

#include "data/UserData.h"

bool GachaStartConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

bool GachaStartConnect::checkConnect()
{
    return !m_url.empty();
}

VariantMap GachaStartConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["chk"] = GachaCheckString::makeCheckMap(true);
    return params;
}

void GachaStartConnect::onConnectSuccess(VariantMap& answer)
{
    // The list cache re-reads the check strings to drop those of gachas no
    // longer offered, so the new ones go in first.
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    // Not through the writers: an absent section also forgets its check string.
    GachaCheckString::storeSection(answer, "recycle_trade_data", GachaCheckString::kRecycleTradeKey,
        [](const VariantMap& lineUp) { RecycleTrade::writeFile(lineUp); });
    GachaCheckString::storeSection(answer, "gacha_common_data", GachaCheckString::kCommonKey,
        [](const VariantMap& cautions) { GachaCommonData::writeFile(cautions); });
}
