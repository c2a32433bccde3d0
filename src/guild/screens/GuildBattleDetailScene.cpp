/*
 * Builds a guild's detail screen from one row of the battle's top list and opens the chat or the
 * member list from it. The row is copied in init, and the ownership and chat flags are derived
 * from that copy, so the buttons keep to the same guild even if the list is refilled later.
 */
#include "guild/screens/GuildBattleDetailScene.h"

#include "guild/data/GuildBattleRankingManager.h"
#include "guild/data/GuildMainData.h"
#include "guild/screens/GuildChatPopup.h"
#include "guild/screens/GuildInfoView.h"
#include "guild/screens/GuildDetailLayer.h"
#include "guild/screens/GuildScreenFrame.h"

#include "data/Define.h"
#include "room/screens/ChatFullScreenScene.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

MyScene* GuildBattleDetailScene::scene(std::size_t row)
{
    auto* layer = new GuildBattleDetailScene();
    // On failure the reference from new is given back here; sceneOf is therefore told true, as
    // init has already passed.
    if (!layer->init(row)) {
        layer->release();
        return nullptr;
    }
    return GuildScreenFrame::sceneOf(layer, true, "GuildBattleDetailScene");
}

bool GuildBattleDetailScene::init(std::size_t row)
{
    const std::vector<BaseGuildNotEntryData::Data> top = GuildBattleRankingManager::getInstance()->getBattleRankingTopData();
    // The row is checked before it is used as an index: with 4 entries, row 4 is refused.
    if (row >= top.size() || !engine::Layer::init())
        return false;
    m_record = top[row];
    m_own = m_record.guild_id == GuildMainData::getInstance()->getData().guild_id;
    m_chatAllowed = m_own || m_record.guild_chat_flg != 0;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "ギルド", [this] { callbackReturn(); });
    if (frame.header && frame.header->getHeaderTitle())
        frame.header->getHeaderTitle()->addGuildUserPoint();
    if (engine::Node* panel = GuildInfoView::createGuildInfoDetailView(m_record, "", nullptr,
            [this](engine::Ref*) { callbackChat(); }, [this](engine::Ref*) { callbackMember(); })) {
        engine::Director* director = engine::Director::getInstance();
        panel->setPosition(director->getVisibleOrigin().x + director->getVisibleSize().width / 2,
            director->getVisibleOrigin().y + director->getVisibleSize().height / 2);
        addChild(panel);
    }
    return true;
}

void GuildBattleDetailScene::callbackReturn()
{
    // A second tap must not pop again, as that would take away the screen below too.
    if (m_left)
        return;
    m_left = true;
    engine::Director::getInstance()->popScene();
}

void GuildBattleDetailScene::callbackChat()
{
    MyScene* next = nullptr;
    if (m_chatAllowed) {
        // The guild's id and name are stored before the chat scene is built. The second argument
        // is true for another guild's chat.
        GuildChatData::getInstance()->setData({ m_record.guild_id, m_record.guild_name });
        next = ChatFullScreenScene::scene(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_GUILD, !m_own, m_record.guild_id);
    } else {
        next = GuildChatPopup::scene();
    }
    if (next)
        engine::Director::getInstance()->pushScene(next);
}

void GuildBattleDetailScene::callbackMember() { GuildDetailLayer::openMembers(m_record); }
