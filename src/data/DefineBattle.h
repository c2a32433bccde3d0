#pragma once

// The battle record of server-defined constants: 115 unsigned 8-bit codes of
// the quest battle engine (skills, abilities, ailments, enemy kinds and
// behaviours, evaluations, cooperation, guild support, revival, event bonuses)
// and the 32-bit DEF_BATTLE_SUPPORT_SCORE_JUDGE_TIME, sent for the download
// kind "battle" before every quest battle and dropped at its end
// (delInstance), so that between battles it reads all 0.
//
// The fields, their types and their order are listed in
// src/data/define/DefineBattle.tsv, from which tools/gen_define_fields.py
// generates define/DefineBattleFields.inc. Reading: a copy,
// `DefineBattleUtil::getDefine()`; holder and lifecycle: DefineBase.h; how
// values are read: DefineFieldReader.h.
//
// Threads: main thread only.

#include "data/DefineBase.h"

#include <cstdint>

struct DefineBattle {
#define VELMORA_DEFINE_FIELD(type, read, key) type key {};
#include "data/define/DefineBattleFields.inc"
#undef VELMORA_DEFINE_FIELD
};

class DefineBattleUtil final : public DefineBase<DefineBattleUtil, DefineBattle> {
public:
    // Every field rewritten from contents; a missing key reads 0 or empty.
    void setDefineContents(const VariantMap& contents) override;

private:
    friend class DefineBase<DefineBattleUtil, DefineBattle>;
    DefineBattleUtil() = default;
};
