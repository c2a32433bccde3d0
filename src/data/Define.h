#pragma once

// The general record of server-defined constants: the 621 codes, limits,
// prices, rates, display names, link schemes and tutorial masks that the
// server sends for the download kind "general", one field per key, named after
// the key, in the server's field order. Most fields are unsigned 8-bit
// integers; the names, types and reads are listed in
// src/data/define/Define.tsv, from which tools/gen_define_fields.py generates
// define/DefineFields.inc.
//
// Reading: take a copy, `const Define define = DefineUtil::getDefine();`, and
// read the fields by key. How values are read, and what happens to a value
// that does not fit its field: DefineFieldReader.h.
//
// Threads: main thread only.

#include "data/DefineBase.h"

#include <cstdint>
#include <string>

struct Define {
#define VELMORA_DEFINE_FIELD(type, read, key) type key {};
#include "data/define/DefineFields.inc"
#undef VELMORA_DEFINE_FIELD

    // The display name of an attribute code: the first of the pairs
    // (DEF_ATTR_NONE, DEF_NAME_ATTR_NONE), (FIRE), (WATER), (WOOD), (DARK),
    // (SHINE), in that order, whose code is id; empty when none is.
    std::string getAttrNameFromId(unsigned char id) const;
    // The same over the guardian tribes (HUMAN, BIRD, FLOAT, DOG, in that
    // order), the codes compared as signed 8-bit values.
    std::string getGuardianTribeNameFromId(unsigned char id) const;
};

class DefineUtil final : public DefineBase<DefineUtil, Define> {
public:
    // Download kind "general".
    void setDefineContents(const VariantMap& contents) override;

private:
    friend class DefineBase<DefineUtil, Define>;
    DefineUtil() = default;
};
