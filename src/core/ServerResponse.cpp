/*
 * Reads typed values out of a server answer and reacts to its return code. The getters that take a
 * map and a key look the member up with memberOf and hand it to the overload for a single value,
 * so the conversion rules live in one place. checkReturnCode turns a code into a reconnect
 * question, a notice scene or a plain result for the caller. These reactions go through the hooks
 * when they are set and through GroundServices otherwise; the hooks are one shared set for the
 * whole program.
 */
#include "core/ServerResponse.h"

#include "core/GroundServices.h"
#include "core/NumberFormat.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The fixed transfer-error code, which leads to the same notice as
// DEF_RETURN_CODE_ERROR_USER_AGENT.
constexpr std::int16_t kTransferErrorCode = 6;

// Both powers of two are exact as doubles, so the range tests in integerOf have no rounding at
// their ends.
constexpr double kTwoPow31 = 2147483648.0;
constexpr double kTwoPow32 = 4294967296.0;

struct Hooks {
    ServerResponse::SceneReplace openAndCloseReplace;
    ServerResponse::SceneReplace closeReplace;
    ServerResponse::ReconnectPopup reconnectPopup;
    std::function<void()> retryRequest;
};

// A function-local static, so the set exists from the first use, whichever setter or reaction
// comes first.
Hooks& hooks()
{
    static Hooks instance;
    return instance;
}

// An integral value (already cut toward zero, not NaN) as 32 bits, by the rule in the header.
std::int32_t integerOf(double whole)
{
    // The range is tested before the cast because converting a double that does not fit the
    // integer type is undefined.
    if (whole >= -kTwoPow31 && whole < kTwoPow31) {
        return static_cast<std::int32_t>(whole);
    }
    // The upper half of the unsigned range keeps its 32 bits: 3000000000 becomes 3000000000 -
    // 4294967296 = -1294967296.
    if (whole >= kTwoPow31 && whole < kTwoPow32) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
    }
    // Everything else saturates: 4294967296 gives 2147483647, and -3000000000 gives -2147483648.
    return whole < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
}

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// atoi's reading: white space, an optional sign, the leading digits (0 when none).
std::int32_t integerOfText(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Past 2^32 the value saturates whatever follows, so the digits stop counting there.
    double magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (magnitude < kTwoPow32) {
            magnitude = magnitude * 10 + (text[i] - '0');
        }
    }
    // The sign is applied before the range rule, so "3000000000" wraps to -1294967296 while
    // "-3000000000" saturates. "12abc" gives 12.
    return integerOf(negative ? -magnitude : magnitude);
}

// Clamps to the finite float range, since a cast from a double outside it is undefined: 1e300
// gives the largest float. NaN passes both comparisons, so callers sort it out first.
float floatOf(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) {
        return std::numeric_limits<float>::max();
    }
    if (value < -kMax) {
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}

// Points into the caller's map without copying; null means that the key is missing, which callers
// answer with their default.
const Variant* memberOf(const VariantMap& map, std::string_view key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// The scene replacement of a reaction: the hook, given the scene at once,
// when one is set; else the transition, which builds the scene only once the
// screen is covered, so that its set-up happens behind the cover.
void replaceScene(const ServerResponse::SceneReplace& hook,
    const std::function<void(const GroundServices::SceneBuilder&)>& transition,
    const GroundServices::SceneBuilder& build)
{
    if (hook) {
        // A builder that returns null leaves the hook uncalled, and the transition is not tried in
        // its place.
        if (engine::Scene* scene = build()) {
            hook(scene);
        }
        return;
    }
    if (transition) {
        transition(build);
    }
}

// The notices come through the iris close-and-open, the title after a lost
// connection through the iris close.
void openAndCloseReplace(const GroundServices::SceneBuilder& build)
{
    replaceScene(hooks().openAndCloseReplace, GroundServices::get().openAndCloseReplace, build);
}

void closeReplace(const GroundServices::SceneBuilder& build)
{
    replaceScene(hooks().closeReplace, GroundServices::get().closeReplace, build);
}

engine::Scene* createScreen(GroundServices::Screen screen)
{
    return GroundServices::get().createScreen ? GroundServices::get().createScreen(screen) : nullptr;
}

// A record code of 0 is one the server has not defined yet.
bool matches(std::int16_t code, std::int16_t recordCode)
{
    return recordCode != 0 && code == recordCode;
}

// Asks whether to reconnect. A set hook takes over completely and receives both answers; otherwise
// the installed question is pushed. The No answer leads to the title.
void pushReconnectPopup(std::function<void()> onYes)
{
    auto onNo = [] { closeReplace([] { return createScreen(GroundServices::Screen::Title); }); };
    if (hooks().reconnectPopup) {
        hooks().reconnectPopup(std::move(onYes), std::move(onNo));
        return;
    }
    const auto& question = GroundServices::get().pushReconnectQuestion;
    // Both answers are passed without being moved, because onNo is still needed here: with no
    // question installed, or one that returns false, the No answer is taken at once.
    if (!question || !question(onYes, onNo)) {
        onNo();
    }
}

} // namespace

// Numbers count as true only above zero, so -1 is false. Text, float and double values give the
// default, even the text "1".
bool ServerResponse::getBool(const Variant& value, bool defaultValue)
{
    switch (value.getType()) {
    case Variant::Type::Boolean:
        return value.getBool();
    case Variant::Type::Integer:
        return value.getInt() > 0;
    case Variant::Type::Byte:
        return value.getByte() > 0;
    default:
        return defaultValue;
    }
}

bool ServerResponse::getBool(const VariantMap& map, std::string_view key, bool defaultValue)
{
    const Variant* value = memberOf(map, key);
    return value ? getBool(*value, defaultValue) : defaultValue;
}

std::int32_t ServerResponse::getIVal(const Variant& value, std::int32_t defaultValue)
{
    switch (value.getType()) {
    case Variant::Type::Byte:
        return value.getByte();
    case Variant::Type::Integer:
        return value.getInt();
    case Variant::Type::Float:
    case Variant::Type::Double: {
        const double number = value.isFloat() ? static_cast<double>(value.getFloat()) : value.getDouble();
        // The fraction is cut toward zero before the range rule: 2.9 gives 2 and -2.9 gives -2.
        return std::isnan(number) ? defaultValue : integerOf(std::trunc(number));
    }
    case Variant::Type::String:
        // Text without leading digits gives 0, not the default: "abc" reads as 0.
        return integerOfText(value.getString());
    default:
        return defaultValue;
    }
}

std::int32_t ServerResponse::getIVal(const VariantMap& map, std::string_view key, std::int32_t defaultValue)
{
    const Variant* value = memberOf(map, key);
    return value ? getIVal(*value, defaultValue) : defaultValue;
}

float ServerResponse::getFVal(const Variant& value, float defaultValue)
{
    switch (value.getType()) {
    case Variant::Type::Byte:
        return value.getByte();
    case Variant::Type::Integer:
        return static_cast<float>(value.getInt());
    case Variant::Type::Float:
        return std::isnan(value.getFloat()) ? defaultValue : value.getFloat();
    case Variant::Type::Double:
        return std::isnan(value.getDouble()) ? defaultValue : floatOf(value.getDouble());
    case Variant::Type::String: {
        // Unlike the integer reading, this accepts fractions and exponents ("1.5e2" gives 150) and
        // takes the decimal point from the C locale. Text that is no number gives 0.
        const double number = std::strtod(value.getString().c_str(), nullptr);
        return std::isnan(number) ? 0.0f : floatOf(number);
    }
    default:
        return defaultValue;
    }
}

float ServerResponse::getFVal(const VariantMap& map, std::string_view key, float defaultValue)
{
    const Variant* value = memberOf(map, key);
    return value ? getFVal(*value, defaultValue) : defaultValue;
}

// Numbers become text, so a byte of 65 gives "65" and not "A". Booleans, containers and an empty
// Variant give the default.
std::string ServerResponse::getString(const Variant& value, const std::string& defaultValue)
{
    switch (value.getType()) {
    case Variant::Type::String:
        return value.getString();
    case Variant::Type::Byte:
        return std::to_string(value.getByte());
    case Variant::Type::Integer:
        return std::to_string(value.getInt());
    case Variant::Type::Float:
        return NumberFormat::fixed(static_cast<double>(value.getFloat()));
    case Variant::Type::Double:
        return NumberFormat::fixed(value.getDouble());
    default:
        return defaultValue;
    }
}

std::string ServerResponse::getString(const VariantMap& map, std::string_view key, const std::string& defaultValue)
{
    const Variant* value = memberOf(map, key);
    return value ? getString(*value, defaultValue) : defaultValue;
}

// Returns a copy in which every container kind has text keys: a vector of a and b becomes "0": a,
// "1": b. Any other kind gives an empty map.
VariantMap ServerResponse::getMap(const Variant& value)
{
    if (const VariantMap* map = value.getMapIf()) {
        return *map;
    }
    VariantMap out;
    if (const VariantVector* vector = value.getVectorIf()) {
        out.reserve(vector->size());
        for (std::size_t i = 0; i < vector->size(); ++i) {
            out.emplace(std::to_string(i), (*vector)[i]);
        }
    } else if (const IntKeyVariantMap* intMap = value.getIntKeyMapIf()) {
        out.reserve(intMap->size());
        for (const auto& [key, entry] : *intMap) {
            out.emplace(std::to_string(key), entry);
        }
    }
    return out;
}

VariantMap ServerResponse::getMap(const VariantMap& map, std::string_view key)
{
    const Variant* value = memberOf(map, key);
    return value ? getMap(*value) : VariantMap();
}

// Spares the copy that getMap makes, but accepts only a real text-key map: a vector gives null
// here. The result points into the caller's map and must not outlive it.
const VariantMap* ServerResponse::findMap(const VariantMap& map, std::string_view key)
{
    const Variant* value = memberOf(map, key);
    return value ? value->getMapIf() : nullptr;
}

// A text-key map is not converted, even when its keys are digits; it gives an empty result like
// any other kind.
IntKeyVariantMap ServerResponse::getIntMap(const Variant& value)
{
    if (const IntKeyVariantMap* intMap = value.getIntKeyMapIf()) {
        return *intMap;
    }
    IntKeyVariantMap out;
    if (const VariantVector* vector = value.getVectorIf()) {
        out.reserve(vector->size());
        for (std::size_t i = 0; i < vector->size(); ++i) {
            out.emplace(static_cast<std::int32_t>(i), (*vector)[i]);
        }
    }
    return out;
}

IntKeyVariantMap ServerResponse::getIntMap(const VariantMap& map, std::string_view key)
{
    const Variant* value = memberOf(map, key);
    return value ? getIntMap(*value) : IntKeyVariantMap();
}

std::int16_t ServerResponse::checkReturnCode(const VariantMap& answer)
{
    // A missing code, or one of a kind that getIVal cannot read, becomes -1 and so leads to the
    // reconnect question.
    return checkReturnCode(static_cast<std::int16_t>(getIVal(answer, "code", -1)));
}

// Returns 0 once a reaction has been started, and otherwise the code itself, so a caller goes on
// only with codes that had no reaction here.
std::int16_t ServerResponse::checkReturnCode(std::int16_t code)
{
    if (code < 0) {
        pushReconnectPopup([] {
            // The retry hook is looked up when Yes is chosen, not when the question is pushed, so
            // the one set at that moment runs. Without one, Yes does nothing here.
            if (hooks().retryRequest) {
                hooks().retryRequest();
            }
        });
        return 0;
    }
    const GroundServices::ReturnCodes codes = GroundServices::returnCodes();
    GroundServices::Screen notice {};
    // The tests run in order, so if two record codes are equal the earlier notice wins.
    if (matches(code, codes.maintenance)) {
        notice = GroundServices::Screen::MaintenanceTitle;
    } else if (matches(code, codes.versionUp)) {
        notice = GroundServices::Screen::VersionUpNotice;
    } else if (matches(code, codes.banUser)) {
        // The fixed code is compared directly, so it leads to the notice even while the record
        // code is still 0.
        notice = GroundServices::Screen::BanTitle;
    } else if (matches(code, codes.errorUserAgent) || code == kTransferErrorCode) {
        notice = GroundServices::Screen::TransferErrorNotice;
    } else {
        return code;
    }
    // The notice is captured by value because the transition may build the scene after this
    // function has returned.
    openAndCloseReplace([notice] { return createScreen(notice); });
    return 0;
}

// Same question as for a negative code, but Yes runs the caller's action instead of the retry
// hook.
void ServerResponse::showReconnectPopup(std::function<void()> onYes)
{
    pushReconnectPopup(std::move(onYes));
}

// Setting an empty function brings the GroundServices path back, as it does for the next two
// setters.
void ServerResponse::setOnOpenAndCloseReplace(SceneReplace hook)
{
    hooks().openAndCloseReplace = std::move(hook);
}

void ServerResponse::setOnCloseReplace(SceneReplace hook)
{
    hooks().closeReplace = std::move(hook);
}

void ServerResponse::setOnReconnectPopup(ReconnectPopup hook)
{
    hooks().reconnectPopup = std::move(hook);
}

void ServerResponse::setOnRetryRequest(std::function<void()> hook)
{
    hooks().retryRequest = std::move(hook);
}
