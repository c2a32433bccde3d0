/*
 * Falls back to the built-in package directory when no resource root is configured, and counts and
 * prints resources that were not found. The reporter hooks a callback into the shared log when
 * constructed and unhooks it when destroyed.
 */
#include "app/HostResources.h"

#include "engine/MissingResourceLog.h"
#include "settings/Settings.h"

namespace host {

std::string packageDir()
{
    return VELMORA_PACKAGE_DIR;
}

void applyDefaultResourceRoot()
{
    using settings::Setting;
    if (settings::Settings::get(Setting::ResourceRoot).empty())
        settings::Settings::set(Setting::ResourceRoot, packageDir());
}

MissingResourceReporter::MissingResourceReporter(std::FILE* out)
{
    m_state->out = out;
    // Misses before the run (a test's own) are not this run's.
    engine::MissingResourceLog* log = engine::MissingResourceLog::getInstance();
    log->clear();
    log->setOnMissing([state = m_state](const std::string& name) {
        ++state->count;
        std::fprintf(state->out, "[host] missing resource: %s\n", name.c_str());
        // Flushed per line, so a miss stays visible if the process dies right after.
        std::fflush(state->out);
    });
}

MissingResourceReporter::~MissingResourceReporter()
{
    engine::MissingResourceLog::getInstance()->setOnMissing(nullptr);
}

} // namespace host
