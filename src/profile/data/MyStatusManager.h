#pragma once

// The own status as last downloaded (MyStatusAll), kept until the singleton
// is deleted: the partner screen, the avatar switch and a new avatar delete
// it, so the next own status screen downloads again.
//
// Threads: main thread only.

#include "engine/RefPtr.h"

class MyStatusAll;

class MyStatusManager {
public:
    static MyStatusManager* getInstance();
    // Clears the status and forgets the singleton.
    static void delInstence();

    MyStatusManager(const MyStatusManager&) = delete;
    MyStatusManager& operator=(const MyStatusManager&) = delete;
    virtual ~MyStatusManager();

    virtual MyStatusAll* getStatus() const { return m_status.get(); }
    virtual bool isExistsStatus() const { return m_status.get() != nullptr; }
    // Null allowed: the old status is released either way.
    virtual void setStatus(MyStatusAll* status);
    virtual void delStatus();

private:
    MyStatusManager() = default;

    engine::RefPtr<MyStatusAll> m_status;
};
