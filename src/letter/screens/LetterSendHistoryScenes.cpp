/*
 * Builds the list of sent letters and the popup that asks before one is played. The list's init
 * copies the letters into m_letters before the table is created, because the table reads its row
 * count and rows from this layer. A row's tap carries its index to openLetter, which pushes the
 * popup over the list. The popup holds its own copy of the letter and, on yes, passes its play
 * data on. The header's back action replaces the root with a new top screen.
 */
#include "letter/screens/LetterSendHistoryScenes.h"

#include "letter/data/UserLetterSendHistory.h"
#include "letter/screens/LetterListParts.h"
#include "letter/screens/LetterScreenParts.h"
#include "letter/screens/LetterTopScene.h"

#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace {

// The list's rows and the popup both draw from this mapping, so a change here shows in both.
LetterListParts::Row rowOf(const LetterSendHistoryData& letter)
{
    // The values are matched to Row's members by position, so their order has to follow that
    // struct.
    return { letter.playData, letter.recieveAvatarId, letter.recieveAppearance, "送信日時 ： ", "Y年m月d日 H:i", true };
}

} // namespace

MyScene* LetterSendHistoryListScene::scene()
{
    return LetterScreenParts::sceneOf(create(), "LetterSendHistoryListScene");
}

LetterSendHistoryListScene* LetterSendHistoryListScene::create()
{
    auto* layer = new LetterSendHistoryListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

void LetterSendHistoryListScene::callBackPopScene() { LetterScreenParts::replaceRoot(LetterTopScene::scene(false)); }

// Counts m_letters, so it gives the real number only once init has filled it: 3 letters against a
// limit of 50 read "履歴数[3/50]".
std::string LetterSendHistoryListScene::getCounterText() const
{
    return "履歴数[" + std::to_string(m_letters.size()) + "/"
        + std::to_string(DefineUtil::getDefine().DEF_LETTER_SEND_HISTORY_MAX) + "]";
}

bool LetterSendHistoryListScene::init()
{
    if (!engine::Layer::init())
        return false;
    const LetterScreenParts::Frame frame = LetterScreenParts::addFrame(
        this, LetterScreenParts::kPatternBackground, "送信履歴", [] { callBackPopScene(); });
    // The layer takes the store as a child. Without a store m_letters stays empty and the screen
    // ends up with the empty panel.
    if (UserLetterSendHistory* store = UserLetterSendHistory::create()) {
        addChild(store);
        m_letters = store->getList();
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // A missing header or footer counts as height 0, so the table takes over its space.
    const float header = frame.header ? frame.header->getContentSize().height : 0;
    const float footer = frame.footer ? frame.footer->getContentSize().height : 0;
    engine::Scale9Sprite* bar = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 30));
    const float barHeight = bar->getContentSize().height;
    bar->setPosition(origin.x + visible.width / 2, origin.y + visible.height - header - barHeight / 2);
    addChild(bar, 2);
    engine::Label* hint
        = engine::Label::createWithTTF("履歴上限を超えると、古い手紙から自動削除されます", LetterScreenParts::kFont, 8);
    hint->setTextColor(NamedColor::MAGENTA_4B);
    hint->setAnchorPoint({ 0, 0.5f });
    hint->setPosition(5, barHeight / 3);
    bar->addChild(hint);
    engine::Label* counter = engine::Label::createWithTTF(getCounterText(), LetterScreenParts::kFont, 8);
    counter->setTextColor(NamedColor::MAGENTA_4B);
    counter->setAnchorPoint({ 1, 0.5f });
    counter->setPosition(visible.width - 5, barHeight / 3);
    counter->setName("counter");
    bar->addChild(counter);

    // The table gets what the bars leave: 568 high with a header and footer of 50 and a bar of 30
    // gives 438. Placed at the footer's top, it ends at 488, the option bar's lower edge.
    const engine::Size tableSize(visible.width, visible.height - footer - header - barHeight);
    m_table = engine::ui::TableView::create(this, tableSize);
    if (m_table) {
        m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::BOTTOM_UP);
        m_table->setDelegate(this);
        m_table->setPosition(origin.x, origin.y + footer);
        addChild(m_table);
        // Reloading asks this layer for its cells, so m_letters must be filled by now.
        m_table->reloadData();
    }
    // The scroll bar is 10 shorter than the table, 5 at each end. For a 438 table over a 50 footer
    // it is 428 long with its middle at 269, the table's own middle. Returning here leaves m_empty
    // null, which tells callers that there are letters.
    if (!m_letters.empty()) {
        if (engine::Node* scroll = m_table ? ScrollBar::createBarNode(m_table, tableSize.height - 10) : nullptr) {
            scroll->setPosition(origin.x + visible.width - 5, origin.y + footer + 5 + (tableSize.height - 10) / 2);
            addChild(scroll, 2);
        }
        return true;
    }
    engine::Scale9Sprite* empty = Layout::makeBrackFrame(engine::Size(260, 160));
    empty->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    engine::Label* text = engine::Label::createWithTTF("送信履歴がありません", LetterScreenParts::kFont, 18);
    text->setTextColor(NamedColor::YELLOW_4B);
    text->setPosition(130, 80 - 6);
    empty->addChild(text);
    addChild(empty, 2);
    m_empty = empty;
    return true;
}

// A reused cell still holds its former row, so it is emptied first. An index outside the letters
// gives a blank cell. The tap captures the index by value, which stays right because m_letters
// does not change after init.
engine::ui::TableViewCell* LetterSendHistoryListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    cell->removeAllChildren();
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_letters.size())
        return cell;
    const auto row = static_cast<std::size_t>(idx);
    engine::Node* frame
        = LetterListParts::makeRow(rowOf(m_letters[row]), static_cast<int>(idx), [this, row] { openLetter(row); });
    // The middle of the 320 by 75 cell that cellSizeForTable reports.
    frame->setPosition(160, 75.0f / 2);
    cell->addChild(frame);
    return cell;
}

// Public, so it checks the row again itself. Pushing keeps the list underneath the popup.
void LetterSendHistoryListScene::openLetter(std::size_t row)
{
    if (row >= m_letters.size())
        return;
    if (MyScene* popup = LetterSendHistoryCheckPopup::scene(m_letters[row]))
        engine::Director::getInstance()->pushScene(popup);
}

MyScene* LetterSendHistoryCheckPopup::scene(const LetterSendHistoryData& letter)
{
    auto* layer = new LetterSendHistoryCheckPopup();
    return namedSceneOver(layer, layer->init(letter), "LetterSendHistoryCheckPopup");
}

bool LetterSendHistoryCheckPopup::init(const LetterSendHistoryData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Copied because callbackYes runs long after the caller's reference may have gone.
    m_letter = letter;
    const engine::Size size(300, 280);
    PopupBase* frame = PopupBase::createPopupSizeSpecification(size, " 確認 ", "はい",
        [this](engine::Ref*) { callbackYes(); }, "いいえ", [this](engine::Ref* sender) { popOnce(sender); }, "",
        nullptr);
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    // The content goes on the base when setCentredFrame supplies one, otherwise on the frame
    // itself.
    engine::Node* target = base ? base : frame;
    // 300 less 40 leaves 260, a margin of 20 on each side when centred at 150.
    engine::Node* inner = LetterListParts::makeCheckFrame(rowOf(m_letter), size.width - 40, "送信日時:");
    inner->setPosition(size.width / 2, 175);
    target->addChild(inner, 1);
    engine::Label* question = makeText("この手紙を読みますか？", 12);
    question->setPosition(size.width * 0.5f, size.height * 0.35f);
    target->addChild(question, 1);
    return true;
}

// The Back value tells the player which screen to return to.
void LetterSendHistoryCheckPopup::callbackYes()
{
    LetterListParts::play(m_letter.playData, LetterListParts::Back::SentHistory);
}
