/*
 * Runs the base's initCommon on a new number and returns it autoreleased, or deletes it and
 * returns null.
 */
#include "guardian_battle/view/GuardianBattleStagingEffectValue.h"

GuardianBattleStagingEffectValue* GuardianBattleStagingEffectValue::create()
{
    auto* value = new GuardianBattleStagingEffectValue();
    if (value->initCommon()) {
        value->autorelease();
        return value;
    }
    delete value;
    return nullptr;
}
