// The start-up table: every feature folder's installer runs once, the
// ground's wiring first, and the hooks several features fill hold each one's
// part whatever the table's order.

#include "startup/GameStartup.h"

#include "equip/screens/EquipChangeScene.h"
#include "login/lobby/LobbyHooks.h"
#include "room/screens/RoomMenuScenes.h"
#include "ui/GroundWiring.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

// The table's entries that are no feature folder: the ground's own wiring and
// the one joint start-up keeps.
const std::set<std::string> kNotFeatures { "ground", "version check", "footer" };
// The ground's folders and start-up itself install nothing of a feature.
const std::set<std::string> kNotFeatureFolders { "core", "data", "ui", "startup" };

// Reads the folder names from the source tree itself, so a newly added folder is checked without
// an edit here. Plain files directly under src are passed over, and so are the four ground
// folders.
std::set<std::string> featureFolders()
{
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(support::sourceDir() + "/src")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && !kNotFeatureFolders.contains(name))
            folders.insert(name);
    }
    return folders;
}

TEST(GameStartupTest, EachFeatureFolderHasOneInstallerAndTheGroundComesFirst)
{
    const auto installers = GameStartup::installers();
    // Has to stop the test when it fails, because front() on an empty container is undefined.
    ASSERT_FALSE(installers.empty());
    EXPECT_EQ(installers.front().install, &GroundWiring::install);

    const std::set<std::string> folders = featureFolders();
    // With no folders found, the loop below would check nothing and pass, so at least 11 are
    // required first.
    ASSERT_GT(folders.size(), 10u);
    for (const std::string& folder : folders) {
        std::size_t count = 0;
        // Counting, rather than searching, catches both mistakes: 0 is a folder whose installer
        // was never listed, 2 is one listed twice.
        for (const GameStartup::Installer& installer : installers)
            count += installer.feature == folder ? 1 : 0;
        EXPECT_EQ(count, 1u) << folder;
    }
    // This pass goes the other way, from the table back to the folders. It finds entries left
    // behind after a folder was renamed or removed, which the loop over the folders can't see.
    // insert().second is false when the value was already in the set, which is how repeats show
    // up.
    std::set<std::string> names;
    std::set<void (*)()> functions;
    for (const GameStartup::Installer& installer : installers) {
        const std::string name(installer.feature);
        EXPECT_TRUE(folders.contains(name) || kNotFeatures.contains(name)) << name << " names no feature folder";
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        EXPECT_NE(installer.install, nullptr) << name;
        // Catches an entry copied from another with only its name changed: both names would pass
        // the checks above while one feature's installer ran twice and the other's not at all.
        EXPECT_TRUE(functions.insert(installer.install).second) << name << " runs another entry's installer";
    }
}

// One set of hooks, filled in parts by several installers: each part must
// survive the installers after it, and a second install leaves them so.
TEST(GameStartupTest, HooksFilledByMoreThanOneFeatureHoldEveryPartAfterInstall)
{
    // Starts the three sets of hooks from empty values, so that a part found filled below was put
    // there by GameStartup::install and not by an earlier test in the same process.
    RoomMenuScenes::install({});
    LobbyHooks::install({});
    EquipChangeScene::setOpeners({});

    // The second round installs over hooks that are already filled. If one installer replaced a
    // whole set and another filled its part just once, round 1 could pass and round 2 would find
    // that part gone.
    for (int round = 1; round <= 2; ++round) {
        GameStartup::install();
        const RoomMenuScenes& rooms = RoomMenuScenes::get();
        const LobbyHooks& lobby = LobbyHooks::get();
        const EquipChangeScene::Openers equip = EquipChangeScene::getOpeners();
        // Holds whether each hook is set at this moment, so it is built anew in each round. The
        // name in brackets is the feature that supplies the part, which tells whose contribution
        // was lost when a check fails.
        const struct {
            const char* part;
            bool filled;
        } parts[] = {
            { "room menus' own status (profile)", static_cast<bool>(rooms.myStatus) },
            { "room menus' other status (profile)", static_cast<bool>(rooms.otherStatus) },
            { "room menus' friend status (friend)", static_cast<bool>(rooms.friendStatus) },
            { "room menus' friend request (friend)", static_cast<bool>(rooms.friendApply) },
            { "room menus' guild invitation (guild)", static_cast<bool>(rooms.guildInviteCheck) },
            { "room menus' guild request (guild)", static_cast<bool>(rooms.guildRequestDetail) },
            { "room menus' partner request (partner)", static_cast<bool>(rooms.partnerRequest) },
            { "room menus' guardian detail (guardian)", static_cast<bool>(rooms.guardianDetail) },
            { "lobby's login bonus check (login)", static_cast<bool>(lobby.startLoginBonusCheck) },
            { "lobby's open event (login)", static_cast<bool>(lobby.specialEventOpen) },
            { "lobby's own thumbnail (login)", static_cast<bool>(lobby.makeThumCircle) },
            { "lobby's status point popup (profile)", static_cast<bool>(lobby.openStatusPointPopup) },
            { "equipment change's save list (equip)", static_cast<bool>(equip.saveList) },
            { "equipment change's hub (equip)", static_cast<bool>(equip.top) },
            { "equipment change's status points (profile)", static_cast<bool>(equip.statusPoints) },
            { "equipment change's released slots (profile)", static_cast<bool>(equip.emphaisNotice) },
        };
        // Goes on after a failure, so one run lists all the lost parts. A part reported for
        // install 2 alone was lost by installing again.
        for (const auto& part : parts)
            EXPECT_TRUE(part.filled) << part.part << " after install " << round;
    }
}

} // namespace
