/*
 * Keeps one set of screen openers in a function static; install replaces it whole and get reads
 * it.
 */
#include "profile/screens/StatusScreenSources.h"

#include <utility>

namespace {

StatusScreenSources& sources()
{
    static StatusScreenSources s_sources;
    return s_sources;
}

} // namespace

void StatusScreenSources::install(StatusScreenSources value) { sources() = std::move(value); }

const StatusScreenSources& StatusScreenSources::get() { return sources(); }
