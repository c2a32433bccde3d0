/*
 * Connects a group's two party buttons and its back button to scene changes. sceneOf wraps a
 * feature's layer in a scene, addEntry puts the buttons on it, and the callbacks take kind, group
 * and home from the hooks. m_left is set only after the next scene exists, so a failed build
 * leaves the buttons working. m_searching is separate because the search is pushed on top and the
 * player can return from it.
 */
#include "quest/screens/GroupQuestEntryLayer.h"

#include "quest/data/QuestEntrySceneTable.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"

#include "engine/Director.h"

MyScene* GroupQuestEntryLayer::sceneOf(GroupQuestEntryLayer* layer, bool named)
{
    if (!layer)
        return nullptr;
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    if (scene) {
        if (named)
            scene->setName(layer->getName());
        scene->addChild(layer);
    }
    return scene;
}

bool GroupQuestEntryLayer::addEntry(const char* note, float headerBottom)
{
    m_entry = PartyEntryLayer::create(note, headerBottom, [this] { callbackPartyCreate(); },
        [this] { callbackPartyEntry(); });
    if (!m_entry)
        return false;
    addChild(m_entry);
    return true;
}

// Null until addEntry has succeeded.
engine::Node* GroupQuestEntryLayer::getButton(Tag tag) const { return m_entry ? m_entry->getButton(tag) : nullptr; }

void GroupQuestEntryLayer::callbackReturn()
{
    if (m_left)
        return;
    if (MyScene* back = homeScene()) {
        m_left = true;
        engine::Director::getInstance()->replaceScene(back);
    }
}

void GroupQuestEntryLayer::callbackPartyCreate()
{
    if (m_left)
        return;
    QuestEntrySceneTable::Arguments arguments;
    arguments.questKind = questKind();
    arguments.situation = 1; // a new party
    if (engine::Scene* quests = QuestEntrySceneTable::create(QuestEntrySceneTable::Screen::QuestSelect, arguments)) {
        m_left = true;
        engine::Director::getInstance()->replaceRootScene(quests);
    }
}

void GroupQuestEntryLayer::callbackPartyEntry()
{
    if (m_left || m_searching)
        return;
    // Written before the search scene is built, so it stays written even when no scene comes of
    // it.
    writeEntrySceneType();
    MyScene* search = QuestMatchingSearchRoomScene::sceneGroupJoin(questKind(), groupId());
    if (!search)
        return;
    m_searching = true;
    engine::Director::getInstance()->pushScene(search);
    // This screen's scheduler stops once the search is in front, so the
    // guard lasts until the player is back on the entry.
    scheduleOnce([this](float) { m_searching = false; }, 0, "search_pushed");
}
