/*
 * Runs the screen between a cleared battle and its result: it sends the result request, shows a
 * waiting animation over a snapshot of the previous screen and then replaces the root scene. The
 * base starts the request once its transition has finished and offers a retry on errors. The
 * normal scene goes on to download resources and waits for the result pictures, while the raid
 * scene opens its result directly after the answer. install connects this flow to the battle and
 * must run before the battle asks for its result screen.
 */
#include "battle/flow/BattleResultDownloadScene.h"

#include "battle/engine/BattleEvaluation.h"
#include "battle/engine/BattlePointAggregateData.h"
#include "battle/flow/BattleResult.h"
#include "battle/flow/BattleResultScene.h"
#include "battle/flow/BattleScene.h"

#include "data/ResourceManager.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/ScreenImageWait.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

#include <utility>

namespace {

// A static inside a function is built on first use, so it exists whenever the setter is called. It
// is empty until then.
BattleResultDownloadSceneBase::AggregateDropper& aggregateDropper()
{
    static BattleResultDownloadSceneBase::AggregateDropper dropper;
    return dropper;
}

} // namespace

// ---- BattleResultDownloadSceneBase ----

void BattleResultDownloadSceneBase::setAggregateDropper(AggregateDropper dropper)
{
    aggregateDropper() = std::move(dropper);
}

void BattleResultDownloadSceneBase::dropAggregate(const std::string& roomName)
{
    // Calling an empty std::function throws, so without a dropper this does nothing.
    if (aggregateDropper())
        aggregateDropper()(roomName);
}

template <typename T>
MyScene* BattleResultDownloadSceneBase::wrap(T* download)
{
    // Taken before the new scene is created, while the previous screen is still the one to
    // capture.
    engine::RenderTexture* snapshot = getNowSceneRender();
    // A download whose init failed arrives as null and gives no scene, so callers get nullptr for
    // both failures.
    MyScene* scene = download ? MyScene::createWithDefaultBgmInherit() : nullptr;
    if (!scene)
        return nullptr;
    // Named as the screen it holds, for the scene log.
    scene->setName(static_cast<BattleResultDownloadSceneBase*>(download)->getDumpKind());
    // Order -1 puts the snapshot behind the screen's own content; the tag is how makeBackground
    // finds it later.
    if (snapshot)
        download->addChild(snapshot, -1, kSnapshotTag);
    scene->addChild(download);
    return scene;
}

bool BattleResultDownloadSceneBase::initBase(std::uint8_t questKind, BattleEvaluation* evaluation)
{
    // The evaluation is needed for the request, so null fails before the base is set up.
    if (!evaluation || !RenderSceneBase::init())
        return false;
    m_questKind = questKind;
    m_evaluation = evaluation;
    m_wait = WaitConnect::create();
    // The waiting animation is optional: if it cannot be made, the download still runs without it.
    if (m_wait)
        addChild(m_wait, 1);
    return true;
}

void BattleResultDownloadSceneBase::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    // Once: an error popup closing brings the transition step again.
    if (m_started)
        return;
    m_started = true;
    startDownload();
}

void BattleResultDownloadSceneBase::startDownload()
{
    // Also the retry step of the error popup. It uses the kept quest kind and evaluation, so a
    // retry sends the same input.
    startResultDownload(m_questKind, m_evaluation.get());
}

void BattleResultDownloadSceneBase::onErrorBattleResultDownload(std::int16_t code)
{
    // The popup's retry function holds this reference, so the screen stays alive for as long as
    // the function can be called.
    const engine::RefPtr<BattleResultDownloadSceneBase> self(this);
    engine::Director::getInstance()->pushScene(PopupError::scene(this, code, [self] { self->startDownload(); }));
}

// Makes a sprite from the snapshot for the next screen to use as its backdrop, or null when no
// snapshot was attached.
engine::Sprite* BattleResultDownloadSceneBase::makeBackground() const
{
    auto* snapshot = dynamic_cast<engine::RenderTexture*>(getChildByTag(kSnapshotTag));
    if (!snapshot || !snapshot->getTexture())
        return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithTexture(snapshot->getTexture());
    // A render texture holds its rows bottom up, so the sprite would stand on its head without the
    // flip.
    if (sprite)
        sprite->setFlippedY(true);
    return sprite;
}

// ---- BattleResultDownloadScene ----

void BattleResultDownloadScene::install()
{
    BattleScene::setResultOpener(&sceneAfterClear);
    // The battle's event points go out with the result; once sent, the
    // room's kept entry is spent.
    BattleResultDownload::setPointReader([](const BattleEvaluation& evaluation) {
        BattleResultDownload::PointAggregate points;
        const BattlePointAggregateData* aggregate = evaluation.getBattlePointAggregateData();
        // No aggregate means a battle without event points; the empty totals go back as they are.
        if (aggregate == nullptr)
            return points;
        // The order of the eight values must follow the fields of PointTotals: four amounts, then
        // the four points for them. The player's own totals below use the same order.
        const auto totals = [](const BattlePointAggregateData::Param& p) {
            return BattleResultDownload::PointTotals { p.damage, p.heal, p.buff, p.debuff, p.damagePoint, p.healPoint,
                p.buffPoint, p.debuffPoint };
        };
        points.own = { aggregate->getDamage(), aggregate->getHeal(), aggregate->getBuff(), aggregate->getDebuff(),
            aggregate->getDamagePoint(), aggregate->getHealPoint(), aggregate->getBuffPoint(),
            aggregate->getDebuffPoint() };
        // The other members' totals keep their ids as keys, apart from the player's own.
        for (const auto& [id, param] : aggregate->getOtherBattlePointAggregateParam())
            points.others[id] = totals(param);
        points.roomName = aggregate->getRoomName();
        return points;
    });
    setAggregateDropper([](const std::string& roomName) { BattlePointAggregateData::dropData(roomName); });
}

MyScene* BattleResultDownloadScene::scene(engine::Node*, std::uint8_t questKind, BattleEvaluation* evaluation)
{
    auto* download = new BattleResultDownloadScene();
    return wrap(engine::autoreleaseIfInitialised(download, download->init(questKind, evaluation)));
}

MyScene* BattleResultDownloadScene::scene(
    engine::Node*, std::uint8_t questKind, BattleEvaluation* evaluation, ResultScreen resultScreen)
{
    auto* download = new BattleResultDownloadScene();
    // Set before the scene is wrapped and shown, because onFinishedResourceDownload chooses its
    // path by it.
    download->m_resultScreen = std::move(resultScreen);
    return wrap(engine::autoreleaseIfInitialised(download, download->init(questKind, evaluation)));
}

MyScene* BattleResultDownloadScene::sceneAfterClear(
    engine::Node* layer, std::uint8_t questKind, BattleEvaluation* evaluation, bool raid)
{
    // The raid result is told to lead to the quest selection; other battles take the normal
    // download with the standard result screen.
    if (raid)
        return BattleResultRaidDownloadScene::scene(layer, questKind, evaluation, BattleResultRaidScene::QuestSelect);
    return scene(layer, questKind, evaluation);
}

bool BattleResultDownloadScene::init(std::uint8_t questKind, BattleEvaluation* evaluation)
{
    return initBase(questKind, evaluation);
}

void BattleResultDownloadScene::onFinishBattleResultDownload(BattleResult* result)
{
    // Kept because the resource download comes in between, and both the picture list and the
    // result screen need it afterwards.
    m_result = result;
    startResourceDownload();
}

void BattleResultDownloadScene::onErrorResourceDownload(std::int16_t code)
{
    const engine::RefPtr<BattleResultDownloadScene> self(this);
    // Repeats just the resource step. The battle result is already in m_result and is not
    // requested again.
    engine::Director::getInstance()->pushScene(PopupError::scene(code, [self] { self->retryResourceDownload(); }));
}

void BattleResultDownloadScene::onFinishedResourceDownload()
{
    // Made before the image cache is emptied and held by a reference, since it must last until the
    // pictures are in, perhaps many frames later.
    const engine::RefPtr<engine::Sprite> background(makeBackground());
    ResourceManager::getInstance()->removeImageCache();
    // A screen supplied by the caller opens at once, as the picture list below belongs to
    // BattleResultScene.
    if (m_resultScreen) {
        nextScene(background.get(), m_result.get());
        return;
    }
    // The result screen builds once its pictures are in, this screen's
    // loading animation going on meanwhile, so its first frame decodes none.
    const engine::RefPtr<BattleResultDownloadScene> self(this);
    // The function keeps both this screen and the background alive; m_result lives on through
    // self.
    ScreenImageWait::buildWhenIn(BattleResultScene::getImageFiles(m_result.get()),
        [self, background] { self->nextScene(background.get(), self->m_result.get()); });
}

void BattleResultDownloadScene::nextScene(engine::Sprite* background, BattleResult* result)
{
    MyScene* screen = m_resultScreen ? m_resultScreen(background, result) : BattleResultScene::scene(background, result);
    // If no screen could be made, the current one stays in place.
    if (screen)
        engine::Director::getInstance()->replaceRootScene(screen);
}

// ---- BattleResultRaidDownloadScene ----

MyScene* BattleResultRaidDownloadScene::scene(
    engine::Node*, std::uint8_t questKind, BattleEvaluation* evaluation, BattleResultRaidScene::NextScene next)
{
    auto* download = new BattleResultRaidDownloadScene();
    return wrap(engine::autoreleaseIfInitialised(download, download->init(questKind, evaluation, next)));
}

bool BattleResultRaidDownloadScene::init(
    std::uint8_t questKind, BattleEvaluation* evaluation, BattleResultRaidScene::NextScene next)
{
    // Stored for nextScene, which passes it on to the raid result screen.
    m_next = next;
    return initBase(questKind, evaluation);
}

void BattleResultRaidDownloadScene::onFinishBattleResultDownload(BattleResult* result)
{
    // A plain pointer is enough here: the background is handed on within this call, with no
    // resource download or picture wait between.
    engine::Sprite* background = makeBackground();
    ResourceManager::getInstance()->removeImageCache();
    nextScene(background, result);
}

void BattleResultRaidDownloadScene::nextScene(engine::Sprite* background, BattleResult* result)
{
    // The room name comes from the same point reader that feeds the request. The entry is dropped
    // before the result screen is built, whether or not that succeeds.
    if (BattleEvaluation* evaluation = getEvaluation())
        dropAggregate(readPoints(*evaluation).roomName);
    if (MyScene* screen = BattleResultRaidScene::scene(background, result, m_next))
        engine::Director::getInstance()->replaceRootScene(screen);
}
