/*
 * Creates both pointers with the overlay and hides them at each refresh, so whoever wants one
 * shows it again afterwards.
 */
#include "ui/ParentBubbleNodeLayer.h"

#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"

ParentBubbleNodeLayer* ParentBubbleNodeLayer::create()
{
    auto* layer = new ParentBubbleNodeLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool ParentBubbleNodeLayer::init()
{
    if (!BubbleNodeLayer::init())
        return false;
    m_arrow = BarPointedArrow::create(kPointerAngle, kPointerDistance);
    m_finger = BarPointedFinger::create(kPointerAngle, kPointerDistance);
    // Either pointer missing fails the whole layer, so a created one starts with both.
    if (!m_arrow || !m_finger)
        return false;
    addChild(m_arrow.get());
    addChild(m_finger.get());
    return true;
}

void ParentBubbleNodeLayer::refresh()
{
    BubbleNodeLayer::refresh();
    // A setter may have put null here.
    if (m_arrow)
        m_arrow->setVisible(false);
    if (m_finger)
        m_finger->setVisible(false);
}
