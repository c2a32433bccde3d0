// The avatar creation, the birth-date settings and the tutorial's end
// against the stand-in server: what each posts, what it stores, and a table
// of hostile answers through the request base.

#include "support/ConnectServerFixture.h"
#include "support/FixtureCodes.h"
#include "support/WritableDir.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "tutorial/TutorialController.h"
#include "tutorial/data/TutorialAvatarMakeModel.h"
#include "tutorial/data/TutorialModel.h"
#include "tutorial/data/TutorialSettingModel.h"
#include "tutorial/requests/TutorialEndUpdate.h"
#include "tutorial/requests/TutorialMakeAvatarConnect.h"
#include "tutorial/requests/TutorialMakeAvatarUpdateConnect.h"
#include "tutorial/requests/TutorialSettingConnect.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class TutorialMakingAndEndServerTest : public coretest::ConnectServerFixture {
protected:
    // The order matters: the base fixture comes first because server() is used for the search
    // paths, and the paths are set before the fixture data is loaded. The ids 1001 and 2001 come
    // last; the tests read the stored avatar record back under 2001.
    void SetUp() override
    {
        ConnectServerFixture::SetUp();
        support::wipeWritable();
        engine::View* view = engine::View::create("test");
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setView(view);
        std::vector<std::string> paths = support::packageSearchPaths();
        paths.push_back(server().publicKeyDir());
        engine::FileUtils::getInstance()->setSearchPaths(paths);
        support::loadFixtureCodes();
        // The loader can fail fatally, and a fatal failure inside a helper only returns from that
        // helper. This wrapper stops SetUp as well, so no scene is built on missing data.
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
        m_scene = MyScene::create();
        // Requests hang under this plain node, while errorShown() looks at the scene's direct
        // children, so the two never mix.
        m_screen = engine::Node::create();
        m_scene->addChild(m_screen.get());
        engine::Director::getInstance()->runWithScene(m_scene.get());
        // One frame lets the director take up the scene, since errorShown() depends on
        // getRunningScene().
        step();
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(2001);
        // Both callbacks handed to the popup are ignored, so a reconnect is only noted in the flag
        // and neither retried nor given up.
        ServerResponse::setOnReconnectPopup([this](std::function<void()>, std::function<void()>) { m_reconnect = true; });
    }

    // The node and scene references are released while the director still exists, and the
    // autorelease pool is cleared after the singletons are gone. The final wipe keeps files
    // written here from reaching the next test.
    void TearDown() override
    {
        TutorialController::delInstance();
        m_screen = nullptr;
        m_scene = nullptr;
        ConnectServerFixture::TearDown();
        engine::Director::delInstance();
        DefineCodeUtil::delInstance();
        DefineUtil::delInstance();
        FileAsync::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        support::wipeWritable();
    }

    static void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            engine::Director::getInstance()->mainLoop(1.0f / 60);
    }

    // Returns the first error popup among the running scene's direct children, or null when there
    // is no running scene or no popup. Popups nested deeper are not found.
    static PopupError* errorShown()
    {
        const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running)
            return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* popup = dynamic_cast<PopupError*>(child))
                return popup;
        return nullptr;
    }

    // Sends the request; "f" for its finished callback, "e" for the error
    // popup (given up at once: "c" when its error callback then ran), "r" for
    // the reconnect popup.
    std::string run(ConnectBase* request)
    {
        // The callbacks below hold this local by reference, so the request must not call them
        // after run() has returned.
        std::string seen;
        m_reconnect = false;
        request->setOnFinishedUpdate([&] { seen += "f"; });
        request->setOnErr([&] { seen += "c"; });
        request->setEndRemoveFlg(true);
        m_screen->addChild(request);
        request->connect();
        // Any one of the three outcomes ends the wait. If none comes, the expectation fails and
        // the function still returns what it has, usually an empty string.
        EXPECT_TRUE(waitFor([&] { return !seen.empty() || errorShown() != nullptr || m_reconnect; }));
        // A few more frames give a late or second callback time to show up: a request that
        // finished twice would return "ff" and fail the comparison.
        step(3);
        if (m_reconnect)
            seen += "r";
        if (PopupError* popup = errorShown()) {
            seen += "e";
            // The letter for the popup is added before the popup is dismissed, so an error whose
            // callback runs on dismissal reads "ec". A callback that had already run by itself
            // would give "ce".
            popup->callbackNo(nullptr);
            step(2);
        }
        return seen;
    }

    // Gives the parameters of the request at the given zero-based position for that path. A
    // position past the end gives an empty map, so callers pass defaults that differ from the
    // value they expect.
    static VariantMap posted(const std::string& path, std::size_t index = 0)
    {
        const std::vector<VariantMap> log = httpLog(path);
        return index < log.size() ? ServerResponse::getMap(log[index], "params") : VariantMap();
    }

    // The answer is pasted in as raw JSON, without quotes or escaping, so it has to be a complete
    // JSON value.
    static void scriptAnswer(const std::string& path, const std::string& answer)
    {
        addFault(R"({"path": ")" + path + R"(", "fault": "answer", "answer": )" + answer + "}");
    }

    // The step download's lists into the machine's model, as the step would.
    void loadMaking()
    {
        // The download fills the controller's own model, which is the one the update request later
        // reads. The assertions only leave this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        TutorialMakeAvatarConnect* download = TutorialMakeAvatarConnect::create();
        download->setModel(TutorialController::getInstance()->getModel());
        bool done = false;
        download->setOnSuccessCallback([&] { done = true; });
        m_screen->addChild(download);
        download->connect();
        ASSERT_TRUE(waitFor([&] { return done; }));
        ASSERT_TRUE(making());
    }

    static TutorialAvatarMakeModel* making()
    {
        return TutorialController::getInstance()->getModel()->getTutorialAvatarMakeModel();
    }

    engine::RefPtr<MyScene> m_scene;
    engine::RefPtr<engine::Node> m_screen;
    bool m_reconnect { false };
};

TEST_F(TutorialMakingAndEndServerTest, TheMadeAvatarIsSentFromTheMachinesModelAndTheServerKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(loadMaking());
    // The current step is set by hand, and it is what the request reports as update_tutorial_id, 7
    // with the fixture's definitions.
    TutorialController::getInstance()->setNowTutorialId(DefineUtil::getDefine().DEF_TUTORIAL_BEGIN_MAKE_AVATAR);
    making()->setSexType(TutorialAvatarMakeModel::Female);
    making()->setSpeciality(3);
    // The quote inside the name is the point of this value: unescaped, it would end the string
    // early in the posted JSON.
    making()->setAvatarName(R"(ミ"ナ)");
    TutorialMakeAvatarUpdateConnect* request = TutorialMakeAvatarUpdateConnect::create();
    int successes = 0;
    request->setOnSuccessCallback([&] { ++successes; });
    EXPECT_EQ(run(request), "f");
    EXPECT_EQ(successes, 1);
    const VariantMap post = posted(TutorialMakeAvatarUpdateConnect::kPath);
    const VariantMap avatar = ServerResponse::getMap(post, "avatar_data");
    EXPECT_EQ(ServerResponse::getIVal(avatar, "weapon", 0), 1201);
    // The two defaults differ, so the check also fails when both members are missing: 0 would be
    // compared with -1.
    EXPECT_EQ(ServerResponse::getIVal(avatar, "shoes", 0), ServerResponse::getIVal(avatar, "clothes", -1));
    EXPECT_EQ(ServerResponse::getIVal(post, "sex_type", 0), 2);
    EXPECT_EQ(ServerResponse::getIVal(post, "voice_id", 0), 11);
    EXPECT_EQ(ServerResponse::getIVal(post, "update_tutorial_id", 0), 7);
    // The server read back the name the client escaped once.
    EXPECT_EQ(ServerResponse::getString(post, "avatar_name", ""), R"(ミ\"ナ)");

    // Without a running machine's model nothing is sent.
    TutorialController::delInstance();
    EXPECT_EQ(run(TutorialMakeAvatarUpdateConnect::create()), "ec");
    EXPECT_EQ(httpLog(TutorialMakeAvatarUpdateConnect::kPath).size(), 1u);
}

TEST_F(TutorialMakingAndEndServerTest, TheEntryPathSendsTheDateAndTheVisibilityPathOnlyTheFlag)
{
    engine::RefPtr<TutorialSettingModel> model(TutorialSettingModel::create());
    model->setBirthYear("2004");
    model->setBirthMonth("02");
    // A leap day with a one-digit month shows that the date is passed on as text: "2004", "02" and
    // "29" join to "20040229" with the leading zero kept.
    model->setBirthDay("29");
    model->setBirthViewFlg(true);
    TutorialSettingConnect* entry = TutorialSettingConnect::create();
    entry->setTutorialSettingModel(model.get());
    EXPECT_EQ(run(entry), "f");
    VariantMap post = posted(TutorialSettingConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(post, "year", "") + ServerResponse::getString(post, "month", "")
            + ServerResponse::getString(post, "day", ""),
        "20040229");
    EXPECT_EQ(ServerResponse::getIVal(post, "birth_view_flg", -1), 1);
    EXPECT_EQ(UserData::getInstance()->getBirthDay(), "2004-02-29");
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAvatarData(2001), "birth_view_flg", -1), 1);

    model->setBirthViewFlg(false);
    TutorialSettingConnect* visibility = TutorialSettingConnect::create();
    visibility->setTutorialSettingModel(model.get());
    // This flag selects the visibility path. The model still holds the full date, so the missing
    // year, month and day below result from the flag and not from an empty model.
    visibility->setBirthDaySetFlg(false);
    EXPECT_EQ(run(visibility), "f");
    post = posted(TutorialSettingConnect::kPath, 1);
    EXPECT_FALSE(post.count("year") || post.count("month") || post.count("day"));
    // With -1 as the default, a flag that was not sent cannot pass for a flag sent as 0.
    EXPECT_EQ(ServerResponse::getIVal(post, "birth_view_flg", -1), 0);
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAvatarData(2001), "birth_view_flg", -1), 0);

    // No model, nothing sent.
    EXPECT_EQ(run(TutorialSettingConnect::create()), "ec");
    EXPECT_EQ(httpLog(TutorialSettingConnect::kPath).size(), 2u);
}

TEST_F(TutorialMakingAndEndServerTest, EachEndOfTheTutorialReportsToItsOwnPath)
{
    TutorialEndUpdate* full = TutorialEndUpdate::create();
    int successes = 0;
    full->setOnSuccessCallback([&] { ++successes; });
    EXPECT_EQ(run(full), "f");
    // Held through the base type, yet it must still post to the skip path. Had it used the base
    // path, the first log would hold two entries and the second none.
    TutorialEndUpdate* skip = TutorialEndUpdateSkip::create();
    skip->setOnSuccessCallback([&] { ++successes; });
    EXPECT_EQ(run(skip), "f");
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(httpLog(TutorialEndUpdate::kPath).size(), 1u);
    EXPECT_EQ(httpLog(TutorialEndUpdateSkip::kPath).size(), 1u);
}

TEST_F(TutorialMakingAndEndServerTest, HostileAnswersEndInTheErrorPathAndStoreNothing)
{
    engine::RefPtr<TutorialSettingModel> model(TutorialSettingModel::create());
    // The record is taken before any answer arrives and compared as a whole map after each case,
    // so any added, changed or removed member shows.
    const VariantMap userBefore = AvatarData::readAvatarData(2001);
    struct Case {
        const char* answer;
        const char* seen;
    };
    // Codes 900, 12345 and "x" end in the error popup, and a missing code asks for a reconnect.
    // With code 1 the request finishes even if the data members have the wrong type or are absent;
    // such members are ignored.
    const Case cases[] = {
        { R"({"code": 900})", "ec" },
        { R"({"code": 12345})", "ec" },
        { R"({})", "r" },
        { R"({"code": "x"})", "ec" },
        { R"({"code": 1, "user_data": "x", "avatar_data": [1, 2]})", "f" },
        { R"({"code": 1, "user_data": 5, "avatar_data": null})", "f" },
        { R"({"code": 1})", "f" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        for (const char* path : { TutorialSettingConnect::kPath, TutorialEndUpdate::kPath }) {
            scriptAnswer(path, c.answer);
            ConnectBase* request = nullptr;
            // Comparing through std::string compares the text of the paths, not their addresses.
            if (std::string(path) == TutorialSettingConnect::kPath) {
                auto* setting = TutorialSettingConnect::create();
                setting->setTutorialSettingModel(model.get());
                request = setting;
            } else {
                request = TutorialEndUpdate::create();
            }
            EXPECT_EQ(run(request), std::string(c.seen)) << path;
        }
        EXPECT_EQ(AvatarData::readAvatarData(2001), userBefore);
    }
}

} // namespace
