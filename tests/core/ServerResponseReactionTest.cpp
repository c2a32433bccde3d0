// The return-code reactions as the player sees them: the notice codes replace
// the screen behind the iris, and a lost connection raises the reconnect
// popup over the screen, whose no answer returns to the title.

#include "ui/PopupTestEnv.h"

#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "login/screens/MigrationAfterErrorScene.h"
#include "login/screens/ServerNoticeVersionUpScene.h"
#include "login/screens/TitleScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupTimeout.h"

#include <gtest/gtest.h>

using engine::Node;
using engine::Vec2;

namespace {

class ServerResponseReactionTest : public popuptest::PopupTestEnv {
protected:
    void SetUp() override
    {
        PopupTestEnv::SetUp();
        DefineCodeUtil::getInstance()->setDefineContents(VariantMap { { "DEF_RETURN_CODE_SUCCESS", 1 },
            { "DEF_RETURN_CODE_ERROR_USER_AGENT", 93 }, { "DEF_RETURN_CODE_MAINTENANCE", 90 },
            { "DEF_RETURN_CODE_VERSION_UP", 91 }, { "DEF_RETURN_CODE_BAN_USER", 92 } });
    }
    void TearDown() override
    {
        DefineCodeUtil::delInstance();
        PopupTestEnv::TearDown();
    }
    // Steps frames until the running scene holds the named layer; the frames it took.
    static int framesUntil(const std::string& layer)
    {
        for (int frame = 0; frame < 180; ++frame) {
            engine::Scene* running = director()->getRunningScene();
            if (running && running->getChildByName(layer))
                return frame;
            step();
        }
        return -1;
    }
};

TEST_F(ServerResponseReactionTest, TheNoticeCodesReplaceTheScreenBehindTheIris)
{
    struct Case {
        std::int16_t code;
        std::string layer;
        bool maintenance;
        bool ban;
    };
    const Case cases[] = {
        { 90, TitleScene::kLayerName, true, false },
        { 91, ServerNoticeVersionUpScene::kLayerName, false, false },
        { 92, TitleScene::kLayerName, false, true },
        { 93, MigrationAfterErrorScene::kLayerName, false, false },
        { 6, MigrationAfterErrorScene::kLayerName, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        runScreen();
        EXPECT_EQ(ServerResponse::checkReturnCode(c.code), 0);
        // The iris closes over the screen first (0.425 s).
        const int frames = framesUntil(c.layer);
        EXPECT_GE(frames, 25);
        ASSERT_GE(frames, 0);
        if (auto* title = dynamic_cast<TitleScene*>(director()->getRunningScene()->getChildByName(c.layer))) {
            EXPECT_EQ(title->getMaintenanceFlg(), c.maintenance);
            EXPECT_EQ(title->getBanFlg(), c.ban);
        }
        step(60);
    }
}

TEST_F(ServerResponseReactionTest, ALostConnectionRaisesTheReconnectPopupOverTheScreen)
{
    runScreen();
    engine::Scene* screen = director()->getRunningScene();
    EXPECT_EQ(ServerResponse::checkReturnCode(-1), 0);
    step(20);
    engine::Scene* running = director()->getRunningScene();
    ASSERT_NE(running, screen);
    PopupTimeout* popup = nullptr;
    for (Node* child : running->getChildren())
        if (auto* found = dynamic_cast<PopupTimeout*>(child))
            popup = found;
    ASSERT_NE(popup, nullptr);
    // Without a request client there is nothing to resend: yes only closes it.
    auto* frame = dynamic_cast<PopupBase*>(popup->getPopupNode());
    ASSERT_NE(frame, nullptr);
    Node* yes = frame->getYesButton();
    tap(yes->convertToWorldSpace(Vec2(yes->getContentSize().width / 2, yes->getContentSize().height / 2)));
    step(2);
    EXPECT_EQ(director()->getRunningScene(), screen);

    EXPECT_EQ(ServerResponse::checkReturnCode(-1), 0);
    step(20);
    backKey();
    EXPECT_GE(framesUntil(TitleScene::kLayerName), 25);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

} // namespace
