/*
 * Tints nodes grey and undoes it from a saved list.
 */
#include "ui/GreyTintKeeper.h"

#include "ui/NamedColor.h"

#include <algorithm>

void GreyTintKeeper::grey(engine::Node* node)
{
    if (!node)
        return;
    // Saving a node twice would record grey as its own colour, and restoreAll would end on that.
    const bool known = std::any_of(
        m_saved.begin(), m_saved.end(), [node](const Saved& saved) { return saved.node.get() == node; });
    if (known)
        return;
    m_saved.push_back({ engine::RefPtr<engine::Node>(node), node->getColor(), node->isCascadeColorEnabled() });
    node->setCascadeColorEnabled(true);
    node->setColor(NamedColor::GRAY);
}

void GreyTintKeeper::restoreAll()
{
    std::vector<Saved> saved;
    saved.swap(m_saved);
    for (const Saved& entry : saved) {
        // The colour goes back first, while it still cascades to the children.
        entry.node->setColor(entry.colour);
        entry.node->setCascadeColorEnabled(entry.cascade);
    }
}
