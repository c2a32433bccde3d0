/*
 * Runs one store purchase and turns its answer into stored data, reports and a popup. init
 * prepares the store service, and the launch follows once the screen's transition has finished.
 * The service's callback, onPurchaseFlowFinish and settleKept all end in settle, which reads the
 * answer with readAnswer and consults a RunState. That state is shared between the screen and the
 * callback, so an answer can be settled after the screen has gone.
 */
#include "shop/screens/PointBuyListConnectScene.h"

#include "shop/data/PointBuyModel.h"
#include "shop/data/StoreService.h"
#include "shop/screens/PointBuyEndPopup.h"
#include "shop/screens/PointBuyNotBoughtPopup.h"

#include "core/AppsFlyer.h"
#include "core/CryptoEx.h"
#include "core/FacebookSdk.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "core/ServerResponseRange.h"
#include "data/DefineCode.h"
#include "data/UserData.h"
#include "ui/MyScene.h"
#include "ui/WaitConnect.h"

#include "device/Tapjoy.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"

#include <functional>
#include <utility>

namespace {

// In the place of a confirmation that stands, else over the waiting screen;
// either way over the picture of the waiting screen.
void show(const std::function<MyScene*()>& build)
{
    // The confirmation hides itself while the new popup is built, since the popup takes a picture
    // of the running screen as its background. Left visible, it would appear in that picture.
    PointBuyConfirmingPopup* confirming = PointBuyConfirmingPopup::running();
    if (confirming)
        confirming->showOnlyTheScreenBelow(true);
    MyScene* popup = build();
    // Restored even when no popup was made, because the confirmation then stays on the stack.
    if (confirming)
        confirming->showOnlyTheScreenBelow(false);
    if (!popup)
        return;
    engine::Director* director = engine::Director::getInstance();
    // Replacing keeps the stack depth the same as a push straight over the waiting screen, which
    // the completion popup's close relies on when it drops two levels.
    if (confirming)
        director->replaceScene(popup);
    else
        director->pushScene(popup);
}

} // namespace

// May run more than once for a run: an unanswered call leaves ended false, so a later answer to
// the same receipt can still finish it.
void PointBuyListConnectScene::settle(RunState& run, const std::string& productId, std::uint32_t price, const char* answer)
{
    const std::optional<Granted> granted = readAnswer(answer);
    // Stored before the test of ended, so a grant that arrives after the run's end still updates
    // the avatar's data.
    if (granted)
        AnswerFieldRegistry::write(kAnswerFields, granted->answer, { UserData::getInstance()->getAvatarId() });
    if (run.ended)
        return;
    // No answer, and the store still holds the receipt: not known to have failed.
    if (!granted && qiv::StoreService::getInstance()->hasUnansweredPurchase()) {
        if (!run.alive)
            return;
        // A confirmation already on screen is told to wait again instead of being covered by a
        // second one.
        if (PointBuyConfirmingPopup* confirming = PointBuyConfirmingPopup::running())
            confirming->waitForRetry();
        else
            show([] { return PointBuyConfirmingPopup::scene(); });
        return;
    }
    // Set before reporting and showing, so a repeated answer cannot report the purchase twice or
    // open another popup.
    run.ended = true;
    // settleKept passes an empty product id, which keeps receipts from earlier runs out of the
    // purchase tracking.
    if (granted && !productId.empty()) {
        const double amount = static_cast<double>(price);
        device::Tapjoy::trackPurchase(productId, AppsFlyer::kPurchaseCurrency, amount, std::nullopt);
        FacebookSdk::logPurchase(amount, productId);
        AppsFlyer::trackPurchase(amount, productId);
    }
    // A flow that ends after its screen has gone shows nothing.
    if (run.alive)
        show([&granted] {
            return granted ? PointBuyEndPopup::scene(granted->addPoint, granted->campaignFlg) : PointBuyFailuredPopup::scene();
        });
}

MyScene* PointBuyListConnectScene::scene(const std::string& productId, std::uint32_t price)
{
    auto* layer = new PointBuyListConnectScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->init(productId, price)))
        return nullptr;
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("PointBuyListConnectScene");
    if (engine::RenderTexture* snapshot = RenderSceneBase::getNowSceneRender())
        scene->addChild(snapshot, -1);
    scene->addChild(layer, 0);
    return scene;
}

bool PointBuyListConnectScene::init(const std::string& productId, std::uint32_t price)
{
    if (!RenderSceneBase::init())
        return false;
    // The waiting layer dims the screen below, once.
    removeChildByName(kMaskName);
    m_productId = productId;
    m_price = price;
    m_wait = WaitConnect::create();
    if (m_wait)
        addChild(m_wait);
    PointBuyModel::writeData(VariantMap { { "product_Id", productId }, { "price", std::to_string(price) } });

    const std::string base = qiv::StoreService::secureBaseUrl();
    UserData* user = UserData::getInstance();
    std::string postParam;
    if (CryptoEx* crypto = CryptoEx::create()) {
        postParam = crypto->createRSAString(VariantMap { { "own_id", std::to_string(user->getOwnId()) },
            { "avatar_id", std::to_string(user->getAvatarId()) } });
    }
    // The callback holds its own reference to the state and copies of the id and price, and does
    // not capture this, so it stays valid after the layer is destroyed.
    std::shared_ptr<RunState> run = m_run;
    qiv::StoreService::getInstance()
        ->setInAppUrl(base + kInAppPath)
        ->setPayloadUrl(base + kPayloadPath)
        ->setPostParam(postParam)
        ->setUserAgent(user->getUserAgent())
        ->setPurchaseFlowFinishCallback(
            [run, productId, price](const char* answer) { settle(*run, productId, price, answer); });
    // Comes after the setters, so the service starts with the addresses, the account parameter and
    // the callback in place.
    qiv::StoreService::getInstance()->startup();
    return true;
}

// Tells a callback still held by the service that there is no screen left to show a popup over;
// the answer is still stored and reported.
PointBuyListConnectScene::~PointBuyListConnectScene() { m_run->alive = false; }

void PointBuyListConnectScene::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    // The launch belongs to this node's scheduler, so it is tied to the screen. The fixed key
    // names the one pending launch.
    scheduleOnce([this](float) { qiv::StoreService::getInstance()->launchInAppPurchaseFlow(m_productId); },
        kLaunchDelay, kLaunchKey);
}

void PointBuyListConnectScene::settleKept(const char* answer)
{
    // A fresh state with alive false: a grant passes through to storage, while the popup branches
    // are skipped.
    RunState noScreen { false, false };
    settle(noScreen, std::string(), 0, answer);
}

void PointBuyListConnectScene::onPurchaseFlowFinish(const char* answer) { settle(*m_run, m_productId, m_price, answer); }

// Every doubt gives none: a null answer, text that is not a JSON object, a code other than
// success, missing or empty avatar data, a negative addition or avatar values out of range. An
// answer without "code" is judged by the remaining tests.
std::optional<PointBuyListConnectScene::Granted> PointBuyListConnectScene::readAnswer(const char* answer)
{
    if (!answer)
        return std::nullopt;
    Variant parsed;
    if (!RapidJsonEx::parseJson(answer, parsed) || !parsed.isMap())
        return std::nullopt;
    const VariantMap& map = parsed.getMap();
    if (map.count("code")
        && ServerResponse::getIVal(map, "code", -1) != DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS)
        return std::nullopt;
    const VariantMap* avatar = ServerResponse::findMap(map, AnswerFieldRegistry::kAvatarData);
    const std::int32_t added = ServerResponse::getIVal(map, "add_point", 0);
    // The Java side hands the settlement server's text on unchecked, past
    // Connect's range check: a wrapped holding would be stored as stones.
    if (!avatar || avatar->empty() || added < 0 || !ServerResponseRange::isAvatarInRange(*avatar))
        return std::nullopt;
    return Granted { added, static_cast<std::uint8_t>(ServerResponse::getIVal(map, "campaign_flg", 0)), map };
}
