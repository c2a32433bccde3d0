#pragma once

// The result-code record of server-defined constants: the 44 codes that server
// answers carry (download kind "code"), signed 16-bit. The request layer
// compares an answer's code with DEF_RETURN_CODE_SUCCESS and the common
// notices' codes (ServerResponse); feature screens with the others.
//
// A code sent outside 16 bits keeps the low 16 bits of its 32-bit value (40000
// reads -25536), because answer codes are cut to 16 bits the same way
// (ServerResponse::checkReturnCode) and must still match; the reader logs such
// a code.
//
// The fields, their types and their order are listed in
// src/data/define/DefineCode.tsv, from which tools/gen_define_fields.py
// generates define/DefineCodeFields.inc. Reading: a copy,
// `DefineCodeUtil::getDefine()`; holder and lifecycle: DefineBase.h; how
// values are read: DefineFieldReader.h.
//
// Threads: main thread only.

#include "data/DefineBase.h"

#include <cstdint>

struct DefineCode {
#define VELMORA_DEFINE_FIELD(type, read, key) type key {};
#include "data/define/DefineCodeFields.inc"
#undef VELMORA_DEFINE_FIELD
};

class DefineCodeUtil final : public DefineBase<DefineCodeUtil, DefineCode> {
public:
    // Every field rewritten from contents; a missing key reads 0 or empty.
    void setDefineContents(const VariantMap& contents) override;

private:
    friend class DefineBase<DefineCodeUtil, DefineCode>;
    DefineCodeUtil() = default;
};
