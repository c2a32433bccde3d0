// The desktop host: the program behind tools/run.sh (see app/README.md).

#include "app/Host.h"
#include "app/HostOptions.h"
#include "app/NodeFinder.h"

#include "render/SceneRenderer.h"
#include "settings/Settings.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

std::atomic<bool> s_stop { false };

void requestStop(int)
{
    s_stop.store(true);
}

// The first SIGINT or SIGTERM ends the run after the current frame (the tree
// dump still comes); a second one ends the process at once.
void installStopHandlers()
{
    struct sigaction action { };
    action.sa_handler = requestStop;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    // Lines reach a pipe (tee, a test) as they are written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
#if defined(__GLIBC__)
    // Pictures and answers come and go by the megabyte. glibc's threshold
    // for mapping a block of its own rises each time a mapped one is freed,
    // and past it such blocks land in heaps whose freed room stays with the
    // process: a fixed threshold gives every large block back when it goes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif

    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = host::HostOptions::parse(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "velmora_host: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(host::usageText().c_str(), stdout);
        return 0;
    }
    if (options->portFile.empty()) {
        if (const char* portFile = std::getenv("VELMORA_PORT_FILE"); portFile && *portFile)
            options->portFile = portFile;
    }
    // For the hosts a road script starts, which pass their environment on.
    if (options->frameTimesPath.empty()) {
        if (const char* dir = std::getenv("VELMORA_FRAME_TIMES_DIR"); dir && *dir)
            options->frameTimesPath = std::string(dir) + "/host-" + std::to_string(getpid()) + ".txt";
    }
    if (const char* draw = std::getenv("VELMORA_DRAW_EVERY_FRAME"); draw && std::string_view(draw) == "1")
        options->drawEveryFrame = true;
    if (const char* check = std::getenv("VELMORA_CHECK_UNSEEN"); check && std::string_view(check) == "1")
        options->checkUnseen = true;
    // Drawing what nobody sees too, as before it was left out: for measuring the two.
    if (const char* all = std::getenv("VELMORA_DRAW_UNSEEN"); all && std::string_view(all) == "1")
        render::SceneRenderer::setSkipsUnseen(false);
    // Once, to learn the names of the nodes that scripts still name by their place.
    if (const char* old = std::getenv("VELMORA_INDEXES_OF_NAMED"); old && std::string_view(old) == "1")
        host::NodeFinder::setIndexesOfNamed(true);
    settings::Settings::loadEnvironment(&error);
    if (!error.empty()) {
        std::fprintf(stderr, "velmora_host: %s\n", error.c_str());
        return 2;
    }

    installStopHandlers();
    host::Host host(std::move(*options), stdout, stderr);
    return host.run(&s_stop);
}
