/*
 * Joins the make-room request to the section sequence of the connect screen. The Room step sends
 * the stored quest, success advances to the resources, and an error opens a popup while the
 * section stays at 2, so a retry sends the same quest again.
 */
#include "quest/requests/QuestMatchingMakeRoomScene.h"

#include "data/DefineCode.h"
#include "quest/screens/QuestPeriodEndPopup.h"
#include "quest/screens/QuestPushScene.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

MyScene* QuestMatchingMakeRoomScene::scene(std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty)
{
    return QuestPushScene::wrap(create(questKind, questId, difficulty));
}

QuestMatchingMakeRoomScene* QuestMatchingMakeRoomScene::create(
    std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty)
{
    auto* layer = new QuestMatchingMakeRoomScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(questKind, questId, difficulty));
}

bool QuestMatchingMakeRoomScene::init(std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty)
{
    // The position in the list is the section number: None fills 0, so the screen starts with
    // Constants at 1.
    if (!initSteps({ Step::None, Step::Constants, Step::Room, Step::Resources, Step::Leave }))
        return false;
    m_questKind = questKind;
    m_questId = questId;
    m_difficulty = difficulty;
    return true;
}

void QuestMatchingMakeRoomScene::onErrorMakeRoom(std::int16_t code)
{
    const auto& codes = DefineCodeUtil::getDefine();
    // A constant of 0 counts as not set; without that test an error code of 0 would match it and
    // pass for a period end.
    const bool periodEnd = (codes.DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END != 0
                               && code == codes.DEF_RETURN_CODE_ERROR_BATTLE_PERIOD_END)
        || (codes.DEF_RETURN_CODE_ERROR_QUEST_PERIOD_END != 0 && code == codes.DEF_RETURN_CODE_ERROR_QUEST_PERIOD_END);
    if (periodEnd) {
        engine::Director::getInstance()->pushScene(QuestPeriodEndPopup::scene(
            QuestPeriodEndPopup::SceneType::MakeRoom, m_questKind, m_questId, 1, code));
        return;
    }
    showMatchingErrorPopup(code);
}

// Leave comes after Room, which advances only once the room has been received.
void QuestMatchingMakeRoomScene::nextScene() { openWaitingRoom(getMakeRoom(), false); }
