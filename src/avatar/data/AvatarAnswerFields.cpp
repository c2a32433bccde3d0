#include "avatar/data/AvatarAnswerFields.h"

#include "avatar/data/AvatarData.h"
#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"

void AvatarAnswerFields::install()
{
    AnswerFieldRegistry::setHandler("appli_update_avatar", [](const VariantMap& holder) {
        // Anything but a map would replace the stored data with nothing.
        if (const VariantMap* avatar = ServerResponse::findMap(holder, "appli_update_avatar"))
            AvatarData::writeAvatarData(*avatar);
        return false;
    });
}
