/*
 * Shows a fixed notice whose button takes two scenes off the stack, the notice and the one below
 * it.
 */
#include "profile/screens/StatusNotShownPopup.h"

#include "ui/MyScene.h"

MyScene* StatusNotShownPopup::scene()
{
    auto* layer = new StatusNotShownPopup();
    return namedSceneOver(layer, layer->init(), "StatusNotShownPopup");
}

bool StatusNotShownPopup::init() { return initNotice(kText, 10); }

void StatusNotShownPopup::callbackYes(engine::Ref*)
{
    // A second tap must not pop two more scenes.
    if (m_closed)
        return;
    m_closed = true;
    popScenes(2);
}
