/*
 * Lists the guilds held in GuildNotEntryInviteData and, for a tapped row, shows that guild with a
 * question that sends the acceptance or the refusal. The row index alone passes from list to
 * detail, which looks it up in the same singleton, so an index is good only while that data keeps
 * its order. List, detail and home replace one another, but the question is pushed over the
 * detail.
 */
#include "guild/screens/GuildInviteAgreeScene.h"

#include "guild/data/GuildNotEntryData.h"
#include "guild/requests/GuildNotEntryConnects.h"
#include "guild/screens/GuildCheckPopup.h"
#include "guild/screens/GuildInfoTableLayer.h"
#include "guild/screens/GuildNotEntryScene.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"

#include "ui/MyScene.h"

#include "engine/Director.h"

namespace {

void replaceBy(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->replaceScene(scene);
}

} // namespace

MyScene* GuildInviteAgreeScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    GuildInviteAgreeScene* layer = create();
    // A missing layer still gives the bare scene; a missing scene gives null, which replaceBy
    // ignores, so the current screen stays.
    if (!scene || !layer)
        return scene;
    scene->addChild(layer);
    return scene;
}

GuildInviteAgreeScene* GuildInviteAgreeScene::create()
{
    auto* layer = new GuildInviteAgreeScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool GuildInviteAgreeScene::init()
{
    if (!engine::Layer::init())
        return false;
    // The frame comes first because the list is fitted between its parts.
    const GuildScreenFrame::Parts frame
        = GuildScreenFrame::build(this, "勧誘ギルド一覧", [this] { callbackReturn(); });
    m_list = GuildInfoTableLayer::addBetween(this, frame, GuildNotEntryInviteData::getInstance()->getData(),
        [](std::size_t row) { replaceBy(GuildInviteAgreeDetailScene::scene(row)); });
    return true;
}

void GuildInviteAgreeScene::callbackReturn() { replaceBy(GuildNotEntryScene::scene()); }

MyScene* GuildInviteAgreeDetailScene::scene(std::size_t row)
{
    auto* layer = new GuildInviteAgreeDetailScene();
    const bool initialised = layer->initDetail(*GuildNotEntryInviteData::getInstance(), row, "ギルド",
        "このギルドに加入する", [] { replaceBy(GuildInviteAgreeScene::scene()); });
    return sceneOf(layer, initialised);
}

void GuildInviteAgreeDetailScene::callbackIsSubscription(engine::Ref* /*node*/)
{
    GuildCheckPopup::Question question;
    question.name = "GuildInviteAgreeDetailCheckPopup";
    question.height = 240;
    question.text = "このギルドからの勧誘を\n承諾しますか？";
    question.textRise = 36;
    question.closeText = "閉じる";
    // getGuildId() is read while the question is built, so both answers concern the guild then on
    // display.
    question.answers.emplace_back("承諾",
        GuildCheckPopup::sendAbout([] { return GuildNotEntryInviteConsentConnect::create(); }, getGuildId(),
            "GuildInviteAgreeDetailConsentEndPopup", "勧誘を承諾しました", [] { GuildReturn::toGuildEntry(); }));
    question.answers.emplace_back("拒否",
        GuildCheckPopup::sendAbout([] { return GuildNotEntryInviteDeleteConnect::create(); }, getGuildId(),
            "GuildInviteAgreeDetailDeleteEndPopup", "勧誘を削除しました", [] {
                // isData() is asked when the refusal's end runs, not when the question is built,
                // so the choice follows the invitations held at that moment.
                MyScene* next = GuildNotEntryInviteData::getInstance()->isData() ? GuildInviteAgreeScene::scene()
                                                                                 : GuildNotEntryScene::scene();
                // The detail still lies under the pushed question, so the root is replaced instead
                // of the top scene alone.
                if (next)
                    engine::Director::getInstance()->replaceRootScene(next);
            }));
    if (MyScene* check = GuildCheckPopup::scene(question))
        engine::Director::getInstance()->pushScene(check);
}
