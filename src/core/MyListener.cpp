/*
 * Maps event names to callbacks and ties itself to an emitter by a weak pointer. The create
 * functions register the new node, the emitter calls runCallback for each event, and reset or the
 * destructor ends the tie.
 */
#include "core/MyListener.h"

#include "core/MyEmitter.h"

#include <utility>

MyListener* MyListener::create(MyEmitter* emitter)
{
    auto* listener = new MyListener();
    bool initialised = listener->init(emitter);
    // Registered only after init, which fails on a null emitter, so the pointer is valid here.
    if (initialised)
        emitter->setListener(listener);
    return engine::autoreleaseIfInitialised(listener, initialised);
}

MyListener* MyListener::createToPriority(MyEmitter* emitter, std::int32_t priority)
{
    auto* listener = new MyListener();
    bool initialised = listener->init(emitter);
    if (initialised)
        emitter->setListenerToPriority(listener, priority);
    return engine::autoreleaseIfInitialised(listener, initialised);
}

bool MyListener::init(MyEmitter* emitter)
{
    return emitter && Node::init();
}

void MyListener::setCallBack(const std::string& name, Callback callback)
{
    // One callback per name: a second one under the same name replaces the first.
    m_callbacks[name] = std::move(callback);
}

void MyListener::setCallBack(const std::string& name, std::function<void(VariantMap payload)> callback)
{
    // Both short forms are wrapped into the full signature, so runCallback knows a single type.
    setCallBack(name, Callback([callback = std::move(callback)](MyEmitter*, const VariantMap& payload) {
        callback(payload);
    }));
}

void MyListener::setCallBack(const std::string& name, std::function<void()> callback)
{
    setCallBack(name, Callback([callback = std::move(callback)](MyEmitter*, const VariantMap&) { callback(); }));
}

void MyListener::delCallBack(const std::string& name)
{
    m_callbacks.erase(name);
}

void MyListener::allDelCallBack()
{
    m_callbacks.clear();
}

void MyListener::runCallback(const std::string& name, const VariantMap& payload)
{
    auto it = m_callbacks.find(name);
    if (it == m_callbacks.end() || !it->second)
        return;
    // A copy, since the callback may replace or delete itself.
    Callback callback = it->second;
    // The emitter argument is null when the listener is registered nowhere.
    callback(getEmitter(), payload);
}

void MyListener::reset()
{
    m_emitter.reset();
    m_callbacks.clear();
}

MyListener::~MyListener()
{
    // The emitter holds a plain pointer to this node, so the entry must go before the memory does.
    if (MyEmitter* emitter = getEmitter())
        emitter->unregisterListener(this);
    m_callbacks.clear();
}
