#pragma once

// The account's debug state: the server marks an account with "dev_flg" and
// the flag is kept across restarts in the user defaults under "udkdf". Also
// the timing and inspection hooks, which do nothing in this build, and the
// Java layer's free-memory report.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Color.h"

#include <string>

namespace engine {
class Node;
}

class Debug final {
public:
    static constexpr const char* kDebugUserFlgKey = "udkdf";

    // Created on first use, reading "udkdf" (false when missing).
    static Debug* getInstance();
    static void delInstance();

    bool getDebugUserFlg() const { return m_debugUserFlg; }
    // Writes "udkdf" and flushes only when the flag changes.
    void setDebugUserFlg(bool debugUserFlg);

    // The main activity's "getNativeAndDalvikFreeMemory"; empty when the
    // method is missing.
    static std::string getFreeMemory();

    static double startTime() { return 0; }
    static void viewTime(double /*start*/, const std::string& /*label*/) { }
    static double viewTimeRet(double /*start*/) { return 0; }
    static void colorRideOn(engine::Node* /*node*/, const engine::Color3B& /*color*/) { }
    static void mapView(const VariantMap& /*map*/) { }

    // Registers the native "getDebugFlag" of the maker's helper class
    // QivHelper, which always answers false.
    static void registerNatives();

private:
    Debug() = default;

    bool m_debugUserFlg { false };
};
