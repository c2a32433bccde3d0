#pragma once

// The holder of one server-defined constant record: a singleton reader object
// (Util, derived from this template) that holds the record (Constants) and
// fills it from a map of "DEF_" keys. Code reads a constant by copying the
// current record: `DefineUtil::getDefine().DEF_SEX_MALE`, or one copy read
// several times. Before the first fill every number reads 0 and every text
// reads empty.
//
// The five records: Define (DefineUtil), DefinePath (DefinePathUtil),
// DefineCode (DefineCodeUtil), DefineBattle (DefineBattleUtil),
// DefineGuardianBattle (DefineGuardianBattleUtil).
//
// Lifecycle: the first makeInstance, getInstance or getDefine creates the
// reader with an empty record; delInstance destroys it through the virtual
// destructor and sets the instance back to null, so that the next read creates
// an empty one. The battle record is dropped that way at the end of every
// quest battle (the battle controller's and the result screen's destructors,
// the tutorial battle's defeat), the guardian-battle record with the guardian
// battle model.
//
// Choice made here: there is no qiv::NonCopyable base in the program yet;
// the holder deletes its copy operations itself.
//
// Threads: main thread only; no locking.

#include "core/Variant.h"

#include <memory>

template <typename Util, typename Constants> class DefineBase {
public:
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
