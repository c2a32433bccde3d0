#pragma once

// The holder of one server-defined constant record (Part 2.101): a singleton
// reader object that a download fills from a map of "DEF_" keys, and from
// which every reader takes a copy. Before the first fill every number reads 0
// and every text reads empty.
//
// Only what the result-code record needs is here yet; the constant records'
// own work completes it.
//
// Threads: main thread only; no locking.

#include "core/Variant.h"

#include <memory>

template <typename Util, typename Constants> class DefineBase {
public:
    DefineBase(const DefineBase&) = delete;
    DefineBase& operator=(const DefineBase&) = delete;
    virtual ~DefineBase() = default;

    // Rewrites every field of the record from contents.
    virtual void setDefineContents(const VariantMap& contents) = 0;

    static void makeInstance()
    {
        if (!_instance) {
            _instance = std::unique_ptr<Util>(new Util());
        }
    }
    static Util* getInstance()
    {
        makeInstance();
        return _instance.get();
    }
    static Constants getDefine() { return getInstance()->_define; }
    // Drops the holder; the next read creates an empty one.
    static void delInstance() { _instance.reset(); }

protected:
    DefineBase() = default;

    Constants _define {};

private:
    inline static std::unique_ptr<Util> _instance;
};
