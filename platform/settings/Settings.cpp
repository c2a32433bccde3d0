/*
 * Keeps the program's settings as strings in one process-wide store, guarded by a mutex and filled
 * with defaults on first use. A constant table ties each setting to its flag, its environment
 * variable and whether it is secret. Environment values and command-line arguments both end in
 * set, which checks and sometimes completes a value before storing it, while defaults go in
 * unchecked. The last successful write wins, so the caller's order of loadEnvironment and
 * applyArgument decides which source has priority.
 */
#include "settings/Settings.h"

#include "settings/BuildSettings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>

namespace settings {
namespace {

// Rows must stand in the order of the enum's numeric values: info and validate use the setting's
// number as the row index, so a misplaced row would pair a setting with another's flag and
// secrecy.
constexpr std::array<SettingInfo, 13> kInfos { {
    { Setting::ApiHost, "api-host", "VELMORA_API_HOST", false },
    { Setting::DownloadHost, "download-host", "VELMORA_DOWNLOAD_HOST", false },
    { Setting::RealtimeHost, "realtime-host", "VELMORA_REALTIME_HOST", false },
    { Setting::AppVersion, "app-version", "VELMORA_APP_VERSION", false },
    { Setting::DatabaseKey, "database-key", "VELMORA_DATABASE_KEY", true },
    { Setting::OfferwallKey, "offerwall-key", "VELMORA_OFFERWALL_KEY", true },
    { Setting::WritableDir, "writable-dir", "VELMORA_WRITABLE_DIR", false },
    { Setting::FontFile, "font-file", "VELMORA_FONT_FILE", false },
    { Setting::ResourceRoot, "resource-root", "VELMORA_RESOURCE_ROOT", false },
    { Setting::ExtraCaFile, "extra-ca-file", "VELMORA_EXTRA_CA_FILE", false },
    { Setting::RealtimePort, "realtime-port", "VELMORA_REALTIME_PORT", false },
    { Setting::PushRegId, "push-reg-id", "VELMORA_PUSH_REG_ID", false },
    { Setting::BattleLogFile, "battle-log-file", "VELMORA_BATTLE_LOG_FILE", false },
} };

// Pinned so that label metrics are the same on every machine of the project.
constexpr const char* kDefaultFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// An environment variable that is set but empty counts as unset. Each result ends in a slash,
// because defaults do not pass through validate, which adds it to values set later.
std::string defaultWritableDir()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/velmora/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/velmora/";
    return "/tmp/velmora/";
}

std::string defaultValue(Setting id)
{
    switch (id) {
    case Setting::ApiHost: return build::kApiHost;
    case Setting::DownloadHost: return build::kDownloadHost;
    case Setting::RealtimeHost: return build::kRealtimeHost;
    case Setting::AppVersion: return build::kAppVersion;
    case Setting::DatabaseKey: return build::kDatabaseKey;
    case Setting::OfferwallKey: return build::kOfferwallKey;
    case Setting::WritableDir: return defaultWritableDir();
    case Setting::FontFile: return kDefaultFont;
    case Setting::ResourceRoot: return {}; // the current directory
    case Setting::ExtraCaFile: return {};
    case Setting::RealtimePort: return "4001";
    case Setting::PushRegId: return {};
    case Setting::BattleLogFile: return {};
    }
    return {};
}

// May change the value in place, so the caller must store the string it gets back. The error text
// is written only on failure.
bool validate(Setting id, std::string& value, std::string* error)
{
    // Returns false so that a check can be written as "ok || fail(...)".
    auto fail = [&](const char* why) {
        if (error)
            *error = std::string(kInfos[static_cast<size_t>(id)].flag) + ": " + why;
        return false;
    };
    switch (id) {
    case Setting::DatabaseKey: {
        bool ok = value.size() == 11 && std::all_of(value.begin(), value.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        });
        return ok || fail("must be 11 lower-case letters and digits");
    }
    case Setting::ApiHost:
    case Setting::DownloadHost:
    case Setting::RealtimeHost:
        if (value.empty())
            return fail("must not be empty");
        if (value.find("://") != std::string::npos)
            return fail("is a host name, without scheme");
        return true;
    case Setting::WritableDir:
        if (value.empty())
            return fail("must not be empty");
        // Callers append file names directly, as the engine's writable path does.
        if (value.back() != '/')
            value.push_back('/');
        return true;
    case Setting::RealtimePort: {
        // The limit of five digits keeps std::stoi within int: "99999" still converts and then
        // fails the range check, while "123456" is never converted. Leading zeros pass, so "00080"
        // counts as 80 and is stored as typed.
        bool digits = !value.empty() && value.size() <= 5
            && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        int port = digits ? std::stoi(value) : 0;
        return (port >= 1 && port <= 65535) || fail("must be a port number 1 to 65535");
    }
    case Setting::PushRegId:
        // It travels as a request parameter: visible characters only.
        return std::all_of(value.begin(), value.end(), [](char c) { return c > ' ' && c < 0x7F; })
            || fail("must be visible ASCII characters without spaces");
    // The cast keeps UTF-8 bytes above 0x7F from looking like negative control characters where
    // char is signed. An empty value passes.
    case Setting::BattleLogFile:
        // A file path and nothing else: no control characters, no directory.
        if (std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7F; }))
            return fail("must hold no control characters");
        if (!value.empty() && value.back() == '/')
            return fail("names a file, not a directory");
        return true;
    // Empty stays empty, since adding a slash would turn the current directory into the file
    // system's root; "res" becomes "res/".
    case Setting::ResourceRoot:
        if (!value.empty() && value.back() != '/')
            value.push_back('/');
        return true;
    default:
        return true;
    }
}

struct Store {
    std::mutex mutex;
    std::array<std::string, kInfos.size()> values;
    Store() { fill(); }
    // Takes no lock itself: reset calls it with the mutex already held, and std::mutex cannot be
    // locked twice by one thread.
    void fill()
    {
        for (const auto& i : kInfos)
            values[static_cast<size_t>(i.id)] = defaultValue(i.id);
    }
};

Store& store()
{
    static Store s;
    return s;
}

} // namespace

std::span<const SettingInfo> Settings::all() { return kInfos; }

const SettingInfo& Settings::info(Setting id) { return kInfos[static_cast<size_t>(id)]; }

// Returns a copy, since a reference would be read after the lock is released, while another thread
// may be in set.
std::string Settings::get(Setting id)
{
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return s.values[static_cast<size_t>(id)];
}

// A rejected value leaves the stored one as it was. Checking happens before the lock, on the
// caller's own copy.
bool Settings::set(Setting id, std::string value, std::string* error)
{
    if (!validate(id, value, error))
        return false;
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.values[static_cast<size_t>(id)] = std::move(value);
    return true;
}

void Settings::reset()
{
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.fill();
}

void Settings::loadEnvironment(std::string* error)
{
    for (const auto& i : kInfos) {
        const char* value = std::getenv(std::string(i.envName).c_str());
        // A variable set to nothing is still applied, so an empty host is rejected. A bad value
        // does not stop the loop, and with several the error text is that of the last one in table
        // order.
        if (value)
            set(i.id, value, error);
    }
}

Settings::ArgumentResult Settings::applyArgument(std::string_view argument, std::string* error)
{
    if (!argument.starts_with("--"))
        return ArgumentResult::NotASetting;
    argument.remove_prefix(2);
    // Splits at the first equals sign, so the value may contain more of them.
    // "--realtime-port=4002" is Applied, "--realtime-port=70000" is Invalid, and "--realtime-port"
    // alone is NotASetting.
    auto eq = argument.find('=');
    if (eq == std::string_view::npos)
        return ArgumentResult::NotASetting;
    auto name = argument.substr(0, eq);
    auto it = std::find_if(kInfos.begin(), kInfos.end(), [&](const SettingInfo& i) { return i.flag == name; });
    if (it == kInfos.end())
        return ArgumentResult::NotASetting;
    return set(it->id, std::string(argument.substr(eq + 1)), error) ? ArgumentResult::Applied
                                                                     : ArgumentResult::Invalid;
}

std::string Settings::describe(Setting id)
{
    auto value = get(id);
    if (!info(id).secret)
        return value;
    // A secret shows only its length, never its characters.
    return value.empty() ? std::string("(empty)") : "(set, " + std::to_string(value.size()) + " characters)";
}

} // namespace settings
