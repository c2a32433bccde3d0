/*
 * Sets up a view with a fixed design size and content scale, then runs a bare scene.
 */
#include "app/EmptySceneApplication.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/View.h"

namespace host {

bool EmptySceneApplication::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    // An existing view is kept and only reconfigured; the director gets a new one when it has
    // none.
    if (!view) {
        view = engine::View::create("Velmora");
        director->setView(view);
    }
    view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
    director->setContentScaleFactor(2);
    director->runWithScene(engine::Scene::create());
    return true;
}

} // namespace host
