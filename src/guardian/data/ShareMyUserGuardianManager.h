#pragma once

// One guardian manager shared by the screens that live at the same time. A
// screen adds a ShareMyUserGuardianManager handle as its child; the shared
// manager is made on first request and freed with the last handle, so the
// next request reads the ids of the avatar current then.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

class MyUserGuardianManager;
class ShareMyUserGuardianManager;

class ShareMyUserGuardianManagerSingleton final : public engine::Node {
public:
    static ShareMyUserGuardianManagerSingleton* getInstance();
    static void delInstance();

    MyUserGuardianManager* getManager();
    void setCheckNode(ShareMyUserGuardianManager* handle);
    void delCheckNode(ShareMyUserGuardianManager* handle);

    // The main guardian's motivation when the player entered a guardian
    // battle match, for the result screen.
    std::uint8_t getMotivationBattleBef() const { return m_motivationBattleBef; }
    void setMotivationBattleBef(std::uint8_t value) { m_motivationBattleBef = value; }

private:
    ShareMyUserGuardianManagerSingleton() = default;
    const char* getDumpKind() const override { return "ShareMyUserGuardianManagerSingleton"; }

    static ShareMyUserGuardianManagerSingleton* s_instance;
    engine::RefPtr<MyUserGuardianManager> m_manager;
    std::vector<ShareMyUserGuardianManager*> m_handles;
    std::uint8_t m_motivationBattleBef { 0 };
};

class ShareMyUserGuardianManager final : public engine::Node {
public:
    // Registered with the singleton; initialised and autoreleased.
    static ShareMyUserGuardianManager* create();
    bool init() override;
    // Entering the running scene empties the shared manager's query cache.
    void onEnter() override;

    MyUserGuardianManager* getManager();

    ~ShareMyUserGuardianManager() override;

private:
    ShareMyUserGuardianManager() = default;
    const char* getDumpKind() const override { return "ShareMyUserGuardianManager"; }
};
