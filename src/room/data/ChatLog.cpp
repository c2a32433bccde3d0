#include "room/data/ChatLog.h"

#include "core/MyListener.h"
#include "ui/ScreenEventEmitter.h"

#include <functional>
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

void ChatLog::followScreenChanges()
{
    // Kept for the process, like the emitter it listens on.
    static MyListener* listener = nullptr;
    if (listener)
        return;
    listener = MyListener::create(ScreenEventEmitter::getInstance());
    listener->retain();
    listener->setCallBack(ScreenEventEmitter::kScreenChange, std::function<void()>([] { delInstance(); }));
}
