/*
 * Runs the guild's quest entry screen in two variants chosen by Kind, the guild battle and the
 * ordinary guild quest. init() builds the frame and passes the text and the header's lower edge to
 * addEntry(), while the small methods below answer for the variant from m_kind. Any kind other
 * than GuildBattle is treated as the ordinary quest.
 */
#include "guild/screens/GuildQuestScene.h"

#include "guild/data/UserGuild.h"
#include "guild/screens/GuildBattleScene.h"
#include "guild/screens/GuildEntryScene.h"
#include "guild/screens/GuildScreenFrame.h"

#include "data/Define.h"
#include "quest/data/BaseQuestData.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

MyScene* GuildQuestScene::scene(Kind kind) { return sceneOf(create(kind), true); }

GuildQuestScene* GuildQuestScene::create(Kind kind)
{
    auto* layer = new GuildQuestScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(kind));
}

bool GuildQuestScene::init(Kind kind)
{
    if (!engine::Layer::init())
        return false;
    // Set before the screen is built, since questKind(), homeScene() and writeEntrySceneType()
    // choose by it.
    m_kind = kind;
    const bool battle = kind == Kind::GuildBattle;
    setName(battle ? "GuildBattleQuestScene" : "GuildQuestScene");
    engine::Director* director = engine::Director::getInstance();
    // Starts at the top of the visible area and drops by the header's height: origin 0, height 568
    // and a header of 60 give 508. Without a header it stays at the top.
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
    return addEntry(battle ? "クエストをクリアするとギルドポイントが獲得できます"
                           : "クエストをクリアするとギルドコインが獲得できます",
        headerBottom);
}

std::uint8_t GuildQuestScene::questKind() const
{
    const Define d = DefineUtil::getDefine();
    return m_kind == Kind::GuildBattle ? d.DEF_QUEST_KIND_GUILD_BATTLE : d.DEF_QUEST_KIND_GUILD;
}

MyScene* GuildQuestScene::homeScene() const
{
    return m_kind == Kind::GuildBattle ? GuildBattleScene::scene(false) : GuildEntryScene::scene(false);
}

void GuildQuestScene::writeEntrySceneType() const
{
    if (m_kind == Kind::GuildBattle)
        BaseQuestData::writeEntrySceneDataTypeGuildBattle();
    else
        BaseQuestData::writeEntrySceneDataTypeGuildQuest();
}

std::uint32_t GuildQuestScene::groupId() const { return UserGuild::getInstance()->getData().guild_id; }
