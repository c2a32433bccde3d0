/*
 * Expands one generated field list twice: once to count its entries at compile time, once to read
 * each entry from the server's map into the held record.
 */
#include "data/DefineGuardianBattle.h"

#include "data/DefineFieldReader.h"

namespace {

// Each list entry adds "+1", so three entries would give 0 +1 +1 +1 = 3.
constexpr int kFieldCount = 0
#define VELMORA_DEFINE_FIELD(type, read, key) +1
#include "data/define/DefineGuardianBattleFields.inc"
#undef VELMORA_DEFINE_FIELD
    ;
static_assert(kFieldCount == 34, "the server defines 34 fields");

} // namespace

void DefineGuardianBattleUtil::setDefineContents(const VariantMap& contents)
{
    DefineFieldReader reader("guardian_battle", contents);
    DefineGuardianBattle& define = _define;
#define VELMORA_DEFINE_FIELD(type, how, key) reader.read##how(#key, define.key);
#include "data/define/DefineGuardianBattleFields.inc"
#undef VELMORA_DEFINE_FIELD
    reader.finish();
}
