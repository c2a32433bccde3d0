#include "room/data/ChatLog.h"

#include <memory>

namespace {

std::unique_ptr<ChatLog>& instance()
{
    static std::unique_ptr<ChatLog> chatLog;
    return chatLog;
}

} // namespace

ChatLog* ChatLog::getInstance()
{
    if (!instance())
        instance().reset(new ChatLog());
    return instance().get();
}

void ChatLog::delInstance() { instance().reset(); }

bool ChatLog::hasInstance() { return instance() != nullptr; }
