/*
 * Ties four answer keys to the stores that keep their values; install has to run before answers
 * with those keys are handled.
 */
#include "tutorial/data/TutorialAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "tutorial/data/QuestTutorialData.h"
#include "tutorial/data/TutorialLetterFriend.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"

void TutorialAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    // The instance is looked up at each write, not when the writer is installed.
    AnswerFieldRegistry::setWriter(UserUnlockSystem::kAnswerKey,
        [](const VariantMap& systems, const Context&) { UserUnlockSystem::getInstance()->setData(systems); });
    AnswerFieldRegistry::setWriter(UserTutorialData::kAnswerKey,
        [](const VariantMap& progress, const Context&) { UserTutorialData::writeData(progress); });
    AnswerFieldRegistry::setWriter(kQuestSetting,
        [](const VariantMap& settings, const Context&) { QuestTutorialData::writeTutorialData(settings); });
    // Replaced by each letter download: anything but a map reads as none.
    AnswerFieldRegistry::setValueWriter(kLetterFriend, [](const Variant& addressee, const Context&) {
        // A value that is no map still causes a write, so it clears the addressee stored earlier.
        TutorialLetterFriend::writeData(ServerResponse::getMap(addressee));
    });
}
