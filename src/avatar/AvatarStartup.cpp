/*
 * Installs the answer fields first and the screen sources after them.
 */
#include "avatar/AvatarStartup.h"

#include "avatar/data/AvatarAnswerFields.h"
#include "avatar/data/AvatarScreenSources.h"

void AvatarStartup::install()
{
    AvatarAnswerFields::install();
    AvatarScreenSources::install();
}
