/*
 * Asks for a yes or no before a battle is left, and registers itself with the pause popup. install
 * gives BattlePauseScene a function that opens this popup. The yes answer ends in an event on the
 * battle's bus, and what follows is up to the listeners there.
 */
#include "battle/flow/BattleRetireScene.h"

#include "battle/flow/BattlePauseScene.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"

#include "data/Define.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"

namespace {

// BattleScene.cpp has its own constant with this name and value; the two must change together.
constexpr std::uint16_t kFilterController = 4;

} // namespace

void BattleRetireScene::install()
{
    BattlePauseScene::setRetireOpener(
        [](engine::Node* parent, BattleRoom* room, bool emphasis, Action retire, Action cancel) {
            addNowScene(parent, room, emphasis, std::move(retire), std::move(cancel));
        });
}

BattleRetireScene* BattleRetireScene::create(BattleRoom* room, bool emphasis, Action retire, Action cancel)
{
    auto* popup = new BattleRetireScene();
    return engine::autoreleaseIfInitialised(popup, popup->init(room, emphasis, std::move(retire), std::move(cancel)));
}

BattleRetireScene* BattleRetireScene::addNowScene(
    engine::Node* parent, BattleRoom* room, bool emphasis, Action retire, Action cancel)
{
    BattleRetireScene* popup = create(room, emphasis, std::move(retire), std::move(cancel));
    addLayer(popup, parent, kLayerZOrder);
    return popup;
}

bool BattleRetireScene::init(BattleRoom* room, bool emphasis, Action retire, Action cancel)
{
    // The wrapper sends the event even when the caller gave no action. The caller's action runs
    // first, so a popup it closes is gone before the battle hears of the retirement.
    Action yes = [retire = std::move(retire)] {
        if (retire)
            retire();
        BattleRootEmitter::getInstance()->emitListener(BattleEventName::Retire, kFilterController, 0);
    };
    if (!BattlePopup::init(engine::Size(300, 250), "確認", "はい", std::move(yes), "いいえ", std::move(cancel)))
        return false;
    m_question = addFrameText(std::string(emphasis ? "本当に" : "") + "リタイアしますか？", 0.5f, 0.55f);
    // Without a room the quest counts as an ordinary one and gets the shorter note.
    const bool raid = room != nullptr && room->getQuestFlg() == DefineUtil::getDefine().DEF_QUEST_FLG_RAID;
    m_note = addFrameText(raid ? "※イベントPTと報酬は獲得できません" : "※報酬は獲得できません", 0.5f, 0.45f);
    if (m_note)
        m_note->setTextColor(NamedColor::YELLOW_4B);
    setName(LAYER_NAME);
    return true;
}
