/*
 * Holds the table of openers through which the event's screens reach other features, and supplies
 * the pieces those screens share. Start-up hands the functions to setOpeners, and install
 * registers builders that make the event's scenes when a table asks for them. Screens read the
 * openers at the moment they need one, so each caller checks for an empty function first. The
 * background and header helpers attach what they build to the caller's layer, and returnToLobby is
 * the common exit when a request fails.
 */
#include "event/screens/SpecialEventScreens.h"

#include "event/data/SpecialEventBase.h"
#include "event/data/SpecialEventData.h"
#include "event/screens/SpecialEventQuestScene.h"
#include "event/screens/SpecialEventScene.h"
#include "event/screens/WeekRankingTopScene.h"
#include "quest/data/QuestEntrySceneTable.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"
#include "ui/SpecialEventHeaderEx.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

#include <utility>

namespace {

// The static is built on the first call, so the order in which source files initialise does not
// matter. Until setOpeners runs, every opener in it is empty.
SpecialEventOpeners& openers()
{
    static SpecialEventOpeners installed;
    return installed;
}

} // namespace

// The whole set is replaced, not merged: an opener left empty in a second call loses its earlier
// function.
void SpecialEventScreens::setOpeners(SpecialEventOpeners installed) { openers() = std::move(installed); }

const SpecialEventOpeners& SpecialEventScreens::getOpeners() { return openers(); }

void SpecialEventScreens::install()
{
    SceneTable::setBuilder(SceneTable::Screen::SpecialEventTop,
        [] { return static_cast<engine::Scene*>(SpecialEventScene::scene(SpecialEventScene::kNextTop, true)); });
    SceneTable::setBuilder(SceneTable::Screen::SpecialEventReward,
        [] { return static_cast<engine::Scene*>(SpecialEventScene::scene(SpecialEventScene::kNextReward, true)); });
    SceneTable::setBuilder(
        SceneTable::Screen::WeekRankingTop, [] { return static_cast<engine::Scene*>(WeekRankingTopScene::scene()); });
    // The entry's arguments are ignored; the quest scene is built the same way for each of them.
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::SpecialEventQuest,
        [](const QuestEntrySceneTable::Arguments&) -> engine::Scene* { return SpecialEventQuestScene::scene(false); });
}

void SpecialEventScreens::addEventBackground(engine::Node* layer)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const SpecialEventBase* event = SpecialEventData::getInstance()->getOpenEventKindData();
    engine::Sprite* background = event ? event->getBgImg() : nullptr;
    // Covers both no open event and an event without an image, so the code below has a sprite to
    // place.
    if (!background)
        background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    background->setPosition(director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
    layer->addChild(background, -1);
}

SpecialEventHeaderEx* SpecialEventScreens::addEventHeader(engine::Node* layer, const std::string& title,
    const std::function<void()>& eventTop, const std::function<void()>& back)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    SpecialEventHeaderEx* header = SpecialEventHeaderEx::create(title, eventTop, back, true);
    // The header is placed by its centre: with origin 0, a visible height of 568 and a header 60
    // high it sits at 538, its top edge on 568.
    header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - header->getContentSize().height / 2);
    layer->addChild(header, 2);
    return header;
}

void SpecialEventScreens::returnToLobby()
{
    engine::Director* director = engine::Director::getInstance();
    // If the table yields no lobby, the stack is unwound to its existing root instead of replacing
    // the root with null.
    if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
        director->replaceRootScene(lobby);
    else
        director->popToRootScene();
}
