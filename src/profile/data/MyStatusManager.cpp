/*
 * Keeps the last own status in a singleton made on first use, whose RefPtr holds the status until
 * it is replaced or cleared.
 */
#include "profile/data/MyStatusManager.h"

#include "profile/data/MyStatusAll.h"

namespace {

MyStatusManager* s_instance = nullptr;

} // namespace

MyStatusManager* MyStatusManager::getInstance()
{
    if (!s_instance)
        s_instance = new MyStatusManager();
    return s_instance;
}

void MyStatusManager::delInstence()
{
    delete s_instance;
    // Reset so that the next getInstance makes an empty manager.
    s_instance = nullptr;
}

MyStatusManager::~MyStatusManager() = default;

void MyStatusManager::setStatus(MyStatusAll* status)
{
    m_status = status;
}

void MyStatusManager::delStatus()
{
    m_status = nullptr;
}
