#include "app/GameApplication.h"

#include "core/AppDelegate.h"

namespace host {

GameApplication::GameApplication()
    : m_app(std::make_unique<AppDelegate>())
{
}

GameApplication::~GameApplication() = default;

bool GameApplication::applicationDidFinishLaunching()
{
    return m_app->run();
}

} // namespace host
