#pragma once

#include "app/Application.h"

#include <memory>

class AppDelegate;

namespace host {

// The game's own application object, launched by the host.
class GameApplication final : public Application {
public:
    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;

private:
    std::unique_ptr<AppDelegate> m_app;
};

} // namespace host
