/*
 * Keeps the process-wide application pointer and surface attributes, and turns the host's calls
 * into the subclass's launch and background callbacks.
 */
#include "engine/Application.h"

#include <mutex>

namespace engine {

std::atomic<Application*> Application::s_sharedApplication { nullptr };

namespace {
std::mutex s_attrsMutex;
GLContextAttrs s_glContextAttrs;
}

Application* Application::getInstance()
{
    return s_sharedApplication.load();
}

Application::Application()
{
    s_sharedApplication.store(this);
}

Application::~Application()
{
    // The pointer is cleared only if it still names this object, so destroying a replaced
    // application leaves its successor shared. A failed exchange overwrites its first argument,
    // hence the local copy.
    Application* self = this;
    s_sharedApplication.compare_exchange_strong(self, nullptr);
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs)
{
    std::lock_guard lock(s_attrsMutex);
    s_glContextAttrs = attrs;
}

GLContextAttrs Application::getGLContextAttrs()
{
    std::lock_guard lock(s_attrsMutex);
    return s_glContextAttrs;
}

bool Application::run()
{
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

void Application::enterBackground()
{
    if (m_inBackground)
        return;
    // Set before the callback, so a nested call from inside it returns at once.
    m_inBackground = true;
    applicationDidEnterBackground();
}

void Application::enterForeground()
{
    if (!m_inBackground)
        return;
    m_inBackground = false;
    applicationWillEnterForeground();
}

} // namespace engine
