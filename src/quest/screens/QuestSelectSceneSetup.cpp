#include "quest/screens/QuestSelectSceneSetup.h"

#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/data/SpecialEventQuestData.h"

#include "data/Define.h"
#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <algorithm>

std::vector<QuestModel> QuestSelectSceneSetup::questsOf(
    std::uint8_t questKind, std::uint32_t placeId, std::uint8_t difficulty)
{
    const Define define = DefineUtil::getDefine();
    const engine::RefPtr<BaseQuestData> data(BaseQuestData::createDataSet(questKind));
    if (!data)
        return {};
    if (questKind == define.DEF_QUEST_KIND_MAIN)
        return data->getQuestListRefineStageDifficulty(placeId, difficulty, false);
    if (questKind == define.DEF_QUEST_KIND_REGULAR_EVENT)
        return data->getQuestListRefineStage(placeId, false);
    if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION)
        return data->getQuestListRefineStageTime(placeId);
    if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
        return data->getQuestViewLimitData(difficulty, true);
    std::vector<QuestModel> quests = data->getQuestViewLimitData(0, true);
    if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID) {
        const std::uint8_t raid = define.DEF_QUEST_FLG_RAID;
        quests.erase(std::remove_if(quests.begin(), quests.end(),
                         [raid](const QuestModel& quest) { return quest.quest_flg == raid; }),
            quests.end());
    }
    return quests;
}

void QuestSelectSceneSetup::saveDifficulty(std::uint8_t questKind, std::uint8_t difficulty)
{
    const Define define = DefineUtil::getDefine();
    if (questKind == define.DEF_QUEST_KIND_MAIN)
        QuestData::lastSelectDifficulty(difficulty);
    else if (questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI)
        SpecialEventQuestData::lastSelectDifficulty(difficulty);
}

std::optional<int> QuestSelectSceneSetup::maskZ(std::uint8_t questKind)
{
    const Define define = DefineUtil::getDefine();
    if (questKind == define.DEF_QUEST_KIND_MAIN || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION)
        return 0;
    if (questKind == define.DEF_QUEST_KIND_GUILD || questKind == define.DEF_QUEST_KIND_GUILD_BATTLE
        || questKind == define.DEF_QUEST_KIND_PARTNER || questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE)
        return -1;
    return std::nullopt;
}

bool QuestSelectSceneSetup::addSceneMask(engine::Node* screen, int z)
{
    if (!screen || screen->getChildByName(kMaskName))
        return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, kMaskAlpha), visible.width, visible.height);
    mask->setName(kMaskName);
    mask->setPosition(engine::Vec2::ZERO);
    screen->addChild(mask, z);
    return true;
}

bool QuestSelectSceneSetup::usesSpecialEventHeader(std::uint8_t questKind)
{
    const Define define = DefineUtil::getDefine();
    return questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI;
}

bool QuestSelectSceneSetup::showsCounter(std::uint8_t questKind, std::uint8_t situation)
{
    const Define define = DefineUtil::getDefine();
    if (questKind == define.DEF_QUEST_KIND_GUILD || questKind == define.DEF_QUEST_KIND_GUILD_BATTLE)
        return situation == 1;
    return questKind == define.DEF_QUEST_KIND_PARTNER || questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE;
}

engine::Size QuestSelectSceneSetup::cellSize()
{
    engine::Sprite* button = Layout::createSpriteOrEmpty(kCellImage);
    return engine::Size(320, button->getContentSize().height + 35);
}

float QuestSelectSceneSetup::tableHeight(float visibleHeight, float footerHeight, float headerHeight, float titleMargin)
{
    return visibleHeight - footerHeight - headerHeight + 5 - titleMargin;
}
