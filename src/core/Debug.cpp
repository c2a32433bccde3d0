/*
 * Keeps one lazily created object whose flag mirrors a saved user default: the first access loads
 * it, and the setter saves a change before updating the member.
 */
#include "core/Debug.h"

#include "device/JavaFacade.h"
#include "device/JavaLayer.h"
#include "device/JavaNames.h"

#include "engine/UserDefault.h"

namespace {
Debug* s_debug = nullptr;
}

Debug* Debug::getInstance()
{
    if (!s_debug) {
        s_debug = new Debug();
        // Read once per instance, so after delInstance the next getInstance picks up the saved
        // value again.
        s_debug->m_debugUserFlg = engine::UserDefault::getInstance()->getBoolForKey(kDebugUserFlgKey, false);
    }
    return s_debug;
}

void Debug::delInstance()
{
    delete s_debug;
    s_debug = nullptr;
}

void Debug::setDebugUserFlg(bool debugUserFlg)
{
    if (debugUserFlg != m_debugUserFlg) {
        auto* defaults = engine::UserDefault::getInstance();
        defaults->setBoolForKey(kDebugUserFlgKey, debugUserFlg);
        defaults->flush();
    }
    m_debugUserFlg = debugUserFlg;
}

std::string Debug::getFreeMemory()
{
    return device::MainActivity::getNativeAndDalvikFreeMemory();
}

void Debug::registerNatives()
{
    // The answer is a constant and does not follow m_debugUserFlg.
    device::JavaLayer::getInstance()->registerNative(
        device::java::kGetDebugFlag, [](const device::JavaArgs&) { return device::JavaValue(false); });
}
