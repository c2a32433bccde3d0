#include "ui/RenderSceneBase.h"

#include "engine/Camera.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool RenderSceneBase::init()
{
    return PopViewScene::init();
}

engine::RenderTexture* RenderSceneBase::getSceneRender(engine::Node* node)
{
    if (!node)
        return nullptr;
    const engine::Size size = node->getContentSize();
    const int width = static_cast<int>(std::floor(size.width));
    const int height = static_cast<int>(std::floor(size.height));
    if (width <= 0 || height <= 0)
        return nullptr;
    engine::RenderTexture* render = engine::RenderTexture::create(width, height,
        engine::Texture2D::PixelFormat::RGBA8888, engine::RenderTexture::DepthStencilFormat::Depth24Stencil8);
    if (!render)
        return nullptr;
    render->setPosition(width / 2.0f, height / 2.0f);
    render->setGlobalZOrder(kCaptureGlobalZBegin);
    render->begin();
    node->visit();
    render->setGlobalZOrder(kCaptureGlobalZEnd);
    render->end();
    render->getTexture()->setAntiAliasTexParameters();
    return render;
}

engine::RenderTexture* RenderSceneBase::getNowSceneRender()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running)
        return nullptr;
    // The screen layer follows the default camera, which is not always child
    // 0: a child of negative z sorts before it.
    const auto& children = running->getChildren();
    const auto camera = std::find(children.begin(), children.end(), running->getDefaultCamera());
    if (camera == children.end() || camera + 1 == children.end())
        return nullptr;
    return getSceneRender(*(camera + 1));
}

void RenderSceneBase::setPopImmediate(const std::function<void()>& function)
{
    scheduleOnce([function](float) {
        if (function)
            function();
    }, 0, kPopImmediateKey);
}
