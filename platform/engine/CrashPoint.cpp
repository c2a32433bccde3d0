/*
 * Kills the process at a chosen point on a chosen pass. The environment is read once, on first
 * use, and arming by hand later replaces that setting and restarts the count.
 */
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

const Armed* parse(const char* text)
{
    if (!text || !*text)
        return nullptr;
    auto* point = new Armed { text };
    if (const std::size_t colon = point->name.find(':'); colon != std::string::npos) {
        // A count that is missing, unreadable or below one becomes 1: "ids-staged:3" gives 3,
        // "ids-staged:" gives 1.
        point->count = std::max(1L, std::strtol(point->name.c_str() + colon + 1, nullptr, 10));
        point->name.resize(colon);
    }
    return point;
}

std::atomic<const Armed*>& armedSlot()
{
    static std::atomic<const Armed*> point { parse(std::getenv("VELMORA_CRASH_POINT")) };
    return point;
}

std::atomic<long>& reached()
{
    static std::atomic<long> count { 0 };
    return count;
}

const Armed* armed() { return armedSlot().load(); }

} // namespace

void crashPoint(const char* name)
{
    const Armed* point = armed();
    if (!point || point->name != name)
        return;
    // fetch_add returns the count before this pass, and comparing for equality lets a single
    // thread match.
    if (reached().fetch_add(1) + 1 == point->count)
        ::kill(::getpid(), SIGKILL);
}

void armCrashPoint(const char* nameAndCount)
{
    // The one armed before stays allocated: another thread may be reading it.
    reached().store(0);
    armedSlot().store(parse(nameAndCount));
}

} // namespace engine
