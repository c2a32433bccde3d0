#pragma once

// Shared by the present box's and the missions' tests against the stand-in
// server: the known player's avatar 2001 with its database holding the
// world's present and mission tables, the fixture world's constants, and a
// request run to its end.

#include "data/DataFlowServerFixture.h"
#include "reward/data/RewardTablesTestEnv.h"

#include "core/ConnectBase.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/UserData.h"
#include "reward/data/MissionData.h"
#include "support/FixtureCodes.h"

#include "device/CallRecorder.h"
#include "engine/Director.h"

#include <gtest/gtest.h>

#include <string>

namespace rewardtest {

class RewardServerTestEnv : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        support::loadFixtureGeneral();
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(2001);
        database = Database::createInstance(2001);
        ASSERT_TRUE(database);
        createRewardTables(database);
        device::CallRecorder::getInstance()->clear();
    }
    void TearDown() override
    {
        MissionData::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // Runs the request to its end (its finished or error callback, or a
    // pushed popup); true when it finished.
    bool run(ConnectBase* request)
    {
        bool finished = false;
        bool failed = false;
        request->setOnFinishedUpdate([&] { finished = true; });
        request->setOnErr([&] { failed = true; });
        if (!request->getParent())
            screen()->addChild(request);
        const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
        request->connect();
        EXPECT_TRUE(waitFor([&] {
            return finished || failed || engine::Director::getInstance()->getSceneStackDepth() > depth;
        }));
        step(2);
        return finished;
    }
    std::size_t rows(const std::string& table) const { return database->selectQuery("select * from " + table).size(); }
    // What the server granted the avatar so far.
    std::size_t grants()
    {
        const VariantMap all = ServerResponse::getMap(control("GET", "grants"), "grants");
        const auto mine = all.find("2001");
        return mine != all.end() && mine->second.getVectorIf() ? mine->second.getVectorIf()->size() : 0;
    }

    Database* database { nullptr };
};

} // namespace rewardtest
