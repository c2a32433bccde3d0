#pragma once

// The messages of shared functions and the batches they travel in. An item
// is a value map run by a named handler; the sender routes it (host-only
// items run on the host alone, the others run locally at once), queues it
// unless the battle is played locally, and sends the queue as one batch:
// keys "0" (newest) to "n-1" (oldest) and "getFunc" "sendDataSum".
//
// A receiver applies a batch's items oldest first, by the numeric value of
// their keys: applied in a map's text order ("10" before "2", newest first)
// two writes of one value in a batch would leave the older one on guests.
//
// Threads: main thread only.

#include "guardian_battle/engine/ShareFuncParts.h"

#include "core/Variant.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class ShareFuncSendQueue final {
public:
    using Handler = std::function<void(VariantMap& item)>;
    // Whether a received item (with its "getFunc") may run.
    using Filter = std::function<bool(const VariantMap& item)>;
    static constexpr const char* kShareSend = "shareSend";
    static constexpr const char* kBatchFunc = "sendDataSum";

    void setHandler(const std::string& name, Handler handler) { m_handlers[name] = std::move(handler); }
    void setHost(bool host) { m_host = host; }
    bool isHost() const { return m_host; }
    void setLocal(bool local) { m_local = local; }

    // Routes one item: run here when it is for everyone or this client is
    // the host; queued (host-only ones marked "sendHost") unless local.
    void sendData(const std::string& handlerName, VariantMap item, bool hostOnly);
    // A shared-function call of the part at the path as a "shareSend" item;
    // a "sendHost" key in the value makes it host only and is left out.
    void sendShareFunc(const ShareFuncParts::TagList& wayTags, std::int32_t id, const VariantMap& value);

    bool hasQueued() const { return !m_queue.empty(); }
    // The queued items as one batch, emptying the queue.
    VariantMap takeBatch();
    // Runs a received batch's items, oldest first; entries that are not
    // maps, name no handler or that the filter refuses are skipped.
    void receiveBatch(const VariantMap& batch, const Filter& filter = {});
    // Runs one received item by its "getFunc".
    void receiveItem(const VariantMap& item);

    // Runs a "shareSend" item on the part of its path below the root; false
    // when the path or the id names nothing.
    static bool runShareItem(ShareFuncParts& root, const VariantMap& item);

private:
    bool m_host { false };
    bool m_local { false };
    std::vector<VariantMap> m_queue;
    std::map<std::string, Handler> m_handlers;
};
