/*
 * Keeps the check strings in one file and holds no copy in memory. Each change reads the whole
 * map, alters it and writes it back, while makeCheckMap picks out the part a request sends.
 */
#include "gacha/data/GachaCheckString.h"

#include "data/FileAsync.h"
#include "gacha/data/GachaManager.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

std::string asText(const Variant& value)
{
    if (value.isString())
        return value.getString();
    if (value.isInt())
        return std::to_string(value.getInt());
    if (value.isBool())
        return value.getBool() ? "1" : "0";
    if (value.isNumber()) {
        const double number = value.isDouble() ? value.getDouble() : static_cast<double>(value.getFloat());
        // Below 1e18 a whole number fits a long long, so 12.0 becomes "12" with no fraction or
        // exponent; 1.5, infinities and NaN take the general format.
        if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 1e18)
            return std::to_string(static_cast<long long>(number));
        char text[64];
        std::snprintf(text, sizeof text, "%.17g", number);
        return text;
    }
    return {};
}

} // namespace

VariantMap GachaCheckString::read()
{
    return FileAsync::getInstance()->readValueMap(kFileName, true);
}

bool GachaCheckString::write(const VariantMap& checkStrings)
{
    return FileAsync::getInstance()->writeValueMap(kFileName, checkStrings, true);
}

std::string GachaCheckString::gachaKey(std::uint32_t gachaId)
{
    return "gacha" + std::to_string(gachaId);
}

VariantMap GachaCheckString::makeCheckMap(bool withCommonKeys)
{
    const VariantMap stored = read();
    VariantMap check;
    auto copy = [&](const std::string& key) {
        // A key with no stored string is left out of the map, not sent as an empty text.
        if (const auto found = stored.find(key); found != stored.end())
            check[key] = found->second;
    };
    for (const std::uint32_t gachaId : GachaManager::getGachaIdVector())
        copy(gachaKey(gachaId));
    if (withCommonKeys) {
        copy(kCommonKey);
        copy(kRecycleTradeKey);
    }
    return check;
}

void GachaCheckString::mergeSection(const VariantMap& checks)
{
    VariantMap stored = read();
    // Strings under keys the answer doesn't name are kept.
    for (const auto& [key, value] : checks)
        stored[key] = asText(value);
    write(stored);
}

void GachaCheckString::drop(const std::string& key)
{
    VariantMap stored = read();
    // The file is rewritten only if the key was there.
    if (stored.erase(key) > 0)
        write(stored);
}

void GachaCheckString::storeSection(const VariantMap& answer, const std::string& key, const std::string& checkKey,
    const std::function<void(const VariantMap&)>& write)
{
    const auto found = answer.find(key);
    if (found != answer.end() && found->second.isMap())
        write(found->second.getMap());
    else
        drop(checkKey);
}
