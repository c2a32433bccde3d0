#include "guardian/data/GuardianAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "engine/RefPtr.h"
#include "guardian/data/MyUserGuardianManager.h"

void GuardianAnswerFields::install()
{
    AnswerFieldRegistry::setHandler("appli_update_guardian", [](const VariantMap& map) {
        engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
        if (manager) {
            manager->addSetData(ServerResponse::getMap(map, "appli_update_guardian"));
        }
        return false;
    });
}
