#include "core/ServerTimeConnect.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"

void ServerTimeConnect::addEventListener()
{
    auto* listener = engine::EventListenerCustom::create(kEventName, [](engine::EventCustom*) { });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        listener, kListenerPriority);
}
