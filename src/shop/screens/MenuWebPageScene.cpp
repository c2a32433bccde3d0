/*
 * Builds pushed scenes that each hold one web page. A static scene() function works out the
 * address with its getUrl and hands a new layer to sceneOf, which initialises it and wraps it in a
 * named scene, and callbackClose later pops that scene.
 */
#include "shop/screens/MenuWebPageScene.h"

#include "ui/MyScene.h"
#include "ui/WebViewInfoLayout.h"

#include "engine/Director.h"

MyScene* MenuWebPageScene::sceneOf(MenuWebPageScene* layer, const std::string& url, const char* name)
{
    // The scene first: the page's back-key handler must be the newer one.
    MyScene* scene = MyScene::create();
    if (!scene) {
        // The layer comes straight from new and has no parent yet, so it is given up by hand here.
        layer->release();
        return nullptr;
    }
    if (!engine::autoreleaseIfInitialised(
            layer, layer->init(url, [layer](engine::Ref* sender) { layer->callbackClose(sender); })))
        return nullptr;
    scene->addChild(layer);
    scene->setName(name);
    return scene;
}

void MenuWebPageScene::callbackClose(engine::Ref*)
{
    // Pops whatever scene is on top, so the page's scene must be the running one.
    engine::Director::getInstance()->popScene();
}

std::string InfoScene::getUrl(std::uint32_t infoId)
{
    return infoId == 0 ? WebViewInfoLayout::indexUrl() : WebViewInfoLayout::detailUrl(infoId);
}

MyScene* InfoScene::scene(std::uint32_t infoId)
{
    return sceneOf(new InfoScene(), getUrl(infoId), "InfoScene");
}

std::string MenuHelpScene::getUrl(std::uint32_t helpId)
{
    // A help page lies under "webview/" beside the index, as the news pages do.
    if (helpId == 0)
        return webviewUrl("menu/help/index.php");
    // Help id 12 gives "menu/help/detail.php?id=12&direct=1".
    return webviewUrl("menu/help/detail.php?id=" + std::to_string(helpId) + "&direct=1");
}

MyScene* MenuHelpScene::scene(std::uint32_t helpId)
{
    return sceneOf(new MenuHelpScene(), getUrl(helpId), "MenuHelpScene");
}

std::string ExtLinkListScene::getUrl()
{
    return webviewUrl("menu/ext_link/index.php");
}

MyScene* ExtLinkListScene::scene()
{
    return sceneOf(new ExtLinkListScene(), getUrl(), "ExtLinkListScene");
}
