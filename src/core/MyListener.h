#pragma once

// The in-process named-event bus, listener side: an engine node that maps
// event names to callbacks and registers on one MyEmitter. It unregisters
// itself when it is destroyed, unless the emitter went first (the emitter
// then resets it). See MyEmitter.h for the registration rules.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class MyEmitter;

class MyListener : public engine::Node {
public:
    using Callback = std::function<void(MyEmitter* emitter, const VariantMap& payload)>;

    // Null when there is no emitter.
    static MyListener* create(MyEmitter* emitter);
    static MyListener* createToPriority(MyEmitter* emitter, std::int32_t priority);

    void setCallBack(const std::string& name, Callback callback);
    // The payload form gets its own copy of the payload.
    void setCallBack(const std::string& name, std::function<void(VariantMap payload)> callback);
    void setCallBack(const std::string& name, std::function<void()> callback);
    void delCallBack(const std::string& name);
    void allDelCallBack();
    void runCallback(const std::string& name, const VariantMap& payload);
    // Forgets the emitter and every callback.
    void reset();

    // Null once the emitter has gone or let this listener go.
    MyEmitter* getEmitter() const { return m_emitter.lock().get(); }

    virtual std::int32_t getListenerId() const { return m_listenerId; }
    virtual void setListenerId(std::int32_t listenerId) { m_listenerId = listenerId; }
    virtual bool getOnceFlg() const { return m_onceFlg; }
    virtual void setOnceFlg(bool onceFlg) { m_onceFlg = onceFlg; }

    ~MyListener() override;

protected:
    MyListener() = default;
    using Node::init;
    bool init(MyEmitter* emitter);
    const char* getDumpKind() const override { return "MyListener"; }

private:
    friend class MyEmitter;

    // Weak: a listener can never reach an emitter that has gone.
    std::weak_ptr<MyEmitter> m_emitter;
    std::int32_t m_listenerId { 0 };
    bool m_onceFlg { false };
    std::map<std::string, Callback> m_callbacks;
};
