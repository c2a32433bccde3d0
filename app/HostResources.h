#pragma once

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace host {

// The application package the host was built beside (package/ of the
// checkout, ending with "/").
std::string packageDir();

// The package becomes the resource root unless one is set already (the
// environment's VELMORA_RESOURCE_ROOT); a --resource-root flag, applied
// later, still overrides it.
void applyDefaultResourceRoot();

// While it lives, every resource the game asked for and did not find is
// printed once to `out` as "[host] missing resource: NAME", from whichever
// thread missed it.
class MissingResourceReporter final {
public:
    explicit MissingResourceReporter(std::FILE* out);
    ~MissingResourceReporter();
    MissingResourceReporter(const MissingResourceReporter&) = delete;
    MissingResourceReporter& operator=(const MissingResourceReporter&) = delete;

    std::size_t count() const { return m_state->count.load(); }

private:
    // Shared with the callback, which a worker may still be running when
    // this goes.
    struct State {
        std::FILE* out { nullptr };
        std::atomic<std::size_t> count { 0 };
    };
    std::shared_ptr<State> m_state { std::make_shared<State>() };
};

} // namespace host
