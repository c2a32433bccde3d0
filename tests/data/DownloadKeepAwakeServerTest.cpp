// The download screen keeps the device awake while the login's resource step
// runs against the stand-in server, and lets it sleep on every way out: the
// end, an error's question, and a screen that goes away mid-download.
#include "ui/LoginResource.h"
#include "ui/WaitDownloadEx.h"

#include "DataFlowServerFixture.h"

#include "data/ResourceManager.h"
#include "device/CallRecorder.h"
#include "device/KeepAwake.h"
#include "ui/PopupBase.h"
#include "ui/PopupTimeout.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The login's resource step on its progress screen: the list, then the
// download; the screen leaves at its end.
class ResourceStepScreen final : public WaitDownloadEx {
public:
    static ResourceStepScreen* create()
    {
        auto* screen = new ResourceStepScreen();
        screen->m_step = LoginResource::create();
        if (screen->m_step && screen->init({ screen->m_step.get() })) {
            screen->autorelease();
            return screen;
        }
        delete screen;
        return nullptr;
    }
    void onNext() override
    {
        addChild(m_step.get());
        m_step->setOnResourceListSuccess([this] { m_step->download(); });
        m_step->setOnDownloadSuccess([this] { log.push_back("done"); });
        m_step->setCallbackErr([this] { log.push_back("err"); });
        m_step->listLoad();
    }
    void onEnd() override
    {
        log.push_back("end");
        removeFromParent();
    }
    std::vector<std::string> log;

private:
    engine::RefPtr<LoginResource> m_step;
};

} // namespace

class DownloadKeepAwakeServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        ResourceManager::delInstance();
        device::KeepAwake::reset();
        device::CallRecorder::getInstance()->clear();
    }
    void TearDown() override
    {
        m_shown = nullptr;
        ResourceManager::delInstance();
        DataFlowServerFixture::TearDown();
        device::KeepAwake::reset();
    }
    // Kept alive by the test, so that its log can be read after it has left.
    ResourceStepScreen* open()
    {
        m_shown = ResourceStepScreen::create();
        EXPECT_NE(m_shown.get(), nullptr);
        screen()->addChild(m_shown.get());
        return m_shown.get();
    }
    engine::RefPtr<ResourceStepScreen> m_shown;
    // Each change of the switch, in order.
    static std::vector<bool> switches()
    {
        std::vector<bool> out;
        for (const auto& call : device::CallRecorder::getInstance()->callsTo("device::KeepAwake", "setKeepScreenOn"))
            out.push_back(std::get<bool>(call.args.at(0)));
        return out;
    }
};

TEST_F(DownloadKeepAwakeServerTest, AwakeWhileDownloadingAndAsleepOnceTheScreenEnds)
{
    ResourceStepScreen* shown = open();
    EXPECT_TRUE(device::KeepAwake::isKeepScreenOn());
    EXPECT_TRUE(shown->isKeepingAwake());
    ASSERT_TRUE(waitFor([&] { return shown->getParent() == nullptr; }, std::chrono::seconds(30)));
    EXPECT_EQ(shown->log, (std::vector<std::string> { "done", "end" }));
    EXPECT_FALSE(device::KeepAwake::isKeepScreenOn());
    EXPECT_EQ(switches(), (std::vector<bool> { true, false }));
}

// The reconnect question covers the screen: the device may sleep while the
// player decides; yes brings the screen back, awake, to finish the download.
TEST_F(DownloadKeepAwakeServerTest, AnErrorsQuestionLetsTheDeviceSleepUntilTheDownloadGoesOn)
{
    addFault(R"({"host": "download", "path": "img/resource/Banner.png", "fault": "http500"})");
    ResourceStepScreen* shown = open();
    ASSERT_TRUE(waitFor([&] { return topPopup<PopupTimeout>() != nullptr; }, std::chrono::seconds(30)));
    EXPECT_EQ(shown->log, std::vector<std::string> { "err" });
    EXPECT_FALSE(device::KeepAwake::isKeepScreenOn());

    step(20);
    press(dynamic_cast<PopupBase*>(topPopup<PopupTimeout>()->getPopupNode())->getYesButton());
    step(2);
    EXPECT_TRUE(device::KeepAwake::isKeepScreenOn());
    ASSERT_TRUE(waitFor([&] { return shown->getParent() == nullptr; }, std::chrono::seconds(30)));
    EXPECT_FALSE(device::KeepAwake::isKeepScreenOn());
    EXPECT_EQ(switches(), (std::vector<bool> { true, false, true, false }));
}

// Leaving mid-download (the screen removed, or dropped without its exit
// step) lets the device sleep as well.
TEST_F(DownloadKeepAwakeServerTest, AScreenThatGoesMidDownloadLetsTheDeviceSleep)
{
    ResourceStepScreen* shown = open();
    ASSERT_TRUE(device::KeepAwake::isKeepScreenOn());
    shown->removeFromParent();
    EXPECT_FALSE(device::KeepAwake::isKeepScreenOn());

    // Dropped without its exit step: the screen lets go as it dies.
    {
        engine::RefPtr<ResourceStepScreen> loose(ResourceStepScreen::create());
        loose->onEnterTransitionDidFinish();
        ASSERT_TRUE(device::KeepAwake::isKeepScreenOn());
    }
    step();
    EXPECT_FALSE(device::KeepAwake::isKeepScreenOn());
    EXPECT_EQ(switches(), (std::vector<bool> { true, false, true, false }));
}
