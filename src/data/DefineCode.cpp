/*
 * Fills the result-code record from one field list, counted at compile time and then read key by
 * key.
 */
#include "data/DefineCode.h"

#include "data/DefineFieldReader.h"

namespace {

constexpr int kFieldCount = 0
#define VELMORA_DEFINE_FIELD(type, read, key) +1
#include "data/define/DefineCodeFields.inc"
#undef VELMORA_DEFINE_FIELD
    ;
static_assert(kFieldCount == 44, "the server defines 44 fields");

} // namespace

void DefineCodeUtil::setDefineContents(const VariantMap& contents)
{
    // LowBits instead of the default: 40000 must read -25536 here, where saturation would store
    // 32767.
    DefineFieldReader reader("code", contents, DefineFieldReader::Bits::LowBits);
    DefineCode& define = _define;
#define VELMORA_DEFINE_FIELD(type, how, key) reader.read##how(#key, define.key);
#include "data/define/DefineCodeFields.inc"
#undef VELMORA_DEFINE_FIELD
    reader.finish();
}
