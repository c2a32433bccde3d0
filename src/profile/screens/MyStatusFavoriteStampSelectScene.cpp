/*
 * Builds the favourite stamp editor, its two confirmations and its save screen, and routes drags
 * between them. Edits go to `m_edit`; `reloadAll` then redraws the pager, the counter and the
 * owned list from it, so no node holds state of its own worth keeping. A drag is remembered in
 * `m_dragStamp`, `m_dragPage` and `m_dragSlot` from its start until a drop, a cancel or the next
 * drag image clears them. The drop areas are built once for the slots of one page and are told the
 * new page number whenever the pager settles. Closing pushes the save screen if the edit reports a
 * change, and pops the editor afterwards.
 */
#include "profile/screens/MyStatusFavoriteStampSelectScene.h"

#include "data/Define.h"
#include "ui/ArrowAction.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/ModalLayer.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
// Key of the scheduled close in `callbackReturn`.
constexpr const char* kCloseKey = "return_scene";
constexpr float kWindowWidth = 300;
// The window's inner layout derives from this size: the page area, the arrows, the counters and,
// below the window, the buttons and the list.
constexpr float kWindowHeight = 170;
constexpr float kCellWidth = StatusStampCell::kWidth;
constexpr float kRowHeight = 68;
const engine::Size kButtonSize(115, 30);

// May give null, so callers check before they place or add the label.
engine::Label* label(const std::string& text, float size, const engine::Color3B& colour)
{
    engine::Label* made = engine::Label::createWithTTF(text, kFont, size);
    if (made)
        made->setColor(colour);
    return made;
}

// An existing label of the parent gets the text, else a new one is added.
engine::Label* setLabel(engine::Node* parent, int tag, const std::string& text, const engine::Color3B& colour,
    const engine::Vec2& anchor)
{
    // Null comes back both when an old label was updated and when no new one could be made.
    // Callers set a position only on a non-null result, so a label is placed once, at its
    // creation, and later calls change its text alone.
    if (auto* old = dynamic_cast<engine::Label*>(parent->getChildByTag(tag))) {
        old->setString(text);
        return nullptr;
    }
    engine::Label* made = label(text, 10, colour);
    if (!made)
        return nullptr;
    // Labels with a side anchor keep that edge fixed when a later text is longer or shorter; only
    // the free end moves.
    made->setAnchorPoint(anchor);
    parent->addChild(made, 100, tag);
    return made;
}

Define defines() { return DefineUtil::getDefine(); }

} // namespace

MyScene* MyStatusFavoriteStampSelectScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    MyStatusFavoriteStampSelectScene* layer = create();
    // Either part missing gives null, so nothing half built is pushed.
    if (!scene || !layer)
        return nullptr;
    scene->setName("MyStatusFavoriteStampSelectScene");
    scene->addChild(layer);
    return scene;
}

MyStatusFavoriteStampSelectScene* MyStatusFavoriteStampSelectScene::create()
{
    auto* layer = new MyStatusFavoriteStampSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool MyStatusFavoriteStampSelectScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("MyStatusFavoriteStampSelectScene");
    clearDrag();
    // Needed before the counter, the pages and the list are built below, since all of them read
    // the edit.
    m_edit = ChatStampManager::getInstance()->createEditManager();
    if (!m_edit)
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(background, 0);

    HeaderTitle* header = HeaderTitle::createTitleClose(kTitle, [this] { callbackReturn(); });
    if (!header)
        return false;
    const float headerHeight = header->getContentSize().height;
    header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight / 2);
    addChild(header, 3);

    m_window = Layout::makeChatDetailWindow(engine::Size(kWindowWidth, kWindowHeight));
    if (!m_window)
        return false;
    // The layout runs from the top down, each part placed from the bottom edge of the one before:
    // header, window, buttons, tab line, message panel, list. Changing one height moves everything
    // under it.
    const float windowTop = origin.y + visible.height - headerHeight - 5;
    m_window->setPosition(origin.x + visible.width / 2, windowTop - kWindowHeight / 2);
    addChild(m_window, 1);
    const float windowLeft = m_window->getPositionX() - kWindowWidth / 2;
    const float windowRight = windowLeft + kWindowWidth;
    const float windowBottom = windowTop - kWindowHeight;

    const float buttonY = windowBottom - 5 - kButtonSize.height / 2;
    engine::Node* init = makeResetButton("初期状態に戻す", &MyStatusFavoriteStampSelectScene::callbackInit);
    engine::Node* reset = makeResetButton("変更を取消", &MyStatusFavoriteStampSelectScene::callbackReset);
    if (!init || !reset)
        return false;
    m_initButton = static_cast<engine::MenuItem*>(init);
    m_resetButton = static_cast<engine::MenuItem*>(reset);
    // The buttons stand 10 points inside the window's edges. With a width of 300 and buttons of
    // 115 there are 50 points between them.
    init->setPosition(windowLeft + 10 + kButtonSize.width / 2, buttonY);
    reset->setPosition(windowRight - 10 - kButtonSize.width / 2, buttonY);

    engine::Sprite* tabLine = Layout::createSpriteOrEmpty("Telescopic/General/SmallTabLineYellow.png");
    const float lineTop = buttonY - kButtonSize.height / 2 - 5;
    const engine::Size lineSize = tabLine->getContentSize();
    // An empty sprite has no width to divide by and stays unscaled. An image 16 wide on a screen
    // 320 wide is stretched by 20.
    if (lineSize.width > 0)
        tabLine->setScaleX(visible.width / lineSize.width);
    tabLine->setAnchorPoint({ 0.5f, 1 });
    tabLine->setPosition(origin.x + visible.width / 2, lineTop);
    addChild(tabLine, 1);
    const float panelTop = lineTop - lineSize.height;
    m_messagePanel = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 24));
    if (!m_messagePanel)
        return false;
    m_messagePanel->setAnchorPoint({ 0.5f, 0.5f });
    // The panel is 24 high and anchored at its middle, so its centre lies 12 under `panelTop` and
    // the list begins 24 under it.
    m_messagePanel->setPosition(origin.x + visible.width / 2, panelTop - 12);
    addChild(m_messagePanel, 2, kMessagePanelTag);
    // Decoration only: it has no action and takes no touches, and the editor works without it.
    if (ArrowAction* hint = ArrowAction::create(ArrowAction::Up, nullptr, "Parts/General/FlickIcon.png", 0.5f)) {
        hint->setTouchEnable(false);
        hint->setPosition(origin.x + visible.width / 2, panelTop);
        addChild(hint, 10);
    }

    // Gives 295 by 123.75. The pager sits at its own centre, 9 points above the window's bottom
    // edge, so the centre's height is 9 + 61.875 = 70.875.
    m_pageSize = engine::Size(kWindowWidth - 5, (kWindowHeight - 5) * 0.75f);
    m_pager = FeedPageLayer::create(this, defines().DEF_CHAT_STAMP_PAGE_MAX, 1);
    if (!m_pager)
        return false;
    m_pager->setPosition(kWindowWidth / 2, 9 + m_pageSize.height / 2);
    m_pager->setListener(this);
    // Pages are kept so that a dragged slot's node can outlive the turn of its page; `movePage`
    // drops them when no drag needs them.
    m_pager->setPageKeep(true);
    m_pager->setLoop(true);
    m_window->addChild(m_pager, 1);

    // The order matters from here on. The counters need the window, the panel and the pager; the
    // drop areas need the pager's position; and the pages and list cells copy `m_dropAreas` when
    // they are created, so `makeDropAreas` must come before `reloadPage` and `makeList`.
    pageNumUpdate(shownPage());
    registerUpdate();
    messagePanelUpdate(shownPage());
    makeArrows();
    makeDropAreas();
    m_pager->reloadPage();
    makeList(origin.y, panelTop - 24);

    engine::Menu* menu = engine::Menu::create();
    // At zero the menu shares the layer's coordinates, in which the two buttons were placed above.
    menu->setPosition(engine::Vec2::ZERO);
    menu->addChild(init);
    menu->addChild(reset);
    addChild(menu, 2);
    return true;
}

// Page 0 and slot 0 mean that the drag has no slot as its source, as with a stamp taken from the
// owned list. Real pages and slots count from 1.
void MyStatusFavoriteStampSelectScene::clearDrag()
{
    m_dragStamp.reset();
    m_dragPage = 0;
    m_dragSlot = 0;
}

// Takes a member function, so both buttons share one look and differ only in text and action. The
// caption is optional, the button is not: null makes `init` fail.
engine::Node* MyStatusFavoriteStampSelectScene::makeResetButton(
    const char* text, void (MyStatusFavoriteStampSelectScene::*action)(engine::Ref*))
{
    engine::Scale9Sprite* button = Layout::makeBlueBtn2(kButtonSize);
    if (!button)
        return nullptr;
    if (engine::Label* caption = label(text, 12, NamedColor::WHITE)) {
        caption->enableOutline(NamedColor::DEEPBLUE_4B, 1);
        caption->setPosition(kButtonSize.width / 2, kButtonSize.height / 2 - 6);
        button->addChild(caption);
    }
    return Layout::createMenuItemSpriteRenderScale(
        button, [this, action](engine::Ref* sender) { (this->*action)(sender); }, true, 1.2f, TouchSe::Select);
}

void MyStatusFavoriteStampSelectScene::makeArrows()
{
    // Both arrows are made by the same steps. One that cannot be built is skipped, and its zone
    // then stays empty, so a drag cannot turn the page on that side.
    for (const bool right : { true, false }) {
        ArrowAction* arrow = ArrowAction::createRegularSize(right ? ArrowAction::Right : ArrowAction::Left,
            [this, right](engine::Ref*) { movePage(right); }, "Parts/General/FlickIcon.png");
        if (!arrow)
            continue;
        if (TouchNode* touch = arrow->getTouchNode())
            touch->setTouchSe(TouchSe::Flick);
        const engine::Vec2 at(right ? kWindowWidth - 2 : 2, kWindowHeight / 2);
        arrow->setPosition(at);
        m_window->addChild(arrow, 10, right ? kRightArrowTag : kLeftArrowTag);
        // The zone is compared with the finger's world point.
        const engine::Size size = arrow->getContentSize();
        // The zone starts 6 points left of the arrow's position and is 6 wider than the arrow. For
        // an arrow of 20 by 30 the right one sits at (298, 85), and its zone covers x 292 to 318
        // and y 70 to 100 in the window, before the corner is converted to world space.
        const engine::Vec2 corner = m_window->convertToWorldSpace(engine::Vec2(at.x - 6, at.y - size.height / 2));
        (right ? m_rightZone : m_leftZone) = engine::Rect(corner.x, corner.y, size.width + 6, size.height);
    }
}

engine::Vec2 MyStatusFavoriteStampSelectScene::getSlotPos(std::uint8_t slot, const engine::Size& page)
{
    // Slots fill two rows of half the maximum each; the lower bound of 1 avoids a division by
    // zero. With ten slots, slot 7 has column 6 % 5 = 1 and row 6 / 5 = 1, which puts it at 0.34
    // of the width and 0.3 of the height. The slot must be at least 1, as 0 would wrap round in
    // the unsigned subtraction.
    const unsigned half = std::max(1u, static_cast<unsigned>(defines().DEF_CHAT_STAMP_SLOT_MAX) / 2);
    const unsigned column = (slot - 1u) % half;
    const unsigned row = (slot - 1u) / half;
    return engine::Vec2(page.width * (column + 1) * 0.17f, page.height * (0.8f - row * 0.5f));
}

void MyStatusFavoriteStampSelectScene::makeDropAreas()
{
    m_dropAreas.clear();
    // The slots' own places: the page's corner lies where the pager's does.
    const engine::Vec2 pageCorner(m_pager->getPositionX() - m_pageSize.width / 2, m_pager->getPositionY() - m_pageSize.height / 2);
    const unsigned slots = defines().DEF_CHAT_STAMP_SLOT_MAX;
    for (unsigned n = 1; n <= slots; ++n) {
        const auto slot = static_cast<std::uint8_t>(n);
        StatusStampDrop* drop = StatusStampDrop::create(StatusStampDrop::SLOT, StatusStampSlot::slotSize());
        if (!drop)
            continue;
        // The areas are children of this layer, not of the window, so the slot's place is
        // converted. They do not follow the window if it is moved later.
        drop->setPosition(m_window->convertToWorldSpace(pageCorner + getSlotPos(slot, m_pageSize)));
        drop->setPage(shownPage());
        drop->setSlot(slot);
        addChild(drop);
        m_dropAreas.push_back(drop);
    }
}

void MyStatusFavoriteStampSelectScene::makeList(float bottom, float top)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const float width = 320 - 10;
    // On a low screen nothing may be left under the panel; the height then stops at 0 instead of
    // going negative.
    m_listSize = engine::Size(width, std::max(0.0f, top - bottom));
    m_perRow = static_cast<std::uint8_t>(std::floor(width / kCellWidth));
    const std::size_t owned = ChatStampManager::getInstance()->getUserChatStampNum();
    // Rounds up, so a partly filled last row counts: 11 stamps at 5 per row give (11 + 4) / 5 = 3
    // rows. The number is set once here and not worked out again on a reload.
    m_rows = static_cast<std::uint16_t>((owned + m_perRow - 1) / m_perRow);
    m_rowSize = engine::Size(width, kRowHeight);
    // The cover is as wide as the screen, while the list itself is 310 wide.
    m_coverSize = engine::Size(visible.width, m_listSize.height);
    m_listOrigin = engine::Vec2(origin.x, bottom);
    m_table = engine::ui::TableView::create(this, m_listSize);
    // Without a table the editor still opens; the methods that use `m_table` check it for null.
    if (!m_table)
        return;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    m_table->setPosition(m_listOrigin);
    addChild(m_table, 1);
    m_table->reloadData();
    if (engine::Node* bar = ScrollBar::createBarNode(m_table, m_listSize.height)) {
        bar->setPosition(origin.x + visible.width - 5, bottom + m_listSize.height / 2);
        addChild(bar, 2);
    }
}

// In the layer's coordinates. `onStatusStampDragEnd` compares it with the finger's point to tell a
// drop on the list.
engine::Rect MyStatusFavoriteStampSelectScene::getListRect() const
{
    return engine::Rect(m_listOrigin.x, m_listOrigin.y, m_listSize.width, m_listSize.height);
}

// The pager counts from 0, the edit and the slots from 1. Gives 0 while there is no pager.
std::uint8_t MyStatusFavoriteStampSelectScene::shownPage() const
{
    return static_cast<std::uint8_t>(m_pager ? m_pager->getNowPage() + 1 : 0);
}

// --- Pages ---

engine::Node* MyStatusFavoriteStampSelectScene::nodeAtPage(FeedPageLayer* pager, std::uint16_t index)
{
    // A waiting page node is used again when the pager has one. Its slot nodes are then still
    // there under their tags, so only missing ones are created, and `viewUpdate` gives each the
    // new page, slot and stamp.
    engine::Node* node = pager->getWaitPageNode() ? pager->getWaitPageNode() : pager->makeNewPageNode();
    const auto page = static_cast<std::uint8_t>(index + 1);
    const ChatStampManager::SlotMap stamps = m_edit->getNowPageStamps(page);
    const unsigned slots = defines().DEF_CHAT_STAMP_SLOT_MAX;
    for (unsigned n = 1; n <= slots; ++n) {
        const auto slot = static_cast<std::uint8_t>(n);
        auto* node_slot = dynamic_cast<StatusStampSlot*>(node->getChildByTag(kSlotTagBase + slot));
        if (!node_slot) {
            node_slot = createStampSlot(page, slot);
            if (!node_slot)
                continue;
            node->addChild(node_slot, 0, kSlotTagBase + slot);
        }
        const auto found = stamps.find(slot);
        // Null empties the slot, which also clears the stamp that a reused node showed for its
        // former page.
        node_slot->viewUpdate(page, slot, found == stamps.end() ? nullptr : found->second.get());
    }
    return node;
}

StatusStampSlot* MyStatusFavoriteStampSelectScene::createStampSlot(std::uint8_t page, std::uint8_t slot)
{
    // Starts without a stamp; `nodeAtPage` fills it in straight afterwards.
    StatusStampSlot* node = StatusStampSlot::create(page, slot, nullptr);
    if (!node)
        return nullptr;
    node->setPosition(getSlotPos(slot, m_pageSize));
    if (!StatusStampSlot::isFixPage(page))
        node->setListener(this);
    // The node gets the shared areas of the page shown, not one of its own. They stay valid across
    // page turns because `dropAreaUpdate` changes their page number instead of building new ones.
    node->addCheckArea(std::vector<DropArea*>(m_dropAreas.begin(), m_dropAreas.end()));
    return node;
}

// Null when there is no pager, no page node or no slot under that tag.
StatusStampSlot* MyStatusFavoriteStampSelectScene::getShownSlot(std::uint8_t slot) const
{
    engine::Node* page = m_pager ? m_pager->getNowPageNode() : nullptr;
    return page ? dynamic_cast<StatusStampSlot*>(page->getChildByTag(kSlotTagBase + slot)) : nullptr;
}

void MyStatusFavoriteStampSelectScene::onFeedPageEnd()
{
    const std::uint8_t page = shownPage();
    pageNumUpdate(page);
    messagePanelUpdate(page);
    dropAreaUpdate(page);
    // Removed first on every turn, so leaving the presets frees the list and coming back to them
    // does not stack a second cover.
    removeChildByTag(kCoverTag);
    if (!StatusStampSlot::isFixPage(page))
        return;
    // The owned list cannot be used while the presets show.
    ModalLayer* cover = ModalLayer::create(this, m_coverSize);
    if (!cover)
        return;
    cover->setPosition(m_listOrigin);
    if (engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100), m_coverSize.width, m_coverSize.height))
        cover->addChild(dim);
    // Depth 5 puts it over the table at 1 and the scroll bar at 2.
    addChild(cover, 5, kCoverTag);
    cover->setEnable(true, true);
}

void MyStatusFavoriteStampSelectScene::dropAreaUpdate(std::uint8_t page)
{
    // A drop reports the page held by its area. Without this, a stamp dropped after a turn would
    // land on the page shown before.
    for (StatusStampDrop* drop : m_dropAreas)
        drop->setPage(page);
}

void MyStatusFavoriteStampSelectScene::movePage(bool right)
{
    if (!m_pager)
        return;
    // An arrow's turn carries no drag: the pages kept for one can go.
    m_pager->dropKeptPages();
    m_pager->pageMoveStart(right ? FeedPageLayer::Next : FeedPageLayer::Previous, 0);
}

// --- Counters ---

void MyStatusFavoriteStampSelectScene::registerUpdate()
{
    const Define define = defines();
    // The total takes in every page, the presets' one too: 10 slots on 6 pages with 12 stamps set
    // would read "[12/60]".
    const std::string text = "[" + std::to_string(m_edit->getInsertStampNum()) + "/"
        + std::to_string(define.DEF_CHAT_STAMP_SLOT_MAX * define.DEF_CHAT_STAMP_PAGE_MAX) + "]";
    if (engine::Label* made = setLabel(m_window, kRegisterTag, text, NamedColor::DEEPGRAY, { 1, 0.5f }))
        made->setPosition(kWindowWidth - 15, kWindowHeight - made->getContentSize().height / 2 - 15);
}

void MyStatusFavoriteStampSelectScene::pageNumUpdate(std::uint8_t page)
{
    // The title is an image that differs between preset and favourite pages, so it is replaced,
    // while the page number only gets a new text.
    m_window->removeChildByTag(kPageTitleTag);
    engine::Sprite* title = Layout::createSpriteOrEmpty(
        StatusStampSlot::isFixPage(page) ? "Parts/Status/TextStampFixed.png" : "Parts/Status/TextStampFav.png");
    title->setAnchorPoint({ 0, 0.5f });
    title->setPosition(15, kWindowHeight - title->getContentSize().height / 2 - 12);
    m_window->addChild(title, 100, kPageTitleTag);
    const std::string text
        = std::to_string(page) + "/" + std::to_string(defines().DEF_CHAT_STAMP_PAGE_MAX) + "ページ";
    if (engine::Label* made = setLabel(m_window, kPageNumberTag, text, NamedColor::DEEPGRAY, { 0.5f, 0.5f }))
        made->setPosition(kWindowWidth * 0.73f, kWindowHeight - made->getContentSize().height / 2 - 15);
}

void MyStatusFavoriteStampSelectScene::messagePanelUpdate(std::uint8_t page)
{
    const char* message = StatusStampSlot::isFixPage(page) ? "変更不可" : "長押ししてスライド";
    const engine::Size panel = m_messagePanel->getContentSize();
    // The owned count is written together with the first message only. Later calls change the
    // message and leave the count as it is.
    if (engine::Label* made = setLabel(m_messagePanel, kMessageTag, message, NamedColor::PINK, { 0, 0.5f })) {
        made->setPosition(5, panel.height * 0.5f - 4);
        const std::string owned
            = "[所持数:" + std::to_string(ChatStampManager::getInstance()->getUserChatStampNum()) + "]";
        if (engine::Label* count = setLabel(m_messagePanel, kOwnedTag, owned, NamedColor::PINK, { 1, 0.5f }))
            count->setPosition(panel.width - 5, panel.height * 0.5f - 4);
    }
}

// --- The owned list ---

engine::Size MyStatusFavoriteStampSelectScene::tableCellSizeForIndex(engine::ui::TableView*, ssize_t)
{
    return m_rowSize;
}

ssize_t MyStatusFavoriteStampSelectScene::numberOfCellsInTableView(engine::ui::TableView*)
{
    return static_cast<ssize_t>(m_rows);
}

engine::ui::TableViewCell* MyStatusFavoriteStampSelectScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    // A row used again still carries the cells of its former index; each is updated, removed or
    // added below.
    engine::ui::TableViewCell* row = table->dequeueCell();
    if (!row)
        row = engine::ui::TableViewCell::create();
    ChatStampManager* stamps = ChatStampManager::getInstance();
    for (unsigned c = 0; c < m_perRow; ++c) {
        // These tags start at 101 like those of the slots, which does no harm because cells hang
        // under a row and slots under a page node.
        const int tag = kCellTagBase + static_cast<int>(c);
        // Positions are 8-bit: the list shows up to 256 stamps.
        const auto position = static_cast<std::uint8_t>(static_cast<std::size_t>(idx) * m_perRow + c);
        ChatStamp* stamp = stamps->getUserChatStampFromSort(position);
        if (!stamp) {
            // Past the last stamp, a cell left over from a fuller row must go, or it would show a
            // stamp twice. With 11 stamps at 5 per row, the third row keeps one cell.
            row->removeChildByTag(tag);
            continue;
        }
        // Marks stamps already set in the edit, which is why the list is reloaded after each
        // change.
        const bool inserted = m_edit->isInsertStamp(stamp->getChatStampId());
        if (auto* cell = dynamic_cast<StatusStampCell*>(row->getChildByTag(tag))) {
            cell->viewUpdate(stamp, inserted);
            continue;
        }
        StatusStampCell* cell = StatusStampCell::create(stamp, inserted);
        if (!cell)
            continue;
        cell->setPosition(kCellWidth * (static_cast<float>(c) + 0.5f), m_rowSize.height / 2);
        cell->setListener(this);
        cell->addCheckArea(std::vector<DropArea*>(m_dropAreas.begin(), m_dropAreas.end()));
        row->addChild(cell, 0, tag);
    }
    return row;
}

// Looks only through the rows the table holds at the moment, so a stamp scrolled out of view may
// not be found.
StatusStampCell* MyStatusFavoriteStampSelectScene::getCell(std::uint32_t stampId) const
{
    if (!m_table)
        return nullptr;
    for (engine::Node* row : m_table->getContainer()->getChildren())
        for (engine::Node* child : row->getChildren())
            if (auto* cell = dynamic_cast<StatusStampCell*>(child))
                if (cell->getParent() && cell->getStampData() && cell->getStampData()->getChatStampId() == stampId)
                    return cell;
    return nullptr;
}

void MyStatusFavoriteStampSelectScene::reloadTableView()
{
    if (!m_table)
        return;
    // Reloading may move the list. The number and height of the rows do not change, so the old
    // offset still fits and is put back.
    const float offset = m_table->getContentOffset().y;
    m_table->reloadData();
    m_table->setContentOffset(engine::Vec2(0, offset));
}

void MyStatusFavoriteStampSelectScene::reloadAll()
{
    m_pager->reloadPage();
    registerUpdate();
    reloadTableView();
}

// --- Drags ---

void MyStatusFavoriteStampSelectScene::onDragAndDropShowDragImage(engine::Sprite* image)
{
    // Clears what the last drag left behind. The image therefore has to arrive before
    // `onStatusStampDragStart`, which records the new drag; the other way round the record would
    // be lost.
    clearDrag();
    removeChildByTag(kDragImageTag);
    addChild(image, 100, kDragImageTag);
}

void MyStatusFavoriteStampSelectScene::onDragAndDropShowPossibleDragImage(engine::Scale9Sprite* image)
{
    // Has its own tag, so it can show beside the drag image, and it leaves the recorded drag
    // alone.
    removeChildByTag(kPossibleImageTag);
    addChild(image, 100, kPossibleImageTag);
}

void MyStatusFavoriteStampSelectScene::onStatusStampDragStart(const engine::Vec2&, StatusStampDrag* drag)
{
    // Stops the list from scrolling under the dragging finger. Both the end and the cancel of a
    // drag switch it on again, and any new way out of a drag must do so too.
    if (m_table)
        m_table->setTouchEnabled(false);
    // The finger that drags is no flick of the pager, which would turn the
    // page when it is lifted.
    if (m_pager)
        m_pager->onTouchCancelled(nullptr, nullptr);
    // A drag from a slot records its stamp and place. One from the list records the stamp alone
    // and leaves page and slot at 0, which later steps read as "not from a slot".
    if (auto* slot = dynamic_cast<StatusStampSlot*>(drag); slot && drag->getType() == 1) {
        m_dragStamp = slot->getStampData();
        m_dragPage = slot->getPage();
        m_dragSlot = slot->getSlot();
    } else if (auto* cell = dynamic_cast<StatusStampCell*>(drag); cell && drag->getType() == 2) {
        m_dragStamp = cell->getStampData();
    }
}

void MyStatusFavoriteStampSelectScene::onStatusStampDragMove(const engine::Vec2& point, StatusStampDrag*)
{
    const std::uint8_t page = shownPage();
    // While a page is turning, further moves are ignored. A finger resting in a zone thus turns
    // one page at a time instead of starting a turn on each move.
    if (StatusStampSlot::isFixPage(page) || m_pager->isPageMoving())
        return;
    if (m_rightZone.containsPoint(point)) {
        // On the last page the drag stops here, although the pager itself loops. Kept pages are
        // not dropped, unlike in `movePage`, since one of them may hold the dragged slot.
        if (StatusStampSlot::isFixPage(static_cast<std::uint8_t>(page + 1)) || page >= defines().DEF_CHAT_STAMP_PAGE_MAX)
            return;
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Flick));
        m_pager->pageMoveStart(FeedPageLayer::Next, 0);
    } else if (m_leftZone.containsPoint(point)) {
        // A drag never reaches the presets' page.
        if (StatusStampSlot::isFixPage(static_cast<std::uint8_t>(page - 1)))
            return;
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Flick));
        m_pager->pageMoveStart(FeedPageLayer::Previous, 0);
    }
}

void MyStatusFavoriteStampSelectScene::onStatusStampDragEnd(const engine::Vec2& point, StatusStampDrag*)
{
    // Only a stamp that came from a favourite slot is removed by letting go over the list; page 0
    // means it came from the list itself. The recorded drag is not cleared here, so a drop
    // reported after this call still finds its stamp.
    if (!StatusStampSlot::isFixPage(m_dragPage) && getListRect().containsPoint(point) && m_dragPage != 0) {
        m_edit->removeStamp(m_dragPage, m_dragSlot, true);
        reloadAll();
    }
    if (m_table)
        m_table->setTouchEnabled(true);
}

void MyStatusFavoriteStampSelectScene::onStatusStampDragCancel(StatusStampDrag*)
{
    clearDrag();
    if (m_table)
        m_table->setTouchEnabled(true);
}

// These two turn the page just as a tap on an arrow does, dropping the kept pages as well.
void MyStatusFavoriteStampSelectScene::onStatusStampPassingMoveRight() { movePage(true); }

void MyStatusFavoriteStampSelectScene::onStatusStampPassingMoveLeft() { movePage(false); }

void MyStatusFavoriteStampSelectScene::onStatusStampDropSlot(const std::uint8_t& page, const std::uint8_t& slot)
{
    // Nothing happens without a recorded stamp or when the stamp is let go on the slot it came
    // from.
    if (!m_dragStamp || (page == m_dragPage && slot == m_dragSlot))
        return;
    removeDragImmediate(page, slot);
}

void MyStatusFavoriteStampSelectScene::removeDragImmediate(std::uint8_t page, std::uint8_t slot)
{
    // `clearDrag` must come last, because the update reads the stamp and its source place from the
    // recorded drag.
    removeUpdateStamp(page, slot);
    reloadAll();
    clearDrag();
}

// Say a stamp is dropped on page 4, slot 1. If it comes from page 2, slot 3, a filled target swaps
// the two places, and an empty one takes the stamp before the source is emptied. If it comes from
// the list, a filled target is emptied first and then set, and an empty one is simply set. A
// target with page or slot 0 takes the stamp out of its source.
void MyStatusFavoriteStampSelectScene::removeUpdateStamp(std::uint8_t page, std::uint8_t slot)
{
    const bool fromSlot = m_edit->isSetStamp(m_dragPage, m_dragSlot);
    if (m_edit->isSetStamp(page, slot)) {
        if (fromSlot) {
            m_edit->replaceStamp(m_dragPage, m_dragSlot, page, slot);
        } else {
            m_edit->removeStamp(page, slot, true);
            m_edit->addStamp(page, slot, m_dragStamp.get());
        }
    } else if (page != 0 && slot != 0) {
        m_edit->addStamp(page, slot, m_dragStamp.get());
        if (fromSlot)
            m_edit->removeStamp(m_dragPage, m_dragSlot, false);
    } else {
        m_edit->removeStamp(m_dragPage, m_dragSlot, true);
    }
}

// --- Buttons ---

void MyStatusFavoriteStampSelectScene::openCheck(engine::Ref* sender, MyScene* check)
{
    // The button is off while the popup is pushed and on again afterwards, so it works when the
    // player returns. A null popup changes nothing.
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (item)
        item->setEnabled(false);
    if (check)
        engine::Director::getInstance()->pushScene(check);
    if (item)
        item->setEnabled(true);
}

void MyStatusFavoriteStampSelectScene::callbackInit(engine::Ref* sender)
{
    // The popup's callback holds a reference, so the editor stays alive for as long as the answer
    // may still call it.
    const engine::RefPtr<MyStatusFavoriteStampSelectScene> self(this);
    openCheck(sender, MyStatusFavoriteStampInitCheckPopup::scene([self] { self->initStamp(); }));
}

void MyStatusFavoriteStampSelectScene::callbackReset(engine::Ref* sender)
{
    const engine::RefPtr<MyStatusFavoriteStampSelectScene> self(this);
    openCheck(sender, MyStatusFavoriteStampResetCheckPopup::scene([self] { self->resetStamp(); }));
}

void MyStatusFavoriteStampSelectScene::initStamp()
{
    // Changes the edit only; the result is sent like any other change when the editor closes.
    m_edit->resetPreset();
    reloadAll();
}

void MyStatusFavoriteStampSelectScene::resetStamp()
{
    m_edit->resetBefore();
    reloadAll();
}

void MyStatusFavoriteStampSelectScene::callbackReturn()
{
    // The close runs once: a second tap before the pop would push a second save.
    if (m_closing)
        return;
    m_closing = true;
    // Without a change nothing is sent and only the scheduled pop below runs. With one, the save
    // screen pops itself when finished, and the pop scheduled here then closes the editor.
    if (m_edit->getUpdate())
        if (MyScene* save = MyStatusFavoriteStampUpdateScene::scene(m_edit.get()))
            engine::Director::getInstance()->pushScene(save);
    // Scheduled callbacks wait while the save covers the editor, so it closes
    // once the save has gone.
    scheduleOnce([](float) { engine::Director::getInstance()->popScene(); }, 0, kCloseKey);
}

// --- The confirmations ---

bool MyStatusFavoriteStampCheckPopup::initCheck(const char* upper, const char* lower, std::function<void()> onYes)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_onYes = std::move(onYes);
    PopupBase* frame = PopupBase::createTitlePopupBranchMini("確認", "はい", "いいえ",
        [this](engine::Ref* sender) { answer(sender, true); }, [this](engine::Ref* sender) { answer(sender, false); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // Texts go on the frame's base when it has one, so that their positions are measured on the
    // panel the player sees.
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();
    engine::Label* upperText = makeText(upper, 15);
    upperText->setPosition(size.width / 2, size.height * 0.6f);
    base->addChild(upperText, 1);
    engine::Label* lowerText = makeText(lower, 12);
    lowerText->setPosition(size.width / 2, size.height * 0.35f);
    base->addChild(lowerText, 1);
    return true;
}

void MyStatusFavoriteStampCheckPopup::answer(engine::Ref* sender, bool yes)
{
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (item)
        item->setEnabled(false);
    // Copied before the pop, which may release the popup and `m_onYes` with it. The action runs
    // after the pop has been asked for; "いいえ" leaves it empty and nothing runs.
    const std::function<void()> action = yes ? m_onYes : nullptr;
    popOnce(nullptr);
    if (action)
        action();
    if (item)
        item->setEnabled(true);
}

MyScene* MyStatusFavoriteStampInitCheckPopup::scene(std::function<void()> onYes)
{
    auto* layer = new MyStatusFavoriteStampInitCheckPopup();
    // The text warns that all stamps outside the fixed slots will be taken out.
    return namedSceneOver(layer,
        layer->initCheck("固定枠以外のスタンプを\n全て外します", "初期状態にしてよろしいですか？", std::move(onYes)),
        "MyStatusFavoriteStampInitCheckPopup");
}

MyScene* MyStatusFavoriteStampResetCheckPopup::scene(std::function<void()> onYes)
{
    auto* layer = new MyStatusFavoriteStampResetCheckPopup();
    // The text warns that every change will be thrown away and the former state restored.
    return namedSceneOver(layer,
        layer->initCheck("全ての変更を破棄して\n前の状態に戻します", "変更を取り消してよろしいですか？", std::move(onYes)),
        "MyStatusFavoriteStampResetCheckPopup");
}

// --- The save ---

MyScene* MyStatusFavoriteStampUpdateScene::scene(ChatStampManager::FavoriteEditManager* edit)
{
    if (!edit)
        return nullptr;
    auto* layer = new MyStatusFavoriteStampUpdateScene();
    // Set before `init`, as `startConnect` uses the edit without a check; a null edit is turned
    // away above for the same reason. The reference keeps the edit alive for a retry.
    layer->m_edit = edit;
    return sceneOf(layer, layer->init(), "MyStatusFavoriteStampUpdateScene");
}

void MyStatusFavoriteStampUpdateScene::startConnect() { startFavoriteStampUpdate(*m_edit); }

void MyStatusFavoriteStampUpdateScene::onErrorFavoriteStampUpdate(const std::int16_t& code)
{
    // Keeps this screen alive while the error popup can still call the retry.
    const engine::RefPtr<MyStatusFavoriteStampUpdateScene> self(this);
    if (MyScene* error = PopupError::scene(code, [self] { self->startConnect(); }))
        engine::Director::getInstance()->pushScene(error);
}

// Pops only the save screen; the editor below then runs its own scheduled close.
void MyStatusFavoriteStampUpdateScene::onFinishedFavoriteStampUpdate() { engine::Director::getInstance()->popScene(); }
