/*
 * Drives the inbox screens: a fetch runs first and gives way to the reading list, which can be
 * swapped for the deletion list and back. Both lists are built in a fixed order: buildFrame()
 * loads the letters and draws the top parts, then addTable() fills the height that is left.
 * Switching replaces the root scene, so a list reads the inbox when it is built and starts without
 * marks, while popups are pushed over it. A deletion goes from marked rows to letter ids, then
 * through a confirmation and a request to the closing notice.
 */
#include "letter/screens/LetterInboxScenes.h"

#include "letter/data/UserLetterInbox.h"
#include "letter/requests/LetterInboxDeleteConnect.h"
#include "letter/requests/LetterInboxRecieveConnect.h"
#include "letter/screens/LetterInboxPopups.h"
#include "letter/screens/LetterListParts.h"
#include "letter/screens/LetterScreenParts.h"
#include "letter/screens/LetterTopScene.h"

#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/NewIcon.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <cstdio>

namespace {

constexpr const char* kTitle = "手紙を読む";
constexpr const char* kLock = "Parts/Letter/LockIconTextPink.png";

LetterListParts::Row rowOf(const LetterInboxData& letter)
{
    return { letter.playData, letter.sendAvatarId, letter.sendAppearance, "受信日時：\n", "Y/m/d H:i" };
}

// A recycled cell still carries the frame of the row it showed before, so its children are removed
// before the caller adds new ones. A new cell is made when the table has none to reuse.
engine::ui::TableViewCell* freshCell(engine::ui::TableView* table)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    cell->removeAllChildren();
    return cell;
}

} // namespace

// ---- The fetch ----

MyScene* LetterInboxConnectScene::scene() { return LetterScreenParts::sceneOf(create(), "LetterInboxConnectScene"); }

LetterInboxConnectScene* LetterInboxConnectScene::create()
{
    auto* layer = new LetterInboxConnectScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool LetterInboxConnectScene::init()
{
    if (!engine::Layer::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Sprite* background = Layout::createSpriteOrEmpty(LetterScreenParts::kPatternBackground);
    background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(background, -2);
    if (HeaderEx* header = HeaderEx::create(1, kTitle, nullptr)) {
        header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - header->getContentSize().height / 2);
        addChild(header, HeaderEx::kLocalZ);
    }
    if (Footer* footer = Footer::create()) {
        footer->setPosition(origin.x + visible.width / 2, origin.y + footer->getContentSize().height / 2);
        addChild(footer, HeaderEx::kLocalZ);
    }
    // The result of start() is also that of init(), so a fetch that does not start fails the
    // creation of the screen. The reading list is built only in the success callback, after the
    // answer.
    return LetterScreenParts::start(this, LetterInboxRecieveConnect::create(), [this] { callBackConnectEnd(); });
}

void LetterInboxConnectScene::callBackConnectEnd() { LetterScreenParts::replaceRoot(LetterInboxReadSelectScene::scene()); }

// ---- The frame both lists share ----

void LetterInboxListBase::callBackPopScene() { LetterScreenParts::replaceRoot(LetterTopScene::scene(false)); }

// Counts the loaded rows, not the store's, so m_letters must be filled before buildFrame() makes
// the counter label. Twelve letters with a maximum of 50 give "手紙数[12/50]".
std::string LetterInboxListBase::getCounterText() const
{
    char text[64];
    std::snprintf(text, sizeof text, "手紙数[%ld/%d]", static_cast<long>(m_letters.size()),
        DefineUtil::getDefine().DEF_LETTER_INBOX_MAX);
    return text;
}

engine::Size LetterInboxListBase::cellSizeForTable(engine::ui::TableView*)
{
    return { engine::Director::getInstance()->getVisibleSize().width, LetterListParts::kRowHeight };
}

// Builds the parts both lists share and returns the height left for the table. With an origin of
// 0, a visible height of 480, a header of 50, a footer of 60 and a strip of 30, the panel spans
// 360 to 440, the strip 330 to 360, and the result is 270: a table standing on the footer at 60
// ends at 330, right under the strip.
float LetterInboxListBase::buildFrame(const std::string& modeLabel, bool blueMode, const std::string& hint)
{
    const LetterScreenParts::Frame frame
        = LetterScreenParts::addFrame(this, LetterScreenParts::kPatternBackground, kTitle, [] { callBackPopScene(); });
    // The store is a node and becomes a child of the layer. The list is taken once: nothing later
    // in these scenes refills m_letters, so a row's index names the same letter for as long as the
    // screen lives.
    if (UserLetterInbox* store = UserLetterInbox::create()) {
        addChild(store);
        m_letters = store->getList();
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // A missing header or footer counts as 0 high, and the table gets its room.
    const float headerHeight = frame.header ? frame.header->getContentSize().height : 0;
    m_footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;
    // The left edge of a 320 wide column centred on the screen, 20 for a visible width of 360 and
    // an origin of 0. The panel's children are placed in the panel's own coordinates, hence the
    // origin is taken off again below.
    const float column = origin.x + (visible.width - 320) / 2;

    engine::Scale9Sprite* panel = Layout::makeYellowLineFrameBig(engine::Size(visible.width, 80));
    const float panelTop = origin.y + visible.height - headerHeight + 10;
    panel->setPosition(origin.x + visible.width / 2, panelTop - 40);
    addChild(panel, 1);
    m_panel = panel;
    engine::Label* caution = engine::Label::createWithTTF(kCaution, LetterScreenParts::kFont, 11);
    // The line height is cut before the size is read, because the plate is sized from the text:
    // 1.1 times its width and 1.7 times its height.
    caution->setLineHeight(caution->getLineHeight() * 0.6f);
    const engine::Size cautionSize = caution->getContentSize();
    engine::Scale9Sprite* plate
        = Layout::makeGrayWheel(engine::Size(cautionSize.width * 1.1f, cautionSize.height * 1.7f));
    plate->setPosition(column - origin.x + 100, 40);
    caution->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(caution);
    panel->addChild(plate, 1);
    engine::Scale9Sprite* modeBase = Layout::makeLightBrownBase(engine::Size(110, plate->getContentSize().height));
    modeBase->setPosition(column - origin.x + 320 - 10 - 55, 40);
    panel->addChild(modeBase, 1);
    const engine::Size modeSize(110 * 0.95f, modeBase->getContentSize().height * 0.9f);
    engine::Scale9Sprite* mode = blueMode ? Layout::makeThickSquareBlue(modeSize) : Layout::makeThickSquareRed(modeSize);
    mode->setPosition(55, modeBase->getContentSize().height / 2);
    engine::Label* modeText = engine::Label::createWithTTF(modeLabel, LetterScreenParts::kFont, 13);
    modeText->enableOutline(blueMode ? NamedColor::DEEPBLUE_4B : NamedColor::DEEPYELLOW_4B, 1);
    modeText->setPosition(modeSize.width / 2, modeSize.height / 2);
    mode->addChild(modeText);
    modeBase->addChild(mode, 1);
    // Only drawn here. The subclasses attach the touch, or the mask for an empty inbox, so
    // buildFrame() has to run before they use it.
    m_modeButton = mode;

    engine::Scale9Sprite* strip = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 30));
    const float stripHeight = strip->getContentSize().height;
    strip->setPosition(origin.x + visible.width / 2, panelTop - 80 - stripHeight / 2);
    addChild(strip, 1);
    engine::Label* hintLabel = engine::Label::createWithTTF(hint, LetterScreenParts::kFont, 10);
    hintLabel->setTextColor(NamedColor::PINK_4B);
    hintLabel->setAnchorPoint({ 0, 0.5f });
    hintLabel->setPosition(5, stripHeight / 3);
    strip->addChild(hintLabel);
    engine::Label* counter = engine::Label::createWithTTF(getCounterText(), LetterScreenParts::kFont, 10);
    counter->setTextColor(NamedColor::PINK_4B);
    counter->setAnchorPoint({ 1, 0.5f });
    counter->setPosition(visible.width - 9, stripHeight / 3);
    counter->setName("counter");
    strip->addChild(counter);
    // The panel's top lies 10 above the header's lower edge, so those 10 are added back to the
    // room that is left.
    return visible.height - m_footerHeight - headerHeight - 80 - stripHeight + 10;
}

// The lower edge is counted from the visible origin; both lists pass the footer's height, which
// buildFrame() has stored. A failed creation leaves m_table null, and the callers test that before
// they make a scroll bar.
void LetterInboxListBase::addTable(float height, float bottom, bool topDown)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_table = engine::ui::TableView::create(this, engine::Size(visible.width, height));
    if (!m_table)
        return;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(
        topDown ? engine::ui::TableView::VerticalFillOrder::TOP_DOWN : engine::ui::TableView::VerticalFillOrder::BOTTOM_UP);
    m_table->setDelegate(this);
    m_table->setPosition(origin.x, origin.y + bottom);
    addChild(m_table);
    // Makes the table ask this object for its rows, so m_letters has to be loaded by now.
    m_table->reloadData();
}

// ---- The reading list ----

MyScene* LetterInboxReadSelectScene::scene()
{
    return LetterScreenParts::sceneOf(create(), "LetterInboxReadSelectScene");
}

LetterInboxReadSelectScene* LetterInboxReadSelectScene::create()
{
    auto* layer = new LetterInboxReadSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool LetterInboxReadSelectScene::init()
{
    if (!engine::Layer::init())
        return false;
    const float height = buildFrame("削除モード", false, "読みたい手紙を選択してください");
    addTable(height, m_footerHeight, false);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // The switch to the deletion mode is wired only when there are letters. For an empty inbox the
    // button gets no touch node and is shaded by a mask, and a panel with a text takes the place
    // of the rows.
    if (!m_letters.empty()) {
        if (engine::Node* bar = m_table ? ScrollBar::createBarNode(m_table, height - 10) : nullptr) {
            // The bar is centred on the table's height: with a footer of 60 and a table of 270 its
            // middle is at 195 above the origin. It is made 10 shorter than the table.
            bar->setPosition(origin.x + visible.width - 5, origin.y + m_footerHeight + height / 2);
            addChild(bar, 2);
        }
        if (TouchNode* touch = TouchNode::addTouchNode(
                m_modeButton, [](engine::Ref*) { LetterScreenParts::replaceRoot(LetterInboxDeleteSelectScene::scene()); },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select))
            touch->setScaleFlg(true, 0, 1.1f);
        return true;
    }
    engine::Scale9Sprite* empty = Layout::makeBrackFrame(engine::Size(260, 160));
    empty->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2 - 20);
    engine::Label* text = engine::Label::createWithTTF("手紙がありません", LetterScreenParts::kFont, 18);
    text->setTextColor(NamedColor::YELLOW_4B);
    text->setPosition(130, 80 - 6);
    empty->addChild(text);
    addChild(empty, 2);
    m_empty = empty;
    if (engine::Sprite* mask = Layout::makeMaskBlack(m_modeButton, 150)) {
        mask->setName("mask");
        mask->setPosition(m_modeButton->getContentSize().width / 2, m_modeButton->getContentSize().height / 2);
        m_modeButton->addChild(mask, 5);
    }
    return true;
}

// Works from the row's number, so a row's tap holds an index and no reference to a letter; a
// number past the end is ignored. The popup is pushed, which keeps the list beneath it for the way
// back.
void LetterInboxReadSelectScene::openLetter(std::size_t row)
{
    if (row >= m_letters.size())
        return;
    if (MyScene* popup = LetterInboxReadCheckPopup::scene(m_letters[row]))
        engine::Director::getInstance()->pushScene(popup);
}

engine::ui::TableViewCell* LetterInboxReadSelectScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = freshCell(table);
    // An index out of range still gets a cell, an empty one, so the table never receives null
    // here.
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_letters.size())
        return cell;
    const LetterInboxData& letter = m_letters[static_cast<std::size_t>(idx)];
    const auto row = static_cast<std::size_t>(idx);
    engine::Node* frame = LetterListParts::makeRow(rowOf(letter), static_cast<int>(idx), [this, row] { openLetter(row); });
    const float width = cellSizeForTable(table).width;
    frame->setPosition(width / 2, LetterListParts::kRowHeight / 2);
    cell->addChild(frame);
    const float height = frame->getContentSize().height;
    // The lock goes before the badge: a protected letter that has not been read shows only the
    // lock, an unread one without protection the badge, and a read one without protection neither.
    if (letter.protectFlg) {
        engine::Sprite* lock = Layout::createSpriteOrEmpty(kLock);
        lock->setPosition(15, height - 15);
        lock->setName("lock");
        frame->addChild(lock, 3);
    } else if (!letter.readFlg) {
        if (NewIcon* badge = NewIcon::create(1.8f, NewIcon::OpenAndLoop)) {
            badge->setScale(0.8f);
            badge->setPosition(15, height - 10);
            badge->setName("new");
            frame->addChild(badge, 3);
        }
    }
    return cell;
}

// ---- The deletion list ----

MyScene* LetterInboxDeleteSelectScene::scene()
{
    return LetterScreenParts::sceneOf(create(), "LetterInboxDeleteSelectScene");
}

LetterInboxDeleteSelectScene* LetterInboxDeleteSelectScene::create()
{
    auto* layer = new LetterInboxDeleteSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool LetterInboxDeleteSelectScene::init()
{
    if (!engine::Layer::init())
        return false;
    float height = buildFrame("閲覧モード", true, "削除したい手紙を選択してください");
    if (TouchNode* touch = TouchNode::addTouchNode(
            m_modeButton, [](engine::Ref*) { LetterScreenParts::replaceRoot(LetterInboxReadSelectScene::scene()); },
            nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.1f);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Label* label = engine::Label::createWithTTF("選択中の手紙を削除する", LetterScreenParts::kFont, 13);
    label->enableOutline(NamedColor::DEEPRED_4B, 1);
    // Reduced before the button is sized, since the button's height is the label's line height
    // plus 5: a line height of 20 becomes 12 and the button 17 high.
    label->setLineHeight(label->getLineHeight() * 0.6f);
    const engine::Size buttonSize(170, label->getLineHeight() + 5);
    engine::Scale9Sprite* button = Layout::makeRedBtn2(buttonSize);
    label->setPosition(buttonSize.width / 2, buttonSize.height / 2);
    button->addChild(label);
    // Under the strip: the table ends where the button's row begins.
    const float buttonTop = origin.y + m_footerHeight + height - 10 - 5;
    button->setPosition(origin.x + visible.width / 2, buttonTop - buttonSize.height / 2);
    button->setName("delete_button");
    addChild(button, 2);
    if (TouchNode* touch = TouchNode::addTouchNode(
            button, [this](engine::Ref*) { callBackDelete(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.1f);
    height -= buttonSize.height + 4;
    addTable(height, m_footerHeight, true);
    if (engine::Node* bar = m_table ? ScrollBar::createBarNode(m_table, height - 10) : nullptr) {
        bar->setPosition(origin.x + visible.width - 5, origin.y + m_footerHeight + height / 2);
        addChild(bar, 2);
    }
    return true;
}

engine::ui::TableViewCell* LetterInboxDeleteSelectScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = freshCell(table);
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_letters.size())
        return cell;
    const LetterInboxData& letter = m_letters[static_cast<std::size_t>(idx)];
    const auto row = static_cast<std::size_t>(idx);
    std::function<void()> tap;
    if (!letter.protectFlg) {
        // emplace leaves an existing entry alone, which is what keeps a mark when its row scrolls
        // out and is drawn again. After a tap on row 3 the entry is true; the redraw's emplace(3,
        // false) changes nothing and the check box comes out on. Assigning false here would wipe
        // the mark at each redraw.
        m_marks.emplace(static_cast<std::int32_t>(idx), false);
        tap = [this, row] { toggleRow(row); };
    }
    // For a protected letter tap is still empty and m_marks got no entry, so such a row cannot be
    // chosen for deletion.
    engine::Node* frame = LetterListParts::makeRow(rowOf(letter), static_cast<int>(idx), std::move(tap));
    frame->setPosition(cellSizeForTable(table).width / 2, LetterListParts::kRowHeight / 2);
    cell->addChild(frame);
    const engine::Size size = frame->getContentSize();
    // A protected row ends here, without badge or check box. The shade lies at depth 4 and the
    // lock at 5, so the row is darkened and the lock stays bright above it.
    if (letter.protectFlg) {
        engine::Scale9Sprite* shade = Layout::makePopupFrame(size);
        shade->setColor(engine::Color3B(0, 0, 0));
        shade->setOpacity(100);
        shade->setPosition(size.width / 2, size.height / 2);
        frame->addChild(shade, 4);
        engine::Sprite* lock = Layout::createSpriteOrEmpty(kLock);
        lock->setPosition(15, size.height - 15);
        lock->setName("lock");
        frame->addChild(lock, 5);
        return cell;
    }
    if (!letter.readFlg)
        if (NewIcon* badge = NewIcon::create(1.8f, NewIcon::OpenAndLoop)) {
            badge->setScale(0.8f);
            badge->setPosition(15, size.height - 10);
            frame->addChild(badge, 3);
        }
    // The entry exists by now, since the emplace above ran for this unprotected row, so the lookup
    // adds nothing.
    const bool marked = m_marks[static_cast<std::int32_t>(idx)];
    engine::Sprite* check
        = Layout::createSpriteOrEmpty(marked ? "Parts/General/CheckOn.png" : "Parts/General/CheckOffBlack.png");
    check->setPosition(size.width - 5 - check->getContentSize().width / 2, 8 + check->getContentSize().height / 2);
    check->setName(marked ? "check_on" : "check_off");
    frame->addChild(check, 3);
    return cell;
}

// Flips the mark and has the table build that one cell again, since the check box is drawn from
// m_marks and not changed in place. Protection is checked here too, so a direct call cannot mark a
// protected letter either.
void LetterInboxDeleteSelectScene::toggleRow(std::size_t row)
{
    if (row >= m_letters.size() || m_letters[row].protectFlg)
        return;
    // A row without an entry gets one that starts as false, so the first toggle marks it.
    bool& mark = m_marks[static_cast<std::int32_t>(row)];
    mark = !mark;
    if (m_table)
        m_table->updateCellAtIndex(static_cast<ssize_t>(row));
}

// Turns marks by row into the letter ids the request takes. Rows that were drawn but not marked,
// or marked and cleared again, are in m_marks as false and are skipped: with row 0 false and rows
// 2 and 5 true, the ids of the letters in rows 2 and 5 result.
std::vector<std::uint32_t> LetterInboxDeleteSelectScene::markedIds() const
{
    std::vector<std::uint32_t> ids;
    for (const auto& [row, marked] : m_marks)
        if (marked && row >= 0 && static_cast<std::size_t>(row) < m_letters.size())
            ids.push_back(m_letters[static_cast<std::size_t>(row)].playData.uId);
    return ids;
}

void LetterInboxDeleteSelectScene::callBackDelete()
{
    // Taken once, before the popup opens, and copied into the yes callback, so what is sent is
    // what was marked when the player pressed the button. Without any mark only a notice opens and
    // nothing is asked.
    const std::vector<std::uint32_t> ids = markedIds();
    engine::Director* director = engine::Director::getInstance();
    if (ids.empty()) {
        if (MyScene* notice = LetterInboxDeleteNoticePopup::noSelectScene())
            director->pushScene(notice);
        return;
    }
    LetterInboxDeleteConfirmPopup* popup = nullptr;
    MyScene* confirm = LetterInboxDeleteConfirmPopup::scene(director->getRunningScene(), &popup);
    if (!confirm || !popup)
        return;
    // Set before the scene is pushed, so the yes button has its action from the first tap; without
    // a callback it would only close the popup.
    popup->setYesCallback([this, ids] { sendDelete(ids); });
    director->pushScene(confirm);
}

// Runs inside the confirmation's yes, before that popup pops itself. Success leads to
// callBackDeleteEnd().
void LetterInboxDeleteSelectScene::sendDelete(const std::vector<std::uint32_t>& ids)
{
    LetterInboxDeleteConnect* request = LetterInboxDeleteConnect::create();
    if (request)
        request->setDeleteIdList(ids);
    LetterScreenParts::start(this, request, [this] { callBackDeleteEnd(); });
}

// Only the notice is pushed; the list beneath is not redrawn. Its m_letters and m_marks still
// describe the inbox before the deletion, until the notice's close button replaces the screen.
void LetterInboxDeleteSelectScene::callBackDeleteEnd()
{
    if (MyScene* notice = LetterInboxDeleteNoticePopup::endScene())
        engine::Director::getInstance()->pushScene(notice);
}
