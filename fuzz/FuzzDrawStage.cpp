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

void FuzzDrawStage::stage()
{
    static const bool staged = [] {
        settings::Settings::set(settings::Setting::ResourceRoot, support::packageDir());
        settings::Settings::set(settings::Setting::FontFile, "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
        engine::FileUtils::getInstance()->setSearchPaths(support::packageSearchPaths());
        engine::View* view = engine::View::create("fuzz");
        view->setFrameSize(160, 284);
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::ExactFit);
        engine::Director::getInstance()->setView(view);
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
    render::SceneRenderer::renderRunningScene();
    node->removeFromParent();
    director->mainLoop(1.0f / 30);
}
