#include "event/data/UserSpecialEventChip.h"

#include "event/data/SpecialEventData.h"

#include "core/ServerResponse.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<UserSpecialEventChip>& instance()
{
    static std::unique_ptr<UserSpecialEventChip> object;
    return object;
}

} // namespace

UserSpecialEventChip* UserSpecialEventChip::getInstance()
{
    if (!instance())
        instance().reset(new UserSpecialEventChip());
    return instance().get();
}

void UserSpecialEventChip::delInstance() { instance().reset(); }

void UserSpecialEventChip::setChip(std::uint32_t eventId, std::uint32_t count)
{
    m_chips[eventId] = count;
    // The header counts the current event's chips: it gets that count, or
    // nothing to write when no event is current or the current one has none.
    const std::int32_t current = SpecialEventData::getInstance()->getSpecialEventId();
    const auto found = current > 0 ? m_chips.find(static_cast<std::uint32_t>(current)) : m_chips.end();
    std::int32_t shown = found != m_chips.end() ? static_cast<std::int32_t>(std::min<std::uint32_t>(found->second, INT32_MAX)) : 0;
    kUpdateEvent.post(found != m_chips.end() ? &shown : nullptr);
}

void UserSpecialEventChip::setData(const VariantMap& map)
{
    for (const auto& [key, value] : map) {
        std::uint32_t eventId = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), eventId);
        const std::int32_t count = ServerResponse::getIVal(value, 0);
        if (key.empty() || error != std::errc() || end != key.data() + key.size() || count < 0)
            continue;
        setChip(eventId, static_cast<std::uint32_t>(count));
    }
}
