/*
 * Supplies the pieces the letter screens share: the frame around a screen, scene changes, the
 * tutorial's pointers, request start-up and the stationery list. A screen calls addFrame first and
 * hands the returned Frame to addStationeryList, which sizes the table to the space between header
 * and footer. The popup tours run in steps on one overlay, from the talk to the arrow on the body
 * and then to the finger on the yes button. Nodes made here belong to the layer or popup they are
 * added to, and callers keep plain pointers.
 */
#include "letter/screens/LetterScreenParts.h"

#include "letter/screens/LetterMakeTradeSelectScene.h"
#include "letter/screens/LetterTutorialBase.h"

#include "core/ConnectBase.h"
#include "data/Define.h"
#include "reward/data/Item.h"
#include "reward/data/UserItem.h"
#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/TableView.h"

#include <utility>

// Either pointer in the returned Frame may be null when its part could not be created;
// addStationeryList then counts its height as 0. An empty back is allowed and makes the header's
// button do nothing.
LetterScreenParts::Frame LetterScreenParts::addFrame(
    engine::Node* layer, const char* background, const std::string& title, std::function<void()> back)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Sprite* picture = Layout::createSpriteOrEmpty(background);
    picture->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    layer->addChild(picture, -2);
    Frame frame;
    frame.header = HeaderEx::create(title, [back = std::move(back)] {
        if (back)
            back();
    });
    if (frame.header) {
        // Positions are centres, so half the header's own height is taken off the top edge: with
        // an origin of 0, a visible height of 568 and a header of 60, it stands at 538.
        frame.header->setPosition(
            origin.x + visible.width / 2, origin.y + visible.height - frame.header->getContentSize().height / 2);
        layer->addChild(frame.header, HeaderEx::kLocalZ);
    }
    frame.footer = Footer::create();
    if (frame.footer) {
        frame.footer->setPosition(origin.x + visible.width / 2, origin.y + frame.footer->getContentSize().height / 2);
        layer->addChild(frame.footer, HeaderEx::kLocalZ);
    }
    return frame;
}

// A null layer gives a null scene, which replaceRoot ignores, so a screen that failed to build
// leaves the current one standing.
MyScene* LetterScreenParts::sceneOf(engine::Node* layer, const char* name)
{
    MyScene* scene = layer ? MyScene::create() : nullptr;
    if (scene) {
        scene->setName(name);
        scene->addChild(layer);
    }
    return scene;
}

void LetterScreenParts::replaceRoot(engine::Scene* scene)
{
    if (scene)
        engine::Director::getInstance()->replaceRootScene(scene);
}

// The short form of the tour, without talk or arrow. The overlay struct is a local copy, but its
// layer lives on as the popup's child.
void LetterScreenParts::pointTourAtYes(engine::Node* popup, PopupBase* frame)
{
    if (!popup || !frame)
        return;
    NpcTourWindow::Overlay overlay = NpcTourWindow::createOverlay();
    if (!overlay.layer)
        return;
    popup->addChild(overlay.layer, 10);
    overlay.layer->setVisible(true);
    liftWithFinger(overlay, frame->getYesButton());
}

// Clears the tour before filling it, so that no pointer from an earlier run remains. A null talk
// afterwards tells the caller that no page was opened.
void LetterScreenParts::openPopupTour(
    engine::Node* popup, std::uint32_t textId, PopupTour& tour, std::function<void()> next)
{
    tour = {};
    tour.overlay = NpcTourWindow::createOverlay();
    if (!popup || !tour.overlay.layer)
        return;
    popup->addChild(tour.overlay.layer, 10);
    tour.talk = NpcTourWindow::openPage(tour.overlay.layer, tutorialFlag(), textId,
        [popup] { LetterTutorialBase::noLayerUseEndTutorialConnect(popup); }, std::move(next));
}

void LetterScreenParts::openPopupTourToYes(
    engine::Node* popup, std::uint32_t textId, engine::Node* body, engine::Node* yes, PopupTour& tour)
{
    // The callbacks below run long after this call and reach the tour through this pointer. The
    // caller must therefore pass a member of the popup, never a local variable.
    PopupTour* kept = &tour; // the popup's own, living as long as its talk
    openPopupTour(popup, textId, tour, [kept, yes] { liftWithFinger(kept->overlay, yes); });
    if (!tour.talk || !body)
        return;
    // No check of the layer is needed in this callback, because a talk exists only when the layer
    // was created.
    tour.talk->setMsgFunc(1, [kept, body] {
        const NpcTourWindow::Overlay& overlay = kept->overlay;
        overlay.layer->setClippingBg(body);
        if (overlay.arrow) {
            overlay.arrow->setVisible(true);
            overlay.arrow->setPointMove(body, 0, 20, false, 0);
            // The shift is relative to where setPointMove left the arrow, so it must come after
            // that call. For a body 250 high the arrow moves up by 125.
            overlay.arrow->setPositionY(overlay.arrow->getPositionY() + body->getContentSize().height / 2);
        }
    });
}

// Ends the arrow's step and begins the finger's. A null node changes nothing, so a popup without a
// yes button keeps the overlay as it is. The struct is const, yet the nodes it points to are
// shared and do change.
void LetterScreenParts::liftWithFinger(const NpcTourWindow::Overlay& overlay, engine::Node* node)
{
    if (!overlay.layer || !node)
        return;
    overlay.layer->refresh();
    if (overlay.arrow)
        overlay.arrow->setVisible(false);
    overlay.layer->floatNode(node, 0);
    if (overlay.finger) {
        overlay.finger->setVisible(true);
        overlay.finger->setPointMove(node, 225, 10, false, 0);
    }
}

void LetterScreenParts::backToLobby() { replaceRoot(SceneTable::create(SceneTable::Screen::Lobby)); }

// Returns false only when there is no request, in which case done never runs; true means started,
// not succeeded. The callbacks are set before connect, so that even an immediate answer finds
// them. Each error given up leads to the lobby, which is why the letter send, whose letter must
// survive, wires its own request instead.
bool LetterScreenParts::start(engine::Node* owner, ConnectBase* request, std::function<void()> done)
{
    if (!request)
        return false;
    owner->addChild(request);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate(std::move(done));
    request->setOnErr([] { backToLobby(); });
    request->connect();
    return true;
}

// The action is called without a test, so it must not be empty, unlike the back action of
// addFrame.
engine::Node* LetterScreenParts::makeShortcutButton(const engine::Size& size, const std::string& label,
    const char* icon, float iconX, float iconDy, std::function<void()> action)
{
    engine::Scale9Sprite* button = Layout::makeSelectYellowFrame(size);
    if (engine::Sprite* picture = Layout::createSpriteOrEmpty(icon)) {
        // A negative iconX means "place by the icon's own width": an icon 40 wide is centred at 40
        // and covers 20 to 60. Other values are taken as the centre itself.
        picture->setPosition(iconX < 0 ? picture->getContentSize().width : iconX, size.height / 2 + iconDy);
        button->addChild(picture);
    }
    engine::Label* text = engine::Label::createWithTTF(label, kFont, 12);
    text->setTextColor(NamedColor::WHITE_4B);
    text->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    text->setPosition(size.width / 2 + 8, size.height / 2 - 4);
    button->addChild(text);
    if (TouchNode* touch = TouchNode::addTouchNode(
            button, [action = std::move(action)](engine::Ref*) { action(); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.05f);
    return button;
}

engine::Node* LetterScreenParts::makeEmptyPanel(const std::string& text, const std::string& label, const char* icon,
    float iconX, float iconDy, std::function<void()> action)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size(260, 160);
    engine::Scale9Sprite* panel = Layout::makeBrackFrame(size);
    // The height is half the design height above the origin, not half the visible height, so the
    // panel does not move with taller screens. The tag lets a screen find the panel later.
    panel->setPosition(origin.x + visible.width / 2, origin.y + kDesignHalfHeight);
    panel->setTag(kEmptyPanelTag);
    engine::Label* notice = engine::Label::createWithTTF(text, kFont, 18);
    notice->setTextColor(NamedColor::YELLOW_4B);
    notice->setPosition(size.width / 2, size.height / 2 + 30);
    panel->addChild(notice);
    engine::Node* button
        = makeShortcutButton(engine::Size(size.width - 25, 50), label, icon, iconX, iconDy, std::move(action));
    button->setPosition(size.width / 2, size.height / 2 - 30);
    panel->addChild(button);
    return panel;
}

// hasRows must agree with the source, since it alone chooses between scroll bar and empty panel.
// The table is added in both cases, and the result is null when it could not be created.
engine::ui::TableView* LetterScreenParts::addStationeryList(engine::Node* layer, const Frame& frame,
    engine::ui::TableViewDataSource* source, engine::ui::TableViewDelegate* delegate, bool hasRows,
    float barShortening, bool barAtScreenMiddle)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float footer = frame.footer ? frame.footer->getContentSize().height : 0;
    const float header = frame.header ? frame.header->getContentSize().height : 0;
    const engine::Size tableSize(visible.width, visible.height - footer - header);
    engine::ui::TableView* table = engine::ui::TableView::create(source, tableSize);
    if (table) {
        table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
        table->setDelegate(delegate);
        table->setPosition(origin.x, origin.y + footer);
        layer->addChild(table);
        // Asks the source for its rows during this call, so the screen must have filled them
        // beforehand.
        table->reloadData();
    }
    if (hasRows) {
        const float barHeight = tableSize.height - barShortening;
        if (engine::Node* bar = table ? ScrollBar::createBarNode(table, engine::Size(2, barHeight)) : nullptr) {
            // With a visible height of 568, a footer of 50, a header of 60 and a shortening of 8,
            // the table is 458 high and the bar 450. Its centre is then 284 at the screen's
            // middle, or 275 when it stands on the footer.
            const float middle = barAtScreenMiddle ? visible.height / 2 : barHeight / 2 + footer;
            bar->setPosition(origin.x + visible.width - 5, origin.y + middle);
            layer->addChild(bar);
        }
        return table;
    }
    layer->addChild(makeEmptyPanel("便箋を所持していません", "交換所", "Parts/Letter/IconCoinFriend.png", -1, 0, [] {
        // Pushed rather than replaced, so closing the exchange choice returns to this list.
        if (MyScene* exchanges = LetterMakeTradeSelectScene::scene())
            engine::Director::getInstance()->pushScene(exchanges);
    }));
    return table;
}

engine::ui::TableViewCell* LetterScreenParts::stationeryCell(
    engine::ui::TableView* table, const std::vector<UserItemData>& rows, ssize_t idx, engine::Node*& row)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // A reused cell still carries the row it showed before, which would otherwise remain under the
    // new one.
    cell->removeAllChildren();
    row = nullptr;
    // An index outside the rows gives an empty cell and a null row, so the caller must test row
    // before adding to it.
    if (idx < 0 || static_cast<std::size_t>(idx) >= rows.size())
        return cell;
    row = Item::getItemInfoCellImage(rows[static_cast<std::size_t>(idx)], { 300, 70 });
    if (row) {
        // The centre of a cell of 320 by 80; the row of 300 by 70 leaves margins of 10 at the
        // sides and 5 above and below. Its tag is the row's index.
        row->setPosition(160, 40);
        cell->addChild(row, 0, static_cast<int>(idx));
    }
    return cell;
}

// The result is the caller's own list, taken at this moment; items gained or used later need
// another call.
std::vector<UserItemData> LetterScreenParts::ownedStationery()
{
    const Define d = DefineUtil::getDefine();
    return UserItem::getInstance()->getVectorKindFilterData(
        d.DEF_ITEM_KIND_CONSUMED_ITEM, d.DEF_CONSUMED_ITEM_KIND_STATIONERY);
}

// The same flag that tutorialDone reads, widened for the tour's talk; the two must stay on one
// flag, or the tour would not match the state the screens test.
std::uint64_t LetterScreenParts::tutorialFlag()
{
    return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_LETTER9);
}

// Asked afresh on each call and not cached here, so a button wired during the tutorial behaves
// normally once the flag is set.
bool LetterScreenParts::tutorialDone()
{
    return UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_LETTER9);
}
