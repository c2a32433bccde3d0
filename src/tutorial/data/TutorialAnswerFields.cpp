#include "tutorial/data/TutorialAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "tutorial/data/QuestTutorialData.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"

void TutorialAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(UserUnlockSystem::kAnswerKey,
        [](const VariantMap& systems, const Context&) { UserUnlockSystem::getInstance()->setData(systems); });
    AnswerFieldRegistry::setWriter(UserTutorialData::kAnswerKey,
        [](const VariantMap& progress, const Context&) { UserTutorialData::writeData(progress); });
    AnswerFieldRegistry::setWriter(kQuestSetting,
        [](const VariantMap& settings, const Context&) { QuestTutorialData::writeTutorialData(settings); });
}
