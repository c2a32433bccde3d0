#include "avatar/data/AvatarAnswerFields.h"

#include "avatar/data/AvatarData.h"
#include "core/AnswerFieldRegistry.h"

void AvatarAnswerFields::install()
{
    AnswerFieldRegistry::setHandler("appli_update_avatar", [](const VariantMap& holder) {
        const auto field = holder.find("appli_update_avatar");
        // Anything but a map would replace the stored data with nothing.
        if (field != holder.end() && field->second.isMap())
            AvatarData::writeAvatarData(field->second.getMap());
        return false;
    });
}
