/*
 * Shows a chain of web pages in one layer. changeNextWebView moves on to a page and getUrl then
 * gives its address; closing a page leads to onPageClosed, which loads the next one or, once the
 * end flag is set, pops the scene.
 */
#include "login/lobby/LobbyInfoScene.h"

#include "core/SoundManager.h"
#include "ui/KeyBoardBase.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/ui/WebView.h"

namespace {

constexpr const char* kReturnSound = "Se/General/ButtonReturn.ogg";

} // namespace

LobbyInfoScene* LobbyInfoScene::create()
{
    auto* layer = new LobbyInfoScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

// The scene first: among handlers of one priority the newest answers, so
// the pages' own back key must come after the scene's.
MyScene* LobbyInfoScene::scene()
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    LobbyInfoScene* layer = create();
    if (!layer)
        return nullptr;
    scene->addChild(layer);
    return scene;
}

bool LobbyInfoScene::init()
{
    // Has to come before the base init, whose getUrl argument depends on the page chosen here.
    changeNextWebView();
    if (!WebViewInfoLayout::init(getUrl(), nullptr, [this](engine::Ref* sender) { onPageClosed(sender); }))
        return false;
    // Without a handler the pages still open; only the back key has no answer here.
    if (KeyBoardBase* keys = KeyBoardBase::create(0)) {
        keys->setCallBackAndroidBackKey([this] { onAndroidBack(); });
        addChild(keys);
    }
    return true;
}

void LobbyInfoScene::onPageClosed(engine::Ref*)
{
    // The flag is read before moving on, so it speaks of the page just closed.
    if (getEndFlg()) {
        engine::Director::getInstance()->popScene();
        return;
    }
    changeNextWebView();
    createWebView(getUrl());
}

void LobbyInfoScene::onAndroidBack()
{
    SoundManager::getInstance()->playSe(kReturnSound);
    if (engine::ui::WebView* view = getWebView(); view && view->canGoBack()) {
        view->goBack();
        return;
    }
    callbackClose(nullptr);
}
