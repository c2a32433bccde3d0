#include "partner/screens/PartnerQuestScene.h"

#include "partner/data/UserPartner.h"
#include "partner/screens/PartnerBattleScene.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"

#include "data/Define.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/PartyEntryLayer.h"

#include "engine/Director.h"

MyScene* PartnerQuestScene::scene(Kind kind)
{
    PartnerQuestScene* layer = create(kind);
    if (!layer)
        return nullptr;
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    if (scene) {
        scene->addChild(layer);
        // The battle's entry is named in the scene log; the partner quests' stays as it stood.
        if (kind == Kind::PartnerBattle)
            scene->setName(layer->getName());
    }
    return scene;
}

PartnerQuestScene* PartnerQuestScene::create(Kind kind)
{
    auto* layer = new PartnerQuestScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(kind));
}

bool PartnerQuestScene::init(Kind kind)
{
    if (!engine::Layer::init())
        return false;
    m_kind = kind;
    const bool battle = kind == Kind::PartnerBattle;
    setName(battle ? "PartnerBattleQuestScene" : "PartnerQuestScene");
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "パーティ結成", [this] { callbackReturn(); });
    float headerBottom = origin.y + visible.height;
    if (frame.header) {
        if (HeaderTitle* title = frame.header->getHeaderTitle()) {
            if (battle)
                title->addPartnerUserPoint();
            else
                title->addPartnerCoin();
        }
        headerBottom -= frame.header->getContentSize().height;
    }

    m_entry = PartyEntryLayer::create(battle ? "クエストをクリアするとパートナーポイントが獲得できます"
                                             : "クエストをクリアするとパートナーコインが獲得できます",
        headerBottom, [this] { callbackPartyCreate(); }, [this] { callbackPartyEntry(); });
    if (!m_entry)
        return false;
    addChild(m_entry);
    return true;
}

engine::Node* PartnerQuestScene::getButton(Tag tag) const { return m_entry ? m_entry->getButton(tag) : nullptr; }

std::uint8_t PartnerQuestScene::questKind() const
{
    const Define d = DefineUtil::getDefine();
    return m_kind == Kind::PartnerBattle ? d.DEF_QUEST_KIND_PARTNER_BATTLE : d.DEF_QUEST_KIND_PARTNER;
}

// A second tap before the scene change has taken effect would build and
// open the next screen again: once this screen is left, its buttons are
// dead.
void PartnerQuestScene::callbackReturn()
{
    if (m_left)
        return;
    MyScene* back = m_kind == Kind::PartnerBattle ? PartnerBattleScene::scene(false) : PartnerEntryScene::scene(false);
    if (back) {
        m_left = true;
        engine::Director::getInstance()->replaceScene(back);
    }
}

void PartnerQuestScene::callbackPartyCreate()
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

void PartnerQuestScene::callbackPartyEntry()
{
    if (m_left || m_searching)
        return;
    if (m_kind == Kind::PartnerBattle)
        BaseQuestData::writeEntrySceneDataTypePartnerBattle();
    else
        BaseQuestData::writeEntrySceneDataTypePartnerQuest();
    const std::uint32_t pair = UserPartner::getInstance()->getData().partner_id;
    MyScene* search = QuestMatchingSearchRoomScene::sceneGroupJoin(questKind(), pair);
    if (!search)
        return;
    m_searching = true;
    engine::Director::getInstance()->pushScene(search);
    // This screen's scheduler stops once the search is in front, so the
    // guard lasts until the player is back on the entry.
    scheduleOnce([this](float) { m_searching = false; }, 0, "search_pushed");
}
