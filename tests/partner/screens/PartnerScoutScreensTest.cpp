// The scout's screens over the package, from records the test sets: the
// guardian arrangement's moves and drags (a list guardian onto a filled
// slot through the view's touches), the bottom panel by the unviewed results
// and the tutorial, the results' badge, the gauge's numbers, the amounts an
// investment may take, the done notice's numbers, the result popup's taps,
// the closing notice's note, the staging's motions, and the adviser's
// greeting voice.

#include "ui/PackageScreenTest.h"

#include "guardian/GuardianTestEnv.h"
#include "support/AudioHold.h"
#include "support/FixtureCodes.h"
#include "support/OggFixture.h"
#include "partner/PartnerScreenStore.h"

#include "partner/data/PartnerScoutData.h"
#include "partner/data/UserPartner.h"
#include "partner/screens/PartnerScoutInvestmentPopups.h"
#include "partner/screens/PartnerScoutResultScenes.h"
#include "partner/screens/PartnerScoutScene.h"
#include "partner/screens/PartnerScoutSetGuardianScene.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"

#include "avatar/OfficialCharaVoice.h"
#include "avatar/data/OfficialChara.h"

#include "core/RapidJsonEx.h"
#include "core/SoundManager.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/Database.h"
#include "data/DefineCode.h"
#include "data/DefinePath.h"
#include "data/UserData.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/InvestmentLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Shared ground for the scout screens: SetUp fills the code tables, the record store and the
// singletons the screens read, and TearDown deletes those singletons again. A test only has to set
// the records it changes, and must set them before it creates the screen that reads them.
class PartnerScoutScreensTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        // The staging and the reward boxes are animations.
        engine::FileUtils::getInstance()->setSearchPaths({ "Animations", "Images", "Layouts" });
        // A fatal assertion inside a helper leaves only that helper, so the wrapper is what stops
        // SetUp when the fixtures fail to load.
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureCodes());
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
        m_store = std::make_unique<partnertest::PartnerScreenStore>(2002);
        UserData::getInstance()->setOwnId(1002);
        UserData::getInstance()->setAvatarId(2002);
        // The request member is avatar 9 while the player is avatar 2002, so by default the player
        // stands on the invite side. The gauge and investment tests rely on this; the drag tests
        // overwrite it in open().
        PartnerScoutGuardianData::getInstance()->setData(
            VariantMap { { "request_own_id", 1002 }, { "request_avatar_id", 9 } });
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the store was made after the base was set up, so
        // it goes before the base is torn down.
        m_store.reset();
        PackageScreenTest::TearDown();
        // The data objects are singletons and outlive the fixture. Without deleting them, a log
        // count or an investment set by one test would show up in the next test's screens.
        PartnerScoutData::delInstance();
        PartnerScoutGuardianData::delInstance();
        PartnerScoutLogsData::delInstance();
        PartnerScoutNpcData::delInstance();
        UserPartner::delInstance();
        ServerTime::delInstance();
        DefineUtil::delInstance();
        DefineCodeUtil::delInstance();
        DefinePathUtil::delInstance();
    }
    // Writes the tutorial flag as finished (the ENTRY7 value) or as 0. It returns void because
    // ASSERT_TRUE needs that, so callers wrap it in ASSERT_NO_FATAL_FAILURE and call it before
    // creating the scene.
    static void tutorial(bool done)
    {
        ASSERT_TRUE(UserTutorialData::writeData({ { "tutorial_each_flg",
            done ? static_cast<std::int32_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_PARTNER_ENTRY7) : 0 } }));
    }
    // Pushes the scene, runs two frames so that it becomes the running one, then looks its screen
    // up by node name. The result is null when no child has the name or the child is of another
    // type, so callers assert on it. The scene stays pushed in either case.
    template <class T> static T* show(MyScene* scene, const char* name)
    {
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
        // form; the early return keeps a null scene from being pushed.
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        director()->pushScene(scene);
        step(2);
        return dynamic_cast<T*>(director()->getRunningScene()->getChildByName(name));
    }
    // Finds a screen by type instead of by name, among the direct children of the running scene
    // only. The first match in child order wins, and null means there is none.
    template <class T> static T* top()
    {
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }

    std::unique_ptr<partnertest::PartnerScreenStore> m_store;
};

TEST_F(PartnerScoutScreensTest, TheArrangementPlacesSwapsAndRemovesButKeepsOneGuardian)
{
    PartnerScoutSlots slots({ 12, 0, 7 });
    EXPECT_EQ(slots.text(), "12,0,7") << "one number a slot, empty ones too";
    // The arrangement step by step: 12,0,7 becomes 0,12,7 by the swap, 0,12,30 by the placing, and
    // 0,0,30 by the removal.
    EXPECT_TRUE(slots.swap(0, 1));
    EXPECT_EQ(slots.get(), (std::vector<std::uint32_t> { 0, 12, 7 })) << "onto an empty slot it moves";
    // place() hands back the number it pushed out, which is how a caller learns whose scout flag
    // to clear.
    EXPECT_EQ(slots.place(2, 30), 7u) << "the one replaced is freed";
    EXPECT_TRUE(slots.remove(1));
    // Slot 2 now holds 30, the only guardian left, so the removal is refused although the slot is
    // filled.
    EXPECT_FALSE(slots.remove(2)) << "the last placed stays";
    EXPECT_FALSE(slots.remove(0)) << "an empty slot";
    // A slot with itself and an index past the three slots are both refused, and the text below
    // shows that neither attempt changed anything.
    EXPECT_FALSE(slots.swap(2, 2));
    EXPECT_FALSE(slots.swap(2, 5));
    EXPECT_EQ(slots.text(), "0,0,30");
    EXPECT_TRUE(slots.sameAs({ 0, 0, 30 }));
}

// The guardian choice's drags, by the screen's own touch handlers: the
// player's slots hold 12 and 7 of the records the test sets (with one empty
// slot between them).
class PartnerScoutDragTest : public PartnerScoutScreensTest {
protected:
    // Makes the player the request member by giving avatar 2002, so the slots in the request's
    // guardian data are the player's own. The data is set before the scene is created, and the
    // result is null when the screen is not found.
    PartnerScoutSetGuardianScene* open(const char* slots)
    {
        PartnerScoutGuardianData::getInstance()->setData(VariantMap { { "request_own_id", 1002 },
            { "request_avatar_id", 2002 }, { "request_guardian_data", json(slots) } });
        return show<PartnerScoutSetGuardianScene>(PartnerScoutSetGuardianScene::scene(), "PartnerScoutSetGuardianScene");
    }
    static VariantMap json(const char* text)
    {
        Variant parsed;
        EXPECT_TRUE(RapidJsonEx::parseJson(text, parsed));
        return parsed.getMap();
    }
    static engine::Vec2 centre(const PartnerScoutSetGuardianScene* screen, std::size_t slot)
    {
        const engine::Rect rect = screen->getSlotRect(slot);
        return engine::Vec2(rect.getMidX(), rect.getMidY());
    }
    // Half of getListHeight() measured up from 0, the point the tests use as a drop into the list.
    static engine::Vec2 overList(const PartnerScoutSetGuardianScene* screen)
    {
        return engine::Vec2(160, screen->getListHeight() / 2);
    }
    // One finger from a point to another; false when the screen refused it.
    static bool drag(PartnerScoutSetGuardianScene* screen, engine::Vec2 from, engine::Vec2 to,
        const std::function<void()>& whileHeld = {})
    {
        // The handlers are called directly, without the view, so the caller holds the touch
        // itself; the RefPtr keeps it alive until the release.
        engine::RefPtr<engine::Touch> finger(engine::Touch::create(0, from));
        // A refused finger gets no move and no end, just as a touch that was not claimed hears
        // nothing further.
        if (!screen->onTouchBegan(finger.get(), nullptr))
            return false;
        finger->moveTo(to);
        screen->onTouchMoved(finger.get(), nullptr);
        // Runs after the move and before the release, the one moment when what shows only during a
        // drag can be seen.
        if (whileHeld)
            whileHeld();
        screen->onTouchEnded(finger.get(), nullptr);
        return true;
    }
};

// The keys are slot numbers and a u_id of 0 marks an empty slot, so this reads as 12,0,7.
constexpr const char* kTwoPlaced = R"({"0": {"u_id": 12, "guardian_id": 101}, "1": {"u_id": 0, "guardian_id": 0},
    "2": {"u_id": 7, "guardian_id": 102}})";
constexpr const char* kOnePlaced = R"({"0": {"u_id": 12, "guardian_id": 101}, "1": {"u_id": 0, "guardian_id": 0},
    "2": {"u_id": 0, "guardian_id": 0}})";

TEST_F(PartnerScoutDragTest, APlacedGuardianMovesOntoAnEmptySlotAndSwapsWithAFilledOne)
{
    PartnerScoutSetGuardianScene* screen = open(kTwoPlaced);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 12, 0, 7 }));
    // 12 goes from slot 0 onto the empty slot 1, leaving 0 behind.
    ASSERT_TRUE(drag(screen, centre(screen, 0), centre(screen, 1)));
    EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 0, 12, 7 }));
    // 7 goes from slot 2 onto slot 1, where 12 now stands, so the two trade places: 0,12,7 becomes
    // 0,7,12.
    ASSERT_TRUE(drag(screen, centre(screen, 2), centre(screen, 1)));
    EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 0, 7, 12 }));
    // Dropped into the list, one of two leaves its slot.
    ASSERT_TRUE(drag(screen, centre(screen, 1), overList(screen)));
    EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 0, 0, 12 }));
}

TEST_F(PartnerScoutDragTest, TheLastPlacedGuardianShowsTheImmovableIconOverTheListAndStays)
{
    PartnerScoutSetGuardianScene* screen = open(kOnePlaced);
    ASSERT_TRUE(screen);
    bool iconShown = false;
    // The icon is looked at while the finger is held over the list, since it is hidden again once
    // the drag ends.
    ASSERT_TRUE(drag(screen, centre(screen, 0), overList(screen),
        [&] { iconShown = screen->getImmovableIcon() && screen->getImmovableIcon()->isVisible(); }));
    EXPECT_TRUE(iconShown);
    EXPECT_FALSE(screen->getImmovableIcon()->isVisible()) << "the icon goes with the finger";
    EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 12, 0, 0 }));
    // Over the slots the icon stays hidden: only the list refuses it.
    iconShown = true;
    // iconShown starts as true here, so the false expected below can only come from the callback
    // having run and found the icon hidden.
    ASSERT_TRUE(drag(screen, centre(screen, 0), centre(screen, 2),
        [&] { iconShown = screen->getImmovableIcon()->isVisible(); }));
    EXPECT_FALSE(iconShown);
    // The sole guardian may still change slots: the rule forbids emptying the arrangement, not
    // moving within it.
    EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 0, 0, 12 }));
}

TEST_F(PartnerScoutDragTest, ASecondFingerWhileOneDragsIsRefusedAndChangesNothing)
{
    PartnerScoutSetGuardianScene* screen = open(kTwoPlaced);
    ASSERT_TRUE(screen);
    // This finger is driven by hand because drag() would release it at once, and the test needs it
    // still down when the second one arrives.
    engine::RefPtr<engine::Touch> first(engine::Touch::create(0, centre(screen, 0)));
    ASSERT_TRUE(screen->onTouchBegan(first.get(), nullptr));
    first->moveTo(centre(screen, 1));
    screen->onTouchMoved(first.get(), nullptr);
    // The second finger presses on 7, a guardian that could be dragged by itself, so the refusal
    // comes from the drag already running.
    EXPECT_FALSE(drag(screen, centre(screen, 2), centre(screen, 1))) << "the second finger";
    // Still the opening arrangement, although the first finger hovers over slot 1: slots change on
    // the release, not during the move.
    EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 12, 0, 7 }));
    screen->onTouchEnded(first.get(), nullptr);
    EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 0, 12, 7 })) << "the first finger's drop";
    // A cancelled drag leaves everything as it was, and the next finger is taken.
    engine::RefPtr<engine::Touch> cancelled(engine::Touch::create(0, centre(screen, 1)));
    ASSERT_TRUE(screen->onTouchBegan(cancelled.get(), nullptr));
    cancelled->moveTo(centre(screen, 0));
    screen->onTouchMoved(cancelled.get(), nullptr);
    screen->onTouchCancelled(cancelled.get(), nullptr);
    EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 0, 12, 7 }));
    // The same move as the cancelled one, now finished. Had the cancel left the screen thinking a
    // drag was running, this finger would be refused like the second one above.
    EXPECT_TRUE(drag(screen, centre(screen, 1), centre(screen, 0)));
    EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 12, 0, 7 }));
}

// The player owns the placed 12 and 7, the free 30 and 31 away on an
// expedition; the list shows them all, and the finger works through the
// view as a player's would: a long press on a thumbnail, then the drag.
class PartnerScoutListDropTest : public PartnerScoutDragTest {
protected:
    void SetUp() override
    {
        PartnerScoutDragTest::SetUp();
        // The table has to exist before the manager can write its rows into it.
        ASSERT_TRUE(Database::getInstance()->execQuery(guardian_test::userGuardianTableSql()));
        engine::RefPtr<MyUserGuardianManager> writer(MyUserGuardianManager::create());
        VariantMap rows;
        // Each entry is the guardian's number, its scout flag and its expedition flag, the last
        // one stored as treasure_flg. The first entry spells out std::tuple, which fixes the
        // element type for the plain braces after it.
        for (const auto& [uid, scout, away] : { std::tuple { 12, 1, 0 }, { 7, 1, 0 }, { 30, 0, 0 }, { 31, 0, 1 } })
            rows[std::to_string(uid)] = VariantMap { { "u_id", uid }, { "own_id", 1002 }, { "avatar_id", 2002 },
                { "img_id", 101 }, { "guardian_id", 101 }, { "name", "G" + std::to_string(uid) }, { "tribe_id", 1 },
                { "rare_id", 1 }, { "lv", 1 }, { "scout_flg", scout }, { "treasure_flg", away } };
        ASSERT_TRUE(writer->replaceAllData(rows));
    }
    // Goes from the number to the list's guardian and from there to its cell, null when the list
    // does not hold it. The helpers look it up anew on every call, because a drop reloads the list
    // and an older cell may no longer be the one shown.
    static GuardianListTableIndex* thumbOf(PartnerScoutSetGuardianScene* screen, std::uint32_t uid)
    {
        for (UserGuardian* guardian : screen->getList()->getItems())
            if (guardian->getUId() == uid)
                return screen->getList()->getIndex(guardian);
        return nullptr;
    }
    // Pickable thumbnails answer every touch, with press scaling.
    static bool pickable(PartnerScoutSetGuardianScene* screen, std::uint32_t uid)
    {
        GuardianListTableIndex* index = thumbOf(screen, uid);
        return index && index->touchNode && index->touchNode->isScaleFlg();
    }
    // A long press on the guardian's thumbnail, then the finger onto the
    // point; whether a thumbnail followed the finger.
    static void pressAndDrag(PartnerScoutSetGuardianScene* screen, std::uint32_t uid, engine::Vec2 to, bool dragged)
    {
        GuardianListTableIndex* index = thumbOf(screen, uid);
        // Fatal, since the position below is read from the thumbnail node; callers wrap the call
        // so that the test stops too.
        ASSERT_TRUE(index && index->thumbNode);
        engine::View* view = director()->getView();
        // The view takes touches in screen coordinates, so the thumbnail's anchor point goes from
        // the node to the world and from there to the screen. The drop point is a world position
        // and needs the second step only.
        const engine::Vec2 from = view->convertWorldToScreen(index->thumbNode->convertToWorldSpaceAR(engine::Vec2()));
        view->handleTouchBegan(6, from);
        // The finger rests for 20 frames without moving, which is what makes it a long press;
        // moving sooner would not pick the thumbnail up.
        step(20);
        // Checked before the move, so it tells whether the press itself started the drag. When it
        // did not, the move and the release are still sent, and the finger does not stay down for
        // the next call.
        EXPECT_EQ(screen->getDragged() != nullptr, dragged) << "after the long press";
        view->handleTouchMoved(6, view->convertWorldToScreen(to));
        step(2);
        view->handleTouchEnded(6, view->convertWorldToScreen(to));
        step(2);
    }
    static std::uint8_t scoutFlg(PartnerScoutSetGuardianScene* screen, std::uint32_t uid)
    {
        GuardianListTableIndex* index = thumbOf(screen, uid);
        // 255 stands for a guardian without a cell. It is neither 0 nor 1, so a missing thumbnail
        // fails a check for either flag value.
        return index && index->guardian ? index->guardian->getScoutFlg() : 255;
    }
};

// The player's side as the server sends it: the placed guardians' rows, flagged.
constexpr const char* kTwoPlacedRows = R"({"0": {"u_id": 12, "guardian_id": 101, "img_id": 101, "name": "G12", "tribe_id": 1,
    "rare_id": 1, "lv": 1, "scout_flg": 1}, "1": {"u_id": 0, "guardian_id": 0}, "2": {"u_id": 7, "guardian_id": 101,
    "img_id": 101, "name": "G7", "tribe_id": 1, "rare_id": 1, "lv": 1, "scout_flg": 1}})";

TEST_F(PartnerScoutListDropTest, AListGuardianDroppedOnAFilledSlotReplacesItWhichTurnsPickableAgain)
{
    PartnerScoutSetGuardianScene* screen = open(kTwoPlacedRows);
    ASSERT_TRUE(screen && screen->getList());
    step(20); // a fresh table reads its first touches as scrolling
    ASSERT_EQ(screen->getList()->getItems().size(), 4u) << "the list shows every owned guardian";
    // 12 carries the scout flag and 31 the expedition flag, and either one alone makes a thumbnail
    // unpickable; 30 has neither.
    EXPECT_FALSE(pickable(screen, 12));
    EXPECT_TRUE(pickable(screen, 30));
    EXPECT_FALSE(pickable(screen, 31)) << "away on an expedition";

    // Neither a placed guardian nor one away starts a drag.
    for (const std::uint32_t uid : { 7u, 31u }) {
        SCOPED_TRACE(uid);
        // The target, slot 1, is empty and would take a guardian, so an unchanged 12,0,7 means
        // that no drag ever began.
        ASSERT_NO_FATAL_FAILURE(pressAndDrag(screen, uid, centre(screen, 1), false));
        EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 12, 0, 7 }));
    }

    // 30 lands on slot 0, which 12 holds: 12,0,7 becomes 30,0,7. Unlike a drag between slots this
    // is no swap, and 12 goes back to the list.
    ASSERT_NO_FATAL_FAILURE(pressAndDrag(screen, 30, centre(screen, 0), true));
    EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 30, 0, 7 }));
    EXPECT_EQ(scoutFlg(screen, 12), 0) << "the one replaced leaves the scout";
    EXPECT_EQ(scoutFlg(screen, 30), 1);
    EXPECT_TRUE(pickable(screen, 12)) << "and can be picked again in the reloaded list";
    EXPECT_FALSE(pickable(screen, 30));
    // The replaced one goes back in: the arrangement is the first one with 30 gone.
    ASSERT_NO_FATAL_FAILURE(pressAndDrag(screen, 12, centre(screen, 0), true));
    EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 12, 0, 7 }));
    EXPECT_TRUE(pickable(screen, 30));
}

TEST_F(PartnerScoutListDropTest, ADropAfterTheManagerLetItsRecordsGoMarksTheGuardiansTheListShowsNext)
{
    PartnerScoutSetGuardianScene* screen = open(kTwoPlacedRows);
    ASSERT_TRUE(screen && screen->getList());
    step(20);
    // The manager lets go of its records before the drop, so the flags have to reach the guardian
    // objects the list shows after its reload. scoutFlg() reads through the list's cells and
    // therefore sees exactly those.
    screen->getList()->getUserGuardianManager()->retainStackAllPop();
    step(2);

    ASSERT_NO_FATAL_FAILURE(pressAndDrag(screen, 30, centre(screen, 0), true));
    EXPECT_EQ(screen->getSlots().get(), (std::vector<std::uint32_t> { 30, 0, 7 }));
    EXPECT_EQ(scoutFlg(screen, 12), 0) << "the one replaced leaves the scout";
    EXPECT_EQ(scoutFlg(screen, 30), 1);
    EXPECT_TRUE(pickable(screen, 12));
    EXPECT_FALSE(pickable(screen, 30));
}

TEST_F(PartnerScoutScreensTest, TheBottomPanelOffersResultsOnlyAfterTheTutorialAndCapsTheBadge)
{
    struct Case {
        std::uint32_t logs;
        bool done;
        bool results;
        const char* badge;
    };
    // Results need both a log and the finished tutorial: 0 logs give the investment panel, and so
    // do 3 logs during the tutorial. The badge shows the count up to 99, so 120 reads as 99.
    for (const Case& c : { Case { 0, true, false, "" }, Case { 3, false, false, "" }, Case { 3, true, true, "3" },
             Case { 120, true, true, "99" } }) {
        SCOPED_TRACE(c.logs);
        ASSERT_NO_FATAL_FAILURE(tutorial(c.done));
        PartnerScoutLogsData::getInstance()->setCnt(c.logs);
        PartnerScoutScene* scout = show<PartnerScoutScene>(PartnerScoutScene::scene(false, false), "PartnerScoutScene");
        ASSERT_TRUE(scout);
        // Without this a missing panel would pass for the results panel, because the check below
        // takes a failed cast to InvestmentLayer as the sign of results.
        ASSERT_TRUE(scout->getPanel());
        EXPECT_EQ(dynamic_cast<InvestmentLayer*>(scout->getPanel()) == nullptr, c.results);
        EXPECT_EQ(scout->getTour() != nullptr, !c.done);
        if (c.results) {
            EXPECT_TRUE(findLabel(scout->getPanel(), c.badge));
        }
        // Takes the screen off again, so that the next case starts from the same scene stack.
        director()->popScene();
        step(2);
    }
}

// The adviser's two greeting lines stand in the writable directory as the
// voice download leaves them.
TEST_F(PartnerScoutScreensTest, TheAdviserGreetsByVoiceOnlyWhenAskedAndNoTourRuns)
{
    support::AudioHold hold;
    DefinePathUtil::getInstance()->setDefineContents(
        VariantMap { { "DEF_PATH_REFERENCE_SOUND_OTHER_VOICE", "Sound/Voice/Other/" } });
    const std::uint8_t senpai = static_cast<std::uint8_t>(DefineUtil::getDefine().DEF_NPC_ID_SENPAI);
    ASSERT_TRUE(OfficialChara::writeOfficialCharaData(VariantMap { { "a",
        VariantMap { { "chara_id", senpai }, { "img_id", 30 }, { "voice_id", senpai }, { "name", "Senpai" } } } }));
    std::vector<std::string> lines;
    for (const char* line : { "_12_1.ogg", "_12_2.ogg" }) {
        // The files are written to the path this helper names, so the voice directory and the
        // character's record are set before it is asked.
        const std::filesystem::path path = OfficialCharaVoice::getCharaVoicePath(senpai, line);
        ASSERT_FALSE(path.empty());
        std::filesystem::create_directories(path.parent_path());
        // makeOgg takes the directory and the bare name separately, so the path is split and its
        // extension dropped.
        oggfixture::makeOgg(path.parent_path().string(), path.stem().string(), 2, 0.5);
        lines.push_back(path.string());
    }
    // Clears remembered file lookups, so that files written only now are found.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    struct Case {
        bool greeting;
        bool tourDone;
        bool voice;
    };
    // The three cases differ from each other by one condition at a time: the first has both and
    // speaks, the second lacks the greeting, the third still has the tour.
    for (const Case& c : { Case { true, true, true }, Case { false, true, false }, Case { true, false, false } }) {
        SCOPED_TRACE(std::string(c.greeting ? "greeting" : "no greeting") + (c.tourDone ? ", tour done" : ", tour"));
        ASSERT_NO_FATAL_FAILURE(tutorial(c.tourDone));
        // The first case leaves a line playing; unless it is stopped, the silent cases after it
        // would count it as heard.
        SoundManager::getInstance()->stopVoice();
        step(2);
        ASSERT_TRUE(show<PartnerScoutScene>(PartnerScoutScene::scene(false, c.greeting), "PartnerScoutScene"));
        // Either of the two lines counts, since the test does not fix which one is chosen.
        const bool heard = SoundManager::getInstance()->isPlayingVoice(lines[0])
            || SoundManager::getInstance()->isPlayingVoice(lines[1]);
        EXPECT_EQ(heard, c.voice);
        director()->popScene();
        step(2);
    }
    SoundManager::getInstance()->stopVoice();
}

TEST_F(PartnerScoutScreensTest, TheGaugeShowsThePlayersSideAndAnEmptyScoutShowsNothing)
{
    ASSERT_NO_FATAL_FAILURE(tutorial(true));
    // No scout data has been set at this point, so the sum and the goal are both 0 and the gauge
    // reads 0/0.
    PartnerScoutScene* empty = show<PartnerScoutScene>(PartnerScoutScene::scene(false, false), "PartnerScoutScene");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(findLabel(empty, "0/0"));
    director()->popScene();
    step(2);

    PartnerScoutData::getInstance()->setData(
        VariantMap { { "request_investment", 20 }, { "invite_investment", 35 }, { "investment_max", 100 } });
    PartnerScoutScene* scout = show<PartnerScoutScene>(PartnerScoutScene::scene(false, false), "PartnerScoutScene");
    ASSERT_TRUE(scout);
    EXPECT_EQ(PartnerScoutScene::ownInvestment(), 35) << "the request member's avatar is another one";
    // The gauge adds both members' investments, 20 + 35 = 55 of 100, while the player's own number
    // stays the invite side's 35.
    EXPECT_TRUE(findLabel(scout, "55/100"));
    EXPECT_TRUE(findLabel(scout, "35"));
}

TEST_F(PartnerScoutScreensTest, AnInvestmentTakesUpToTheHeldCoinsOrWhatTheGoalMisses)
{
    struct Case {
        std::uint32_t held;
        std::int32_t max;
        std::int32_t invested;
        std::uint32_t most;
    };
    // The most is the smaller of the held coins and what is missing, never below 0: 5 held of 30
    // missing gives 5, 1000 held gives 30, and 40 invested of 30 misses -10, which becomes 0
    // instead of wrapping to a huge unsigned number.
    for (const Case& c : { Case { 5, 30, 0, 5 }, Case { 1000, 30, 0, 30 }, Case { 50, 30, 40, 0 }, Case { 0, 30, 0, 0 } }) {
        UserPartner::getInstance()->setData(UserPartner::Data { 7001, c.held });
        PartnerScoutData::getInstance()->setData(VariantMap { { "invite_investment", c.invested }, { "investment_max", c.max } });
        EXPECT_EQ(PartnerScoutInvestmentSelectPopup::most(), c.most) << c.held << " held, " << c.max - c.invested << " missing";
    }
    // 20 invested with 50 missing before: 50, then 30.
    UserPartner::getInstance()->setData(UserPartner::Data { 7001, 500 });
    PartnerScoutData::getInstance()->setData(VariantMap { { "invite_investment", 20 }, { "investment_max", 50 } });
    // show() searches by name and leaves the scene pushed even when it finds nothing, so top() can
    // look for the same popup by type without a second push.
    ASSERT_TRUE(show<PartnerScoutInvestmentEndPopup>(PartnerScoutInvestmentEndPopup::scene(20), "PartnerScoutInvestmentEndPopup")
        || top<PartnerScoutInvestmentEndPopup>());
    // The data already contains the 20 just invested: 50 - 20 = 30 are missing now, and adding the
    // 20 back gives the 50 from before.
    EXPECT_EQ(PartnerScoutInvestmentEndPopup::missingNow(), 30);
    EXPECT_TRUE(findLabel(director()->getRunningScene(), "50"));
    EXPECT_TRUE(findLabel(director()->getRunningScene(), "30"));
}

TEST_F(PartnerScoutScreensTest, TheResultPopupOpensTheBoxesThenTheNoticeWithItsNoteWhenViewedLater)
{
    PartnerScoutLogsData::getInstance()->setAllData(VariantMap { { "area_id", 1 },
        { "reward_data", VariantMap { { "0", VariantMap { { "reward_id", 3 }, { "reward_img_id", 3 }, { "reward_num", 500 } } } } } });
    director()->pushScene(PartnerScoutResultPopup::scene(true));
    step(2);
    auto* popup = top<PartnerScoutResultPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getTouchState(), 0);
    ASSERT_TRUE(popup->getReward());
    ASSERT_EQ(PartnerScoutLogsData::getInstance()->getData().reward_data.size(), 1u);
    EXPECT_EQ(PartnerScoutLogsData::getInstance()->getData().reward_data[0].reward_img_id, 3u);
    // The popup's taps need neither a touch nor an event; what one does depends on the touch state
    // alone.
    popup->onTouchEnded(nullptr, nullptr);
    EXPECT_EQ(popup->getTouchState(), 1) << "the boxes open";
    popup->onTouchEnded(nullptr, nullptr);
    EXPECT_EQ(popup->getTouchState(), 1) << "a tap while they open does nothing";
    EXPECT_FALSE(top<PartnerScoutResultEndPopup>());
    // Called by hand, this ends the opening instead of waiting for the animation, and the next tap
    // then brings up the notice.
    popup->battleDownloadTransition();
    popup->onTouchEnded(nullptr, nullptr);
    step(2);
    auto* notice = top<PartnerScoutResultEndPopup>();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(findLabel(notice, "※目標投資額の到達時に\n配布済みです"));

    director()->pushScene(PartnerScoutResultEndPopup::scene(false));
    step(2);
    // Asserted first, so that the missing note below cannot be explained by a missing notice.
    ASSERT_TRUE(top<PartnerScoutResultEndPopup>());
    EXPECT_FALSE(findLabel(top<PartnerScoutResultEndPopup>(), "※目標投資額の到達時に\n配布済みです"));
}

// The adviser's lines stack downwards one under the other, each whole inside
// the balloon of the scout screen (the result popup's is as high).
TEST_F(PartnerScoutScreensTest, TheAdvisersLinesStackWithoutOverlapInsideTheBalloon)
{
    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/Partner/NpcIconScout.png");
    engine::RefPtr<engine::Node> balloon(
        Layout::makeBalloonNpcWhite(engine::Size(224, icon->getContentSize().height * 0.8f)));
    ASSERT_TRUE(balloon);
    // The text holds a backslash followed by the letter n, not a real line break; balloonText()
    // splits there and adds one label a line.
    PartnerScoutScene::balloonText(balloon.get(), "ふたりで投資すると\\nいいことがあるかも", 29);
    std::vector<engine::Rect> rows;
    for (engine::Node* child : balloon->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            rows.push_back(label->getBoundingBox());
    // Fatal because rows[0] and rows[1] are read below. They follow the order of the children, the
    // first line coming first.
    ASSERT_EQ(rows.size(), 2u);
    const float height = balloon->getContentSize().height;
    for (const engine::Rect& row : rows) {
        EXPECT_GE(row.getMinY(), 0) << "the line ends inside the balloon";
        EXPECT_LE(row.getMaxY(), height);
    }
    // Heights grow upwards, so the second line lies below when its top is no higher than the first
    // one's bottom. The check after it limits the gap to the height of one line.
    EXPECT_LE(rows[1].getMaxY(), rows[0].getMinY()) << "the second line starts under the first";
    EXPECT_LE(rows[0].getMinY() - rows[1].getMaxY(), rows[1].size.height) << "the lines read as one text";
}

TEST_F(PartnerScoutScreensTest, TheStagingsMotionsAreasAndTheAdvisersLines)
{
    // Indexed by the motivation id. 0, 3 and 6 all give the resting motion, and 1 gives healthy2
    // while 2 gives healthy1, so the numbers in the names do not follow the ids.
    const char* const motions[] { "wait", "healthy2", "healthy1", "wait", "malfunction1", "malfunction2", "wait" };
    for (std::uint8_t id = 0; id <= 6; ++id)
        EXPECT_STREQ(PartnerScoutProductionScene::motivationMotion(id), motions[id]) << int { id };
    const auto& define = DefineUtil::getDefine();
    EXPECT_EQ(PartnerScoutResultPopup::areaPicture(define.DEF_PARTNER_SCOUT_AREA_ID_RIVER), "Parts/Partner/ScoutAreaRiver.png");
    // An id without an area gives an empty path rather than some other area's picture.
    EXPECT_EQ(PartnerScoutResultPopup::areaPicture(200), "");
    // A separator at the very end still opens a line, so the result has an empty third entry. A
    // lone backslash without the n is no separator and stays in the text.
    EXPECT_EQ(PartnerScoutScene::lines("a\\nb\\n"), (std::vector<std::string> { "a", "b", "" }));
    EXPECT_EQ(PartnerScoutScene::lines("x\\"), (std::vector<std::string> { "x\\" }));

    // Without the cooperation bonus no avatar comes.
    PartnerScoutLogsData::getInstance()->setAllData(VariantMap { { "cooperation_flg", 0 } });
    auto* staging = show<PartnerScoutProductionScene>(PartnerScoutProductionScene::scene(false), "PartnerScoutProductionScene");
    ASSERT_TRUE(staging);
    ASSERT_TRUE(staging->getFront()) << "the staging's file loads";
    // Runs the staging for 240 frames before counting, so that an avatar arriving late would be
    // noticed too.
    step(240);
    EXPECT_EQ(staging->getAvatarCount(), 0u);
}

} // namespace
