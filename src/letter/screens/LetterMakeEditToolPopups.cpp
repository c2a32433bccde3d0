/*
 * Provides the editor's tool popups: choosing the current page's expression, editing its message,
 * and two notices about empty messages. The two editing popups work on their own copy of the
 * letter and hold the pending choice in a separate member; the yes button writes it into the
 * current page and rebuilds the editor with an entry code, while cancelling pops the popup. Until
 * the letter tutorial is done, both start a guided tour once their opening animation ends, and
 * their cancel buttons do nothing. The notices change no letter: one runs a function handed in by
 * its opener, the other can just be closed.
 */
#include "letter/screens/LetterMakeEditToolPopups.h"

#include "letter/data/LetterPageRules.h"
#include "letter/screens/LetterMakeEditTopScene.h"
#include "letter/screens/LetterScreenParts.h"

#include "avatar/AvatarAnimLobby.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/BarPointedArrow.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/ClippingLayer.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <cstdio>
#include <utility>

namespace {

// The index of 笑顔 in the label table, and the row the tutorial waits for.
constexpr std::uint8_t kSmile = 1;
constexpr float kScrollBarWidth = 2;
constexpr float kPreviewInset = 3.5f;
constexpr const char* kTutorialMessage = "これからよろしく！";

// Replaces the root with a new editor scene built from the edited copy, so the change reaches the
// editor through the letter passed here.
void backToEditor(const SendLetterData& letter, std::uint8_t entryCode)
{
    LetterScreenParts::replaceRoot(LetterMakeEditTopScene::scene(letter, entryCode));
}

} // namespace

// ---- The expression choice ----

const char* LetterMakeExpressionChangePopup::labelOf(std::uint8_t expression)
{
    // The position in this table is the expression value stored in a page, so reordering the
    // labels would change what existing values mean.
    static constexpr const char* kLabels[kExpressionCount]
        = { "通常", "笑顔", "泣き", "怒り", "激怒", "照れ", "興奮", "驚き" };
    return expression < kExpressionCount ? kLabels[expression] : "";
}

MyScene* LetterMakeExpressionChangePopup::scene(const SendLetterData& letter)
{
    auto* layer = new LetterMakeExpressionChangePopup();
    return namedSceneOver(layer, layer->init(letter), "LetterMakeExpressionChangePopup");
}

bool LetterMakeExpressionChangePopup::init(const SendLetterData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    m_selected = LetterPageRules::currentPage(m_letter).expression;
    // A stored value outside the table falls back to 0 (通常), so one row is marked. The page itself
    // stays as it is until yes is pressed.
    if (m_selected >= kExpressionCount)
        m_selected = 0;
    PopupBase* frame = PopupBase::createTitlePopupBranch(" 表情変更 ", "決定", "やめる",
        [this](engine::Ref*) { callbackYes(); }, [this](engine::Ref* sender) { callbackNo(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    m_yes = frame->getYesButton();
    m_body = base;
    if (!base)
        return true;
    const engine::Size popup = base->getContentSize();
    // Preview and list share this size, side by side with 10 points between them. With a popup 300
    // wide each is 120 wide: the preview spans x 25 to 145, the list 155 to 275, and the scroll
    // bar stands at 280.
    const engine::Size listSize(popup.width / 2 - 30, 210);
    engine::Scale9Sprite* list = Layout::makeInLineFrame(listSize);
    list->setPosition(popup.width - listSize.width / 2 - 25, popup.height / 2 + 30);
    base->addChild(list, 1);
    m_list = list;
    // Must be set before the table is filled below, because the cells size and centre their
    // buttons by it.
    m_cellWidth = listSize.width;
    // The table is 10 shorter than its frame and sits 5 up, which leaves a margin of 5 at top and
    // bottom.
    m_table = engine::ui::TableView::create(this, engine::Size(listSize.width, listSize.height - 10));
    if (m_table) {
        m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
        m_table->setDelegate(this);
        m_table->setPosition(0, 5);
        list->addChild(m_table);
        m_table->reloadData();
        if (engine::Node* bar = ScrollBar::createBarNode(m_table, engine::Size(kScrollBarWidth, listSize.height - 3))) {
            bar->setPosition(popup.width - 20, list->getPositionY());
            base->addChild(bar, 1);
            m_scrollBar = bar;
        }
    }
    engine::Scale9Sprite* box = Layout::makeSmallSquareMountYellowTransparency(listSize);
    box->setPosition(25 + listSize.width / 2, popup.height / 2 + 30);
    base->addChild(box, 1);
    m_previewBox = box;
    // The scaled figure is larger than its box: only the box's inside shows it.
    ClippingLayer* clip = ClippingLayer::create();
    clip->setContentSize(engine::Size(listSize.width - 2 * kPreviewInset, listSize.height - kPreviewInset));
    clip->setPosition(kPreviewInset, 0);
    box->addChild(clip);
    m_preview = AvatarAnimLobby::create(2);
    if (m_preview) {
        m_preview->changeAppearance(m_letter.sendAppearance);
        // The clip layer already starts kPreviewInset to the right, so the same amount is taken
        // off here to centre the figure in the box.
        m_preview->setPosition(listSize.width / 2 - kPreviewInset, listSize.height / 2 + 20);
        // Negating the current scale mirrors the figure and keeps its size.
        m_preview->setScaleX(-m_preview->getScaleX());
        m_preview->playMotionWait(true, nullptr);
        clip->addChild(m_preview);
    }
    engine::Label* caption = makeText("このページの表情を\n選択してください", 14);
    caption->setPosition(popup.width / 2, 95);
    base->addChild(caption, 1);
    return true;
}

void LetterMakeExpressionChangePopup::reloadTable()
{
    if (!m_table)
        return;
    // The vertical offset is read before the reload and put back without animation, so choosing a
    // row far down doesn't make the list jump.
    const engine::Vec2 offset = m_table->getContentOffset();
    m_table->reloadData();
    m_table->setContentOffset(engine::Vec2(0, offset.y), false);
}

engine::ui::TableViewCell* LetterMakeExpressionChangePopup::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // A reused cell's button goes with its old row.
    std::erase_if(m_rowButtons, [cell](const auto& row) { return row.second->getParent() == cell; });
    // The button map has to be purged before this: the purge calls getParent on the stored
    // buttons, and removing the children can free them.
    cell->removeAllChildren();
    if (idx < 0 || idx >= kExpressionCount)
        return cell;
    const auto expression = static_cast<std::uint8_t>(idx);
    // The button is 36 high and centred at y 20, so it covers 2 to 38 of the row. A cell 120 wide
    // gives a button 84 wide.
    const engine::Size size(m_cellWidth * 0.7f, 40 * 0.9f);
    engine::Scale9Sprite* button = Layout::makeYellowBtn(size);
    button->setPosition(m_cellWidth / 2, 20);
    button->setTag(static_cast<int>(idx));
    cell->addChild(button);
    m_rowButtons[expression] = button;
    // The marker is built with the cell, so a new choice shows only once the table is reloaded.
    if (expression == m_selected) {
        engine::Scale9Sprite* target = Layout::makeTarget(size);
        target->setPosition(size.width / 2, size.height / 2);
        button->addChild(target, 1);
    }
    engine::Label* label = engine::Label::createWithTTF(labelOf(expression), LetterScreenParts::kFont, 15);
    label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    label->setPosition(size.width / 2, size.height / 2 - 6);
    button->addChild(label, 2);
    // The expression is captured by value, so the handler doesn't depend on which row the reused
    // cell showed before.
    TouchNode::addTouchNode(button, [this, expression](engine::Ref*) { selectExpression(expression); }, nullptr,
        nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    return cell;
}

// Shows the expression on the preview at once, but keeps it in m_selected rather than in the
// letter. m_selected must be set before reloadTable, since the rebuilt rows compare themselves
// with it. During the tutorial another expression can be selected, but just the smile moves the
// tour on.
void LetterMakeExpressionChangePopup::selectExpression(std::uint8_t expression)
{
    if (expression >= kExpressionCount)
        return;
    if (m_preview)
        m_preview->playMotionWaitExpressionBranch(expression, true, nullptr);
    m_selected = expression;
    reloadTable();
    if (m_tutorial && expression == kSmile)
        tutorialSectionSecond();
}

// Null when the row has no cell at the moment, for example when it is scrolled out and its cell
// was reused. A reload replaces the buttons, so look them up again instead of keeping the pointer.
engine::Node* LetterMakeExpressionChangePopup::getRowButton(std::uint8_t expression) const
{
    const auto row = m_rowButtons.find(expression);
    return row != m_rowButtons.end() ? row->second : nullptr;
}

void LetterMakeExpressionChangePopup::onEndScaling()
{
    PopupBaseScene::onEndScaling();
    // m_tutorial is set when the tour starts, so a further call doesn't start it twice.
    if (m_tutorial || LetterScreenParts::tutorialDone())
        return;
    tutorialSectionFirst();
}

// Opens the tour and hooks its messages. The last step given to openPopupTour lifts the smile
// button with the finger; from there selectExpression takes over when that row is tapped.
void LetterMakeExpressionChangePopup::tutorialSectionFirst()
{
    m_tutorial = true;
    LetterScreenParts::openPopupTour(
        this, 7, m_tour, [this] { LetterScreenParts::liftWithFinger(m_tour.overlay, getRowButton(kSmile)); });
    if (!m_tour.talk)
        return;
    m_tour.talk->setMsgFunc(1, [this] {
        const NpcTourWindow::Overlay& overlay = m_tour.overlay;
        if (m_list && m_previewBox) {
            // The preview and the list stay lit.
            const engine::Size list = m_list->getContentSize();
            const engine::Vec2 leftMiddle = m_list->convertToWorldSpace(engine::Vec2(0, list.height / 2));
            const float width = list.width + 2 + m_previewBox->getContentSize().width + 25;
            overlay.layer->setClippingBg(
                engine::Rect(leftMiddle.x - 2.5f, leftMiddle.y, width, list.height));
        }
        if (overlay.arrow && m_body) {
            overlay.arrow->setVisible(true);
            // The arrow is first aimed at the body, then raised by half the body's height less 60,
            // which is 90 for a body 300 high. The raise reads the arrow's current position, so it
            // has to follow setPointMove.
            overlay.arrow->setPointMove(m_body, 0, 20, false, 0);
            overlay.arrow->setPositionY(
                overlay.arrow->getPositionY() + m_body->getContentSize().height / 2 - 60);
        }
    });
    // Moves the focus from the whole choice to one row: refreshes the overlay, hides the arrow and
    // floats the smile button.
    m_tour.talk->setMsgFunc(2, [this] {
        m_tour.overlay.layer->refresh();
        if (m_tour.overlay.arrow)
            m_tour.overlay.arrow->setVisible(false);
        if (engine::Node* smile = getRowButton(kSmile))
            m_tour.overlay.layer->floatNode(smile, 0);
    });
}

// Reached from selectExpression once the smile is chosen; moves the highlight and finger to the
// yes button.
void LetterMakeExpressionChangePopup::tutorialSectionSecond()
{
    LetterScreenParts::liftWithFinger(m_tour.overlay, m_yes);
}

void LetterMakeExpressionChangePopup::callbackYes()
{
    // The one place where the choice enters the letter; leaving by no drops it with this popup's
    // copy.
    LetterPageRules::currentPage(m_letter).expression = m_selected;
    backToEditor(m_letter, LetterMakeEditTopScene::kEntryExpression);
}

void LetterMakeExpressionChangePopup::callbackNo(engine::Ref* sender)
{
    if (LetterScreenParts::tutorialDone())
        popOnce(sender);
}

// ---- The message edit ----

MyScene* LetterMakeTextEditPopup::scene(const SendLetterData& letter)
{
    auto* layer = new LetterMakeTextEditPopup();
    return namedSceneOver(layer, layer->init(letter), "LetterMakeTextEditPopup");
}

bool LetterMakeTextEditPopup::init(const SendLetterData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    // m_taken is the text that yes will store. It starts as the page's current message, so
    // confirming without typing keeps it.
    m_taken = LetterPageRules::currentPage(m_letter).text;
    const engine::Size size(300, 300);
    PopupBase* frame = PopupBase::createPopupSizeSpecification(size, "メッセージ編集", "決定",
        [this](engine::Ref*) { callbackUpdate(); }, "やめる", [this](engine::Ref* sender) { callbackCancel(sender); },
        "", nullptr);
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    engine::Node* target = base ? base : frame;
    m_body = base;
    m_yes = frame->getYesButton();
    m_box = addTextInput(target, size, "メッセージを編集します", m_taken, this);
    // An edit popup without its text box is of no use, so init fails, unlike a missing base, for
    // which the frame serves as parent.
    return m_box != nullptr;
}

void LetterMakeTextEditPopup::onEndScaling()
{
    PopupBaseScene::onEndScaling();
    if (m_tour.overlay.layer || LetterScreenParts::tutorialDone())
        return;
    // The tutorial message replaces whatever the page held, in m_taken as well as in the box: yes
    // stores m_taken, so setting just the box would lose it.
    m_taken = kTutorialMessage;
    if (m_box)
        m_box->setText(m_taken);
    LetterScreenParts::openPopupTourToYes(this, 10, m_body, m_yes, m_tour);
}

// Places everything by fractions of size and reports to the listener it is given, touching none of
// the popup's own fields. For a size of 300 by 300 the caption is at y 210, the hint at 189 and
// the box centre at 135. Returns null when the box can't be created; the two labels have been
// added by then.
MyEditBox* LetterMakeTextEditPopup::addTextInput(engine::Node* target, const engine::Size& size,
    const std::string& caption, const std::string& text, MyEditBoxListener* listener)
{
    const Define define = DefineUtil::getDefine();
    engine::Label* captionLabel = makeText(caption, 14);
    captionLabel->setPosition(size.width / 2, size.height * 0.7f);
    target->addChild(captionLabel, 1);
    char hint[128];
    std::snprintf(hint, sizeof hint, "※1行%d文字、最大%d文字まで入力できます",
        LetterPageRules::charactersPerLine(
            define.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MAX, define.DEF_LETTER_FIXED_PHRASE_TEXT_LINE_MAX),
        define.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MAX);
    engine::Label* hintLabel = makeText(hint, 10);
    hintLabel->setTextColor(NamedColor::YELLOW_4B);
    hintLabel->setPosition(size.width / 2, size.height * 0.63f);
    target->addChild(hintLabel, 1);
    MyEditBox* box = MyEditBox::createNormalEditBox({ 227, 70 });
    if (!box)
        return nullptr;
    box->setName("text_box");
    box->setInputMode(MyEditBox::AnyText);
    // The box accepts five characters more than the stated maximum; what is kept of them is
    // decided by takeText. A maximum of 50 would give a box limit of 55.
    box->setMaxLength(static_cast<std::uint16_t>(define.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MAX + 5));
    box->setText(text);
    box->setListener(listener);
    box->setPosition(size.width / 2, size.height * 0.45f);
    target->addChild(box, 1);
    return box;
}

// Passes both the text accepted so far and the new input to takeText, with the line length and
// line count as limits, and keeps the result as the accepted text.
void LetterMakeTextEditPopup::setCommemnt(const std::string& text)
{
    const Define define = DefineUtil::getDefine();
    m_taken = LetterPageRules::takeText(m_taken, text,
        LetterPageRules::charactersPerLine(
            define.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MAX, define.DEF_LETTER_FIXED_PHRASE_TEXT_LINE_MAX),
        define.DEF_LETTER_FIXED_PHRASE_TEXT_LINE_MAX);
}

// While typing, just m_taken follows; the box isn't rewritten until input ends.
void LetterMakeTextEditPopup::onMyEditBoxTextChanged(MyEditBox*, const std::string& text) { setCommemnt(text); }

void LetterMakeTextEditPopup::onMyEditBoxReturn(MyEditBox* box)
{
    if (!box)
        return;
    setCommemnt(box->getText());
    // Puts the accepted text back in the box, so the player sees exactly what yes would store,
    // even where it differs from what was typed.
    box->setText(m_taken);
}

void LetterMakeTextEditPopup::callbackUpdate()
{
    // Stores m_taken rather than the box's text, so input that hasn't gone through takeText can't
    // reach the page.
    LetterPageRules::currentPage(m_letter).text = m_taken;
    backToEditor(m_letter, LetterMakeEditTopScene::kEntryMessage);
}

void LetterMakeTextEditPopup::callbackCancel(engine::Ref* sender)
{
    if (LetterScreenParts::tutorialDone())
        popOnce(sender);
}

// ---- The notices before a send or a preview ----

MyScene* LetterMakeTextNotInputCheckPopup::scene(std::function<void()> yes)
{
    auto* layer = new LetterMakeTextNotInputCheckPopup();
    return namedSceneOver(layer, layer->init(std::move(yes)), "LetterMakeTextNotInputCheckPopup");
}

bool LetterMakeTextNotInputCheckPopup::init(std::function<void()> yes)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The function is kept in a member because it runs later, when yes is pressed, after the
    // opener's call has returned.
    m_yes = std::move(yes);
    PopupBase* frame = PopupBase::createTitlePopupBranchMini(" 確認 ", "はい", "いいえ",
        [this](engine::Ref*) { callbackYes(); }, [this](engine::Ref* sender) { popOnce(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (base) {
        engine::Label* text = makeText("メッセージが入力されていない\nページがあります\n\n未入力のページは\n"
                                       "手紙を読むときに再生されませんが\nよろしいですか？",
            12);
        text->setPosition(base->getContentSize().width * 0.5f, base->getContentSize().height * 0.55f);
        base->addChild(text, 1);
    }
    return true;
}

// Doesn't pop the popup itself, so moving on from here is up to the function handed in. With an
// empty function the press does nothing.
void LetterMakeTextNotInputCheckPopup::callbackYes()
{
    if (m_yes)
        m_yes();
}

MyScene* LetterMakeTextNotInputPopup::scene()
{
    auto* layer = new LetterMakeTextNotInputPopup();
    return namedSceneOver(layer, layer->init(), "LetterMakeTextNotInputPopup");
}

bool LetterMakeTextNotInputPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // A plain notice: the one button closes it, with no choice to report back.
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        "確認", "閉じる", [this](engine::Ref* sender) { popOnce(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    addCentredText(base, "メッセージが入力されてません", 12);
    return true;
}
