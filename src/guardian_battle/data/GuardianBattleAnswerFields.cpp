/*
 * Registers the writer that passes the kPerf map to UserGuardianBattlePerf::writeFile, ignoring
 * the context and the write's result.
 */
#include "guardian_battle/data/GuardianBattleAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "guardian_battle/data/UserGuardianBattlePerf.h"

void GuardianBattleAnswerFields::install()
{
    AnswerFieldRegistry::setWriter(kPerf,
        [](const VariantMap& perf, const AnswerFieldRegistry::Context&) { UserGuardianBattlePerf::writeFile(perf); });
}
