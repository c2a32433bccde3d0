// The resource list and download as sections of the progress screen, and the
// login's resource step with its reconnect question, against the stand-in
// server.
#include "data/ResourceDownloadWait.h"
#include "ui/LoginResource.h"

#include "DataFlowServerFixture.h"

#include "data/ResourceManager.h"
#include "ui/PopupBase.h"
#include "ui/PopupTimeout.h"

#include "engine/Director.h"
#include "engine/View.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Starts the list and download sections directly, then through the login step, and checks what
// their callbacks deliver. Results arrive asynchronously, so callbacks are set before the start
// call and waitFor then runs until a counter or log changes. The download cases load a list first
// and add their fault between the two phases, so it strikes the file download. SetUp and TearDown
// both drop the ResourceManager instance, which keeps its state out of the next test.
class ResourceWaitServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        ResourceManager::delInstance();
    }
    void TearDown() override
    {
        ResourceManager::delInstance();
        DataFlowServerFixture::TearDown();
    }
    // Every completion the section reports, in order.
    static void record(WaitDownloadModel* model, std::vector<float>& seen)
    {
        // Samples the percentage whenever the section sets a name. The model is captured as a raw
        // pointer, since a RefPtr inside its own callback would keep it alive for good; seen is
        // captured by reference and must outlive the last report.
        model->setOnSetSectionName([model, &seen](const std::string&) { seen.push_back(model->getNowPercentage()); });
    }
    static void pressYes(PopupBaseScene* popup)
    {
        step(20);
        engine::Node* button = dynamic_cast<PopupBase*>(popup->getPopupNode())->getYesButton();
        const engine::Size size = button->getContentSize();
        // The button's centre goes from its local space to world and then to screen coordinates,
        // which is what the view's touch handlers are given here.
        const engine::Vec2 at
            = engine::Director::getInstance()->getView()->convertWorldToScreen(
                button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        // The same touch id and point for began and ended make this one tap without movement.
        engine::Director::getInstance()->getView()->handleTouchBegan(7, at);
        engine::Director::getInstance()->getView()->handleTouchEnded(7, at);
        step();
    }
};

TEST_F(ResourceWaitServerTest, TheListSectionNeverCountsAsCompleteBeforeItsLastList)
{
    struct Case {
        std::vector<std::uint8_t> kinds;
        std::vector<float> seen;
    };
    // Before each request: position over the position of the largest kind,
    // kept below 1; 1.0 only once finished.
    const Case cases[] = {
        { { 1, 2 }, { 0.0f, 0.99f, 1.0f } },
        { { 2, 1 }, { 0.0f, 0.0f, 1.0f } },
        { {}, { 1.0f } },
    };
    // For { 1, 2 } the largest kind is at position 1, giving 0/1 = 0 and then 1/1, held at 0.99.
    // For { 2, 1 } it is at position 0, so both requests report 0. An empty list makes no request
    // and reports just the final 1.0, yet still calls finish.
    for (const Case& c : cases) {
        engine::RefPtr<ResourceListWait> list(ResourceListWait::create());
        std::vector<float> seen;
        record(list.get(), seen);
        int finished = 0;
        list->setCallbackFinish([&] { ++finished; });
        list->startResourceList(c.kinds);
        ASSERT_TRUE(waitFor([&] { return finished == 1; }));
        EXPECT_EQ(seen, c.seen);
    }
    engine::RefPtr<ResourceListWait> login(ResourceListWait::create());
    std::vector<float> seen;
    record(login.get(), seen);
    int finished = 0;
    login->setCallbackFinish([&] { ++finished; });
    login->startResourceListLogin();
    ASSERT_TRUE(waitFor([&] { return finished == 1; }));
    EXPECT_EQ(seen, (std::vector<float> { 0.5f, 1.0f }));
}

TEST_F(ResourceWaitServerTest, TheDownloadSectionReportsProgressTheEndAndTheErrorCode)
{
    engine::RefPtr<ResourceListWait> list(ResourceListWait::create());
    int listed = 0;
    list->setCallbackFinish([&] { ++listed; });
    list->startResourceList(std::uint8_t { 2 });
    ASSERT_TRUE(waitFor([&] { return listed == 1; }));

    // The fault is spent on the first fetch, which is why the retry below can succeed without
    // removing it.
    addFault(R"({"host": "download", "path": "img/resource/Banner.png", "fault": "corrupt"})");
    engine::RefPtr<ResourceDownloadWait> download(ResourceDownloadWait::create());
    std::vector<float> seen;
    record(download.get(), seen);
    std::vector<std::int16_t> errors;
    int finished = 0;
    download->setCallbackError([&](std::int16_t code) { errors.push_back(code); });
    download->setCallbackFinish([&] { ++finished; });
    download->startResourceDownload();
    ASSERT_TRUE(waitFor([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::int16_t> { -1 });

    // Retries on the same object, so its callbacks stay in place and seen holds the reports of
    // both runs.
    download->retryResourceDownload();
    ASSERT_TRUE(waitFor([&] { return finished == 1; }));
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_FLOAT_EQ(download->getNowPercentage(), 1.0f);
}

TEST_F(ResourceWaitServerTest, TheLoginStepAsksToReconnectAndYesFetchesTheFailedFileAgain)
{
    // This local hides the fixture's step() for the rest of the test; frames advance through
    // waitFor and pressYes instead.
    engine::RefPtr<LoginResource> step(LoginResource::create());
    screen()->addChild(step.get());
    std::vector<std::string> log;
    step->setOnResourceListSuccess([&] { log.push_back("list"); });
    step->setOnDownloadSuccess([&] { log.push_back("done"); });
    step->setCallbackErr([&] { log.push_back("err"); });
    std::vector<std::string> names;
    step->setOnSetSectionName([&](const std::string& name) {
        if (!name.empty())
            names.push_back(name);
    });
    step->listLoad();
    ASSERT_TRUE(waitFor([&] { return !log.empty(); }));
    // An error would also have ended the wait, so the content of the log is checked and not just
    // its size.
    EXPECT_EQ(log, std::vector<std::string> { "list" });
    EXPECT_GT(step->getResourceSize(), 0);

    addFault(R"({"host": "download", "path": "img/resource/Banner.png", "fault": "http500"})");
    step->download();
    // Waits for the popup as well as the error callback, because pressYes dereferences the popup
    // it is given.
    ASSERT_TRUE(waitFor([&] { return log.size() == 2 && topPopup<PopupTimeout>(); }));
    EXPECT_EQ(log.back(), "err");
    pressYes(topPopup<PopupTimeout>());
    ASSERT_TRUE(waitFor([&] { return log.size() == 3; }));
    EXPECT_EQ(log.back(), "done");
    EXPECT_EQ(topPopup<PopupTimeout>(), nullptr);
    EXPECT_FLOAT_EQ(step->getNowPercentage(), 1.0f);
    // One request failed and one came from pressing yes; a third would mean the file was fetched
    // again needlessly.
    EXPECT_EQ(httpLog("img/resource/Banner.png").size(), 2u);
    ASSERT_FALSE(names.empty());
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(names.front().rfind("取得:", 0), 0u);
}
