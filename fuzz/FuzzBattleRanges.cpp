/*
 * Walks the guardians and players of a battle model and reports each value outside its limits as a
 * finding. It only reads the model, so it can be called after any step of a battle, with `after`
 * telling which step it was.
 */
#include "FuzzBattleRanges.h"

#include "FuzzTargetRegistry.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattlePlayerManager.h"

#include <cstdint>

void FuzzBattleRanges::check(const GuardianBattleMainModel& model, const std::string& after)
{
    // A model without this manager, or without the player manager below, has that half of the
    // check skipped.
    if (GuardianBattleCharManager* guardians = model.getCharManager()) {
        guardians->loopChild([&after](GuardianBattleChar* guardian) {
            if (guardian->getHp() > guardian->getHpMax() || guardian->getSp() > guardian->getSpMax())
                fuzzFinding(after + ": guardian " + std::to_string(guardian->getEntryId())
                    + " beyond its HP or SP maximum");
            // The maximum is tested by itself as well: with a maximum of -1 the value is already
            // wrong, whatever the stock. With a maximum of 3, stocks 0 to 3 pass and 4 is a
            // finding.
            if (guardian->getStandMax() < 0 || guardian->getStandStock() < 0
                || guardian->getStandStock() > guardian->getStandMax())
                fuzzFinding(after + ": guardian " + std::to_string(guardian->getEntryId())
                    + " stands beyond its range");
        });
    }
    if (GuardianBattlePlayerManager* players = model.getPlayerManager()) {
        players->loopChild([&after](GuardianBattlePlayer* player) {
            if (player->getPtHelp() < 0 || player->getPtHelp() > player->getPtHelpMax())
                fuzzFinding(after + ": player " + std::to_string(player->getEntryId())
                    + " holds help points beyond its range");
            // A maximum the points cannot reach, or a support that adds points.
            if (player->getPtHelpMax() > INT8_MAX || player->getEnableHelpAtkPt() < 0 || player->getEnableHelpDefPt() < 0)
                fuzzFinding(after + ": player " + std::to_string(player->getEntryId())
                    + " has a help maximum or a support cost beyond its range");
        });
    }
}
