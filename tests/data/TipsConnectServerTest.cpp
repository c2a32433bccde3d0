// The tips request against the stand-in server: the tips read in order, the
// images the package lacks fetched first, the view data sent, resets, and a
// table of hostile answers.

#include "data/requests/TipsConnect.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/DefineCode.h"
#include "data/ResourceSimple.h"
#include "data/TipsModel.h"
#include "support/ConnectServerFixture.h"
#include "support/MainLoopPump.h"
#include "support/WritableDir.h"

#include "engine/FileUtils.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TipsConnectServerTest : public coretest::ConnectServerFixture {
protected:
    void SetUp() override
    {
        ConnectServerFixture::SetUp();
        // Pictures left by an earlier run would count as present and would not be fetched.
        support::wipeWritable();
        ResourceSimple::delInstance();
        Variant codes;
        ASSERT_TRUE(RapidJsonEx::parseJson(
            support::readFile(support::sourceDir() + "/devserver/fixtures/define/code.json"), codes));
        // Must be in place before a request is sent: the tests expect a code such as 555 to end in
        // the error callback.
        DefineCodeUtil::getInstance()->setDefineContents(codes.getMap());
        m_screen = engine::Node::create();
        // The package's pictures, as the game's search paths find them.
        engine::FileUtils::getInstance()->addSearchPath(support::packageDir() + "Images");
    }

    void TearDown() override
    {
        // Lets go of the requests attached to the node before the instances they may use are
        // deleted.
        m_screen = nullptr;
        ResourceSimple::delInstance();
        DefineCodeUtil::delInstance();
        support::wipeWritable();
        ConnectServerFixture::TearDown();
    }

    // Sends the request and waits for either callback: "s" or "e".
    std::string run(TipsConnect* request)
    {
        // The callbacks write to this local by reference, so they must not fire after run() has
        // returned.
        std::string seen;
        request->setOnSuccessCallback([&] { seen += "s"; });
        request->setOnErrCallback([&] { seen += "e"; });
        m_screen->addChild(request);
        request->connect();
        EXPECT_TRUE(waitFor([&] { return !seen.empty(); }));
        // Keeps the loop going after the first callback, so that a second one would show: "ss" or
        // "se" fails the callers' comparison with a single letter.
        support::pumpFor(std::chrono::milliseconds(50));
        return seen;
    }

    engine::RefPtr<engine::Node> m_screen;
};

TEST_F(TipsConnectServerTest, TipsAreReadAndTheImagesThePackageLacksFetchedFirst)
{
    TipsConnect* request = TipsConnect::create();
    request->setKind(1);
    // Reports tip 102 as viewed once; the tips checked below are 101, 103 and 104.
    request->setViewData(VariantMap { { "102", 1 } });
    ASSERT_EQ(run(request), "s");
    // The request is still attached to m_screen, which keeps it and this reference valid.
    const std::vector<TipsConnect::TipsDownload>& tips = request->getDownloadVecror();
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[0].infoId, 101);
    EXPECT_EQ(tips[0].title, "ガーディアン");
    EXPECT_EQ(tips[0].imageId, 1);
    EXPECT_EQ(tips[1].infoId, 103);
    // A tip without a title is still read, with an empty text.
    EXPECT_EQ(tips[1].title, "");
    EXPECT_EQ(tips[2].infoId, 104);
    EXPECT_EQ(tips[2].kind, 1);
    const VariantMap params = ServerResponse::getMap(httpLog("tips/tips_data_download.php").at(0), "params");
    EXPECT_EQ(ServerResponse::getIVal(params, "kind", 0), 1);
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(params, "view_data"), "102", 0), 1);
    // The default -1 tells a parameter that was not sent from one sent as 0.
    EXPECT_EQ(ServerResponse::getIVal(params, "not_ver_chk", -1), 1);
    // Image 1 ships in the package; only image 3 of the introductions is fetched.
    EXPECT_FALSE(support::existsInWritable("img/tips/1.png"));
    EXPECT_TRUE(httpLog("img/tips/1.png").empty());

    // Kind 3 names an image that the package does not have, so its file must be on disk by the
    // time the success callback has come.
    TipsConnect* intro = TipsConnect::create();
    intro->setKind(3);
    ASSERT_EQ(run(intro), "s");
    EXPECT_TRUE(support::existsInWritable("img/tips/3.png"));
    EXPECT_EQ(httpLog("img/tips/3.png").size(), 1u);
}

TEST_F(TipsConnectServerTest, AResetLowersTheViewsOfItsKindOnly)
{
    Database* database = Database::createInstance(5);
    ASSERT_NE(database, nullptr);
    // The view counts live in this table, so it has to exist before the model writes to it.
    ASSERT_TRUE(database->execQuery(
        "create table tips_view (info_id integer primary key, info_kind integer, view_flg integer)"));
    engine::RefPtr<TipsModel> model(TipsModel::create());
    model->addTipsViewData(1, 10);
    // A second view of the same tip raises its count to 2, which leaves room to see a reset lower
    // it.
    model->addTipsViewData(1, 10);
    model->addTipsViewData(2, 20);
    addFault(R"({"path": "tips/tips_data_download.php", "fault": "answer", "answer": {"code": 1, "tips_data_reset": 1}})");
    TipsConnect* request = TipsConnect::create();
    request->setKind(1);
    EXPECT_EQ(run(request), "s");
    // The reset takes kind 1 from 2 to 1; it lowers the count by one step and does not clear it.
    // The kind comes from the request, as the answer names none.
    EXPECT_EQ(model->getTipsViewData(1), (VariantMap { { "10", 1 } }));
    EXPECT_EQ(model->getTipsViewData(2), (VariantMap { { "20", 1 } }));
    // Drops the model before the database it stores its views in is deleted.
    model = nullptr;
    Database::delInstance();
}

// Each answer ends in one callback, nothing crashes, and at most 128 tips
// are read, up to the first missing key.
TEST_F(TipsConnectServerTest, HostileAnswers)
{
    std::string many;
    // Builds keys "0" to "199" without a gap, so the limit of 128 is what ends the reading, not a
    // missing key.
    for (int i = 0; i < 200; ++i)
        many += (i ? "," : "") + std::string("\"") + std::to_string(i) + "\": {\"info_id\": " + std::to_string(i) + "}";
    struct Case {
        const char* name;
        std::string answer;
        std::string seen;
        std::size_t tips;
    };
    // Keys 0, 1 and 3 give two tips, because reading stops at the missing 2. A list is read by
    // position, so its one element counts as key 0. Entries or fields of the wrong type still
    // count as tips, and a picture that cannot be had does not turn success into an error.
    const std::vector<Case> cases {
        { "keys 0, 1 and 3", R"({"code": 1, "tips_data_new": {"0": {"info_id": 1}, "1": {"info_id": 2}, "3": {"info_id": 4}}})",
            "s", 2 },
        { "unknown code", R"({"code": 555})", "e", 0 },
        { "code 0", R"({"code": 0})", "e", 0 },
        { "tips as text", R"({"code": 1, "tips_data_new": "x"})", "s", 0 },
        { "tips as a list", R"({"code": 1, "tips_data_new": [{"info_id": 7}]})", "s", 1 },
        { "entries of the wrong type", R"({"code": 1, "tips_data_new": {"0": 5, "1": "a"}})", "s", 2 },
        { "wrong types inside",
            R"({"code": 1, "tips_data_new": {"0": {"title": 5, "message": [], "img_id": "abc", "info_id": 1e300, "kind": -9}}})",
            "s", 1 },
        { "an image id that names no file", R"({"code": 1, "tips_data_new": {"0": {"img_id": 987654}}})", "s", 1 },
        { "a negative image id", R"({"code": 1, "tips_data_new": {"0": {"img_id": -3}}})", "s", 1 },
        { "resets of the wrong type", R"({"code": 1, "tips_data_reset": "1"})", "s", 0 },
        { "a huge reset", R"({"code": 1, "tips_data_reset": 99999999999})", "s", 0 },
        { "two hundred tips", R"({"code": 1, "tips_data_new": {)" + many + "}}", "s", 128 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's text is inserted unquoted, so it must itself be valid JSON; what is hostile
        // is its content.
        addFault(R"({"path": "tips/tips_data_download.php", "fault": "answer", "answer": )" + c.answer + "}");
        TipsConnect* request = TipsConnect::create();
        request->setKind(1);
        EXPECT_EQ(run(request), c.seen);
        EXPECT_EQ(request->getDownloadVecror().size(), c.tips);
    }
    // The image was asked for once and not retried, and the failed answer left no file behind.
    EXPECT_EQ(httpLog("img/tips/987654.png").size(), 1u);
    EXPECT_FALSE(support::existsInWritable("img/tips/987654.png"));
}
