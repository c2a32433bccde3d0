/*
 * Sets up a view and a running scene once, then lets a target hang a node on that scene, step
 * frames, draw it and tap on it. stage() comes first, since the other methods use the director's
 * view or running scene without a check. show() and dropPushedScenes() end with a frame of their
 * own, so the next input starts after the change was stepped.
 */
#include "FuzzDrawStage.h"

#include "FuzzAnswers.h"

#include "support/TempDir.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "render/SceneRenderer.h"
#include "settings/Settings.h"

#include <string>

void FuzzDrawStage::stage()
{
    static const bool staged = [] {
        settings::Settings::set(settings::Setting::ResourceRoot, support::packageDir());
        settings::Settings::set(settings::Setting::FontFile, "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
        // Beside the paths already set (the socket targets' key lies on one).
        for (const std::string& path : support::packageSearchPaths())
            engine::FileUtils::getInstance()->addSearchPath(path);
        engine::View* view = engine::View::create("fuzz");
        // Half of the design size on both axes (160 of 320, 284 of 568), so ExactFit scales
        // evenly.
        view->setFrameSize(160, 284);
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::ExactFit);
        engine::Director::getInstance()->setView(view);
        // Last, because it may start a scene and run a frame, which then finds the view in place.
        FuzzAnswers::stage();
        return true;
    }();
    (void)staged;
}

void FuzzDrawStage::show(engine::Node* node, int frames)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    scene->addChild(node);
    for (int i = 0; i < frames; ++i)
        director->mainLoop(1.0f / 30);
    draw();
    node->removeFromParent();
    director->mainLoop(1.0f / 30);
}

void FuzzDrawStage::draw()
{
    render::SceneRenderer::renderRunningScene();
}

void FuzzDrawStage::tap(float x, float y)
{
    engine::View* view = engine::Director::getInstance()->getView();
    // The touch handlers are given screen points, so the world point is converted first.
    const engine::Vec2 at = view->convertWorldToScreen(engine::Vec2(x, y));
    view->handleTouchBegan(1, at);
    view->handleTouchEnded(1, at);
}

void FuzzDrawStage::dropPushedScenes()
{
    engine::Director* director = engine::Director::getInstance();
    director->popToRootScene();
    director->mainLoop(1.0f / 30);
}
