#pragma once

// Typed reads of answer values with defaults, and the common reaction to an
// answer's return code.
//
// Readers never fail: a missing member or a value of another kind gives the
// caller's default. Each reads a Variant, or a member of a map (missing: the
// default). A byte counts as an integer in every reader.
//
// Choices made here:
// - Integers from floats, doubles and texts (getIVal). Variant keeps an
//   integer beyond 32 bits as a double, and casting an out-of-range double to
//   int is undefined, so the value is first cut toward zero, then:
//     within the signed 32-bit range      that value;
//     2^31 .. 2^32 - 1                    the same 32 bits (wrapped): the
//                                         server's unsigned 32-bit words (flag
//                                         masks with bit 31, unsigned ids) keep
//                                         their bits, which the 32-bit narrowing
//                                         of the constant records expects;
//     beyond (and the infinities)         saturated to -2^31 or 2^31 - 1;
//     not a number                        the default.
//   A text is read by atoi's rules (white space, a sign, the leading digits;
//   no digit gives 0), its number then mapped the same way instead of
//   overflowing.
// - Floats (getFVal): a double beyond the float range saturates at the
//   largest finite float; a NaN gives the default (a NaN text gives 0).
// - Record codes: a result code of the record that reads 0 is one the server
//   has not defined (the record before its download) and matches no answer,
//   so before the download the code 0 is passed on, not taken as the
//   maintenance code; the fixed transfer-error code 6 reacts always.
// - Retry: the reconnect popup's yes button resends the kept request with the
//   method it was sent with (resending every request through
//   connectPostRetry would turn a GET, such as a download-host file, into a
//   POST to the API host). The request client installs that resend
//   (setOnRetryRequest).
//
// Reactions: the reconnect popup is PopupTimeout pushed over a snapshot of
// the running screen (yes pops it and resends, no returns to the title
// through the iris close); the notices replace the screen through the iris
// close-and-open. The setters below put something else in their place (tests
// watch the reactions through them); an empty hook restores the default.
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
    // atoi's rules (see above for values beyond 32 bits).
    static std::int32_t getIVal(const Variant& value, std::int32_t defaultValue);
    static std::int32_t getIVal(const VariantMap& map, std::string_view key, std::int32_t defaultValue);
    // An integer converted; a float as it is; a double narrowed; a text by
    // strtod's rules (0 when it has no number).
    static float getFVal(const Variant& value, float defaultValue);
    static float getFVal(const VariantMap& map, std::string_view key, float defaultValue);
    // A text as it is; an integer "%d"; a float or double "%f".
    static std::string getString(const Variant& value, const std::string& defaultValue);
    static std::string getString(const VariantMap& map, std::string_view key, const std::string& defaultValue);
    // A map copied; a vector keyed by its indexes in decimal; an integer-keyed
    // map by its keys in decimal; anything else the empty map.
    static VariantMap getMap(const Variant& value);
    static VariantMap getMap(const VariantMap& map, std::string_view key);
    // An integer-keyed map copied; a vector keyed 0, 1, ...; anything else
    // (a map with text keys too) the empty integer-keyed map.
    static IntKeyVariantMap getIntMap(const Variant& value);
    static IntKeyVariantMap getIntMap(const VariantMap& map, std::string_view key);

    // ---- Return codes ----

    // The answer's "code" (getIVal, default -1) as a signed 16-bit value, checked.
    static std::int16_t checkReturnCode(const VariantMap& answer);
    // 0 when it reacted, else the code unchanged. In this order:
    //   below 0                       the reconnect popup;
    //   DEF_RETURN_CODE_MAINTENANCE   the title with its maintenance notice;
    //   DEF_RETURN_CODE_VERSION_UP    the version-up notice;
    //   DEF_RETURN_CODE_BAN_USER      the title with its ban notice;
    //   DEF_RETURN_CODE_ERROR_USER_AGENT, or 6   the transfer-error notice.
    // The notices replace the screen through the iris open-and-close.
    static std::int16_t checkReturnCode(std::int16_t code);

    // ---- Hooks ----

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
    // with (Connect); without it there is nothing to resend.
    static void setOnRetryRequest(std::function<void()> hook);

private:
    ServerResponse() = delete;
};
