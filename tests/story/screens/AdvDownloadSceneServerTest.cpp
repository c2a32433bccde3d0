// The story download screen against the stand-in server: the sections in
// order with the listed packs' progress, the text form's request, and a
// pack that fails showing the error popup whose retry resumes at that pack.

#include "story/screens/AdvDownloadScene.h"

#include "story/data/AdvPackQueue.h"
#include "story/requests/AdvDownload.h"

#include "battle/requests/BattleRequestsServerEnv.h"

#include "core/ServerResponse.h"
#include "data/ResourceSimple.h"
#include "data/WaitDownloadModel.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace {

// Replacing nextScene keeps the screen in place once its sections are done and stores the script
// it received. A non-empty `received` is therefore the signal the tests wait on.
class ProbeDownloadScene final : public AdvDownloadScene {
public:
    // Starts the screen from a story's kind and id. The qualified call runs the base class's init
    // itself, without virtual dispatch.
    static ProbeDownloadScene* create(std::uint8_t kind, std::uint32_t id)
    {
        auto* layer = new ProbeDownloadScene();
        return engine::autoreleaseIfInitialised(layer, layer->AdvDownloadScene::init(kind, id, 40, 1));
    }
    // The text form: kind and id are both passed as 0, and the two strings take their place.
    static ProbeDownloadScene* create(const std::string& script, const std::string& path)
    {
        auto* layer = new ProbeDownloadScene();
        return engine::autoreleaseIfInitialised(layer, layer->AdvDownloadScene::init(0, 0, script, path));
    }
    // Keeps a copy as a std::string, so a script that arrived empty would look the same as one
    // that never came.
    void nextScene(float) override { received = getReceivedScript(); }
    std::string received;
};

class AdvDownloadSceneServerTest : public battle_requests_test::BattleRequestsServerEnv {
protected:
    // The loader is set statically and the tests' lambdas capture their own locals by reference,
    // so it is cleared before anything else is torn down; otherwise it would outlive those locals.
    void TearDown() override
    {
        AdvPackQueue::setLoader(nullptr);
        BattleRequestsServerEnv::TearDown();
        ResourceSimple::delInstance();
    }

    // A null screen is recorded as a failure and handed back unchanged, so callers must assert on
    // the result before using it. EXPECT is used because the ASSERT macros need a function
    // returning void.
    template <typename Screen> Screen* open(Screen* screen)
    {
        EXPECT_NE(screen, nullptr);
        if (screen)
            engine::Director::getInstance()->getRunningScene()->addChild(screen);
        return screen;
    }
    // Looks only at the running scene's direct children and gives null when none is a popup, which
    // lets waitFor poll it frame after frame.
    static PopupError* errorPopup()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running)
            return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* popup = dynamic_cast<PopupError*>(child))
                return popup;
        return nullptr;
    }
    // The parameters of the latest download request. With nothing sent the map is empty, and
    // lookups fall back to their defaults.
    static VariantMap sentParams()
    {
        const std::vector<VariantMap> log = sent(AdvDownload::kPath);
        return log.empty() ? VariantMap() : log.back();
    }
};

TEST_F(AdvDownloadSceneServerTest, theSectionsRunInOrderAndTheListedPacksShowTheirProgress)
{
    // Declared ahead of the loader, which captures it by reference and reads it only when a pack
    // is asked for, after open has assigned it.
    ProbeDownloadScene* screen = nullptr;
    std::vector<std::string> loaded;
    std::vector<float> progress;
    AdvPackQueue::setLoader(
        [&](engine::Node* owner, const AdvPackQueue::Item& item, std::function<void()> done, std::function<void()>) {
            EXPECT_EQ(owner, screen);
            loaded.push_back(item.second);
            // Read before done() is called, so each pack sees only the share of those finished
            // before it: 0, then 1/3, then 2/3.
            progress.push_back(screen->getResourceListModel()->getNowPercentage());
            done();
        });
    screen = open(ProbeDownloadScene::create(1, 3));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return !screen->received.empty(); }, std::chrono::seconds(30)))
        << "stopped in section " << int(screen->getSection());
    EXPECT_EQ(screen->getSection(), AdvDownloadScene::kDone);
    EXPECT_NE(screen->received.find("<shot tag=\"start\">"), std::string::npos);
    EXPECT_EQ(loaded,
        (std::vector<std::string> { "img/adv/story/3/1.zip", "img/adv/story/3/2.zip", "img/adv/story/3/3.zip" }));
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress[0], 0);
    // The tolerance leaves room for a share cut to whole hundredths: 0.33 is about 0.003 away from
    // 1/3, and 0.66 about 0.007 away from 2/3.
    EXPECT_NEAR(progress[1], 1.0f / 3, 0.011f);
    EXPECT_NEAR(progress[2], 2.0f / 3, 0.011f);
    EXPECT_FLOAT_EQ(screen->getResourceListModel()->getNowPercentage(), 1);
    EXPECT_FLOAT_EQ(screen->getSectionModel()->getNowPercentage(), 1);
    const VariantMap params = sentParams();
    EXPECT_EQ(ServerResponse::getString(params, "adv_kind", ""), "1");
    EXPECT_EQ(ServerResponse::getString(params, "adv_id", ""), "3");
}

TEST_F(AdvDownloadSceneServerTest, theTextFormSendsTheScriptPathAndNeedsNoPacks)
{
    ProbeDownloadScene* screen = open(ProbeDownloadScene::create("", "1/2.xml"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return !screen->received.empty(); }, std::chrono::seconds(30)))
        << "stopped in section " << int(screen->getSection());
    const VariantMap params = sentParams();
    // The default "-" tells a parameter that was not sent from one sent empty.
    EXPECT_EQ(ServerResponse::getString(params, "script_path", "-"), "1/2.xml");
    // The 0 given to init as the id must not travel as a parameter.
    EXPECT_FALSE(params.count("adv_id"));
    EXPECT_TRUE(screen->getPackQueue().getItems().empty());
}

TEST_F(AdvDownloadSceneServerTest, aPackThatFailsShowsTheErrorPopupAndItsRetryResumesThere)
{
    int attempts = 0;
    std::vector<std::string> loaded;
    AdvPackQueue::setLoader(
        [&](engine::Node*, const AdvPackQueue::Item& item, std::function<void()> done, std::function<void()> failed) {
            loaded.push_back(item.second);
            // The counter moves only for the second pack, as && stops early for the others. Its
            // first visit sees 0 and fails; the retry sees 1 and succeeds.
            if (item.second == "img/adv/story/3/2.zip" && attempts++ == 0)
                failed();
            else
                done();
        });
    ProbeDownloadScene* screen = open(ProbeDownloadScene::create(1, 3));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([] { return errorPopup() != nullptr; }, std::chrono::seconds(30)));
    // The failure leaves the screen in the section that was loading the packs, with no script
    // handed on.
    EXPECT_EQ(screen->getSection(), AdvDownloadScene::kScript);
    EXPECT_TRUE(screen->received.empty());
    errorPopup()->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return !screen->received.empty(); }, std::chrono::seconds(30)));
    // The first pack appears once: the retry starts again at the failed pack, not at the head of
    // the queue.
    EXPECT_EQ(loaded,
        (std::vector<std::string> {
            "img/adv/story/3/1.zip", "img/adv/story/3/2.zip", "img/adv/story/3/2.zip", "img/adv/story/3/3.zip" }));
}

TEST_F(AdvDownloadSceneServerTest, anUnknownStoryShowsTheErrorPopupAndStaysInItsSection)
{
    ProbeDownloadScene* screen = open(ProbeDownloadScene::create(9, 9));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([] { return errorPopup() != nullptr; }, std::chrono::seconds(30)));
    EXPECT_EQ(screen->getSection(), AdvDownloadScene::kScript);
    EXPECT_TRUE(screen->received.empty());
    // The request failed before any pack was listed, so the queue has nothing to load.
    EXPECT_TRUE(screen->getPackQueue().getItems().empty());
}

} // namespace
