// The detail viewer's pages: turning with arrows and flicks (wrapping at
// both ends, ignored while a page slides), the counter, the single page,
// the param data handed on, createLayer's single page with a figure that
// comes late, and the pages of owned things made by kind.

#include "ui/UiTest.h"

#include "reward/screens/ItemDetailListView.h"
#include "reward/screens/ItemDetailTestPages.h"

#include "equip/data/UserEquipment.h"
#include "equip/screens/EquipmentDetailPart.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/screens/GuardianDetailPart.h"
#include "equip/EquipStartup.h"
#include "guardian/screens/GuardianStartup.h"
#include "ui/MyScene.h"
#include "ui/TouchSe.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rewardtest::FakeDetailPage;

// Puts the viewer on top of a running scene with fake pages and steers it by turns, touches and
// the back key, stepping frames by hand. A turn changes the current page and the counter at once,
// while the figures slide for some frames more, so tests look at the page directly after a turn
// and step 40 frames before the next. Played sounds and close callbacks are collected in the
// fixture. The last two tests use pages directly, without the viewer.
class ItemDetailListViewTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        runScene();
        TouchSePlayer::setOnPlaySe([this](const std::string& path) { sounds.push_back(path); });
    }
    // The start value is a detail id and not a position. Each call appends to fakes, so after a
    // second open in one test the indexes from 0 still mean the pages of the first.
    ItemDetailListView* open(std::vector<std::uint32_t> ids, std::uint32_t start)
    {
        ItemDetailListView::Pages pages;
        for (std::uint32_t id : ids) {
            pages.push_back(FakeDetailPage::create(id));
            fakes.push_back(static_cast<FakeDetailPage*>(pages.back()));
        }
        MyScene* scene = ItemDetailListView::scene(pages, start, [this] { ++closed; }, false, false, 0);
        EXPECT_TRUE(scene);
        director()->pushScene(scene);
        step(2);
        return dynamic_cast<ItemDetailListView*>(scene->getChildByName(ItemDetailListView::kSceneLayerName));
    }
    static std::string label(ItemDetailListView* view) { return view->getPageLabel()->getString(); }
    // One touch that starts at (160, 300) and moves by the given distance in a single step. It
    // runs no frames, so a test can look at the state right after the release, before the slide
    // has gone on.
    static void flick(float dx, float dy)
    {
        touchBegan(3, { 160, 300 });
        touchMoved(3, { 160 + dx, 300 + dy });
        touchEnded(3, { 160 + dx, 300 + dy });
    }

    // Plain pointers that do not keep the pages alive, so they are good only while the viewer
    // holds its pages.
    std::vector<FakeDetailPage*> fakes;
    std::vector<std::string> sounds;
    int closed { 0 };
};

// With three pages and a start at 30, the next turn wraps from 3/3 to 1/3 and the previous turn
// wraps back.
TEST_F(ItemDetailListViewTest, PagesWrapAtBothEndsAndTurnsDuringASlideAreIgnored)
{
    ItemDetailListView* view = open({ 10, 20, 30 }, 30);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->hasArrows());
    EXPECT_EQ(view->getNowPart()->getDetailId(), 30u);
    EXPECT_EQ(label(view), "3/3");

    EXPECT_TRUE(view->turnNext());
    EXPECT_TRUE(view->isBusy());
    EXPECT_FALSE(view->turnNext()) << "a turn during the slide";
    // Still the first page and not the second: the refused turn was dropped and not kept for after
    // the slide.
    EXPECT_EQ(view->getNowPart()->getDetailId(), 10u);
    EXPECT_EQ(label(view), "1/3");
    step(40);
    EXPECT_FALSE(view->isBusy());
    EXPECT_EQ(fakes[0]->figure->getPosition(), engine::Vec2(160, ItemDetailListView::kRestY));

    // Holds the figure beyond the slide, since its parent is read after the view has let go of it.
    const engine::RefPtr<engine::Node> oldFigure(fakes[0]->figure);
    EXPECT_TRUE(view->turnPrev());
    EXPECT_EQ(oldFigure->getParent(), view) << "the old figure slides out";
    step(40);
    EXPECT_EQ(view->getNowPart()->getDetailId(), 30u);
    EXPECT_EQ(label(view), "3/3");
    EXPECT_EQ(oldFigure->getParent(), nullptr) << "and leaves after the slide";
}

// 25 to the side turns the page, whereas 20 to the side together with 20 up or down does not. The
// sound belongs to the page change and not to the touch, so a refused flick is silent.
TEST_F(ItemDetailListViewTest, FlicksTurnOnlyOnAPlainHorizontalMoveAndSoundOnlyWhenThePageChanged)
{
    ItemDetailListView* view = open({ 1, 2 }, 0);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getNowPart()->getDetailId(), 1u) << "no start id: the first page";
    const std::string flickSe = TouchSePlayer::getTouchSePath(TouchSe::Flick);

    flick(-20, 20);
    step(40);
    EXPECT_EQ(view->getNowPart()->getDetailId(), 1u) << "a diagonal flick";
    EXPECT_TRUE(sounds.empty());

    flick(-25, 0);
    EXPECT_EQ(view->getNowPart()->getDetailId(), 2u);
    EXPECT_EQ(sounds, std::vector<std::string> { flickSe });
    // The tap layer is locked as soon as the flick is handled. The frames below let the slide
    // finish, so that the second flick is taken.
    EXPECT_TRUE(view->getTapLayer()->isLocked());
    step(40);
    flick(25, 0);
    step(40);
    EXPECT_EQ(view->getNowPart()->getDetailId(), 1u);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(ItemDetailListViewTest, ASinglePageHasNoArrowsAndAFlickChangesNothing)
{
    ItemDetailListView* view = open({ 7 }, 7);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->hasArrows());
    EXPECT_EQ(label(view), "1/1");
    flick(-30, 0);
    // Without this check a touch that never reached the view would pass too, as it also leaves the
    // page and the sounds unchanged.
    EXPECT_TRUE(view->getTapLayer()->isLocked()) << "the handler ran";
    step(40);
    EXPECT_EQ(view->getNowPart()->getDetailId(), 7u);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(view->isBusy());
}

// The value is set on the page in view, and the turn copies it to the next page. The view then
// reports the same value.
TEST_F(ItemDetailListViewTest, TheParamDataGoesOnToTheNextPage)
{
    ItemDetailListView* view = open({ 1, 2 }, 1);
    ASSERT_TRUE(view);
    fakes[0]->setParamData(3);
    view->turnNext();
    EXPECT_EQ(fakes[1]->getParamData(), 3);
    EXPECT_EQ(view->getParamData(), 3);
}

TEST_F(ItemDetailListViewTest, ClosingWithoutTheUpdateFlagPopsAndCallsBackOnce)
{
    ItemDetailListView* view = open({ 1 }, 1);
    ASSERT_TRUE(view);
    // Counted with the viewer on the stack, so depth - 1 is the state before it was opened. The
    // second viewer below returns to the same number.
    const std::size_t depth = director()->getSceneStackDepth();
    view->scenePop();
    // A second pop would take away the scene underneath, which the depth check would show as depth
    // - 2.
    view->scenePop();
    EXPECT_EQ(director()->getSceneStackDepth(), depth - 1);
    EXPECT_EQ(closed, 1);

    // The back key is the header's close, with its return sound.
    view = open({ 1, 2 }, 2);
    ASSERT_TRUE(view);
    sounds.clear();
    backKey();
    EXPECT_EQ(director()->getSceneStackDepth(), depth - 1);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(sounds.size(), 1u);
}

// The figure is asked for once while the layer is made and again about every 61 frames until it is
// there. Calls 1 and 2 yield nothing, call 3 yields the figure.
TEST_F(ItemDetailListViewTest, ASinglePageLayerIsTheVisibleHeightLess88AndALateFigureComesByItself)
{
    engine::RefPtr<FakeDetailPage> page(FakeDetailPage::create(1));
    page->figureFromCall = 3; // ready at the second retry
    director()->getRunningScene()->addChild(page.get());
    engine::Layer* layer = page->createLayer(0);
    ASSERT_TRUE(layer);
    director()->getRunningScene()->addChild(layer);
    EXPECT_EQ(layer->getContentSize().height, director()->getVisibleSize().height - 88);
    EXPECT_TRUE(page->lastViewFlg && page->lastUpdateFlg);
    EXPECT_EQ(page->charCalls, 1);
    step(61);
    EXPECT_EQ(page->charCalls, 2);
    EXPECT_EQ(page->figure, nullptr);
    step(61);
    EXPECT_EQ(page->charCalls, 3);
    ASSERT_TRUE(page->figure);
    // A late figure has to end up in the same layer that createLayer returned, without the caller
    // doing anything more.
    EXPECT_EQ(page->figure->getParent(), layer);
    EXPECT_EQ(page->figure->getPosition(), engine::Vec2(layer->getContentSize().width / 2, 210 + 100));
    // Longer than two retry gaps of 61 frames, so a retry left running would raise the count.
    step(130);
    EXPECT_EQ(page->charCalls, 3) << "no more retries";
}

// An owned guardian's record gives its page and an owned item's record
// the equipment page, each under the given detail id; no record, no page.
TEST_F(ItemDetailListViewTest, theOwnedPagesAreMadeByTheKindOfTheirRecord)
{
    GuardianStartup::install();
    EquipStartup::install();
    engine::RefPtr<UserGuardian> guardian(UserGuardian::create());
    // The record's own numbers, 40 and 4, differ from the detail id 8 given below, so a page that
    // took its id from the record would be noticed.
    engine::RefPtr<UserEquipment> item(
        UserEquipment::create(VariantMap { { "u_id", 40 }, { "equip_id", 4 }, { "equip_kind", 1 } }));
    ASSERT_TRUE(guardian && item);

    engine::RefPtr<ItemDetailPart> guardianPage(ItemDetailPart::createWithType(7, guardian.get()));
    ASSERT_TRUE(guardianPage);
    EXPECT_TRUE(dynamic_cast<UserGuardianDetailPart*>(guardianPage.get()));
    EXPECT_EQ(guardianPage->getType(), ItemDetailPart::UserGuardian);
    EXPECT_EQ(guardianPage->getDetailId(), 7u);

    engine::RefPtr<ItemDetailPart> itemPage(ItemDetailPart::createWithType(8, item.get()));
    ASSERT_TRUE(itemPage);
    EXPECT_TRUE(dynamic_cast<EquipmentDetailPart*>(itemPage.get()));
    EXPECT_EQ(itemPage->getType(), ItemDetailPart::Equipment);
    EXPECT_EQ(itemPage->getDetailId(), 8u);

    // The casts give the null pointer its record kind, which a bare nullptr cannot carry.
    EXPECT_EQ(ItemDetailPart::createWithType(9, static_cast<UserGuardian*>(nullptr)), nullptr);
    EXPECT_EQ(ItemDetailPart::createWithType(9, static_cast<UserEquipment*>(nullptr)), nullptr);
}

} // namespace
