#include "guild/screens/GuildQuestScene.h"

#include "guild/data/UserGuild.h"
#include "guild/screens/GuildBattleScene.h"
#include "guild/screens/GuildEntryScene.h"
#include "guild/screens/GuildScreenFrame.h"

#include "data/Define.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"

#include "engine/Director.h"

MyScene* GuildQuestScene::scene(Kind kind)
{
    GuildQuestScene* layer = create(kind);
    if (!layer)
        return nullptr;
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    if (scene) {
        scene->setName(layer->getName());
        scene->addChild(layer);
    }
    return scene;
}

GuildQuestScene* GuildQuestScene::create(Kind kind)
{
    auto* layer = new GuildQuestScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(kind));
}

bool GuildQuestScene::init(Kind kind)
{
    if (!engine::Layer::init())
        return false;
    m_kind = kind;
    const bool battle = kind == Kind::GuildBattle;
    setName(battle ? "GuildBattleQuestScene" : "GuildQuestScene");
    engine::Director* director = engine::Director::getInstance();
    float headerBottom = director->getVisibleOrigin().y + director->getVisibleSize().height;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "パーティ結成", [this] { callbackReturn(); });
    if (frame.header) {
        if (HeaderTitle* title = frame.header->getHeaderTitle()) {
            if (battle)
                title->addGuildUserPoint();
            else
                title->addGuildCoin();
        }
        headerBottom -= frame.header->getContentSize().height;
    }
    m_entry = PartyEntryLayer::create(battle ? "クエストをクリアするとギルドポイントが獲得できます"
                                             : "クエストをクリアするとギルドコインが獲得できます",
        headerBottom, [this] { callbackPartyCreate(); }, [this] { callbackPartyEntry(); });
    if (!m_entry)
        return false;
    addChild(m_entry);
    return true;
}

engine::Node* GuildQuestScene::getButton(Tag tag) const { return m_entry ? m_entry->getButton(tag) : nullptr; }

std::uint8_t GuildQuestScene::getQuestKind() const
{
    const Define d = DefineUtil::getDefine();
    return m_kind == Kind::GuildBattle ? d.DEF_QUEST_KIND_GUILD_BATTLE : d.DEF_QUEST_KIND_GUILD;
}

void GuildQuestScene::callbackReturn()
{
    if (m_left)
        return;
    MyScene* back = m_kind == Kind::GuildBattle ? GuildBattleScene::scene(false) : GuildEntryScene::scene(false);
    if (back) {
        m_left = true;
        engine::Director::getInstance()->replaceScene(back);
    }
}

void GuildQuestScene::callbackPartyCreate()
{
    if (m_left)
        return;
    QuestEntrySceneTable::Arguments arguments;
    arguments.questKind = getQuestKind();
    arguments.situation = 1; // a new party
    if (engine::Scene* quests = QuestEntrySceneTable::create(QuestEntrySceneTable::Screen::QuestSelect, arguments)) {
        m_left = true;
        engine::Director::getInstance()->replaceRootScene(quests);
    }
}

void GuildQuestScene::callbackPartyEntry()
{
    if (m_left || m_searching)
        return;
    // The quest's end comes back to this entry.
    if (m_kind == Kind::GuildBattle)
        BaseQuestData::writeEntrySceneDataTypeGuildBattle();
    else
        BaseQuestData::writeEntrySceneDataTypeGuildQuest();
    const std::uint32_t guild = UserGuild::getInstance()->getData().guild_id;
    MyScene* search = QuestMatchingSearchRoomScene::sceneGroupJoin(getQuestKind(), guild);
    if (!search)
        return;
    m_searching = true;
    engine::Director::getInstance()->pushScene(search);
    // This screen's scheduler stops once the search is in front, so the
    // guard lasts until the player is back on the entry.
    scheduleOnce([this](float) { m_searching = false; }, 0, "search_pushed");
}
