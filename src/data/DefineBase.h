#pragma once

// The holder of one server-defined constant record: a singleton reader object
// (Util, derived from this template) that holds the record (Constants) and
// fills it from a map of "DEF_" keys. Code reads a constant by copying the
// current record: `DefineUtil::getDefine().DEF_SEX_MALE`. Before the first
// fill every number reads 0 and every text empty. The first makeInstance,
// getInstance or getDefine creates the reader; delInstance drops it, so the
// next read starts empty again (the battle record is dropped so at the end of
// every quest battle, the guardian-battle record with its battle model).
//
// Threads: main thread only; no locking.

#include "core/Variant.h"

#include <memory>

template <typename Util, typename Constants> class DefineBase {
public:
    // Non-copyable: the program has no shared non-copyable base.
    DefineBase(const DefineBase&) = delete;
    DefineBase& operator=(const DefineBase&) = delete;
    virtual ~DefineBase() = default;

    // Rewrites every field of the record from contents; a missing key sets
    // its field to 0 or the empty text.
    virtual void setDefineContents(const VariantMap& contents) = 0;

    // Creates the reader with an empty record unless one exists.
    static void makeInstance()
    {
        if (!_instance) {
            _instance.reset(new Util());
        }
    }
    // The reader (created on first use), for filling the record.
    static Util* getInstance()
    {
        makeInstance();
        return _instance.get();
    }
    // A copy of the current record (created empty on first use).
    static Constants getDefine()
    {
        makeInstance();
        return _instance->_define;
    }
    // Destroys the holder; the next read creates an empty one.
    static void delInstance() { _instance.reset(); }
    // Whether the holder exists (without creating it).
    static bool hasInstance() { return _instance != nullptr; }

protected:
    DefineBase() = default;

    // Value-initialised: every number 0, every text empty.
    Constants _define {};

private:
    inline static std::unique_ptr<Util> _instance;
};
