#include "gacha/data/GachaAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "gacha/data/GachaAnswerList.h"
#include "gacha/data/GachaCommonData.h"
#include "gacha/data/GachaFooter.h"
#include "gacha/data/GachaManager.h"

void GachaAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(
        kFooter, [](const VariantMap& footer, const Context&) { GachaFooter::getInstance()->setGachaFooterData(footer); });
    // A list, or a map keyed by its indexes.
    AnswerFieldRegistry::setValueWriter(
        kList, [](const Variant& list, const Context&) { GachaManager::writeFile(gachaAnswerList(list)); });
    AnswerFieldRegistry::setWriter(
        kCommon, [](const VariantMap& cautions, const Context&) { GachaCommonData::writeFile(cautions); });
}
