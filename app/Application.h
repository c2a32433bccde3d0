#pragma once

#include <memory>

namespace host {

// The application object that the host launches once the director exists:
// the game's application class behind GameApplication.
// createApplication (ApplicationFactory.cpp) is the one place that chooses it.
class Application {
public:
    virtual ~Application() = default;

    // Creates the view when the director has none, sets the design resolution
    // and runs the first scene. False stops the host (status 1).
    virtual bool applicationDidFinishLaunching() = 0;
};

std::unique_ptr<Application> createApplication();

} // namespace host
