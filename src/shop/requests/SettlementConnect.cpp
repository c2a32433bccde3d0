/*
 * Requests the list of stone packs and turns the answer into a map of records. Create and init
 * prepare the request with its path; a successful answer replaces the packs and then passes its
 * shared fields to the registered writers.
 */
#include "shop/requests/SettlementConnect.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"

#include <charconv>
#include <optional>

namespace {

std::optional<std::int32_t> integerName(const std::string& name)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // Text left over after the digits refuses the name, so "12x" gives no key rather than 12.
    if (name.empty() || error != std::errc() || end != name.data() + name.size())
        return std::nullopt;
    return value;
}

} // namespace

SettlementConnect* SettlementConnect::create()
{
    auto* request = new SettlementConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool SettlementConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void SettlementConnect::onConnectSuccess(VariantMap& answer)
{
    m_packs.clear();
    for (const auto& [name, entry] : ServerResponse::getMap(answer, "settlement_list")) {
        const std::optional<std::int32_t> key = integerName(name);
        // The key is the entry's name, not its "no" field. Names "7" and "07" both give 7, and the
        // later one stays.
        if (key && entry.isMap())
            m_packs.insert_or_assign(*key, SettlementData::fromMap(entry.getMap()));
    }
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}
