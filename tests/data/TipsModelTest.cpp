// The viewed-tips table: counting views, resets by kind, the reads, and the
// views recorded before the server's table arrives.

#include "data/TipsModel.h"

#include "support/DatabaseTestEnv.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// Runs TipsModel against a database that SetUp opens for id 5 and leaves without a tips_view
// table, so a test decides when the table appears. A view goes in through addTipsViewData, kind
// first and then id, and comes back as a map from the id's text to a flag of 1 or 2. The cases are
// a table present from the start, one created after views were added, and no database at all.
class TipsModelTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        m_database = Database::createInstance(5);
        ASSERT_NE(m_database, nullptr);
    }

    bool createTable()
    {
        // info_id alone is the primary key, so an id can stand under one kind only; the tests keep
        // 10 to 12 for kind 1 and 30 for kind 3.
        return m_database->execQuery(
            "create table tips_view (info_id integer primary key, info_kind integer, view_flg integer)");
    }

    Database* m_database { nullptr };
};

TEST_F(TipsModelTest, ViewsCountOnceThenMoreAndResetsLowerThemByKind)
{
    ASSERT_TRUE(createTable());
    engine::RefPtr<TipsModel> model(TipsModel::create());
    model->addTipsViewData(1, 10); // three views: 2
    model->addTipsViewData(1, 10);
    model->addTipsViewData(1, 10);
    model->addTipsViewData(1, 11); // one view: 1
    model->addTipsViewData(3, 30);
    EXPECT_EQ(model->getTipsViewData(1), (VariantMap { { "10", 2 }, { "11", 1 } }));
    EXPECT_EQ(model->getTipsViewData(3), (VariantMap { { "30", 1 } }));
    EXPECT_EQ(model->getTipsViewDataDefault(), (VariantMap { { "10", 2 }, { "11", 1 } }));

    // A reset lowers the flags of its kind by one step: 10 goes from 2 to 1, while 11 goes from 1
    // to nothing and leaves the map. Kind 3 keeps its 1.
    model->resetTipsViewData(1);
    EXPECT_EQ(model->getTipsViewData(1), (VariantMap { { "10", 1 } }));
    EXPECT_EQ(model->getTipsViewData(3), (VariantMap { { "30", 1 } }));
    model->resetTipsViewData(1);
    EXPECT_TRUE(model->getTipsViewData(1).empty());
}

TEST_F(TipsModelTest, ViewsBeforeTheTableExistsAreWrittenWhenItIsCreated)
{
    engine::RefPtr<TipsModel> model(TipsModel::create());
    model->addTipsViewData(1, 10);
    model->addTipsViewData(1, 10);
    model->addTipsViewData(1, 12);
    EXPECT_TRUE(model->getTipsViewData(1).empty());
    ASSERT_TRUE(createTable());
    // Another table's creation changes nothing.
    m_database->emitListener("createTable", VariantMap { { "simple_table", 1 } });
    EXPECT_TRUE(model->getTipsViewData(1).empty());
    // The event's map is keyed by table name, and tips_view is the key that makes the model write
    // the views it held: 10 was added twice and arrives as 2, 12 once and arrives as 1.
    m_database->emitListener("createTable", VariantMap { { "tips_view", 1 } });
    EXPECT_EQ(model->getTipsViewData(1), (VariantMap { { "10", 2 }, { "12", 1 } }));
}

TEST_F(TipsModelTest, WithoutADatabaseNothingIsStoredOrRead)
{
    Database::createInstance(0);
    engine::RefPtr<TipsModel> model(TipsModel::create());
    model->addTipsViewData(1, 10);
    model->resetTipsViewData(1);
    EXPECT_TRUE(model->getTipsViewData(1).empty());
    EXPECT_TRUE(model->getTipsViewDataDefault().empty());
}

} // namespace
