#include "guardian/GuardianTestEnv.h"

#include "guardian/data/BaseGuardian.h"
#include "guardian/data/BaseGuardianManager.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

using guardian_test::GuardianTestEnv;

class BaseGuardianManagerTest : public GuardianTestEnv { };

VariantMap master(std::int32_t guardianId, const char* name) { return VariantMap { { "guardian_id", guardianId }, { "name", name }, { "lv", 5 } }; }

TEST_F(BaseGuardianManagerTest, indexesRecordsByMasterIdAndKeepsThemAlive)
{
    const engine::RefPtr<BaseGuardianManager> manager(BaseGuardianManager::create());
    EXPECT_EQ(manager->getSize(), 0u);
    EXPECT_EQ(manager->getData(1), nullptr);

    manager->setData(VariantMap { { "0", master(11, "ヒノコ") }, { "1", master(12, "ミズチ") }, { "2", "not a record" }, { "3", 5 } });
    EXPECT_EQ(manager->getSize(), 2u);
    ASSERT_NE(manager->getData(12), nullptr);
    EXPECT_EQ(manager->getData(12)->getGuardianName(), "ミズチ");

    // The evolution screen indexes an empty record under the id it asks for,
    // and the download fills it in place.
    BaseGuardian* pending = BaseGuardian::create();
    pending->setGuardianId(30);
    manager->addData(pending);
    pending->setData(master(30, "ホムラ"));
    EXPECT_EQ(manager->getData(30), pending);
    EXPECT_EQ(manager->getData(30)->getGuardianName(), "ホムラ");
    manager->addData(nullptr);

    // A record of the same id replaces the index entry; the old one stays a child.
    const engine::RefPtr<BaseGuardian> earlier(manager->getData(11));
    manager->addData(master(11, "ヒノコ改"));
    EXPECT_EQ(manager->getData(11)->getGuardianName(), "ヒノコ改");
    EXPECT_EQ(earlier->getParent(), manager.get());
    EXPECT_EQ(manager->getSize(), 3u);

    // A new list forgets the index.
    manager->setData(VariantMap { { "0", master(40, "ライ") } });
    EXPECT_EQ(manager->getSize(), 1u);
    EXPECT_EQ(manager->getData(11), nullptr);
    EXPECT_NE(manager->getData(40), nullptr);
}

} // namespace
