/*
 * Moves value maps between clients: sendData runs an item here, queues it, or does both; takeBatch
 * turns the queue into one message, and receiveBatch plays such a message back through
 * receiveItem. Handlers are found by the item's getFunc, which is added on sending and removed
 * before the handler sees the item. The host and local flags are read at each send, so a caller
 * whose role can change sets them first.
 */
#include "guardian_battle/engine/ShareFuncSendQueue.h"

#include "core/ServerResponse.h"

#include <algorithm>
#include <charconv>
#include <utility>

void ShareFuncSendQueue::sendData(const std::string& handlerName, VariantMap item, bool hostOnly)
{
    if (hostOnly && m_host) {
        receiveItem([&] {
            VariantMap copy = item;
            copy["getFunc"] = handlerName;
            return copy;
        }());
        return;
    }
    if (hostOnly) {
        item["sendHost"] = true;
    } else {
        VariantMap local = item;
        local["getFunc"] = handlerName;
        receiveItem(local);
    }
    if (m_local)
        return;
    item["getFunc"] = handlerName;
    m_queue.push_back(std::move(item));
}

void ShareFuncSendQueue::sendShareFunc(const ShareFuncParts::TagList& wayTags, std::int32_t id, const VariantMap& value)
{
    VariantMap payload = value;
    // The mark counts by its presence, whatever its value, and sendData puts it on the item itself
    // when a guest sends.
    const bool hostOnly = payload.erase("sendHost") > 0;
    VariantMap item { { "shareObj", ShareFuncParts::shareFuncTagVectorToString(wayTags) }, { "shareFunc", id },
        { "value", std::move(payload) } };
    sendData(kShareSend, std::move(item), hostOnly);
}

VariantMap ShareFuncSendQueue::takeBatch()
{
    VariantMap batch;
    const std::size_t count = m_queue.size();
    // With three items queued, the first goes under "2" and the last under "0".
    for (std::size_t index = 0; index < count; ++index)
        batch[std::to_string(count - 1 - index)] = std::move(m_queue[index]);
    batch["getFunc"] = kBatchFunc;
    m_queue.clear();
    return batch;
}

void ShareFuncSendQueue::receiveBatch(const VariantMap& batch, const Filter& filter)
{
    std::vector<std::pair<std::uint64_t, const VariantMap*>> items;
    for (const auto& [key, value] : batch) {
        const VariantMap* item = value.getMapIf();
        std::uint64_t position = 0;
        // The whole key must be digits: "12" gives 12, while "12a" ends early and is skipped.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), position);
        if (!item || error != std::errc() || end != key.data() + key.size())
            continue;
        items.emplace_back(position, item);
    }
    // The highest position is the oldest item.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The filter is asked just before each item runs, so what an older item changed already counts
    // for the next one.
    for (const auto& [position, item] : items) {
        if (!filter || filter(*item))
            receiveItem(*item);
    }
}

void ShareFuncSendQueue::receiveItem(const VariantMap& item)
{
    VariantMap copy = item;
    const std::string name = ServerResponse::getString(copy, "getFunc", "");
    copy.erase("getFunc");
    const auto handler = m_handlers.find(name);
    if (handler != m_handlers.end() && handler->second)
        handler->second(copy);
}

bool ShareFuncSendQueue::runShareItem(ShareFuncParts& root, const VariantMap& item)
{
    const std::string path = ServerResponse::getString(item, "shareObj", "");
    VariantMap value = ServerResponse::getMap(item, "value");
    const ShareFuncParts::TagList tags = path.empty() ? ShareFuncParts::TagList {} : ShareFuncParts::stringToShareFuncTagVector(path);
    // The qualified call bypasses the virtual funcRun: a root that overrides it to send calls out
    // would send the received item again instead of running it.
    return root.ShareFuncParts::funcRun(tags, ServerResponse::getIVal(item, "shareFunc", 0), value);
}
