/*
 * Shows the maintenance and ban pages of the API host, each in a scene of its own. Both classes
 * take the same path: create() starts a web view on the page with a callback that pops the scene,
 * and scene() wraps the result. They differ only in layer name and page.
 */
#include "login/screens/ServerNoticeScene.h"

#include "ui/MyScene.h"

#include "engine/Director.h"
#include "settings/Settings.h"

std::string serverNoticePageUrl(const std::string& page)
{
    // The slash is added here, so neither the host setting nor the page should bring its own.
    return "https://" + settings::Settings::get(settings::Setting::ApiHost) + "/" + page;
}

namespace {

void popNotice() { engine::Director::getInstance()->popScene(); }

template <class Notice> MyScene* noticeScene(Notice* notice)
{
    MyScene* scene = MyScene::create();
    scene->setName(Notice::kLayerName);
    // A null notice still yields a named scene, only without a page in it.
    if (notice)
        scene->addChild(notice);
    return scene;
}

} // namespace

MyScene* ServerNoticeMainteScene::scene() { return noticeScene(create()); }

ServerNoticeMainteScene* ServerNoticeMainteScene::create()
{
    auto* layer = new ServerNoticeMainteScene();
    layer->setName(kLayerName);
    return engine::autoreleaseIfInitialised(layer,
        layer->WebViewLayout::init(
            serverNoticePageUrl(kPage), [layer](engine::Ref* sender) { layer->callbackClose(sender); }));
}

void ServerNoticeMainteScene::callbackClose(engine::Ref*) { popNotice(); }

MyScene* ServerNoticeBanScene::scene() { return noticeScene(create()); }

ServerNoticeBanScene* ServerNoticeBanScene::create()
{
    auto* layer = new ServerNoticeBanScene();
    layer->setName(kLayerName);
    return engine::autoreleaseIfInitialised(layer,
        layer->WebViewLayout::init(
            serverNoticePageUrl(kPage), [layer](engine::Ref* sender) { layer->callbackClose(sender); }));
}

void ServerNoticeBanScene::callbackClose(engine::Ref*) { popNotice(); }
