// The one place that chooses the application object the host launches.

#include "app/Application.h"
#include "app/GameApplication.h"

namespace host {

std::unique_ptr<Application> createApplication()
{
    return std::make_unique<GameApplication>();
}

} // namespace host
