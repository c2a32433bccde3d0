/*
 * Builds the request flag map from a bit mask, and random hex keys for requests. The presets call
 * getRequestFlg with a fixed mask. The setters overwrite a single member of a map already built,
 * or add it when absent, and store the value as given without cutting it to 0 or 1.
 */
#include "core/ServerRequest.h"

#include <cstdio>
#include <random>

namespace {

constexpr const char* kLastLoginUpdate = "last_login_update_flg";
constexpr const char* kNotVersionCheck = "not_ver_chk";
constexpr const char* kNotMainteCheck = "not_mainte_chk";
constexpr const char* kBoostStockRecoverUpdate = "boost_stock_rcver_update_flg";
constexpr const char* kLetterInboxCntCheck = "letter_inbox_cnt_check_flg";

std::int32_t bit(std::uint32_t flags, std::uint32_t mask)
{
    return (flags & mask) != 0 ? 1 : 0;
}

} // namespace

VariantMap ServerRequest::getRequestFlg(std::uint32_t flags)
{
    VariantMap map;
    map.reserve(5);
    map.emplace(kLastLoginUpdate, bit(flags, kFlgLastLoginUpdate));
    map.emplace(kNotVersionCheck, bit(flags, kFlgNotVersionCheck));
    map.emplace(kNotMainteCheck, bit(flags, kFlgNotMainteCheck));
    map.emplace(kBoostStockRecoverUpdate, bit(flags, kFlgBoostStockRecoverUpdate));
    // This mask has several bits and one match is enough: flags 0x02 gives 1 here, while 0x08
    // shares no bit with 0x16 and gives 0.
    map.emplace(kLetterInboxCntCheck, bit(flags, kFlgLetterInboxCntCheckMask));
    return map;
}

VariantMap ServerRequest::getRequestFlgUsual()
{
    return getRequestFlg(kFlgBoostStockRecoverUpdate);
}

VariantMap ServerRequest::getRequestFlgLoginUpdate()
{
    return getRequestFlg(kFlgLastLoginUpdate);
}

VariantMap ServerRequest::getRequestFlgAppliUpdate()
{
    return getRequestFlg(0x1F);
}

void ServerRequest::setRequestLoginUpdate(VariantMap& map, std::int32_t value)
{
    map[kLastLoginUpdate] = value;
}

void ServerRequest::setRequestVersionCheck(VariantMap& map, std::int32_t value)
{
    map[kNotVersionCheck] = value;
}

void ServerRequest::setRequestMainteCheck(VariantMap& map, std::int32_t value)
{
    map[kNotMainteCheck] = value;
}

void ServerRequest::setRequestBoostUpdate(VariantMap& map, std::int32_t value)
{
    map[kBoostStockRecoverUpdate] = value;
}

void ServerRequest::setRequestLetterInboxCntCheck(VariantMap& map, std::int32_t value)
{
    map[kLetterInboxCntCheck] = value;
}

std::string ServerRequest::newRequestKey()
{
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937_64 engine { std::random_device {}() };
    // Two zero-padded groups of 16 digits and the closing NUL: 16 + 16 + 1 = 33.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(engine()),
        static_cast<unsigned long long>(engine()));
    return text;
}
