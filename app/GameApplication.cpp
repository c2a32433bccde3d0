#include "app/GameApplication.h"

#include "data/ResourceSimple.h"
#include "startup/GameStartup.h"
#include "ui/AppDelegate.h"

namespace host {

GameApplication::GameApplication()
    : m_app(std::make_unique<AppDelegate>())
{
}

GameApplication::~GameApplication()
{
    // The pack loader's downloader is the one network worker a singleton of
    // the game keeps: it goes before the director and before the process
    // ends, which would tear OpenSSL down under a transfer still in flight.
    ResourceSimple::delInstance();
}

bool GameApplication::applicationDidFinishLaunching()
{
    // The features fill in the ground's tables before it opens its first screen.
    GameStartup::install();
    return m_app->run();
}

} // namespace host
