// The two progress reports against the stand-in server, which keeps the
// avatar's progress: what they post, the progress, equipment and avatar data
// they store, the redraw event, a table of hostile answers, and the tips
// the download screen asks for by the stored progress.

#include "support/ConnectServerFixture.h"
#include "support/FixtureCodes.h"
#include "support/TempDir.h"
#include "support/WritableDir.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"
#include "core/SharedEvents.h"
#include "data/DefineCode.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "data/WaitDownloadModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/requests/TutorialBeginUpdate.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"
#include "ui/WaitDownloadEx.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks how tutorial progress travels from a report to the server, back in the answer and into
// the local progress file, and how the download screen then picks its tips from that file. The
// fixture runs one request at a time and turns its outcome into letters, while posted() shows what
// was sent and scriptAnswer() forces a chosen reply. Progress is stored per test through
// UserTutorialData, so tests that depend on a starting state write or drop it first. The small
// screen class here only records that the download screen wants to move on.
class TipsScreen final : public WaitDownloadEx {
public:
    static TipsScreen* create()
    {
        auto* screen = new TipsScreen();
        return engine::autoreleaseIfInitialised(screen, screen->init({ WaitDownloadModel::create() }));
    }
    void onNext() override { next = true; }
    void onEnd() override { }
    bool next { false };
};

// Each request test picks its own avatar id, because the server keeps progress by avatar and a
// shared id would let one test see another's steps.
class TutorialUpdateServerTest : public coretest::ConnectServerFixture {
protected:
    // The base fixture must be up before server() can give its key directory, and the search paths
    // must be set before the codes are loaded. The scene is built last and given one frame to
    // become the running one.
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
        m_scene = MyScene::create();
        m_screen = engine::Node::create();
        m_scene->addChild(m_screen.get());
        engine::Director::getInstance()->runWithScene(m_scene.get());
        step();
        UserData::getInstance()->setOwnId(1);
        // The handler only raises the flag and drops both callbacks, so a reconnect ends the run
        // without a second request.
        ServerResponse::setOnReconnectPopup([this](std::function<void()>, std::function<void()>) { m_reconnect = true; });
    }

    // The scene references go first, then the base fixture, then the director and the data
    // singletons. Clearing the autorelease pool after them releases objects still waiting there
    // before the next test starts.
    void TearDown() override
    {
        m_screen = nullptr;
        m_scene = nullptr;
        ConnectServerFixture::TearDown();
        engine::Director::delInstance();
        DefineCodeUtil::delInstance();
        FileAsync::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        support::wipeWritable();
    }

    static void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            engine::Director::getInstance()->mainLoop(1.0f / 60);
    }

    // Looks only at the direct children of the running scene and answers false when there is no
    // running scene.
    static bool errorShown()
    {
        const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running)
            return false;
        for (engine::Node* child : running->getChildren())
            if (dynamic_cast<PopupError*>(child))
                return true;
        return false;
    }

    // Sends the request; "s" for its success callback, "e" for the error
    // popup, "r" for the reconnect popup.
    template <class Request> std::string run(Request* request)
    {
        std::string seen;
        m_reconnect = false;
        request->setOnSuccessCallback([&] { seen += "s"; });
        m_screen->addChild(request);
        request->connect();
        EXPECT_TRUE(waitFor([&] { return !seen.empty() || errorShown() || m_reconnect; }));
        // The extra frames catch a second callback or a popup that follows a success; either would
        // lengthen the string, as in "ss" or "se".
        step(3);
        if (m_reconnect)
            seen += "r";
        if (errorShown()) {
            seen += "e";
            // The popup is cleared away so that the next run in the same test does not find it and
            // report an error of its own.
            engine::Director::getInstance()->popScene();
            step(2);
        }
        return seen;
    }

    // An index past the end of the log gives an empty map, which makes the reader's default appear
    // in the comparison.
    static VariantMap posted(const std::string& path, std::size_t index = 0)
    {
        const std::vector<VariantMap> log = httpLog(path);
        return index < log.size() ? ServerResponse::getMap(log[index], "params") : VariantMap();
    }

    // The answer goes in unquoted as a JSON value, which lets a case send a number, a list or an
    // object of the wrong shape.
    static void scriptAnswer(const std::string& path, const std::string& answer)
    {
        addFault(R"({"path": ")" + path + R"(", "fault": "answer", "answer": )" + answer + "}");
    }

    engine::RefPtr<MyScene> m_scene;
    engine::RefPtr<engine::Node> m_screen;
    bool m_reconnect { false };
};

TEST_F(TutorialUpdateServerTest, AFinishedStepIsReportedAndTheServersProgressStored)
{
    UserData::getInstance()->setAvatarId(611);
    TutorialBeginUpdate* request = TutorialBeginUpdate::create();
    request->setUpdateId(12);
    ASSERT_EQ(run(request), "s");
    EXPECT_EQ(ServerResponse::getIVal(posted(TutorialBeginUpdate::kPath), "begin_id", -1), 12);
    // The step report carries no wait layer.
    EXPECT_EQ(request->getWaitLayer(), nullptr);
    // The whole map is compared, so the two members the request never mentioned must be there too,
    // with the server's zeros.
    EXPECT_EQ(UserTutorialData::readData(),
        (VariantMap { { "tutorial_begin_flg", 12 }, { "tutorial_each_flg", 0 }, { "tutorial_begin_shortcut", 0 } }));

    // A known player's progress comes from the server, not from the report alone.
    UserData::getInstance()->setAvatarId(9001);
    TutorialBeginUpdate* later = TutorialBeginUpdate::create();
    later->setUpdateId(250);
    ASSERT_EQ(run(later), "s");
    const engine::RefPtr<UserTutorialData> stored(UserTutorialData::createWithFile());
    // Only 250 was reported. The shortcut flag and tour bit 4 can only have come from the server's
    // answer, which shows that the stored progress is the server's and not a local copy of the
    // report.
    EXPECT_EQ(stored->getBeginFlg(), 250);
    EXPECT_TRUE(stored->getBeginShortcut());
    EXPECT_TRUE(stored->getEachFlg(4));
}

TEST_F(TutorialUpdateServerTest, AFinishedTourIsReportedAsItsWordAndTheScreensRedraw)
{
    UserData::getInstance()->setAvatarId(612);
    int redraws = 0;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        SharedEvents::kTutorialEachUpdateEvent.name(), [&](engine::EventCustom*) { ++redraws; });

    TutorialEachUpdate* request = TutorialEachUpdate::create();
    request->setUpdateEachId(8);
    EXPECT_EQ(run(request), "s");
    // The general record's bit 31, sign-extended, goes out as the word's bit 31.
    TutorialEachUpdate* top = TutorialEachUpdate::create();
    // As 64 bits this mask is 0xFFFFFFFF80000000: bit 31 and every bit above it. It is accepted
    // because it is the sign-extended form of a 32-bit word.
    top->setUpdateEachId(static_cast<std::uint64_t>(-(std::int64_t { 1 } << 31)));
    EXPECT_EQ(run(top), "s");
    EXPECT_EQ(ServerResponse::getIVal(posted(TutorialEachUpdate::kPath, 0), "each_id", 0), 8);
    // The expected value is -2147483648, written as a subtraction because 2147483648 does not fit
    // an int and so cannot simply be negated as one.
    EXPECT_EQ(ServerResponse::getIVal(posted(TutorialEachUpdate::kPath, 1), "each_id", 0), -2147483647 - 1);
    EXPECT_EQ(redraws, 2);
    // Bit 8 is still set after the second report, so tours add up instead of replacing each other.
    // Bit 32 stays clear, so the sign extension does not leak into the stored word.
    EXPECT_TRUE(UserTutorialData::getEachFlgFromFile(8));
    EXPECT_TRUE(UserTutorialData::getEachFlgFromFile(std::int64_t { 1 } << 31));
    EXPECT_FALSE(UserTutorialData::getEachFlgFromFile(std::int64_t { 1 } << 32));

    // A mask the server's word cannot hold is not sent.
    TutorialEachUpdate* wide = TutorialEachUpdate::create();
    // The first bit above the 32-bit word, with no sign extension to explain it. The request fails
    // before sending: the log stays at two entries and no redraw is raised.
    wide->setUpdateEachId(std::uint64_t { 1 } << 32);
    EXPECT_EQ(run(wide), "e");
    EXPECT_EQ(httpLog(TutorialEachUpdate::kPath).size(), 2u);
    EXPECT_EQ(redraws, 2);

    // The avatar data an answer carries is stored too.
    scriptAnswer(TutorialEachUpdate::kPath,
        R"({"code": 1, "user_avatar_tutorial": {"tutorial_each_flg": 9}, "avatar_data": {"name": "ミナ"}})");
    TutorialEachUpdate* withAvatar = TutorialEachUpdate::create();
    withAvatar->setUpdateEachId(1);
    EXPECT_EQ(run(withAvatar), "s");
    EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "name", ""), "ミナ");
    EXPECT_EQ(redraws, 3);
    // The listener holds the local counter by reference, so it has to go before the test returns.
    // The checks above are all EXPECT, so this line is reached even when one of them fails.
    engine::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(SharedEvents::kTutorialEachUpdateEvent.name());
}

// Every answer ends in the success callback or the error popup; an error
// stores nothing, and a success without a progress map keeps the stored one.
TEST_F(TutorialUpdateServerTest, HostileAnswers)
{
    UserData::getInstance()->setAvatarId(613);
    const VariantMap stored { { "tutorial_begin_flg", 30 }, { "tutorial_each_flg", 5 } };
    ASSERT_TRUE(UserTutorialData::writeData(stored));
    const VariantMap avatar { { "name", "元" } };
    // Written once and compared after each of the 18 runs, so a stray write by an earlier case
    // would also show in the later ones.
    AvatarData::writeAvatarData(avatar);
    struct Case {
        const char* name;
        std::string answer;
        std::string seen;
        // The complete progress map expected afterwards. Where the answer brings a map, it
        // replaces the old one without merging: the case with only tutorial_begin_flg 31 loses the
        // stored tutorial_each_flg 5.
        VariantMap kept;
    };
    // The failing answers carry 99 where they can, so a value stored before the code was checked
    // would be seen. With code 1 but no usable map, the stored 30 remains even though step 31 was
    // reported.
    const std::vector<Case> cases {
        { "unknown code", R"({"code": 555, "user_avatar_tutorial": {"tutorial_begin_flg": 99}})", "e", stored },
        { "code as text", R"({"code": "abc", "user_avatar_tutorial": {}})", "e", stored },
        { "no code", R"({"user_avatar_tutorial": {"tutorial_begin_flg": 99}})", "r", stored },
        { "empty object", R"({})", "r", stored },
        { "progress missing", R"({"code": 1})", "s", stored },
        { "progress as text", R"({"code": 1, "user_avatar_tutorial": "x"})", "s", stored },
        { "progress as a list", R"({"code": 1, "user_avatar_tutorial": [1, 2]})", "s", stored },
        { "other members of the wrong type",
            R"({"code": 1, "user_avatar_tutorial": {"tutorial_begin_flg": 31}, "avatar_data": "x", "user_equipment": 7})",
            "s", { { "tutorial_begin_flg", 31 } } },
        { "huge and negative numbers",
            R"({"code": 1, "user_avatar_tutorial": {"tutorial_begin_flg": -5, "tutorial_each_flg": 1e300}})", "s",
            { { "tutorial_begin_flg", -5 }, { "tutorial_each_flg", 1e300 } } },
    };
    for (const char* path : { TutorialBeginUpdate::kPath, TutorialEachUpdate::kPath }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(path) + ": " + c.name);
            // Successful cases overwrite the file, so each case starts again from the same
            // progress.
            ASSERT_TRUE(UserTutorialData::writeData(stored));
            scriptAnswer(path, c.answer);
            std::string seen;
            if (std::string(path) == TutorialBeginUpdate::kPath) {
                TutorialBeginUpdate* request = TutorialBeginUpdate::create();
                request->setUpdateId(31);
                seen = run(request);
            } else {
                TutorialEachUpdate* request = TutorialEachUpdate::create();
                request->setUpdateEachId(16);
                seen = run(request);
            }
            EXPECT_EQ(seen, c.seen);
            EXPECT_EQ(UserTutorialData::readData(), c.kept);
            EXPECT_EQ(AvatarData::readAvatarData(), avatar);
        }
    }
    // Reads what the last case of the last path left in the file, so the case with the huge
    // numbers has to stay at the end of the table.
    const engine::RefPtr<UserTutorialData> huge(UserTutorialData::createWithFile());
    // Beyond 32 bits the answer readers saturate.
    EXPECT_EQ(huge->getEachData(), 0x7FFFFFFF);
    EXPECT_EQ(huge->getBeginFlg(), -5);
}

// The download screen shows the character introductions (kind 3) until the
// beginning tutorial has passed step 200, then the general tips (kind 1).
TEST_F(TutorialUpdateServerTest, TheDownloadScreenAsksForTipsByTheStoredStep)
{
    struct Case {
        const char* name;
        VariantMap stored;
        int kind;
    };
    // The values 199 and 200 sit on either side of the limit: step 200 itself already counts as
    // passed and gives kind 1. With nothing stored the step is taken as not reached, which gives
    // kind 3.
    const std::vector<Case> cases {
        { "nothing stored", {}, 3 },
        { "step 199", { { "tutorial_begin_flg", 199 } }, 3 },
        { "step 200", { { "tutorial_begin_flg", 200 } }, 1 },
        { "step 240", { { "tutorial_begin_flg", 240 } }, 1 },
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the progress left by the case before, so that the first case really has nothing
        // stored.
        FileAsync::getInstance()->dropFile(UserTutorialData::kFileName, true);
        if (!c.stored.empty()) {
            ASSERT_TRUE(UserTutorialData::writeData(c.stored));
        }
        TipsScreen* screen = TipsScreen::create();
        ASSERT_NE(screen, nullptr);
        m_screen->addChild(screen);
        // The screen is never told to start: adding it to the running scene is enough, and the
        // frames run while waiting carry it to onNext().
        ASSERT_TRUE(waitFor([&] { return screen->next; }));
        EXPECT_EQ(screen->getTipsKind(), c.kind);
        // Each screen must send exactly one tips request. The counter is raised inside the check,
        // so the new entry is at sent - 1 on the next line.
        ASSERT_EQ(httpLog("tips/tips_data_download.php").size(), ++sent);
        EXPECT_EQ(ServerResponse::getIVal(posted("tips/tips_data_download.php", sent - 1), "kind", 0), c.kind);
        // The finished screen is taken out before the next one is added, so that only one is in
        // the scene at a time.
        screen->removeFromParent();
        step(2);
    }
}

} // namespace
