/*
 * Runs the login bonus check over an owner node: startCheck tests whether one is due, puts up a
 * waiting layer, then builds and connects the request. Success stores the answer's date, while
 * failure removes the waiting layer before the caller's callback runs.
 */
#include "reward/requests/LoginBonusConnect.h"

#include "reward/data/LoginBonus.h"

#include "core/ServerRequest.h"
#include "ui/WaitConnect.h"

#include "engine/RefPtr.h"

#include <utility>

LoginBonusConnect* LoginBonusConnect::create()
{
    auto* request = new LoginBonusConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool LoginBonusConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap LoginBonusConnect::makePostData()
{
    return ServerRequest::getRequestFlg(ServerRequest::kFlgLastLoginUpdate);
}

void LoginBonusConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
}

bool LoginBonusConnect::startCheck(engine::Node* owner, std::function<void()> finished, std::function<void()> failed)
{
    if (!owner || !LoginBonus::getLoginBonusConnectCheckFlg())
        return false;
    WaitConnect* wait = WaitConnect::create();
    // The error handler below finds the layer by this name, so the two strings must stay the same.
    wait->setName("waitTmp");
    owner->addChild(wait, kWaitLayerZOrder);
    LoginBonusConnect* request = LoginBonusConnect::create();
    // The lobby's waiting layer is drawn already.
    request->setConnectLayerFlg(0);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate(std::move(finished));
    // The layer is looked up when the error arrives, not held by pointer, so one already removed
    // does no harm.
    request->setOnErr([owner, failed = std::move(failed)] {
        if (engine::Node* layer = owner->getChildByName("waitTmp"))
            layer->removeFromParent();
        if (failed)
            failed();
    });
    owner->addChild(request);
    // Connected last, so that the flags and callbacks are in place before a result can arrive.
    request->connect();
    return true;
}
