/*
 * Supplies the partner-specific answers to the shared group quest entry. The kind given to
 * create() is stored in init() and from then on decides everything that differs between partner
 * quests and battle quests: the counter in the header, the notice, and the quest kind, home scene
 * and entry type that the overrides return to the base.
 */
#include "partner/screens/PartnerQuestScene.h"

#include "partner/data/UserPartner.h"
#include "partner/screens/PartnerBattleScene.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"

#include "data/Define.h"
#include "quest/data/BaseQuestData.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

MyScene* PartnerQuestScene::scene(Kind kind) { return sceneOf(create(kind), kind == Kind::PartnerBattle); }

PartnerQuestScene* PartnerQuestScene::create(Kind kind)
{
    auto* layer = new PartnerQuestScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(kind));
}

bool PartnerQuestScene::init(Kind kind)
{
    if (!engine::Layer::init())
        return false;
    // Stored before addEntry(), so an override called while the entry is being built already
    // answers for the right kind.
    m_kind = kind;
    const bool battle = kind == Kind::PartnerBattle;
    setName(battle ? "PartnerBattleQuestScene" : "PartnerQuestScene");
    engine::Director* director = engine::Director::getInstance();
    // Starts at the top of the visible area and drops by the header's height once there is one: an
    // origin of 0, a height of 568 and a header of 60 give 508. Without a header the entry is laid
    // out from the very top.
    float headerBottom = director->getVisibleOrigin().y + director->getVisibleSize().height;
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "パーティ結成", [this] { callbackReturn(); });
    if (frame.header) {
        if (HeaderTitle* title = frame.header->getHeaderTitle()) {
            if (battle)
                title->addPartnerUserPoint();
            else
                title->addPartnerCoin();
        }
        headerBottom -= frame.header->getContentSize().height;
    }
    return addEntry(battle ? "クエストをクリアするとパートナーポイントが獲得できます"
                           : "クエストをクリアするとパートナーコインが獲得できます",
        headerBottom);
}

std::uint8_t PartnerQuestScene::questKind() const
{
    const Define d = DefineUtil::getDefine();
    return m_kind == Kind::PartnerBattle ? d.DEF_QUEST_KIND_PARTNER_BATTLE : d.DEF_QUEST_KIND_PARTNER;
}

MyScene* PartnerQuestScene::homeScene() const
{
    return m_kind == Kind::PartnerBattle ? PartnerBattleScene::scene(false) : PartnerEntryScene::scene(false);
}

void PartnerQuestScene::writeEntrySceneType() const
{
    if (m_kind == Kind::PartnerBattle)
        BaseQuestData::writeEntrySceneDataTypePartnerBattle();
    else
        BaseQuestData::writeEntrySceneDataTypePartnerQuest();
}

// Read from the pair's data at each call, so the id is not frozen when the screen is built.
std::uint32_t PartnerQuestScene::groupId() const { return UserPartner::getInstance()->getData().partner_id; }
