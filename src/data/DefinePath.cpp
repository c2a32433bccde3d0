/*
 * Fills the held path record from the server's map with one generated read per listed field, once
 * the list's length has passed a compile-time check.
 */
#include "data/DefinePath.h"

#include "data/DefineFieldReader.h"

namespace {

constexpr int kFieldCount = 0
#define VELMORA_DEFINE_FIELD(type, read, key) +1
#include "data/define/DefinePathFields.inc"
#undef VELMORA_DEFINE_FIELD
    ;
static_assert(kFieldCount == 16, "the server defines 16 fields");

} // namespace

void DefinePathUtil::setDefineContents(const VariantMap& contents)
{
    DefineFieldReader reader("path", contents);
    DefinePath& define = _define;
// The second column is pasted onto "read" to pick the reader method; the key serves both as text
// and as member name.
#define VELMORA_DEFINE_FIELD(type, how, key) reader.read##how(#key, define.key);
#include "data/define/DefinePathFields.inc"
#undef VELMORA_DEFINE_FIELD
    reader.finish();
}
