/*
 * Files the texts under the flag set when the answer arrives.
 */
#include "tutorial/tours/TutorialEachTextDownload.h"

#include "tutorial/data/TutorialTextModel.h"

void TutorialEachTextDownload::writeTextData(const VariantMap& texts)
{
    TutorialTextManager::getInstance()->setEachText(getTutorialFlg(), texts);
}
