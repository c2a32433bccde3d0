#pragma once

// What the login's server tests share: the data-flow fixture with the
// result codes and the general constants the login reads loaded, the player
// data and the catalogue dropped around each test, and the paths the server
// received in order.

#include "data/DataFlowServerFixture.h"

#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/Define.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "data/UserData.h"
#include "event/data/SpecialEventData.h"
#include "event/data/UserSpecialEventChip.h"
#include "gacha/data/GachaFooter.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/data/UserGuild.h"
#include "login/lobby/InfoData.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/UserPartner.h"
#include "reward/data/UserItem.h"
#include "tutorial/TutorialController.h"
#include "tutorial/data/UserUnlockSystem.h"

#include <string>
#include <vector>

namespace logintest {

// As the stand-in's constants send them.
constexpr int kTutorialBeginEnd = 100;
constexpr int kKnownOwnId = 1001;
constexpr int kKnownAvatarId = 2001;

class LoginServerFixture : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        ResourceManager::delInstance();
        loadCodes();
        DefineUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_TUTORIAL_BEGIN_END", kTutorialBeginEnd }, { "DEF_DOWNLOAD_ITEM_OTHER_SOUND", 2 } });
    }
    void TearDown() override
    {
        // The lobby a login ends in fetches part packs: their downloader goes
        // before the director its deliveries need.
        ResourceSimple::delInstance();
        ResourceManager::delInstance();
        TutorialController::delInstance();
        // The login's news list, with its flag to show it in the next lobby,
        // the unlocked systems, which start the next lobby's lessons, and the
        // open special events, which put their sign on its field.
        InfoData::delInstance();
        UserUnlockSystem::delInstance();
        SpecialEventData::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // What a whole login fills besides the fixture's own: the items, the
    // gacha footer, the event chips and the guild and partner stores; the
    // next test starts without them.
    static void dropLoginStores()
    {
        UserItem::delInstance();
        GachaFooter::delInstance();
        UserSpecialEventChip::delInstance();
        UserGuild::delInstance();
        GuildMainData::delInstance();
        GuildEntryRequestData::delInstance();
        GuildNotEntryRequestData::delInstance();
        GuildNotEntryInviteData::delInstance();
        GuildChatData::delInstance();
        PartnerMainData::delInstance();
        UserPartner::delInstance();
        PartnerNotEntryInviteData::delInstance();
        PartnerNotEntryRequestData::delInstance();
    }

    // The avatar's database with simple_table, as the server's table SQL
    // creates it: the value maps of the features live there.
    static Database* openDatabase(int avatarId)
    {
        Database* database = Database::createInstance(avatarId);
        if (database)
            database->execQuery("create table if not exists simple_table (file_name text primary key, data text)");
        return database;
    }

    // The ids stay with the device between tests.
    static void freshDevice()
    {
        UserData::getInstance()->setOwnId(0);
        UserData::getInstance()->setAvatarId(0);
    }

    static void knownPlayer()
    {
        UserData::getInstance()->setOwnId(kKnownOwnId);
        UserData::getInstance()->setAvatarId(kKnownAvatarId);
    }

    // The API paths the server was sent since the last reset, oldest first.
    static std::vector<std::string> sentPaths()
    {
        std::vector<std::string> paths;
        const VariantMap answer = control("GET", "log?since=0&kind=http");
        const auto found = answer.find("entries");
        if (found == answer.end() || !found->second.isVector())
            return paths;
        for (const Variant& entry : found->second.getVector()) {
            const VariantMap map = ServerResponse::getMap(entry);
            if (ServerResponse::getString(map, "method", "") == "POST")
                paths.push_back(ServerResponse::getString(map, "path", ""));
        }
        return paths;
    }
};

} // namespace logintest
