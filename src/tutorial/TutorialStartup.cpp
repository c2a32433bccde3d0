/*
 * Runs the tutorial's installers in one pass, filling the step table and the hooks of other
 * screens. Where two installers set the same step, the later call wins, because setScene
 * overwrites the entry.
 */
#include "tutorial/TutorialStartup.h"

#include "tutorial/TutorialDownloads.h"
#include "tutorial/TutorialScreens.h"
#include "tutorial/TutorialTourScreens.h"
#include "tutorial/data/TutorialAnswerFields.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/lessons/TutorialCoopLessonScreens.h"
#include "tutorial/lessons/TutorialEquipLessonScreens.h"
#include "tutorial/lessons/TutorialGuardianLessonScreens.h"
#include "tutorial/lessons/mainquest/TutorialMainQuestScreens.h"
#include "ui/WaitDownloadEx.h"

void TutorialStartup::install()
{
    TutorialDownloads::install();
    TutorialScreens::install();
    TutorialTourScreens::install();
    TutorialGuardianLessonScreens::install();
    TutorialEquipLessonScreens::install();
    TutorialCoopLessonScreens::install();
    TutorialMainQuestScreens::install();
    // The data is created anew at each call, not kept from start-up. When none can be created, the
    // hook answers 0.
    WaitDownloadEx::setTutorialBeginFlagHook([] {
        const UserTutorialData* data = UserTutorialData::createWithFile();
        return data ? data->getBeginFlg() : 0;
    });
    TutorialAnswerFields::install();
}
