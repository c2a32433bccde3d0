/*
 * Turns the rank unlock record into the answers that the unlock notice, the invitation popup and
 * the tour choice ask for. The sources look the record up on each call, so a record updated after
 * start-up takes effect without another install.
 */
#include "startup/UnlockSources.h"

#include "guild/data/UserGuild.h"
#include "partner/data/UserPartner.h"
#include "quest/screens/QuestInviteSelectPopup.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/PopViewScene.h"

#include <algorithm>

namespace {

UnlockSystemModel model()
{
    return UserUnlockSystem::getInstance()->getModel();
}

} // namespace

void UnlockSources::install()
{
    PopViewScene::setUnlockRankSource([](std::uint8_t kind) { return UserUnlockSystem::getInstance()->getUnlockRank(kind); });

    // A range the record leaves out (or sends upside down) keeps the popup's own.
    QuestInviteSelectPopup::setRankRangeSource([] {
        const UnlockSystemModel unlock = model();
        // For example, 0 to 50 and 20 to 10 both fall back to 1 up to kDefaultRankMax, while 10 to
        // 10 is accepted as a single rank.
        if (unlock.userRankMin < 1 || unlock.userRankMax < unlock.userRankMin)
            return QuestInviteSelectPopup::RankRange { 1, QuestInviteSelectPopup::kDefaultRankMax };
        return QuestInviteSelectPopup::RankRange { static_cast<std::uint16_t>(unlock.userRankMin),
            static_cast<std::uint16_t>(unlock.userRankMax) };
    });

    UserTutorialData::TourSources tours;
    // Any state other than zero counts as open.
    tours.fopperyOpen = [] { return model().fopperyState != 0; };
    tours.guildOpen = [] { return model().guildState != 0; };
    tours.partnerOpen = [] { return model().partnerState != 0; };
    tours.guardianOpen = [] { return model().guardianState != 0; };
    tours.guildId = [] { return static_cast<std::int64_t>(UserGuild::getInstance()->getData().guild_id); };
    tours.partnerId = [] { return static_cast<std::int64_t>(UserPartner::getInstance()->getData().partner_id); };
    UserTutorialData::setTourSources(std::move(tours));
}
