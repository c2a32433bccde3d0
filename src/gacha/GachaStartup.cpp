/*
 * Registers the gacha's screens first, then its answer writers.
 */
#include "gacha/GachaStartup.h"

#include "gacha/data/GachaAnswerFields.h"
#include "gacha/screens/GachaScreens.h"

void GachaStartup::install()
{
    GachaScreens::install();
    GachaAnswerFields::install();
}
