// The favourite stamp editor against the stand-in server, driven by touches
// through the window: drags from the list and between slots (an empty slot,
// a filled one, the list, nowhere), a second finger refused, the page turn
// while dragging, the two resets, and the save on closing (nothing sent
// without a change; hostile answers keep the stored favourites).

#include "profile/ProfileServerTestEnv.h"

#include "profile/requests/MyStatusFavoriteStampUpdate.h"
#include "profile/screens/MyStatusAvatarSettingPopup.h"
#include "profile/screens/MyStatusFavoriteStampSelectScene.h"
#include "profile/screens/StatusStampDrag.h"

#include "avatar/data/AvatarData.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "room/data/ChatStampManager.h"
#include "support/WorldTables.h"
#include "ui/ModalLayer.h"
#include "ui/PopViewScene.h"
#include "ui/PopupError.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/View.h"

#include <map>
#include <string>
#include <vector>

using namespace profiletest;
using namespace battle_requests_test;

namespace {

using Page = std::map<int, int>; // slot -> stamp id

// One number serves as stamp id, image id and sort position, so an id met later in a test names
// its row without a lookup.
VariantMap stampRow(int id)
{
    return { { "chat_stamp_id", id }, { "img_id", id }, { "sort_id", id }, { "kind", 1 } };
}

// A favourite is a stamp row that also carries its place. The manager takes page and slot from
// these fields, so the keys of the map around the rows ("a", "b") need only be distinct.
VariantMap favoriteRow(int page, int slot, int id)
{
    VariantMap row = stampRow(id);
    row["page"] = page;
    row["slot"] = slot;
    return row;
}

// Counts the node itself and then its whole subtree, so a mask is found at whatever depth a layer
// put it. Two stacked masks would give 2 where the save test expects 1.
int masksIn(const engine::Node* node)
{
    int count = node->getName() == PopViewScene::kMaskName ? 1 : 0;
    for (const engine::Node* child : node->getChildren())
        count += masksIn(child);
    return count;
}

// The helpers look at three separate places: page() at the edit in progress, storedPage() at the
// manager's saved favourites, and counter() and isFavorite() at what the screen shows. A test
// picks the one whose state it means to prove.
class FavoriteStampServerTest : public ProfileServerTestEnv {
protected:
    void SetUp() override
    {
        ProfileServerTestEnv::SetUp();
        useWindow();
        as(kHostOwn, kHostAvatar);
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", std::to_string(kHostAvatar) },
            { "own_id", std::to_string(kHostOwn) }, { "name", std::string("Mira") } }));
        // The stamp tables have to exist before the manager's update calls below.
        ASSERT_TRUE(Database::getInstance()->execQuery(support::chatStampTablesSql()));
        // Owns 1 to 6; the presets 1 to 3 on page 1, stamp 4 on page 2 slot 1.
        ChatStampManager* stamps = ChatStampManager::getInstance();
        // Stamps 5 and 6 are owned but sit in no slot, which makes them the two that tests can
        // drag out of the list.
        VariantMap owned;
        for (int id = 1; id <= 6; ++id)
            owned[std::to_string(id)] = stampRow(id);
        ASSERT_TRUE(stamps->updateData(owned, false));
        ASSERT_TRUE(stamps->updatePresetData(
            { { "1", stampRow(1) }, { "2", stampRow(2) }, { "3", stampRow(3) } }, false));
        // Three presets and one further stamp give the four favourites behind the "[4/40]" that
        // the tests expect on opening.
        ASSERT_TRUE(stamps->updateFavoriteData({ { "a", favoriteRow(1, 1, 1) }, { "b", favoriteRow(1, 2, 2) },
            { "c", favoriteRow(1, 3, 3) }, { "d", favoriteRow(2, 1, 4) } }));
        // The scene below the editor. Closing is proved by this name running again.
        engine::Director::getInstance()->pushScene(standIn("MenuStandIn"));
        frames(1);
    }
    void TearDown() override
    {
        // The scenes go first and a frame runs, so that no editor is left on screen when the
        // manager is deleted. Deleting that singleton keeps one test's favourites out of the next.
        engine::Director::getInstance()->popToRootScene();
        frames(1);
        ChatStampManager::delInstance();
        ProfileServerTestEnv::TearDown();
    }

    // Returns null instead of asserting, since gtest's ASSERT macros work only in functions
    // returning void. Callers therefore assert on the result themselves.
    static MyStatusFavoriteStampSelectScene* openEditor()
    {
        MyScene* scene = MyStatusFavoriteStampSelectScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        frames(2);
        return editor();
    }
    // Looks the editor up afresh from the running scene: the scene must have the editor's name and
    // one of its direct children must be the layer. Null means that another scene is on top, which
    // the last test uses as its proof.
    static MyStatusFavoriteStampSelectScene* editor()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running || running->getName() != "MyStatusFavoriteStampSelectScene")
            return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* found = dynamic_cast<MyStatusFavoriteStampSelectScene*>(child))
                return found;
        return nullptr;
    }
    // The middle is taken in the node's own space and then converted, so position, scale and
    // parents are all accounted for.
    static engine::Vec2 centre(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // The slot number refers to the page shown at the moment of the call. After a page turn the
    // same number gives a slot of the new page, so a target on that page must be fetched after the
    // turn. The slot has to exist, as its pointer is used unchecked.
    static engine::Vec2 slotAt(MyStatusFavoriteStampSelectScene* screen, std::uint8_t slot)
    {
        return centre(screen->getShownSlot(slot));
    }
    // A missing cell fails the test with its id but still yields a point, so the run goes on to
    // the next expectation instead of crashing on null.
    static engine::Vec2 cellOf(MyStatusFavoriteStampSelectScene* screen, std::uint32_t id)
    {
        StatusStampCell* cell = screen->getCell(id);
        EXPECT_NE(cell, nullptr) << id;
        return cell ? centre(cell) : engine::Vec2::ZERO;
    }
    static bool reaches(const std::string& name)
    {
        return waitFor([&] { return runningName() == name; });
    }
    static engine::View* view() { return engine::Director::getInstance()->getView(); }
    // Nodes give world points while the view's touch handlers take screen points, so each touch
    // passes through here.
    static engine::Vec2 screenPoint(const engine::Vec2& world) { return view()->convertWorldToScreen(world); }
    // A finger pressed long enough for a drag, then moved to the point.
    static void press(int finger, const engine::Vec2& from)
    {
        view()->handleTouchBegan(finger, screenPoint(from));
        frames(20);
    }
    // Runs a single frame. A test that wants the finger to rest in a page-turn zone adds its own
    // frames afterwards.
    static void moveTo(int finger, const engine::Vec2& to)
    {
        view()->handleTouchMoved(finger, screenPoint(to));
        frames(1);
    }
    static void release(int finger, const engine::Vec2& at)
    {
        view()->handleTouchEnded(finger, screenPoint(at));
        frames(2);
    }
    // Moves in two steps: 4 by 4 off the start, still over the stamp picked up, then straight to
    // the target. The finger goes up at the target too, so the drop is decided there. Finger 1 is
    // used throughout and must not be down already.
    static void drag(const engine::Vec2& from, const engine::Vec2& to)
    {
        press(1, from);
        moveTo(1, from + engine::Vec2(4, 4));
        moveTo(1, to);
        release(1, to);
    }
    // Reads the unsaved edit. Empty slots have no entry, so Page {} stands for a page without
    // stamps, and a comparison also catches a stamp in a slot where none is expected.
    static Page page(MyStatusFavoriteStampSelectScene* screen, std::uint8_t number)
    {
        Page result;
        for (const auto& [slot, stamp] : screen->getEditManager()->getNowPageStamps(number))
            result[slot] = static_cast<int>(stamp->getChatStampId());
        return result;
    }
    // Reads what the manager holds, independent of an open edit. It is the value to check after a
    // save, whether accepted or refused.
    static Page storedPage(std::uint8_t number)
    {
        Page result;
        for (const auto& [slot, stamp] : ChatStampManager::getInstance()->getFavoritePageStamps(number))
            result[slot] = static_cast<int>(stamp->getChatStampId());
        return result;
    }
    // An absent label gives an empty string, which fails the comparison with a readable message
    // instead of dereferencing null.
    static std::string counter(MyStatusFavoriteStampSelectScene* screen)
    {
        auto* label = dynamic_cast<engine::Label*>(
            screen->getWindow()->getChildByTag(MyStatusFavoriteStampSelectScene::kRegisterTag));
        return label ? label->getString() : std::string();
    }
    // Wants both the cell's flag and the icon node, so a flag set without its picture does not
    // pass. A stamp without a cell counts as no favourite.
    static bool isFavorite(MyStatusFavoriteStampSelectScene* screen, std::uint32_t id)
    {
        StatusStampCell* cell = screen->getCell(id);
        return cell && cell->getFavoriteIconFlg() && cell->getChildByTag(StatusStampCell::kFavoriteTag);
    }
};

TEST_F(FavoriteStampServerTest, theEditorOpensOnPageTwoAndPageOneIsFixedWithTheListCovered)
{
    MyStatusFavoriteStampSelectScene* screen = openEditor();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->shownPage(), 2);
    ASSERT_NE(screen->getShownSlot(1), nullptr);
    EXPECT_EQ(screen->getShownSlot(1)->getStampData()->getChatStampId(), 4u);
    // An empty slot is still a slot object; its stamp data is null. That lets the number label
    // below hang on it and lets drags use it as a target.
    EXPECT_EQ(screen->getShownSlot(2)->getStampData(), nullptr);
    // The empty slot 3 of page 2 shows its running number over the pages.
    auto* mount = screen->getShownSlot(3)->getChildByTag(StatusStampSlot::kMountTag);
    ASSERT_NE(mount, nullptr);
    auto* number = dynamic_cast<engine::Label*>(mount->getChildByTag(StatusStampSlot::kNumberTag));
    ASSERT_NE(number, nullptr);
    // Numbers run on from page to page: slot 3 of page 2 shows 11, that is the 8 slots of page 1
    // plus 3.
    EXPECT_EQ(number->getString(), "11");
    // The presets count as well: 3 on page 1 and 1 on page 2 make 4.
    EXPECT_EQ(counter(screen), "[4/40]");
    EXPECT_TRUE(isFavorite(screen, 1));
    EXPECT_TRUE(isFavorite(screen, 4));
    EXPECT_FALSE(isFavorite(screen, 5));
    // Checked before the turn, so that the cover found on page 1 is known to come from showing
    // that page.
    EXPECT_EQ(screen->getChildByTag(MyStatusFavoriteStampSelectScene::kCoverTag), nullptr);

    // The left arrow shows page 1: the presets, fixed, the list dimmed.
    auto* left = screen->getWindow()->getChildByTag(MyStatusFavoriteStampSelectScene::kLeftArrowTag);
    ASSERT_NE(left, nullptr);
    // The pager is told to turn directly; the arrow is just looked up. The frames after it let the
    // turn finish before the page is read.
    screen->getPager()->pageMoveStart(FeedPageLayer::Previous, 0);
    frames(20);
    ASSERT_EQ(screen->shownPage(), 1);
    auto* cover = dynamic_cast<ModalLayer*>(screen->getChildByTag(MyStatusFavoriteStampSelectScene::kCoverTag));
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isEnable());
    auto* message = dynamic_cast<engine::Label*>(
        screen->getChildByTag(MyStatusFavoriteStampSelectScene::kMessagePanelTag)->getChildByTag(2));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "変更不可");
    // A preset slot does not drag.
    drag(slotAt(screen, 1), slotAt(screen, 5));
    EXPECT_EQ(page(screen, 1), (Page { { 1, 1 }, { 2, 2 }, { 3, 3 } }));
    // Neither turning pages nor the refused drag marks the edit as changed, so closing now would
    // have nothing to save.
    EXPECT_FALSE(screen->getEditManager()->getUpdate());
}

TEST_F(FavoriteStampServerTest, dragsPlaceSwapMoveRemoveAndReplaceStamps)
{
    MyStatusFavoriteStampSelectScene* screen = openEditor();
    ASSERT_NE(screen, nullptr);
    // From the list onto an empty slot: placed, its cell now a favourite.
    drag(cellOf(screen, 5), slotAt(screen, 2));
    EXPECT_EQ(page(screen, 2), (Page { { 1, 4 }, { 2, 5 } }));
    EXPECT_TRUE(isFavorite(screen, 5));
    EXPECT_EQ(counter(screen), "[5/40]");
    // A favourite's cell does not drag again.
    drag(cellOf(screen, 5), slotAt(screen, 3));
    EXPECT_EQ(page(screen, 2), (Page { { 1, 4 }, { 2, 5 } }));
    // Slot onto a filled slot swaps; onto an empty one moves; onto itself nothing.
    drag(slotAt(screen, 2), slotAt(screen, 1));
    EXPECT_EQ(page(screen, 2), (Page { { 1, 5 }, { 2, 4 } }));
    // Slot 2 has no entry afterwards, which tells a move from a copy.
    drag(slotAt(screen, 2), slotAt(screen, 6));
    EXPECT_EQ(page(screen, 2), (Page { { 1, 5 }, { 6, 4 } }));
    drag(slotAt(screen, 6), slotAt(screen, 6));
    EXPECT_EQ(page(screen, 2), (Page { { 1, 5 }, { 6, 4 } }));
    // Released where there is neither a slot nor the list: nothing changes.
    const engine::Vec2 window = centre(screen->getWindow());
    // The point lies 80 above the middle of the window, clear of slots and list. A slot stamp let
    // go here stays in slot 6; it is not removed, unlike the drop on the list that follows.
    drag(slotAt(screen, 6), engine::Vec2(window.x, window.y + 80));
    EXPECT_EQ(page(screen, 2), (Page { { 1, 5 }, { 6, 4 } }));
    // Onto the list: removed, and its cell drags again.
    const engine::Rect list = screen->getListRect();
    // The middle of the list's area is used rather than a certain cell, as a drop anywhere on the
    // list should remove the stamp.
    drag(slotAt(screen, 1), engine::Vec2(list.getMidX(), list.getMidY()));
    EXPECT_EQ(page(screen, 2), (Page { { 6, 4 } }));
    EXPECT_FALSE(isFavorite(screen, 5));
    EXPECT_EQ(counter(screen), "[4/40]");
    // A list stamp onto a filled slot replaces it; the old one is back in the list.
    drag(cellOf(screen, 6), slotAt(screen, 6));
    EXPECT_EQ(page(screen, 2), (Page { { 6, 6 } }));
    EXPECT_FALSE(isFavorite(screen, 4));
    EXPECT_TRUE(isFavorite(screen, 6));
    EXPECT_TRUE(screen->getEditManager()->getUpdate());
    EXPECT_TRUE(screen->getTable()->isTouchEnabled()) << "the list scrolls again after a drag";
    // The picture that follows the finger must be gone after the last drop, or it would stay over
    // the screen.
    EXPECT_EQ(screen->getChildByTag(MyStatusFavoriteStampSelectScene::kDragImageTag), nullptr);
}

TEST_F(FavoriteStampServerTest, aSecondFingerWhileOneDragsIsRefusedAndACancelledDragChangesNothing)
{
    MyStatusFavoriteStampSelectScene* screen = openEditor();
    ASSERT_NE(screen, nullptr);
    // Fetched before the first press, so the target does not depend on anything the two fingers
    // do.
    const engine::Vec2 target = slotAt(screen, 2);
    press(1, cellOf(screen, 5));
    moveTo(1, cellOf(screen, 5) + engine::Vec2(4, 4));
    // The second finger on another stamp neither drags nor drops.
    press(2, cellOf(screen, 6));
    moveTo(2, slotAt(screen, 3));
    release(2, slotAt(screen, 3));
    EXPECT_EQ(page(screen, 2), (Page { { 1, 4 } }));
    // The drag of finger 1 has to outlive the release of finger 2: stamp 5 still lands in slot 2.
    moveTo(1, target);
    release(1, target);
    EXPECT_EQ(page(screen, 2), (Page { { 1, 4 }, { 2, 5 } }));
    // Once the first finger is up the next one is taken.
    drag(cellOf(screen, 6), slotAt(screen, 3));
    EXPECT_EQ(page(screen, 2), (Page { { 1, 4 }, { 2, 5 }, { 3, 6 } }));
    // A cancelled drag moves nothing, leaves no picture and lets the list
    // scroll again; the next finger is taken.
    press(3, slotAt(screen, 1));
    moveTo(3, slotAt(screen, 1) + engine::Vec2(4, 4));
    moveTo(3, slotAt(screen, 4));
    // The list is shut off from touches while a stamp is dragged. The cancel path has to switch it
    // on again just as a normal release does, which the check after the cancel proves.
    EXPECT_FALSE(screen->getTable()->isTouchEnabled());
    // Cancelled over slot 4, which is empty and would have taken the stamp on a release. An
    // unchanged page therefore shows that a cancel is not treated as a drop.
    view()->handleTouchCancelled(3, screenPoint(slotAt(screen, 4)));
    frames(2);
    EXPECT_EQ(page(screen, 2), (Page { { 1, 4 }, { 2, 5 }, { 3, 6 } }));
    EXPECT_TRUE(screen->getTable()->isTouchEnabled());
    EXPECT_EQ(screen->getChildByTag(MyStatusFavoriteStampSelectScene::kDragImageTag), nullptr);
    // The same path again, this time released: stamp 4 now moves from slot 1 to slot 4, so nothing
    // of the cancelled drag was left in the way.
    drag(slotAt(screen, 1), slotAt(screen, 4));
    EXPECT_EQ(page(screen, 2), (Page { { 2, 5 }, { 3, 6 }, { 4, 4 } }));
}

TEST_F(FavoriteStampServerTest, aSlotStampHeldInTheRightZoneMovesToTheNextPageButNeverToPageOne)
{
    MyStatusFavoriteStampSelectScene* screen = openEditor();
    ASSERT_NE(screen, nullptr);
    const engine::Rect right = screen->getRightZone();
    const engine::Rect left = screen->getLeftZone();
    press(1, slotAt(screen, 1));
    moveTo(1, slotAt(screen, 1) + engine::Vec2(4, 4));
    moveTo(1, engine::Vec2(right.getMidX(), right.getMidY()));
    // The finger rests in the zone without moving, and the page turns from 2 to 3 while the stamp
    // is still held.
    frames(20);
    EXPECT_EQ(screen->shownPage(), 3);
    // The drop areas carry the page shown.
    const engine::Vec2 target = slotAt(screen, 2);
    moveTo(1, target);
    release(1, target);
    // The stamp leaves page 2 though page 3 is shown at the drop, so the drag has to remember the
    // page it started on as well as the slot.
    EXPECT_EQ(page(screen, 2), Page {});
    EXPECT_EQ(page(screen, 3), (Page { { 2, 4 } }));
    // Back on page 2, the left zone does not turn to page 1.
    screen->getPager()->pageMoveStart(FeedPageLayer::Previous, 0);
    frames(20);
    ASSERT_EQ(screen->shownPage(), 2);
    // Page 2 is empty by now, so this drag takes a stamp from the list.
    press(1, cellOf(screen, 5));
    moveTo(1, cellOf(screen, 5) + engine::Vec2(4, 4));
    moveTo(1, engine::Vec2(left.getMidX(), left.getMidY()));
    frames(20);
    // A nudge by one unit followed by a second hold, so that neither resting in the zone nor
    // moving within it turns to the fixed page.
    moveTo(1, engine::Vec2(left.getMidX() + 1, left.getMidY() + 1));
    frames(20);
    EXPECT_EQ(screen->shownPage(), 2);
    // Ends the drag so that no finger is still down when the scenes are popped.
    release(1, engine::Vec2(left.getMidX(), left.getMidY()));
}

TEST_F(FavoriteStampServerTest, theResetsGoBackToThePresetsOrToThePagesAsOpened)
{
    MyStatusFavoriteStampSelectScene* screen = openEditor();
    ASSERT_NE(screen, nullptr);
    drag(cellOf(screen, 5), slotAt(screen, 2));
    ASSERT_EQ(page(screen, 2), (Page { { 1, 4 }, { 2, 5 } }));

    // Opens the popup through its button and answers it by touch. An ASSERT in here leaves just
    // the lambda, so the expectations after each call still run.
    const auto answer = [&](engine::MenuItem* button, const char* popup, bool yes) {
        button->activate();
        frames(20);
        ASSERT_EQ(runningName(), popup);
        auto* layer = running<PopupBaseScene>();
        ASSERT_NE(layer, nullptr);
        auto* frame = dynamic_cast<PopupBase*>(layer->getPopupNode());
        ASSERT_NE(frame, nullptr);
        engine::Node* item = yes ? frame->getYesButton() : frame->getNoButton();
        ASSERT_NE(item, nullptr);
        // Static, so each answer uses a new finger id, from 11 upwards and apart from the 1 that
        // drag() uses. Began and ended must carry the same id, hence the increment in the first
        // call alone.
        static int finger = 10;
        const engine::Vec2 at = screenPoint(centre(item));
        view()->handleTouchBegan(++finger, at);
        view()->handleTouchEnded(finger, at);
        frames(3);
        EXPECT_EQ(runningName(), "MyStatusFavoriteStampSelectScene");
    };
    answer(screen->getResetButton(), "MyStatusFavoriteStampResetCheckPopup", false);
    EXPECT_EQ(page(screen, 2), (Page { { 1, 4 }, { 2, 5 } })) << "いいえ changes nothing";
    // Yes brings back the pages as opened: stamp 5 is gone and 4 remains. The edit also counts as
    // unchanged again, so closing would send nothing.
    answer(screen->getResetButton(), "MyStatusFavoriteStampResetCheckPopup", true);
    EXPECT_EQ(page(screen, 2), (Page { { 1, 4 } }));
    EXPECT_FALSE(screen->getEditManager()->getUpdate());
    // This one goes further back than the reset: stamp 4 was there on opening and still
    // disappears, leaving the 3 presets that the counter shows.
    answer(screen->getInitButton(), "MyStatusFavoriteStampInitCheckPopup", true);
    EXPECT_EQ(page(screen, 1), (Page { { 1, 1 }, { 2, 2 }, { 3, 3 } }));
    EXPECT_EQ(page(screen, 2), Page {});
    EXPECT_EQ(counter(screen), "[3/40]");
    EXPECT_FALSE(isFavorite(screen, 4));
}

TEST_F(FavoriteStampServerTest, closingSavesOnlyAChangeAndTheEditorGoesWithTheWaitingScreen)
{
    // Unchanged: nothing sent, the editor closes on the next frame.
    MyStatusFavoriteStampSelectScene* screen = openEditor();
    ASSERT_NE(screen, nullptr);
    screen->callbackReturn();
    frames(3);
    EXPECT_EQ(runningName(), "MenuStandIn");
    // Reaching the menu is not enough, since a needless save could end there too; the request log
    // settles it.
    EXPECT_TRUE(sent(MyStatusFavoriteStampUpdate::kPath).empty());

    screen = openEditor();
    ASSERT_NE(screen, nullptr);
    drag(cellOf(screen, 5), slotAt(screen, 2));
    // Stamp 4 moves from slot 1 to slot 3, which gives the save both an update and a delete.
    drag(slotAt(screen, 1), slotAt(screen, 3));
    // Both calls come before a frame runs, so the editor is still there for the second and has to
    // ignore it itself.
    screen->callbackReturn();
    screen->callbackReturn();
    frames(1);
    EXPECT_EQ(runningName(), "MyStatusFavoriteStampUpdateScene");
    ASSERT_TRUE(reaches("MenuStandIn"));
    const std::vector<VariantMap> posts = sent(MyStatusFavoriteStampUpdate::kPath);
    ASSERT_EQ(posts.size(), 1u) << "a second close sends nothing more";
    // Both maps are keyed by page, then slot, with strings throughout. The moved stamp appears in
    // each: 4 as an update of page 2 slot 3 and as a delete of page 2 slot 1, the place it left.
    const VariantMap updates = ServerResponse::getMap(posts[0], "update_favorite_data");
    const VariantMap deletes = ServerResponse::getMap(posts[0], "delete_favorite_data");
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(updates, "2"), "2", ""), "5");
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(updates, "2"), "3", ""), "4");
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(deletes, "2"), "1", ""), "4");
    // The stored favourites now match the edit, with slot 1 gone.
    EXPECT_EQ(storedPage(2), (Page { { 2, 5 }, { 3, 4 } }));
}

// Hostile answers to the save: an answer without the favourites' map keeps
// the stored ones, a refusal offers a retry of the same edit, the common
// checks take theirs.
TEST_F(FavoriteStampServerTest, hostileSaveAnswersKeepTheStoredFavourites)
{
    // One hostile answer, how the waiting screen should end after it, and what page 2 must hold in
    // the manager then.
    struct Case {
        const char* fault;
        const char* end; // "finished", "PopupError" or "" for the common checks
        Page page2; // stored afterwards
    };
    const Page before { { 1, 4 } };
    // In the case with rows, slot 5 is kept, slot 6 with id 0 and the text "x" are dropped, and
    // stamp 4 disappears because the map does not name it. The refusal with code 31999 also
    // carries an empty map, which must not wipe the stored favourites.
    const Case cases[] = {
        { R"("fault":"answer","answer":{"code":1})", "finished", before },
        { R"("fault":"answer","answer":{"code":1,"favorite_chat_stamp":"x"})", "finished", before },
        { R"("fault":"answer","answer":{"code":1,"favorite_chat_stamp":[1,2]})", "finished", before },
        // The answer's map is the whole set; rows without a stamp are no rows.
        { R"("fault":"answer","answer":{"code":1,"favorite_chat_stamp":{"a":{"page":2,"slot":5,"chat_stamp_id":6},
            "b":{"page":2,"slot":6,"chat_stamp_id":0},"c":"x"}})",
            "finished", Page { { 5, 6 } } },
        { R"("fault":"answer","answer":{"code":31999,"favorite_chat_stamp":{}})", "PopupError", before },
        { R"("fault":"answer","answer":{"code":90})", "", before },
        { R"("fault":"http500")", "", before },
        { R"("fault":"non_json")", "", before },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.fault);
        control("POST", "reset", "{}");
        ASSERT_TRUE(ChatStampManager::getInstance()->updateFavoriteData({ { "d", favoriteRow(2, 1, 4) } }));
        // Made after the favourites are put back, so that the edit starts from stamp 4 in slot 1.
        // The RefPtr keeps it alive to the end of the case, as the retry needs the same edit
        // again.
        const engine::RefPtr<ChatStampManager::FavoriteEditManager> edit(
            ChatStampManager::getInstance()->createEditManager());
        // Changes page 2 slot 2 directly, without an editor on screen, so that there is something
        // to save.
        edit->addStamp(2, 2, ChatStampManager::getInstance()->getUserChatStampFromId(5));
        // The case text holds the members of a JSON object without its braces; path and braces are
        // added here.
        addFault(std::string(R"({"path":")") + MyStatusFavoriteStampUpdate::kPath + R"(",)" + item.fault + "}");
        int central = 0;
        // Both hooks stand in for the common error handling and just count, so central above 0
        // means that the answer was taken there and not by the waiting screen.
        ServerResponse::setOnOpenAndCloseReplace([&](engine::Scene*) { ++central; });
        ServerResponse::setOnReconnectPopup([&](std::function<void()>, std::function<void()>) { ++central; });
        engine::Director::getInstance()->pushScene(MyStatusFavoriteStampUpdateScene::scene(edit.get()));
        frames(1);
        ASSERT_EQ(runningName(), "MyStatusFavoriteStampUpdateScene");
        // Dimmed once, by the waiting layer's mask.
        EXPECT_EQ(masksIn(engine::Director::getInstance()->getRunningScene()), 1);
        // Any of the three ends stops the wait, so a wrong end shows up below as a wrong name or
        // count and not as a timeout.
        EXPECT_TRUE(waitFor([&] {
            return central > 0 || runningName() == "MenuStandIn" || running<PopupError>();
        }));
        frames(2);
        const std::string end = item.end;
        if (end.empty())
            EXPECT_GT(central, 0);
        else if (end == "PopupError")
            EXPECT_NE(running<PopupError>(), nullptr);
        else
            EXPECT_EQ(runningName(), "MenuStandIn");
        EXPECT_EQ(storedPage(2), item.page2);
        EXPECT_EQ(sent(MyStatusFavoriteStampUpdate::kPath).size(), 1u);
        if (end == "PopupError") {
            // The retry sends the same edit again, now answered.
            running<PopupError>()->callbackYes(nullptr);
            ASSERT_TRUE(reaches("MenuStandIn"));
            EXPECT_EQ(sent(MyStatusFavoriteStampUpdate::kPath).size(), 2u);
            // The stand-in's set: what it was sent.
            EXPECT_EQ(storedPage(2), (Page { { 2, 5 } }));
        }
        // The hooks hold a reference to central, which ends with this pass of the loop, so they
        // must be cleared here.
        ServerResponse::setOnOpenAndCloseReplace(nullptr);
        ServerResponse::setOnReconnectPopup(nullptr);
        // Takes down what the case left on top. The next case waits for MenuStandIn by name and
        // needs it in the same place.
        engine::Director::getInstance()->popToSceneStackLevel(2);
        frames(2);
    }
}

TEST_F(FavoriteStampServerTest, theStatusMenusStampButtonOpensTheEditor)
{
    engine::Director::getInstance()->pushScene(MyStatusAvatarSettingPopup::scene(nullptr));
    frames(2);
    auto* menu = running<MyStatusAvatarSettingPopup>();
    ASSERT_NE(menu, nullptr);
    auto* button = dynamic_cast<engine::MenuItem*>(menu->getButton(6));
    ASSERT_NE(button, nullptr);
    button->activate();
    frames(3);
    ASSERT_NE(editor(), nullptr);
    // Nothing was edited, so the editor closes without a save and the menu it was pushed over runs
    // again.
    editor()->callbackReturn();
    frames(3);
    EXPECT_EQ(runningName(), "MyStatusAvatarSettingPopup");
}

} // namespace
