/*
 * Shows one pending join request as a guild detail and lets the player withdraw it. The row picks
 * the record in GuildNotEntryRequestData, and the button's question carries the withdrawal request
 * in its answer. Leaving by the back button replaces the running scene by a newly built home.
 */
#include "guild/screens/GuildRequestDeleteScene.h"

#include "guild/data/GuildNotEntryData.h"
#include "guild/requests/GuildNotEntryConnects.h"
#include "guild/screens/GuildCheckPopup.h"
#include "guild/screens/GuildNotEntryScene.h"

#include "ui/MyScene.h"

#include "engine/Director.h"

MyScene* GuildRequestDeleteScene::scene(std::size_t row)
{
    auto* layer = new GuildRequestDeleteScene();
    const bool initialised = layer->initDetail(*GuildNotEntryRequestData::getInstance(), row, "加入申請中のギルド",
        "加入申請を取り下げる", [layer] { layer->callbackReturn(); });
    return sceneOf(layer, initialised);
}

void GuildRequestDeleteScene::callbackReturn()
{
    if (MyScene* home = GuildNotEntryScene::scene())
        engine::Director::getInstance()->replaceScene(home);
}

void GuildRequestDeleteScene::callbackIsSubscription(engine::Ref* /*node*/)
{
    GuildCheckPopup::Question question;
    question.name = "GuildRequestDeleteCheckPopup";
    question.text = "このギルドへの加入申請を\n取り下げますか？";
    question.textRise = 8;
    // getGuildId() is evaluated while the question is built, and none of the callables passed here
    // captures this layer.
    question.answers.emplace_back("はい",
        GuildCheckPopup::sendAbout([] { return GuildNotEntryDeleteConnect::create(); }, getGuildId(),
            "GuildRequestDeleteEndPopup", "加入申請を取り下げました",
            [] { GuildEndPopup::dropAndReplaceByNotEntryHome(); }));
    if (MyScene* check = GuildCheckPopup::scene(question))
        engine::Director::getInstance()->pushScene(check);
}
