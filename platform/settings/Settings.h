#pragma once

#include <span>
#include <string>
#include <string_view>

namespace settings {

// The game's settings: build defaults from the generated header, overridable at
// run time by the environment (VELMORA_API_HOST=...), by command-line flags
// (--api-host=...) or directly by tests.
//
// Threads: any thread may read; overrides are meant for start-up and tests.
// One mutex guards the values.
enum class Setting {
    ApiHost,
    DownloadHost,
    RealtimeHost,
    AppVersion,
    DatabaseKey,
    OfferwallKey,
    WritableDir,
    FontFile,
    // The directory that relative engine search paths are resolved against
    // (the stand-in for the application package). Empty means the current
    // directory; otherwise it ends with "/".
    ResourceRoot,
    // A PEM file of extra trusted CA certificates for HTTPS and wss, used beside
    // the system's store (tests trust a certificate made at test time). Empty: none.
    ExtraCaFile,
    // The real-time host's Socket.IO port; the game's servers listen on 4001,
    // tests run the stand-in on a free one.
    RealtimePort,
    // The push registration id that the desktop's Java layer answers, as the
    // push service would have handed it to the app. Empty: the device has none,
    // and the post-login download skips its token step. Visible ASCII only: it
    // travels as a request parameter.
    PushRegId,
    // A file that each battle appends its log to, one line at a time (what
    // every client applies alike, and "# " notes of this client's own).
    // Empty: no log. No control characters, and not a directory.
    BattleLogFile,
};

struct SettingInfo {
    Setting id;
    std::string_view flag;    // command-line name, "api-host"
    std::string_view envName; // environment variable, "VELMORA_API_HOST"
    bool secret;              // never printed in the clear
};

class Settings final {
public:
    enum class ArgumentResult { NotASetting, Applied, Invalid };

    static std::string get(Setting id);
    // Fails (and keeps the old value) when the value is not valid for the setting.
    static bool set(Setting id, std::string value, std::string* error = nullptr);
    static void reset();

    static void loadEnvironment(std::string* error = nullptr);
    static ArgumentResult applyArgument(std::string_view argument, std::string* error = nullptr);

    // The value as it may be shown: secrets are masked.
    static std::string describe(Setting id);

    static std::span<const SettingInfo> all();
    static const SettingInfo& info(Setting id);

private:
    Settings() = delete;
};

} // namespace settings
