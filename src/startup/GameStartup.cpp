/*
 * Wires the features together in one pass, so that the hooks, openers and screen builders they
 * hand over are in place before a screen asks for them. Control runs straight down the list: no
 * call's result is looked at and nothing ends the pass early. The *Sources classes of this folder
 * mostly pass functions that fetch their data or build their screen when called, so installing
 * them opens no screen.
 */
#include "startup/GameStartup.h"

#include "startup/ChatSources.h"
#include "startup/EquipmentSources.h"
#include "startup/EventSources.h"
#include "startup/FooterSources.h"
#include "startup/FriendSources.h"
#include "startup/GuardianSources.h"
#include "startup/GuildSources.h"
#include "startup/LetterSources.h"
#include "startup/LobbySources.h"
#include "startup/PartnerSources.h"
#include "startup/ProfileSources.h"
#include "startup/QuestSources.h"
#include "startup/StorySources.h"
#include "startup/UnlockSources.h"

#include "avatar/data/AvatarAnswerFields.h"
#include "avatar/data/AvatarScreenSources.h"
#include "battle/BattleWiring.h"
#include "equip/data/EquipAnswerFields.h"
#include "equip/screens/EquipScreens.h"
#include "event/screens/SpecialEventScreens.h"
#include "gacha/screens/GachaScreens.h"
#include "guardian/data/GuardianAnswerFields.h"
#include "guardian_battle/screens/GuardianBattleScreens.h"
#include "letter/data/LetterAnswerFields.h"
#include "login/screens/LoginScreens.h"
#include "outfit/screens/OutfitScreens.h"
#include "quest/screens/EventListScreens.h"
#include "quest/screens/QuestSelectScene.h"
#include "quest/screens/QuestStageSelectScene.h"
#include "reward/data/RewardAnswerFields.h"
#include "reward/screens/LoginBonusScene.h"
#include "reward/screens/RewardScreens.h"
#include "room/data/ChatAnswerFields.h"
#include "room/data/ChatLog.h"
#include "room/screens/ChatFullScreenScene.h"
#include "shop/screens/MenuScreens.h"
#include "shop/screens/ShopScreens.h"
#include "tutorial/TutorialStartup.h"
#include "ui/CompelDLVersion.h"
#include "ui/GroundWiring.h"

#include "data/DataAnswerFields.h"
#include "event/data/EventAnswerFields.h"
#include "friend/data/FriendAnswerFields.h"
#include "gacha/data/GachaAnswerFields.h"
#include "guild/data/GuildAnswerFields.h"
#include "login/lobby/LobbyAnswerFields.h"
#include "outfit/data/OutfitAnswerFields.h"
#include "partner/data/PartnerAnswerFields.h"
#include "quest/data/QuestAnswerFields.h"
#include "shop/data/ShopAnswerFields.h"
#include "tutorial/data/TutorialAnswerFields.h"

// Each line is one feature's own install, or one *Sources file of this folder
// joining features that cannot see each other.
void GameStartup::install()
{
    // The ground's own floors first: core reaches data/ and ui/ through them.
    GroundWiring::install();
    // The order of the answer fields is the client's (core/AnswerFieldRegistry),
    // not the order of these calls.
    RewardAnswerFields::install();
    LoginBonusScene::install();
    LetterAnswerFields::install();
    EquipAnswerFields::install();
    EquipScreens::install();
    OutfitScreens::install();
    EquipmentSources::install();
    GuardianAnswerFields::install();
    GuardianBattleScreens::install();
    AvatarAnswerFields::install();
    AvatarScreenSources::install();

    LoginScreens::install();
    ShopScreens::install();
    GachaScreens::install();
    MenuScreens::install();
    RewardScreens::install();
    EventListScreens::install();
    QuestSelectScene::install();
    QuestStageSelectScene::install();
    // Fills the openers of the two quest scenes whose own installers run just above, and also the
    // hooks of the battle results, the battle download and the room invite link.
    QuestSources::install();
    // Calls LetterSources::addStoryOpeners directly, although LetterSources::install comes further
    // down; the two are separate entry points.
    StorySources::install();
    SpecialEventScreens::install();
    EventSources::install();
    BattleWiring::install();
    // Starts from the lobby hooks already held and writes back a changed set. A hook set by an
    // earlier line is kept unless it is one of the three this call assigns.
    LobbySources::install();
    CompelDLVersion::install();
    // The one call here that is not an install(), so a search for installers by that name misses
    // it.
    ChatLog::followScreenChanges();
    ChatAnswerFields::install();
    ChatFullScreenScene::install();
    ChatSources::install();
    FooterSources::install();
    FriendSources::install();
    GuardianSources::install();
    GuildSources::install();
    PartnerSources::install();
    // Registers five entries of the screen table, among them the friend search and two guild
    // screens, not only letter screens.
    LetterSources::install();
    ProfileSources::install();
    // Hands over functions that read the unlock record when they are called, so this line does not
    // need the record to be filled yet.
    UnlockSources::install();
    TutorialStartup::install();
    // The answer-field writers of the records whose feature had none.
    DataAnswerFields::install();
    TutorialAnswerFields::install();
    FriendAnswerFields::install();
    EventAnswerFields::install();
    QuestAnswerFields::install();
    GuildAnswerFields::install();
    PartnerAnswerFields::install();
    ShopAnswerFields::install();
    GachaAnswerFields::install();
    OutfitAnswerFields::install();
    LobbyAnswerFields::install();
}
