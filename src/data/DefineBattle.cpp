/*
 * Fills the battle record from one field list, expanded once to count the fields at compile time
 * and once to read each field under its own name as the key.
 */
#include "data/DefineBattle.h"

#include "data/DefineFieldReader.h"

namespace {

constexpr int kFieldCount = 0
#define VELMORA_DEFINE_FIELD(type, read, key) +1
#include "data/define/DefineBattleFields.inc"
#undef VELMORA_DEFINE_FIELD
    ;
static_assert(kFieldCount == 116, "the server defines 116 fields");

} // namespace

void DefineBattleUtil::setDefineContents(const VariantMap& contents)
{
    DefineFieldReader reader("battle", contents);
    DefineBattle& define = _define;
#define VELMORA_DEFINE_FIELD(type, how, key) reader.read##how(#key, define.key);
#include "data/define/DefineBattleFields.inc"
#undef VELMORA_DEFINE_FIELD
    reader.finish();
}
