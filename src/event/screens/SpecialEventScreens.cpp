#include "event/screens/SpecialEventScreens.h"

#include "event/screens/SpecialEventQuestScene.h"
#include "event/screens/SpecialEventScene.h"
#include "event/screens/WeekRankingTopScene.h"
#include "quest/data/QuestEntrySceneTable.h"

#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"

#include <utility>

namespace {

SpecialEventOpeners& openers()
{
    static SpecialEventOpeners installed;
    return installed;
}

} // namespace

void SpecialEventScreens::setOpeners(SpecialEventOpeners installed) { openers() = std::move(installed); }

const SpecialEventOpeners& SpecialEventScreens::getOpeners() { return openers(); }

void SpecialEventScreens::install()
{
    SceneTable::setBuilder(SceneTable::Screen::SpecialEventTop,
        [] { return static_cast<engine::Scene*>(SpecialEventScene::scene(SpecialEventScene::kNextTop, true)); });
    SceneTable::setBuilder(
        SceneTable::Screen::WeekRankingTop, [] { return static_cast<engine::Scene*>(WeekRankingTopScene::scene()); });
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::SpecialEventQuest,
        [](const QuestEntrySceneTable::Arguments&) -> engine::Scene* { return SpecialEventQuestScene::scene(false); });
}

void SpecialEventScreens::returnToLobby()
{
    engine::Director* director = engine::Director::getInstance();
    if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
        director->replaceRootScene(lobby);
    else
        director->popToRootScene();
}
