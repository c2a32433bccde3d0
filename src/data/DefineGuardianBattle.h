#pragma once

// The guardian-battle record of server-defined constants: 34 unsigned 8-bit
// codes (skill kinds, motions and ranges, balance types, main stat tiers,
// operation modes), filled from the "guardian_battle_define" map of a guardian
// battle's start data when the battle starts and dropped with the guardian
// battle model (delInstance).
//
// The fields, their types and their order are listed in
// src/data/define/DefineGuardianBattle.tsv, from which
// tools/gen_define_fields.py generates define/DefineGuardianBattleFields.inc.
// Reading: a copy, `DefineGuardianBattleUtil::getDefine()`; holder and
// lifecycle: DefineBase.h; how values are read: DefineFieldReader.h.
//
// Threads: main thread only.

#include "data/DefineBase.h"

#include <cstdint>

struct DefineGuardianBattle {
#define VELMORA_DEFINE_FIELD(type, read, key) type key {};
#include "data/define/DefineGuardianBattleFields.inc"
#undef VELMORA_DEFINE_FIELD
};

class DefineGuardianBattleUtil final : public DefineBase<DefineGuardianBattleUtil, DefineGuardianBattle> {
public:
    // Every field rewritten from contents; a missing key reads 0 or empty.
    void setDefineContents(const VariantMap& contents) override;

private:
    friend class DefineBase<DefineGuardianBattleUtil, DefineGuardianBattle>;
    DefineGuardianBattleUtil() = default;
};
