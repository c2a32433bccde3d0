/*
 * Builds the pause popup and routes its two buttons. "戻る" reaches resume through the no callback
 * stored in the base. "リタイア" is overridden here, because the next popup must open over the same
 * parent before this one closes. The opener sits in one static slot shared by all pause popups.
 */
#include "battle/flow/BattlePauseScene.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"

#include "ui/NamedColor.h"

#include "engine/Label.h"

namespace {

constexpr std::uint16_t kFilterController = 4;

// Built on first use, so an installer may run before this file's other statics exist.
BattlePauseScene::RetireOpener& retireOpener()
{
    static BattlePauseScene::RetireOpener opener;
    return opener;
}

} // namespace

void BattlePauseScene::setRetireOpener(RetireOpener opener) { retireOpener() = std::move(opener); }

BattlePauseScene* BattlePauseScene::create()
{
    auto* popup = new BattlePauseScene();
    return engine::autoreleaseIfInitialised(popup, popup->init());
}

BattlePauseScene* BattlePauseScene::addNowScene(engine::Node* parent)
{
    BattlePauseScene* popup = create();
    addLayer(popup, parent, kLayerZOrder);
    return popup;
}

bool BattlePauseScene::init()
{
    if (!BattlePopup::init(engine::Size(300, 250), "確認", "リタイア", nullptr, "戻る", &BattlePauseScene::resume))
        return false;
    addFrameText("Pause", 0.5f, 0.55f);
    if (engine::Label* note = addFrameText("※リタイアするとクエスト一覧に戻ります", 0.5f, 0.45f))
        note->setTextColor(NamedColor::YELLOW_4B);
    // addLayer finds an open popup by this name, so a second pause replaces the first.
    setName(LAYER_NAME);
    return true;
}

// Static and without captures, so the confirmation can still call it after this popup has gone.
void BattlePauseScene::resume()
{
    BattleRootEmitter::getInstance()->emitListener(BattleEventName::ActivePauseEnd, kFilterController, 0);
}

void BattlePauseScene::callbackYes(engine::Ref* sender)
{
    // The battle stays paused until the confirmation is answered. Asked from
    // the pause, it gives the plain note whatever the quest.
    if (retireOpener())
        retireOpener()(getParentLayer(), nullptr, true, &BattlePauseScene::resume, &BattlePauseScene::resume);
    // The stored yes is null, so this only closes the popup and resumes nothing.
    BattlePopupLayer::callbackYes(sender);
}
