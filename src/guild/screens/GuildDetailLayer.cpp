/*
 * Shared base of the guild detail screens: it copies one record out of a list and shows it in a
 * panel whose buttons call back into the layer. A subclass creates itself, runs initDetail() and
 * hands the result to sceneOf(), which wraps the layer in a scene. The chat and member actions are
 * static and work from a record alone, so they can serve screens without such a layer.
 */
#include "guild/screens/GuildDetailLayer.h"

#include "guild/data/GuildMainData.h"
#include "guild/screens/GuildChatPopup.h"
#include "guild/screens/GuildInfoView.h"
#include "guild/screens/GuildMemberScenes.h"
#include "guild/screens/GuildScreenFrame.h"

#include "room/screens/ChatFullScreenScene.h"

#include "data/Define.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

void GuildDetailLayer::openChat(const BaseGuildNotEntryData::Data& guild)
{
    MyScene* next = nullptr;
    if (guild.guild_chat_flg != 0) {
        GuildChatData::Data chat;
        chat.guild_id = guild.guild_id;
        chat.guild_name = guild.guild_name;
        // Set before the chat scene is built, so the shared chat data already names this guild by
        // then.
        GuildChatData::getInstance()->setData(chat);
        next = ChatFullScreenScene::scene(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_GUILD, true, guild.guild_id);
    } else {
        next = GuildChatPopup::scene();
    }
    if (next)
        engine::Director::getInstance()->pushScene(next);
}

// The callbacks hold the layer as a plain pointer, so the panel must not outlive it; initDetail()
// ensures this by making the panel the layer's child.
engine::Node* GuildDetailLayer::createPanel(
    GuildDetailLayer* layer, const BaseGuildNotEntryData::Data& guild, const std::string& buttonText)
{
    return GuildInfoView::createGuildInfoDetailView(guild, buttonText,
        [layer](engine::Ref* node) { layer->callbackIsSubscription(node); },
        [layer](engine::Ref* node) { layer->callbackChat(node); },
        [layer](engine::Ref* node) { layer->callbackMember(node); });
}

bool GuildDetailLayer::initDetail(const BaseGuildNotEntryData& list, std::size_t row, const std::string& title,
    const std::string& buttonText, const std::function<void()>& back)
{
    if (!engine::Layer::init())
        return false;
    const std::vector<BaseGuildNotEntryData::Data> records = list.getData();
    if (row >= records.size())
        return false;
    // Copied, so the buttons keep working on this record even if the list changes later.
    m_record = records[row];
    m_guildId = m_record.guild_id;
    m_chatFlg = m_record.guild_chat_flg != 0;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    if (engine::Node* panel = createPanel(this, m_record, buttonText)) {
        panel->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2 + 10);
        addChild(panel, 0, kPanelTag);
    }
    GuildScreenFrame::build(this, title, back);
    return true;
}

// Takes over the new layer: a failed init gives null here and no scene is made.
MyScene* GuildDetailLayer::sceneOf(GuildDetailLayer* layer, bool initialised)
{
    GuildDetailLayer* ready = engine::autoreleaseIfInitialised(layer, initialised);
    if (!ready)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (scene)
        scene->addChild(ready);
    return scene;
}

void GuildDetailLayer::callbackChat(engine::Ref* /*node*/) { openChat(m_record); }

void GuildDetailLayer::callbackMember(engine::Ref* /*node*/) { openMembers(m_record); }

void GuildDetailLayer::openMembers(const BaseGuildNotEntryData::Data& guild)
{
    if (MyScene* members = GuildMemberScene::scene(guild.guild_member_data, guild.guild_member_max))
        engine::Director::getInstance()->pushScene(members);
}
