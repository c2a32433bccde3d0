/*
 * Runs the reward feature's three install steps in one call, the answer fields first.
 */
#include "reward/RewardStartup.h"

#include "reward/data/RewardAnswerFields.h"
#include "reward/screens/LoginBonusScene.h"
#include "reward/screens/RewardScreens.h"

void RewardStartup::install()
{
    RewardAnswerFields::install();
    LoginBonusScene::install();
    RewardScreens::install();
}
