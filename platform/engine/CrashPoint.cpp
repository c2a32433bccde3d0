#include "engine/CrashPoint.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace engine {

namespace {

struct Armed {
    std::string name;
    long count = 1;
};

const Armed* armed()
{
    static const Armed* point = [] () -> const Armed* {
        const char* text = std::getenv("VELMORA_CRASH_POINT");
        if (!text || !*text)
            return nullptr;
        auto* point = new Armed { text };
        if (const std::size_t colon = point->name.find(':'); colon != std::string::npos) {
            point->count = std::max(1L, std::strtol(point->name.c_str() + colon + 1, nullptr, 10));
            point->name.resize(colon);
        }
        return point;
    }();
    return point;
}

} // namespace

void crashPoint(const char* name)
{
    const Armed* point = armed();
    if (!point || point->name != name)
        return;
    static std::atomic<long> reached { 0 };
    if (reached.fetch_add(1) + 1 == point->count)
        ::kill(::getpid(), SIGKILL);
}

} // namespace engine
