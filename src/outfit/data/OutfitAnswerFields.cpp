/*
 * Ties four answer keys to the stores that take their data, so that after install() has run an
 * answer section reaches its store through the registry.
 */
#include "outfit/data/OutfitAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "outfit/data/AvatarFopperySave.h"
#include "outfit/data/EquipStampData.h"
#include "outfit/data/UserEquipStamp.h"

void OutfitAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(AvatarFopperySave::kAnswerKey,
        [](const VariantMap& saves, const Context&) { AvatarFopperySave::writeSection(saves); });
    const auto ownedStamps
        = [](const VariantMap& stamps, const Context&) { UserEquipStamp::getInstance()->setAllData(stamps); };
    // Both keys share one writer, so whichever section is written last replaces the stamps of the
    // other.
    AnswerFieldRegistry::setWriter(kUserStamp, ownedStamps);
    AnswerFieldRegistry::setWriter(kUserEquipStamp, ownedStamps);
    AnswerFieldRegistry::setWriter(
        kStamps, [](const VariantMap& stamps, const Context&) { EquipStampData::writeData(stamps); });
}
