// The one place that chooses the application object: the game's application
// class replaces EmptySceneApplication here once it exists.

#include "app/Application.h"
#include "app/EmptySceneApplication.h"

namespace host {

std::unique_ptr<Application> createApplication()
{
    return std::make_unique<EmptySceneApplication>();
}

} // namespace host
