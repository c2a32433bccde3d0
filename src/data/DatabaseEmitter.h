#pragma once

// The event bus that Database mixes in (Parts 1.107, 2.103).
//
// Database derives from MyEmitter. While core/MyEmitter.h is not in the tree
// (it is being written on another branch), a minimal stand-in with the same
// emitting interface takes its place: the two virtual emitListener forms, the
// virtual destructor and init(), plus plain function observers that the
// tests use instead of MyListener nodes. As soon as core/MyEmitter.h is
// there, DatabaseEmitterBase is MyEmitter and the stand-in is not compiled:
// listeners then subscribe with MyListener like on any emitter.
//
// Threads: main thread only.

#if __has_include("core/MyEmitter.h")

#include "core/MyEmitter.h"

#define VELMORA_DATABASE_HAS_MYEMITTER 1
using DatabaseEmitterBase = MyEmitter;

#else

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#define VELMORA_DATABASE_HAS_MYEMITTER 0

class DatabaseEmitterBase {
public:
    using Observer = std::function<void(const std::string& name, const VariantMap& payload)>;

    bool init()
    {
        m_observers.clear();
        return true;
    }

    // Observers are called in the order they were added; one removed during
    // an emission is not called after that.
    std::int32_t addObserver(Observer observer)
    {
        const std::int32_t id = ++m_lastId;
        m_observers.emplace(id, std::move(observer));
        return id;
    }
    void removeObserver(std::int32_t id) { m_observers.erase(id); }

    virtual void emitListener(const std::string& name) { emitListener(name, VariantMap()); }
    virtual void emitListener(const std::string& name, const VariantMap& payload)
    {
        std::weak_ptr<bool> alive = m_lifeToken;
        std::int32_t last = 0;
        while (true) {
            auto it = m_observers.upper_bound(last);
            if (it == m_observers.end()) {
                return;
            }
            last = it->first;
            Observer observer = it->second; // the observer may remove itself
            observer(name, payload);
            if (alive.expired()) {
                return; // an observer destroyed the emitter
            }
        }
    }

    virtual ~DatabaseEmitterBase() = default;

protected:
    DatabaseEmitterBase() = default;
    DatabaseEmitterBase(const DatabaseEmitterBase&) = delete;
    DatabaseEmitterBase& operator=(const DatabaseEmitterBase&) = delete;

private:
    std::int32_t m_lastId { 0 };
    std::map<std::int32_t, Observer> m_observers;
    std::shared_ptr<bool> m_lifeToken { std::make_shared<bool>(true) };
};

#endif
