/*
 * Ties each gacha record name to the code that stores it. Four of the writers take a map; the
 * offered gachas take the raw value, which gachaAnswerList turns into a vector of maps. The footer
 * is handed to its singleton, the rest to static functions.
 */
#include "gacha/data/GachaAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "gacha/data/GachaAnswerList.h"
#include "gacha/data/GachaCheckString.h"
#include "gacha/data/GachaCommonData.h"
#include "gacha/data/GachaFooter.h"
#include "gacha/data/GachaManager.h"

void GachaAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(kFooter,
        [](const VariantMap& footer, const Context&) { GachaFooter::getInstance()->setGachaFooterData(footer); });
    AnswerFieldRegistry::setWriter(
        kCheckStrings, [](const VariantMap& checks, const Context&) { GachaCheckString::mergeSection(checks); });
    // Sent as it came: the list's reader takes a vector and a keyed map alike.
    AnswerFieldRegistry::setValueWriter(
        kGachas, [](const Variant& list, const Context&) { GachaManager::writeFile(gachaAnswerList(list)); });
    // A single gacha needs no list conversion and goes to writeFileSingle, under a name apart from
    // the list's.
    AnswerFieldRegistry::setWriter(
        kDrawnGacha, [](const VariantMap& gacha, const Context&) { GachaManager::writeFileSingle(gacha); });
    AnswerFieldRegistry::setWriter(
        kCommon, [](const VariantMap& cautions, const Context&) { GachaCommonData::writeFile(cautions); });
}
