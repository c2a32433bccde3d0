/*
 * Each touch starts unmarked, and a setMenuInMoving call during it turns its end into a cancel for
 * the base menu.
 */
#include "ui/MenuCustom.h"

#include "engine/EventListenerTouch.h"

MenuCustom* MenuCustom::createWithArray(const std::vector<engine::MenuItem*>& items, bool swallow)
{
    auto* menu = new MenuCustom();
    return engine::autoreleaseIfInitialised(menu, menu->initWithArray(items, swallow));
}

bool MenuCustom::initWithArray(const std::vector<engine::MenuItem*>& items, bool swallow)
{
    if (!Menu::initWithArray(items))
        return false;
    m_touchListener->setSwallowTouches(swallow);
    return true;
}

bool MenuCustom::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // Without this reset, one scroll would also cancel the next plain tap.
    m_inMoving = false;
    return Menu::onTouchBegan(touch, event);
}

void MenuCustom::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    if (m_inMoving) {
        Menu::onTouchCancelled(touch, event);
        return;
    }
    Menu::onTouchEnded(touch, event);
}
