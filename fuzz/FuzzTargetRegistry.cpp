/*
 * Keeps a process-wide map from target name to function, filled during static initialisation and
 * read once main or the fuzzer looks a target up.
 */
#include "FuzzTargetRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

std::map<std::string, FuzzFunction>& table()
{
    // Being local, the map is constructed by the first add(), whichever source file's initialisers
    // run first.
    static std::map<std::string, FuzzFunction> targets;
    return targets;
}

} // namespace

bool FuzzTargetRegistry::add(const char* name, FuzzFunction function)
{
    if (!table().emplace(name, function).second) {
        std::fprintf(stderr, "fuzz: two targets are named %s\n", name);
        std::abort();
    }
    return true;
}

FuzzFunction FuzzTargetRegistry::find(const std::string& name)
{
    const auto it = table().find(name);
    return it == table().end() ? nullptr : it->second;
}

std::vector<std::string> FuzzTargetRegistry::names()
{
    std::vector<std::string> names;
    // The map's order makes the list sorted by name.
    for (const auto& [name, function] : table())
        names.push_back(name);
    return names;
}

void fuzzFinding(const std::string& what)
{
    std::fprintf(stderr, "fuzz: finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}
