#include "gacha/data/GachaAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "gacha/data/GachaFooter.h"

void GachaAnswerFields::install()
{
    AnswerFieldRegistry::setWriter(kFooter, [](const VariantMap& footer, const AnswerFieldRegistry::Context&) {
        GachaFooter::getInstance()->setGachaFooterData(footer);
    });
}
