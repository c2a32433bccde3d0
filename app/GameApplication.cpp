#include "app/GameApplication.h"

#include "core/AppDelegate.h"
#include "startup/GameStartup.h"

namespace host {

GameApplication::GameApplication()
    : m_app(std::make_unique<AppDelegate>())
{
}

GameApplication::~GameApplication() = default;

bool GameApplication::applicationDidFinishLaunching()
{
    // The features fill in the ground's tables before it opens its first screen.
    GameStartup::install();
    return m_app->run();
}

} // namespace host
