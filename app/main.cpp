// The desktop host: sets the settings from the environment and the command
// line, then runs the game headless against the stand-in server.

#include "settings/Settings.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

void printUsage()
{
    std::puts("usage: velmora_host [--NAME=VALUE ...]\nsettings:");
    for (const auto& info : settings::Settings::all())
        std::printf("  --%.*s (or %.*s)\n", static_cast<int>(info.flag.size()), info.flag.data(),
            static_cast<int>(info.envName.size()), info.envName.data());
}

void printSettings()
{
    for (const auto& info : settings::Settings::all()) {
        auto value = settings::Settings::describe(info.id);
        std::printf("%.*s: %s\n", static_cast<int>(info.flag.size()), info.flag.data(), value.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    settings::Settings::loadEnvironment(&error);
    if (!error.empty()) {
        std::fprintf(stderr, "velmora_host: %s\n", error.c_str());
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            printUsage();
            return 0;
        }
        switch (settings::Settings::applyArgument(argument, &error)) {
        case settings::Settings::ArgumentResult::Applied:
            break;
        case settings::Settings::ArgumentResult::Invalid:
            std::fprintf(stderr, "velmora_host: %s\n", error.c_str());
            return 2;
        case settings::Settings::ArgumentResult::NotASetting:
            std::fprintf(stderr, "velmora_host: unknown argument %s\n", argv[i]);
            printUsage();
            return 2;
        }
    }
    printSettings();
    return 0;
}
