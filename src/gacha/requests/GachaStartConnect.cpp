#include "gacha/requests/GachaStartConnect.h"

#include "gacha/data/GachaAnswerList.h"
#include "gacha/data/GachaCheckString.h"
#include "gacha/data/GachaCommonData.h"
#include "gacha/data/GachaFooter.h"
#include "gacha/data/GachaManager.h"
#include "gacha/data/RecycleTrade.h"

#include "core/ServerResponse.h"
#include "event/data/UserSpecialEventChip.h"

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
    GachaCheckString::mergeAnswer(answer);
    GachaManager::writeFile(gachaAnswerList(answer, "gacha_data"));
    GachaCheckString::storeSection(answer, "recycle_trade_data", GachaCheckString::kRecycleTradeKey,
        [](const VariantMap& lineUp) { RecycleTrade::writeFile(lineUp); });
    GachaCheckString::storeSection(answer, "gacha_common_data", GachaCheckString::kCommonKey,
        [](const VariantMap& cautions) { GachaCommonData::writeFile(cautions); });
    UserSpecialEventChip::getInstance()->setData(ServerResponse::getMap(answer, "event_chip"));
    if (const VariantMap* footer = ServerResponse::findMap(answer, "gacha_footer_data"))
        GachaFooter::getInstance()->setGachaFooterData(*footer);
}
