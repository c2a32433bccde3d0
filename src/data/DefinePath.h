#pragma once

// The path record of server-defined constants: 16 texts, the directory paths
// of resources (backgrounds, stationery, chat stamps, object icons, character
// images, motions, voices and music, avatar downloads) that the server sends
// for the download kind "path".
//
// The fields, their types and their order are listed in
// src/data/define/DefinePath.tsv, from which tools/gen_define_fields.py
// generates define/DefinePathFields.inc. Reading: a copy,
// `DefinePathUtil::getDefine()`; holder and lifecycle: DefineBase.h; how
// values are read: DefineFieldReader.h.
//
// Threads: main thread only.

#include "data/DefineBase.h"

#include <string>

struct DefinePath {
#define VELMORA_DEFINE_FIELD(type, read, key) type key {};
#include "data/define/DefinePathFields.inc"
#undef VELMORA_DEFINE_FIELD
};

class DefinePathUtil final : public DefineBase<DefinePathUtil, DefinePath> {
public:
    // Every field rewritten from contents; a missing key reads 0 or empty.
    void setDefineContents(const VariantMap& contents) override;

private:
    friend class DefineBase<DefinePathUtil, DefinePath>;
    DefinePathUtil() = default;
};
