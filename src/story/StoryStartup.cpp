/*
 * Gives the letter background unlock popup the story's own thumbnail function.
 */
#include "story/StoryStartup.h"

#include "quest/screens/QuestClearRewardScene.h"
#include "story/data/AdvResource.h"

void StoryStartup::install()
{
    QuestLetterBgUnlockPopupScene::setBgThumbnail(&AdvResource::getAdvBgThumImg);
}
