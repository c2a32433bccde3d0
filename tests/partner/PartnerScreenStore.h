#pragma once

// For the partner screens' tests over the package: a fresh writable
// directory (with its "sysFiles/") holding the avatar's database with
// simple_table, where the value-map stores (the tour progress among them)
// live; the earlier writable directory back and the database gone when it
// ends.

#include "support/DatabaseTestEnv.h"
#include "support/TempDir.h"

#include "data/Database.h"
#include "data/FileAsync.h"

#include "engine/FileUtils.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace partnertest {

class PartnerScreenStore final {
public:
    explicit PartnerScreenStore(int avatarId)
        : m_previous(settings::Settings::get(settings::Setting::WritableDir))
        , m_dir("partner-screen")
    {
        EXPECT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir.path()));
        std::filesystem::create_directories(m_dir.path() + "sysFiles");
        engine::FileUtils::getInstance()->purgeCachedEntries();
        Database* database = Database::createInstance(avatarId);
        EXPECT_TRUE(database && database->execQuery("create table if not exists simple_table "
                                                    "(file_name text primary key, data text)"));
    }
    ~PartnerScreenStore()
    {
        Database::delInstance();
        FileAsync::delInstance();
        settings::Settings::set(settings::Setting::WritableDir, m_previous);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    PartnerScreenStore(const PartnerScreenStore&) = delete;
    PartnerScreenStore& operator=(const PartnerScreenStore&) = delete;

    const std::string& path() const { return m_dir.path(); }

private:
    std::string m_previous;
    support::TempDir m_dir;
};

} // namespace partnertest
