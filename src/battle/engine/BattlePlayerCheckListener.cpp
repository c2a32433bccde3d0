/*
 * Keeps the link between listener and manager two-sided: the listener retains the manager, which
 * points back without owning. Unlinking first checks that the manager still points here, so a
 * listener that has been replaced cannot cut off its successor.
 */
#include "battle/engine/BattlePlayerCheckListener.h"

#include "battle/engine/BattlePlayerCheckManager.h"

BattlePlayerCheckListener::~BattlePlayerCheckListener()
{
    // The manager's handlers name this listener; none may outlive it.
    if (m_playerCheckManager && m_playerCheckManager->getListener() == this)
        m_playerCheckManager->setListener(nullptr);
}

bool BattlePlayerCheckListener::init(BattlePlayerCheckManager* manager)
{
    setPlayerCheckManager(manager);
    return true;
}

void BattlePlayerCheckListener::setPlayerCheckManager(BattlePlayerCheckManager* manager)
{
    // This extra reference keeps the old manager alive until its back pointer has been cleared.
    engine::RefPtr<BattlePlayerCheckManager> previous = m_playerCheckManager;
    m_playerCheckManager = manager;
    if (previous && previous.get() != manager && previous->getListener() == this)
        previous->setListener(nullptr);
    if (manager)
        manager->setListener(this);
}

void BattlePlayerCheckListener::setPlayerCheckListener()
{
    if (m_playerCheckManager)
        m_playerCheckManager->setListener(this);
}

void BattlePlayerCheckListener::resetPlayerCheckListener()
{
    if (m_playerCheckManager && m_playerCheckManager->getListener() == this)
        m_playerCheckManager->setListener(nullptr);
}
