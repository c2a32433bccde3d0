#include "startup/GameStartup.h"

#include "startup/FooterSources.h"

#include "avatar/AvatarStartup.h"
#include "battle/BattleWiring.h"
#include "equip/EquipStartup.h"
#include "event/EventStartup.h"
#include "friend/FriendStartup.h"
#include "gacha/GachaStartup.h"
#include "guardian/screens/GuardianStartup.h"
#include "guardian_battle/GuardianBattleStartup.h"
#include "guild/GuildStartup.h"
#include "letter/LetterStartup.h"
#include "login/LoginStartup.h"
#include "outfit/OutfitStartup.h"
#include "partner/PartnerStartup.h"
#include "profile/ProfileStartup.h"
#include "quest/QuestStartup.h"
#include "reward/RewardStartup.h"
#include "room/RoomStartup.h"
#include "shop/ShopStartup.h"
#include "story/StoryStartup.h"
#include "tutorial/TutorialStartup.h"
#include "ui/CompelDLVersion.h"
#include "ui/GroundWiring.h"

#include <array>

namespace {

// The ground's own floors first: core reaches data/ and ui/ through them.
// The order of the answer fields is the client's (core/AnswerFieldRegistry),
// not the order of these entries. Where two installers fill one set of hooks
// the later one reads what the earlier left: the equipment's screens set the
// equipment change's openers anew, to which the profile's then adds.
constexpr std::array kInstallers {
    GameStartup::Installer { "ground", &GroundWiring::install },
    GameStartup::Installer { "version check", &CompelDLVersion::install },
    GameStartup::Installer { "reward", &RewardStartup::install },
    GameStartup::Installer { "equip", &EquipStartup::install },
    GameStartup::Installer { "outfit", &OutfitStartup::install },
    GameStartup::Installer { "guardian_battle", &GuardianBattleStartup::install },
    GameStartup::Installer { "avatar", &AvatarStartup::install },
    GameStartup::Installer { "login", &LoginStartup::install },
    GameStartup::Installer { "shop", &ShopStartup::install },
    GameStartup::Installer { "gacha", &GachaStartup::install },
    GameStartup::Installer { "room", &RoomStartup::install },
    GameStartup::Installer { "quest", &QuestStartup::install },
    GameStartup::Installer { "story", &StoryStartup::install },
    GameStartup::Installer { "event", &EventStartup::install },
    GameStartup::Installer { "battle", &BattleWiring::install },
    GameStartup::Installer { "footer", &FooterSources::install },
    GameStartup::Installer { "friend", &FriendStartup::install },
    GameStartup::Installer { "guardian", &GuardianStartup::install },
    GameStartup::Installer { "guild", &GuildStartup::install },
    GameStartup::Installer { "partner", &PartnerStartup::install },
    GameStartup::Installer { "letter", &LetterStartup::install },
    GameStartup::Installer { "profile", &ProfileStartup::install },
    GameStartup::Installer { "tutorial", &TutorialStartup::install },
};

} // namespace

void GameStartup::install()
{
    for (const Installer& installer : kInstallers)
        installer.install();
}

std::span<const GameStartup::Installer> GameStartup::installers()
{
    return kInstallers;
}
