// The cooperative lesson's battle download against the stand-in server: the
// lesson's data reaches the battle's store and the success callback runs
// once; an answer without the data is refused with a retry that works.

#include "quest/QuestMatchingTestSupport.h"

#include "quest/requests/QuestMatchingTutorialDownload.h"
#include "ui/PopupError.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <vector>

using namespace questtest;

namespace {

// Each map given to the data handler lands in stored and each success callback adds to successes.
// The tests begin a request through start(), wait on successes or on the error popup, then compare
// both records and the request's parent. The handler is set on the class and not on one request,
// so it serves each request of a test.
class QuestMatchingTutorialDownloadServerTest : public QuestRoadFixture {
protected:
    void SetUp() override
    {
        QuestRoadFixture::SetUp();
        QuestMatchingTutorialDownload::setTutorialDataHandler([this](const VariantMap& data) { stored.push_back(data); });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it has to be taken out before the fixture is
        // destroyed.
        QuestMatchingTutorialDownload::setTutorialDataHandler(nullptr);
        QuestRoadFixture::TearDown();
    }

    // A started download on the screen, removed when done.
    engine::RefPtr<QuestMatchingTutorialDownload> start()
    {
        // The returned reference keeps the request alive after it leaves the screen, so a test can
        // still ask for its parent.
        engine::RefPtr<QuestMatchingTutorialDownload> request(QuestMatchingTutorialDownload::create());
        screen()->addChild(request.get());
        request->setEndRemoveFlg(true);
        request->setOnSuccessCallback([this] { ++successes; });
        request->connect();
        return request;
    }

    std::vector<VariantMap> stored;
    int successes { 0 };
};

TEST_F(QuestMatchingTutorialDownloadServerTest, TheLessonsBattleDataReachesTheBattleAndTheCallbackRunsOnce)
{
    const auto request = start();
    ASSERT_TRUE(waitFor([&] { return successes == 1; }));
    EXPECT_EQ(request->getParent(), nullptr);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(ServerResponse::getIVal(ServerResponse::getMap(stored[0], "quest_data"), "quest_id", 0), 101);
    EXPECT_FALSE(postedParams(QuestMatchingTutorialDownload::kPath).contains("quest_kind"));
}

TEST_F(QuestMatchingTutorialDownloadServerTest, AnAnswerWithoutTheLessonsDataIsRefusedAndItsRetryWorks)
{
    // Both answers carry code 1; the first has no tutorial_data, the second has it as text instead
    // of a map.
    for (const char* answer : { R"({"code":1})", R"({"code":1,"tutorial_data":"battle"})" }) {
        // A count of 1 left from the previous answer would end the last wait before the retry had
        // run.
        successes = 0;
        stored.clear();
        scriptAnswer(QuestMatchingTutorialDownload::kPath, answer);
        const auto request = start();
        PopupError* error = nullptr;
        ASSERT_TRUE(waitFor([&] { return (error = topPopup<PopupError>()) != nullptr; })) << answer;
        EXPECT_EQ(successes, 0) << answer;
        EXPECT_TRUE(stored.empty()) << answer;
        EXPECT_EQ(request->getParent(), screen()) << answer;
        error->callbackYes(nullptr);
        ASSERT_TRUE(waitFor([&] { return successes == 1; })) << answer;
        EXPECT_EQ(stored.size(), 1u) << answer;
        EXPECT_EQ(request->getParent(), nullptr) << "removed once done: " << answer;
    }
}

} // namespace
