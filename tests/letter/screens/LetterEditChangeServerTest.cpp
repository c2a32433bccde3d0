// The editor's stationery and background changes over the stand-in server's
// letter download: from the editor's tool to the list, the check, back to
// the list, and the rebuilt editor with the one change; the expression
// choice's list and preview.

#include "letter/screens/LetterScreenTestEnv.h"

#include "letter/data/UserLetterBg.h"
#include "letter/requests/LetterDownloadConnect.h"
#include "letter/screens/LetterMakeEditChangePopups.h"
#include "letter/screens/LetterMakeEditToolPopups.h"
#include "letter/screens/LetterMakeEditTopScene.h"

#include "data/DefinePath.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/UserItem.h"
#include "letter/LetterStartup.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/SceneTable.h"
#include "ui/ScrollBar.h"
#include "avatar/AvatarAnimLobby.h"
#include "avatar/LobbyRigMotion.h"

#include "support/TourPoints.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/RenderState.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/View.h"
#include "engine/ui/TableView.h"

using namespace profiletest;
using namespace battle_requests_test;

namespace {

// Drives the letter editor through its change popups as a player would and checks the letter that
// the rebuilt editor holds. SetUp downloads the items and backgrounds the lists show, so a test
// can open the editor on a written letter, press a tool, choose, and answer the check with yes or
// no. Popups and editor are made anew along the way, so tests look up the running screen again
// after a step instead of keeping the old pointer. Other tests check the tool frame's layout, the
// sheet's image, taps and drags through a window, and the clipping of the preview figure.
class LetterEditChangeServerTest : public lettertest::LetterScreenTestEnv {
protected:
    // The download comes last: it needs the reset server, the installed letter screens and the
    // player set by as. It also brings the sheets the tests count on, three of item 41 and one of
    // item 42.
    void SetUp() override
    {
        LetterScreenTestEnv::SetUp();
        control("POST", "reset", R"({"state":true})");
        UserTutorialData::writeData(VariantMap { { "tutorial_each_flg", std::int64_t { 1024 } } });
        LetterStartup::install();
        as(1001, 2001);
        ASSERT_TRUE(run(LetterDownloadConnect::create()));
    }
    // The screens go first, with two frames to let them leave, and the singletons they read are
    // dropped after that. The tool openers are static and would otherwise stay set for the tests
    // that follow.
    void TearDown() override
    {
        engine::Director::getInstance()->popToRootScene();
        frames(2);
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            running->removeAllChildren();
        for (auto tool : { LetterMakeEditTopScene::Stationery, LetterMakeEditTopScene::Background })
            LetterMakeEditTopScene::setToolOpener(tool, nullptr);
        UserItem::delInstance();
        GlobalItem::delInstance();
        DefinePathUtil::delInstance();
        UserData::getInstance()->setData(VariantMap {});
        LetterScreenTestEnv::TearDown();
    }

    // Backgrounds 20 to 26, sorted 0 to 6: the largest sort id comes first.
    static bool storeSevenBackgrounds()
    {
        // adv_bg_id runs from 10 and img_id from 20, so the two never share a value and a test can
        // tell which one ended up in the letter.
        VariantMap stored;
        for (int i = 0; i < 7; ++i)
            stored[std::to_string(i)] = VariantMap { { "adv_bg_id", 10 + i }, { "img_id", 20 + i },
                { "name", "背景" + std::to_string(i) }, { "sort_id", i } };
        return UserLetterBg::writeData(stored);
    }

    // The letter all change tests start from. Its two pages differ in text and expression and the
    // second is current, so a rebuild that dropped a page or went back to the first would show.
    static SendLetterData writtenLetter()
    {
        SendLetterData letter;
        letter.recieveAvatarId = 2002;
        letter.itemId = 42;
        letter.bgId = 1;
        letter.title = "件名";
        letter.pages[1] = LetterContentData { 3, "一枚目" };
        letter.pages[2] = LetterContentData { 5, "二枚目" };
        letter.nowPage = 2;
        return letter;
    }
    static LetterMakeEditTopScene* showEditor(const SendLetterData& letter)
    {
        return show<LetterMakeEditTopScene>(LetterMakeEditTopScene::scene(letter, 0));
    }
    // Only the fields a change may touch differ from the written letter.
    static void expectTheRestKept(const SendLetterData& changed)
    {
        // Stationery and background are left out on purpose, as one of them is what changed; the
        // calling test checks those itself.
        const SendLetterData written = writtenLetter();
        EXPECT_EQ(changed.recieveAvatarId, written.recieveAvatarId);
        EXPECT_EQ(changed.title, written.title);
        EXPECT_EQ(changed.nowPage, written.nowPage);
        // The sizes are compared first because at() below throws for a page that is gone. A failed
        // ASSERT leaves this helper only, and the calling test goes on.
        ASSERT_EQ(changed.pages.size(), written.pages.size());
        for (const auto& [page, content] : written.pages) {
            EXPECT_EQ(changed.pages.at(page).text, content.text) << int(page);
            EXPECT_EQ(changed.pages.at(page).expression, content.expression) << int(page);
        }
    }
};

TEST_F(LetterEditChangeServerTest, aSheetChosenInTheEditorReplacesOnlyTheStationeryAndSpendsNothing)
{
    LetterMakeEditTopScene* editor = showEditor(writtenLetter());
    ASSERT_TRUE(editor);
    editor->callbackTool(LetterMakeEditTopScene::Stationery);
    frames(2);
    // The popup becomes the running screen after the frames, not within the tool's callback.
    auto* list = running<LetterMakeStationalyChangePopup>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getRows().size(), 2u);
    EXPECT_EQ(list->getRows()[0].item_id, 41u);
    EXPECT_EQ(list->getRows()[1].item_id, 42u);

    // Row 1 is item 42, the sheet the letter already has; the player owns one of it.
    list->choose(1);
    frames(2);
    auto* check = running<LetterMakeStationalyChangeCheckPopup>();
    ASSERT_TRUE(check);
    EXPECT_EQ(check->getOwned(), 1);
    check->callbackNo(nullptr);
    // Saying no leads to the list again. It is fetched anew below, since the pointer held from
    // before need not be the list now running.
    ASSERT_TRUE(waitFor([] { return running<LetterMakeStationalyChangePopup>() != nullptr; }));

    running<LetterMakeStationalyChangePopup>()->choose(0);
    frames(2);
    ASSERT_TRUE(running<LetterMakeStationalyChangeCheckPopup>());
    // Row 0 is item 41, with the three sheets from the download.
    EXPECT_EQ(running<LetterMakeStationalyChangeCheckPopup>()->getOwned(), 3);
    running<LetterMakeStationalyChangeCheckPopup>()->callbackYes();
    ASSERT_TRUE(waitFor([] { return screen<LetterMakeEditTopScene>() != nullptr; }));
    const LetterMakeEditTopScene* rebuilt = screen<LetterMakeEditTopScene>();
    EXPECT_EQ(rebuilt->getEntryCode(), LetterMakeStationalyChangePopup::kEntryCode);
    EXPECT_EQ(rebuilt->getLetter().itemId, 41u);
    // The image id follows the item: it is taken over from the owned item's data together with the
    // new item id.
    EXPECT_EQ(rebuilt->getLetter().stationeryImgId, UserItem::getInstance()->getData(41).img_id);
    EXPECT_EQ(rebuilt->getLetter().bgId, 1u);
    expectTheRestKept(rebuilt->getLetter());
    EXPECT_EQ(UserItem::getInstance()->getNum(41), 3) << "the sheet is spent by the send only";
}

// The four changes stand on one translucent field split by a brown line
// between their columns; preview and send each stand on a mount of their own.
TEST_F(LetterEditChangeServerTest, theToolFrameGroupsTheChangesOnAFieldAndMountsPreviewAndSend)
{
    LetterMakeEditTopScene* editor = showEditor(writtenLetter());
    ASSERT_TRUE(editor);
    // The frame has no accessor used here, so it is reached as the parent of one of its buttons.
    engine::Node* frame = editor->getTool(LetterMakeEditTopScene::Stationery)->getParent();
    ASSERT_TRUE(frame);
    auto* field = dynamic_cast<engine::Scale9Sprite*>(frame->getChildByTag(LetterMakeEditTopScene::kToolFieldTag));
    ASSERT_TRUE(field) << "no field under the changes";
    EXPECT_LT(field->getOpacity(), 255) << "the field lets the frame show through";
    // Field and buttons are children of the same frame, so the box and the buttons' positions can
    // be compared without conversion.
    const engine::Rect area = field->getBoundingBox();
    for (auto tool : { LetterMakeEditTopScene::Stationery, LetterMakeEditTopScene::Expression,
             LetterMakeEditTopScene::Background, LetterMakeEditTopScene::FixedPhrase }) {
        const engine::Node* button = editor->getTool(tool);
        EXPECT_TRUE(area.containsPoint(button->getPosition())) << int(tool);
        // The lower z order keeps the field under the buttons; drawn above them it would cover
        // them.
        EXPECT_LT(field->getLocalZOrder(), button->getLocalZOrder()) << int(tool);
    }
    auto* line = dynamic_cast<engine::Sprite*>(field->getChildByTag(LetterMakeEditTopScene::kToolFieldLineTag));
    ASSERT_TRUE(line);
    ASSERT_TRUE(line->getTexture());
    EXPECT_NE(line->getTexture()->getPath().find("Telescopic/General/VerticalLineBrown.png"), std::string::npos);
    // The line is a child of the field and the buttons are children of the frame, so all three
    // points are taken to world space before they are compared.
    const engine::Vec2 lineAt = field->convertToWorldSpace(line->getPosition());
    const engine::Vec2 left = frame->convertToWorldSpace(editor->getTool(LetterMakeEditTopScene::Stationery)->getPosition());
    const engine::Vec2 right = frame->convertToWorldSpace(editor->getTool(LetterMakeEditTopScene::Expression)->getPosition());
    EXPECT_NEAR(lineAt.x, (left.x + right.x) / 2, 0.5f) << "the line parts the two columns";
    EXPECT_NEAR(line->getBoundingBox().size.height, LetterMakeEditTopScene::kToolFieldSize.height - 10, 0.5f);
    for (auto tool : { LetterMakeEditTopScene::Preview, LetterMakeEditTopScene::Send }) {
        const engine::Node* button = editor->getTool(tool);
        // The mounts' tags are one base number plus the tool's own number, which gives preview and
        // send a mount each.
        const engine::Node* mount = frame->getChildByTag(LetterMakeEditTopScene::kToolMountTag + tool);
        ASSERT_TRUE(mount) << "no mount behind tool " << int(tool);
        EXPECT_EQ(mount->getPosition(), button->getPosition()) << int(tool);
        // A mount is 5 percent wider and 10 percent taller than its button: behind one of 100 by
        // 50 it would measure 105 by 55.
        EXPECT_NEAR(mount->getContentSize().width, button->getContentSize().width * 1.05f, 0.5f) << int(tool);
        EXPECT_NEAR(mount->getContentSize().height, button->getContentSize().height * 1.1f, 0.5f) << int(tool);
        EXPECT_LT(mount->getLocalZOrder(), button->getLocalZOrder()) << int(tool);
    }
}

// The stationery's pack comes from the API host and is read where the stand-in
// server's paths say: the page is written on the sheet the pack brings, on a
// window of the same size before and after it has come.
TEST_F(LetterEditChangeServerTest, thePageIsWrittenOnTheSheetItsStationerysPackBrings)
{
    Variant paths;
    ASSERT_TRUE(RapidJsonEx::parseJson(
        support::readFile(support::sourceDir() + "/devserver/fixtures/define/path.json"), paths));
    // Without these paths the client would not know where to ask for the pack, and the sheet would
    // never replace its mount.
    DefinePathUtil::getInstance()->setDefineContents(paths.getMap());
    // The mount is taken before the screen's first frame: on a loaded machine
    // the pack may already have come by the end of its second.
    MyScene* built = LetterMakeEditTopScene::scene(writtenLetter(), 0);
    ASSERT_TRUE(built);
    LetterMakeEditTopScene* editor = nullptr;
    // The scene wraps the editor among its children; the first one of the right type is taken.
    for (engine::Node* child : built->getChildren())
        if (!editor)
            editor = dynamic_cast<LetterMakeEditTopScene*>(child);
    ASSERT_TRUE(editor);
    auto* sheet = dynamic_cast<engine::Sprite*>(editor->getPageLabel()->getParent());
    ASSERT_TRUE(sheet);
    // The story's text window, 295 by 120 points, in this test's pixels.
    const float scale = 2 / engine::Director::getInstance()->getContentScaleFactor();
    const engine::Size window(295 * scale, 120 * scale);
    EXPECT_EQ(sheet->getContentSize(), window) << "the mount stands where the sheet will";
    // Only the texture's address is kept, as a mark of the state before loading. The wait below
    // ends when the same sprite shows a different texture.
    const engine::Texture2D* mount = sheet->getTexture();
    engine::Director::getInstance()->replaceRootScene(built);
    ASSERT_TRUE(waitFor([&] { return sheet->getTexture() != mount; })) << "the sheet never came";
    // The number in the frame's name is the item id of the written letter, so the pack that came
    // is the one for its sheet.
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("item_stationery_42.png"), nullptr);
    EXPECT_EQ(sheet->getContentSize(), window);
}

TEST_F(LetterEditChangeServerTest, withoutStationeryTheListIsEmptyAndClosesToTheEditor)
{
    // Dropping the instance throws away the items the download stored, while the rest of the
    // set-up stays.
    UserItem::delInstance();
    showEditor(writtenLetter())->callbackTool(LetterMakeEditTopScene::Stationery);
    frames(2);
    auto* list = running<LetterMakeStationalyChangePopup>();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->getRows().empty());
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 0);
    // The list lies on top of the editor, so one pop is enough to bring the editor back.
    engine::Director::getInstance()->popScene();
    ASSERT_TRUE(waitFor([] { return screen<LetterMakeEditTopScene>() != nullptr; }));
}

TEST_F(LetterEditChangeServerTest, backgroundsFillRowsOfThreeAndTheChosenOneIsTheLettersAfterYesOnly)
{
    ASSERT_TRUE(storeSevenBackgrounds());

    showEditor(writtenLetter())->callbackTool(LetterMakeEditTopScene::Background);
    frames(2);
    auto* list = running<LetterMakeBgListPopup>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getBackgrounds().size(), 7u);
    EXPECT_EQ(list->getBackgrounds()[0].imgId, 26u) << "larger sort id first";
    // Seven backgrounds in rows of three make 3 + 3 + 1, so three rows, the last holding a single
    // thumbnail.
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 3);
    engine::ui::TableViewCell* last = list->tableCellAtIndex(list->getTable(), 2);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->getChildrenCount(), 1u);
    // A thumbnail's tag is its index in the whole list, not in its row: row 2 begins at 2 * 3 = 6.
    EXPECT_TRUE(last->getChildByTag(6));

    list->choose(6);
    frames(2);
    auto* check = running<LetterMakeBgCheckScene>();
    ASSERT_TRUE(check);
    // The list is sorted downwards, so index 6 is the entry with sort id 0, the first one stored.
    EXPECT_EQ(check->getBackground().name, "背景0");
    check->callbackNo(nullptr);
    ASSERT_TRUE(waitFor([] { return running<LetterMakeBgListPopup>() != nullptr; }));
    // After a no the list still carries the letter with background 1; the choice had not been
    // written into it.
    EXPECT_EQ(running<LetterMakeBgListPopup>()->getLetter().bgId, 1u);

    running<LetterMakeBgListPopup>()->choose(6);
    frames(2);
    ASSERT_TRUE(running<LetterMakeBgCheckScene>());
    running<LetterMakeBgCheckScene>()->callbackYes();
    ASSERT_TRUE(waitFor([] { return screen<LetterMakeEditTopScene>() != nullptr; }));
    const LetterMakeEditTopScene* rebuilt = screen<LetterMakeEditTopScene>();
    EXPECT_EQ(rebuilt->getEntryCode(), LetterMakeBgCheckScene::kEntryCode);
    // The letter takes the image id, 20. The same entry's adv_bg_id is 10, so a mix-up of the two
    // would show here.
    EXPECT_EQ(rebuilt->getLetter().bgId, 20u);
    EXPECT_EQ(rebuilt->getLetter().itemId, 42u);
    expectTheRestKept(rebuilt->getLetter());

    // A stale index (the store changed under the list) opens nothing.
    EXPECT_EQ(LetterMakeBgCheckScene::scene(writtenLetter(), 7), nullptr);
    // With the store emptied even index 0 is out of range, and the check makes no scene for it.
    // The list itself still opens and has no rows.
    ASSERT_TRUE(UserLetterBg::writeData(VariantMap {}));
    EXPECT_EQ(LetterMakeBgCheckScene::scene(writtenLetter(), 0), nullptr);
    auto* emptyList = show<LetterMakeBgListPopup>(LetterMakeBgListPopup::scene(writtenLetter()));
    ASSERT_TRUE(emptyList);
    EXPECT_EQ(emptyList->numberOfCellsInTableView(emptyList->getTable()), 0);
}

TEST_F(LetterEditChangeServerTest, aTapOnTheLineTwoRowsOfBackgroundsShareOpensOneCheck)
{
    ASSERT_TRUE(storeSevenBackgrounds());
    // Touches reach the screen through a window of the phone's size.
    engine::View* window = engine::View::create("test");
    window->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
    engine::Director* director = engine::Director::getInstance();
    // The window is set before the editor is shown, so the list is laid out for the size the
    // touches are converted with.
    director->setView(window);
    director->setContentScaleFactor(2);
    showEditor(writtenLetter())->callbackTool(LetterMakeEditTopScene::Background);
    frames(30);
    auto* list = running<LetterMakeBgListPopup>();
    ASSERT_TRUE(list);
    // The depth with the list open is the base line; what a tap opens is counted from here.
    const std::size_t depth = director->getSceneStackDepth();
    // The rows stand a thumbnail's drawn height apart: the first row's foot is the second row's top.
    engine::ui::TableViewCell* first = list->getTable()->cellAtIndex(0);
    ASSERT_TRUE(first);
    engine::Node* thumb = first->getChildByTag(0);
    ASSERT_TRUE(thumb);
    const engine::Rect drawn = thumb->getBoundingBox();
    // The first point lies on the edge two rows share, where both could answer the touch. The
    // second, in the middle of the thumbnail, is an ordinary tap for comparison.
    for (const float y : { drawn.getMinY(), drawn.getMidY() }) {
        // The point goes from the row's own space to world space and then to screen space, which
        // is what the window's touch functions are given.
        const engine::Vec2 at = window->convertWorldToScreen(first->convertToWorldSpace({ drawn.getMidX(), y }));
        window->handleTouchBegan(1, at);
        window->handleTouchEnded(1, at);
        frames(2);
        // Both numbers are unsigned, so if the tap had closed the list the difference would wrap
        // to a huge value and fail as well.
        EXPECT_EQ(director->getSceneStackDepth() - depth, 1u) << "a tap " << y - drawn.getMinY() << " over the foot";
        // A loop and not a single pop, so that two checks opened by one tap would both be gone
        // before the next point is tried.
        while (director->getSceneStackDepth() > depth)
            director->popScene();
        frames(30);
        // It has to be the very same list, because first and drawn were taken from it and are used
        // again for the second point.
        ASSERT_EQ(running<LetterMakeBgListPopup>(), list);
    }
}

// Eight faces do not fit the list's frame: a finger's drag brings the last
// one in, the bar beside the list follows it down, and a tap there leaves
// the list where it is. The figure, drawn at twice its size, shows only
// inside its box.
TEST_F(LetterEditChangeServerTest, theFaceListScrollsToItsLastFaceWithItsBarAndTheFigureStaysInItsBox)
{
    useWindow();
    // The helper's own ASSERTs would return from the helper only; the macro makes such a failure
    // stop this test too.
    ASSERT_NO_FATAL_FAILURE(avatartest::installLobbyRigMotion(DefineUtil::getDefine().DEF_WEAPON_MOTION_USUAL));
    engine::Director* director = engine::Director::getInstance();
    engine::View* window = director->getView();
    director->pushScene(LetterMakeExpressionChangePopup::scene(writtenLetter()));
    frames(60);
    auto* faces = running<LetterMakeExpressionChangePopup>();
    ASSERT_TRUE(faces);
    engine::ui::TableView* table = faces->getTable();
    ASSERT_TRUE(table);
    const auto worldRect = support::worldRectOf;
    const auto centre = support::centreOf;
    // A face counts as shown when it has a button and that button's centre lies inside the table.
    // A row with no button gives null, and the check stops there.
    const auto shown = [&](std::uint8_t face) {
        engine::Node* button = faces->getRowButton(face);
        return button && worldRect(table).containsPoint(centre(button));
    };
    const engine::Rect view = worldRect(table);

    ASSERT_TRUE(faces->getScrollBar()) << "no bar beside the list";
    const engine::Rect bar = worldRect(faces->getScrollBar());
    EXPECT_GE(bar.getMinX(), view.getMaxX()) << "the bar stands right of the list";
    EXPECT_GE(bar.size.height, view.size.height);
    ScrollBar* thumb = nullptr;
    // Takes the first ScrollBar among the children and keeps it for the rest of the loop.
    for (engine::Node* child : faces->getScrollBar()->getChildren())
        thumb = thumb ? thumb : dynamic_cast<ScrollBar*>(child);
    ASSERT_TRUE(thumb);
    const float thumbAtTop = thumb->getPositionY();
    EXPECT_TRUE(shown(0));
    // Face 7 must start out of sight, otherwise the drag below would prove nothing.
    EXPECT_FALSE(shown(7));

    const engine::Vec2 from(view.getMidX(), view.getMinY() + 10);
    window->handleTouchBegan(1, window->convertWorldToScreen(from));
    // The finger moves up by 18 in each of ten frames, 180 in all, and is lifted at the same
    // point. Moving in steps lets the table follow the touch frame by frame.
    for (int step = 1; step <= 10; ++step) {
        window->handleTouchMoved(1, window->convertWorldToScreen(from + engine::Vec2(0, 18.0f * step)));
        frames(1);
    }
    window->handleTouchEnded(1, window->convertWorldToScreen(from + engine::Vec2(0, 180)));
    // The frames after the release let the list come to rest before positions are read.
    frames(90);
    ASSERT_TRUE(shown(7)) << "the last face cannot be reached";
    // The y axis points up, so a thumb that follows the list down has a smaller y than at the
    // start.
    EXPECT_LT(thumb->getPositionY(), thumbAtTop) << "the bar stays at the top";

    // The button's place is read after the list has stopped, and the tap has a touch id of its
    // own, apart from the drag's.
    const engine::Vec2 last = window->convertWorldToScreen(centre(faces->getRowButton(7)));
    window->handleTouchBegan(2, last);
    frames(2);
    window->handleTouchEnded(2, last);
    frames(2);
    EXPECT_EQ(faces->getSelected(), 7);
    EXPECT_TRUE(shown(7)) << "the tap moved the list";

    engine::RenderState* state = engine::RenderState::getInstance();
    // Emptied first, so the last entry read during the visit belongs to this drawing and not to an
    // earlier frame.
    state->clearScissorHistory();
    bool cut = false;
    engine::Rect cutTo;
    // The walker is called for the nodes of the visit. At the figure it notes whether clipping is
    // on and which rectangle was set last, the one in force when the figure is drawn.
    engine::Node::VisitWalker old = engine::Node::setVisitWalker([&](const engine::Node* node, int) {
        if (node == faces->getPreview() && state->isScissorEnabled() && !state->getScissorHistory().empty()) {
            cut = true;
            cutTo = state->getScissorHistory().back().rect;
        }
    });
    ASSERT_TRUE(faces->getPreview()) << "no figure";
    // Visiting the box alone draws the figure without the rest of the popup, whose list could set
    // clipping of its own.
    faces->getPreviewBox()->visit();
    // The walker holds references to this test's locals, so the former one is put back as soon as
    // the visit is done.
    engine::Node::setVisitWalker(old);
    ASSERT_TRUE(cut) << "the figure is drawn over the popup";
    const engine::Rect box = worldRect(faces->getPreviewBox());
    // The clip leaves out 3.5 at the left, right and top and nothing at the bottom. A box at 10,
    // 10 of 100 by 100 is cut to x 13.5, y 10, width 93 and height 96.5.
    EXPECT_EQ(cutTo, engine::Rect(box.origin.x + 3.5f, box.origin.y, box.size.width - 7, box.size.height - 3.5f));
    // Clipping must be off again after the box, or whatever is drawn next would be cut to it.
    EXPECT_FALSE(state->isScissorEnabled());
}

} // namespace
