#include "gacha/GachaStartup.h"

#include "gacha/screens/GachaScreens.h"

void GachaStartup::install()
{
    GachaScreens::install();
}
