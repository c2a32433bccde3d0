#pragma once

// Typed reads of answer values with defaults, and the common reaction to an
// answer's return code. Readers never fail: a missing member or a value of
// another kind gives the caller's default; a byte counts as an integer.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

class ServerResponse final {
public:
    // ---- Typed reads ----

    // A boolean as it is; an integer: true when above 0.
    static bool getBool(const Variant& value, bool defaultValue);
    static bool getBool(const VariantMap& map, std::string_view key, bool defaultValue);
    // An integer as it is; a float or double cut toward zero; a text by
    // atoi's rules (white space, a sign, the leading digits; none gives 0).
    // Beyond 32 bits (Variant keeps such integers as doubles, and casting an
    // out-of-range double is undefined): 2^31 .. 2^32 - 1 keep their 32 bits
    // (the server's unsigned words: flag masks with bit 31, unsigned ids),
    // larger values and the infinities saturate, NaN gives the default.
    static std::int32_t getIVal(const Variant& value, std::int32_t defaultValue);
    static std::int32_t getIVal(const VariantMap& map, std::string_view key, std::int32_t defaultValue);
    // An integer converted; a float as it is; a double narrowed (beyond the
    // float range it saturates, NaN gives the default); a text by strtod's
    // rules (0 when it has no number, a NaN text too).
    static float getFVal(const Variant& value, float defaultValue);
    static float getFVal(const VariantMap& map, std::string_view key, float defaultValue);
    // A text as it is; an integer "%d"; a float or double "%f".
    static std::string getString(const Variant& value, const std::string& defaultValue);
    static std::string getString(const VariantMap& map, std::string_view key, const std::string& defaultValue);
    // A map copied; a vector keyed by its indexes in decimal; an integer-keyed
    // map by its keys in decimal; anything else the empty map.
    static VariantMap getMap(const Variant& value);
    static VariantMap getMap(const VariantMap& map, std::string_view key);
    // The member itself when it is a map; null when it is missing or is
    // anything else, so that a caller can leave its store as it was.
    static const VariantMap* findMap(const VariantMap& map, std::string_view key);
    // An integer-keyed map copied; a vector keyed 0, 1, ...; anything else
    // (a map with text keys too) the empty integer-keyed map.
    static IntKeyVariantMap getIntMap(const Variant& value);
    static IntKeyVariantMap getIntMap(const VariantMap& map, std::string_view key);

    // ---- Return codes ----

    // The answer's "code" (getIVal, default -1) as a signed 16-bit value, checked.
    static std::int16_t checkReturnCode(const VariantMap& answer);
    // 0 when it reacted, else the code unchanged. In this order:
    //   below 0                       the reconnect popup (PopupTimeout over a
    //                                 still picture; yes resends, no returns
    //                                 to the title through the iris close);
    //   DEF_RETURN_CODE_MAINTENANCE   the title with its maintenance notice;
    //   DEF_RETURN_CODE_VERSION_UP    the version-up notice;
    //   DEF_RETURN_CODE_BAN_USER      the title with its ban notice;
    //   DEF_RETURN_CODE_ERROR_USER_AGENT, or 6   the transfer-error notice.
    // The notices replace the screen through the iris open-and-close; the
    // screens come from SceneTable. A record code that reads 0 (the record
    // before its download) is not defined yet and matches no answer.
    static std::int16_t checkReturnCode(std::int16_t code);
    // The reconnect popup of a code below 0 with a yes of the caller's own
    // instead of the plain resend; no returns to the title as there.
    static void showReconnectPopup(std::function<void()> onYes);

    // ---- Hooks (tests watch the reactions through them; empty: the default) ----

    using SceneReplace = std::function<void(engine::Scene* scene)>;
    using ReconnectPopup = std::function<void(std::function<void()> onYes, std::function<void()> onNo)>;

    // The iris open-and-close replacement (MyTransition::openAndCloseReplace, flag false).
    static void setOnOpenAndCloseReplace(SceneReplace hook);
    // The iris close replacement (MyTransition::closeReplace).
    static void setOnCloseReplace(SceneReplace hook);
    // Pushes the connection-lost popup (PopupTimeout) over a snapshot of the
    // running scene; its yes button pops it and runs onYes, its no button
    // runs onNo.
    static void setOnReconnectPopup(ReconnectPopup hook);
    // Resends the request client's kept request with the method it was sent
    // with (Connect), so a GET of the download host stays a GET; without it
    // there is nothing to resend.
    static void setOnRetryRequest(std::function<void()> hook);

private:
    ServerResponse() = delete;
};
