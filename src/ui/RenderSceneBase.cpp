#include "ui/RenderSceneBase.h"

#include "ui/WaitConnect.h"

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

namespace {

void collectWaits(engine::Node* node, std::vector<engine::Node*>& waits)
{
    if (!node->isVisible())
        return;
    if (dynamic_cast<WaitConnect*>(node)) {
        waits.push_back(node);
        return;
    }
    for (engine::Node* child : node->getChildren())
        collectWaits(child, waits);
}

// One picture of the nodes, drawn in order, the size of the first. A
// waiting layer is left out: whatever is built over the picture comes when
// the wait is over, and a frozen loading mark, drawn above every screen
// element, would stand over it.
engine::RenderTexture* pictureOf(engine::Node* sized, const std::vector<engine::Node*>& drawn)
{
    if (!sized)
        return nullptr;
    const engine::Size size = sized->getContentSize();
    const int width = static_cast<int>(std::floor(size.width));
    const int height = static_cast<int>(std::floor(size.height));
    if (width <= 0 || height <= 0)
        return nullptr;
    engine::RenderTexture* render = engine::RenderTexture::create(width, height,
        engine::Texture2D::PixelFormat::RGBA8888, engine::RenderTexture::DepthStencilFormat::Depth24Stencil8);
    if (!render)
        return nullptr;
    render->setPosition(width / 2.0f, height / 2.0f);
    render->setGlobalZOrder(RenderSceneBase::kCaptureGlobalZBegin);
    std::vector<engine::Node*> waits;
    for (engine::Node* node : drawn)
        collectWaits(node, waits);
    for (engine::Node* wait : waits)
        wait->setVisible(false);
    render->begin();
    for (engine::Node* node : drawn)
        node->visit();
    render->setGlobalZOrder(RenderSceneBase::kCaptureGlobalZEnd);
    render->end();
    for (engine::Node* wait : waits)
        wait->setVisible(true);
    render->getTexture()->setAntiAliasTexParameters();
    return render;
}

} // namespace

engine::RenderTexture* RenderSceneBase::getSceneRender(engine::Node* node)
{
    return pictureOf(node, { node });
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
    // A screen that shows a frozen picture of the one below it under its
    // layer (an animation over the screen it started from) is seen with that
    // picture: a popup over it keeps it, not a black ground.
    std::vector<engine::Node*> drawn;
    for (auto it = children.begin(); it != camera; ++it)
        if (dynamic_cast<engine::RenderTexture*>(*it) && (*it)->isVisible())
            drawn.push_back(*it);
    drawn.push_back(*(camera + 1));
    return pictureOf(*(camera + 1), drawn);
}

void RenderSceneBase::setPopImmediate(const std::function<void()>& function)
{
    scheduleOnce([function](float) {
        if (function)
            function();
    }, 0, kPopImmediateKey);
}
