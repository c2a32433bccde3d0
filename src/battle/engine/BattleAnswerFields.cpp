/*
 * Registers a writer that passes the answer's "setting" record to BattleSetting; install must run
 * before such an answer is read.
 */
#include "battle/engine/BattleAnswerFields.h"

#include "battle/engine/BattleSetting.h"

#include "core/AnswerFieldRegistry.h"

void BattleAnswerFields::install()
{
    AnswerFieldRegistry::setWriter(kSetting, [](const VariantMap& setting, const AnswerFieldRegistry::Context&) {
        BattleSetting::getInstance()->setData(setting);
    });
}
