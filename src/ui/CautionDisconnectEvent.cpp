#include "ui/CautionDisconnectEvent.h"

#include "ui/AppDelegate.h"
#include "ui/ListenerManager.h"

CautionDisconnectEvent::CautionDisconnectEvent()
    : m_listenerManager(ListenerManager::create())
{
}

CautionDisconnectEvent::~CautionDisconnectEvent()
{
    // The holder may outlive this object in the autorelease pool; the
    // listener calls into this object, so it goes now.
    m_listenerManager->delListener(m_listener);
}

void CautionDisconnectEvent::setDisconnectEvent(const Handler& handler)
{
    m_listenerManager->delListener(m_listener);
    m_listener = m_listenerManager->setListener(AppDelegate::kDisconnectEvent.name(), [this, handler](engine::EventCustom* event) {
        if (handler)
            handler(event);
        else
            replaceCautionScene(event);
    });
}

void CautionDisconnectEvent::replaceCautionScene(engine::EventCustom*) { }
