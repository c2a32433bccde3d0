/*
 * Asks the server whether one pack may still be bought, and sorts the failures. onConnectErr()
 * passes each code but the limit-over one to ConnectBase; for that one it takes the request off
 * its parent and pushes a popup scene. A success needs no action here.
 */
#include "shop/requests/SettlementLimitCheckConnect.h"

#include "shop/screens/PointBuyNotBoughtPopup.h"

#include "data/DefineCode.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

SettlementLimitCheckConnect* SettlementLimitCheckConnect::create()
{
    auto* request = new SettlementLimitCheckConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool SettlementLimitCheckConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap SettlementLimitCheckConnect::makePostData()
{
    VariantMap post = ConnectBase::makePostData();
    post["settlement_id"] = m_settlementId;
    return post;
}

void SettlementLimitCheckConnect::onConnectSuccess(VariantMap&) { }

void SettlementLimitCheckConnect::onConnectErr(std::int16_t code)
{
    removeWaitLayer();
    if (code != DefineCodeUtil::getDefine().DEF_RETURN_CODE_SETTLEMENT_LIMIT_OVER) {
        ConnectBase::onConnectErr(code);
        return;
    }
    // Leaving the parent can drop the last reference to this request, so the local one keeps it
    // alive until the method returns.
    const engine::RefPtr<SettlementLimitCheckConnect> keep(this);
    if (getParent())
        removeFromParentAndCleanup(true);
    if (MyScene* popup = PointBuyLimitOverPopup::scene())
        engine::Director::getInstance()->pushScene(popup);
}
