/*
 * Lists the player's fixed phrases and runs the popups that rename, load or rewrite one. A row
 * opens the edit popup for its slot; from there a typed name goes through a check to a request, a
 * new text goes through its own editor and check to another, and loading rebuilds the letter
 * editor with the phrase on the current page. The letter and the slot number travel along as
 * copies, while the phrases are read from the store again by the screens that show them. After a
 * change the closing notice returns to the root scene, and the list, waiting there, reads its rows
 * anew.
 */
#include "letter/screens/LetterMakeFixedPhraseScenes.h"

#include "letter/data/LetterPageRules.h"
#include "letter/data/UserLetterFixedPhrase.h"
#include "letter/requests/LetterFixedPhraseNameChangeConnect.h"
#include "letter/requests/LetterFixedPhraseTextChangeConnect.h"
#include "letter/screens/LetterFixedPhraseErrorPopups.h"
#include "letter/screens/LetterLimitationPopup.h"
#include "letter/screens/LetterMakeEditToolPopups.h"
#include "letter/screens/LetterMakeEditTopScene.h"
#include "letter/screens/LetterScreenParts.h"

#include "core/Str.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <utility>

namespace {

// Lets a factory's null result pass quietly: no scene, no push.
void push(engine::Scene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

// Creates a fresh store, makes it a child of the owner so that it lives as long as the owner, and
// returns the phrases as a map of their own. The store pointer is written even on failure, when it
// becomes null and the map is empty.
std::map<std::uint8_t, LetterFixedPhraseData> readPhrases(engine::Node* owner, UserLetterFixedPhrase*& store)
{
    store = UserLetterFixedPhrase::create();
    if (!store)
        return {};
    owner->addChild(store);
    return store->getList();
}

// A missing slot gives a blank phrase. The lookup uses find, so asking for a slot does not add it
// to the map.
LetterFixedPhraseData phraseOf(const std::map<std::uint8_t, LetterFixedPhraseData>& phrases, std::uint8_t slot)
{
    const auto found = phrases.find(slot);
    return found == phrases.end() ? LetterFixedPhraseData {} : found->second;
}

// A yellow 110 by 40 button with its label that grows while pressed.
engine::Node* yellowButton(const std::string& text, std::function<void()> action)
{
    engine::Scale9Sprite* frame = Layout::makeYellowBtn(engine::Size(110, 40));
    engine::Label* label = engine::Label::createWithTTF(text, LetterScreenParts::kFont, 12);
    label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    label->setPosition(55, 14);
    // Tag 1 matters: the edit popup finds the label by it to grey it.
    frame->addChild(label, 0, 1);
    if (TouchNode* touch = TouchNode::addTouchNode(
            frame, [action = std::move(action)](engine::Ref*) { action(); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.2f);
    return frame;
}

} // namespace

MyScene* LetterMakeFixedPhraseListScene::scene(const SendLetterData& letter)
{
    return LetterScreenParts::sceneOf(create(letter), "LetterMakeFixedPhraseListScene");
}

LetterMakeFixedPhraseListScene* LetterMakeFixedPhraseListScene::create(const SendLetterData& letter)
{
    auto* layer = new LetterMakeFixedPhraseListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(letter));
}

// The phrases are read before the table is made, because reloadData asks for cells at once and
// they are filled from m_phrases and m_rowCount.
bool LetterMakeFixedPhraseListScene::init(const SendLetterData& letter)
{
    if (!engine::Layer::init())
        return false;
    m_letter = letter;
    const LetterScreenParts::Frame frame = LetterScreenParts::addFrame(
        this, LetterScreenParts::kPatternBackground, "定型文", [this] { callBackPopScene(); });
    // The shared frame can bring a footer, which is taken off; the table uses the full height
    // below the header.
    if (frame.footer)
        frame.footer->removeFromParent();
    readStore();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float header = frame.header ? frame.header->getContentSize().height : 0;
    // With 568 visible and a header of 50 the table is 518 high. A missing header counts as 0.
    const engine::Size tableSize(visible.width, visible.height - header);
    m_table = engine::ui::TableView::create(this, tableSize);
    if (!m_table)
        return false;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    m_table->setPosition(origin);
    addChild(m_table);
    m_table->reloadData();
    if (engine::Node* bar = ScrollBar::createBarNode(m_table, engine::Size(2, tableSize.height))) {
        bar->setPosition(origin.x + visible.width - 5, origin.y + tableSize.height / 2);
        addChild(bar);
    }
    // Starts the per-frame update that keeps m_dragging current for openSlot.
    scheduleUpdate();
    return true;
}

// Removes the previous store first, so that repeated reloads do not pile up children. readPhrases
// sets m_store through its reference parameter.
void LetterMakeFixedPhraseListScene::readStore()
{
    if (m_store)
        m_store->removeFromParent();
    m_store = nullptr;
    m_phrases = readPhrases(this, m_store);
    // Rows stand for the slots 1 to this count: three phrases give slots 1, 2 and 3. A slot in
    // that range without a phrase shows as a blank row.
    m_rowCount = static_cast<ssize_t>(m_phrases.size());
}

// Rebuilds the row from scratch on a recycled or new cell. The table gets a cell back even for an
// index outside the list, just an empty one.
engine::ui::TableViewCell* LetterMakeFixedPhraseListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // A recycled cell still carries the row it showed before, including a button bound to another
    // slot.
    cell->removeAllChildren();
    // Slots start at 1 and are held in eight bits: index 254 becomes slot 255, while 255 would
    // wrap round to 0.
    if (idx < 0 || idx >= m_rowCount || idx >= 255)
        return cell;
    const auto slot = static_cast<std::uint8_t>(idx + 1);
    const LetterFixedPhraseData phrase = phraseOf(m_phrases, slot);
    const engine::Size cellSize = cellSizeForTable(table);
    engine::Scale9Sprite* frame = Layout::makePopupFrame(engine::Size(cellSize.width - 20, cellSize.height - 10));
    const engine::Size size = frame->getContentSize();
    frame->setPosition(table->getViewSize().width / 2, cellSize.height / 2);
    // Tagged with the slot, so a row's frame can be found by its slot number.
    cell->addChild(frame, 0, slot);

    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/Letter/IconFixedPhrase.png");
    icon->setAnchorPoint({ 0, 1 });
    icon->setPosition(10, size.height);
    frame->addChild(icon);

    engine::Scale9Sprite* button = Layout::makeThickSquareBlue(engine::Size(200, 37));
    button->setAnchorPoint({ 1, 1 });
    button->setPosition(size.width - 10, size.height - 10);
    frame->addChild(button, 0, kNameButtonTag);
    engine::Label* name = engine::Label::createWithTTF(phrase.name, LetterScreenParts::kFont, 15);
    name->enableOutline(NamedColor::DEEPBLUE_4B, 1);
    name->setPosition(100, 37.0f / 2 - 6);
    button->addChild(name, 0, 1);
    // The handler keeps the slot number and not the cell, which may be showing a different row
    // later.
    if (TouchNode* touch = TouchNode::addTouchNode(
            button, [this, slot](engine::Ref*) { openSlot(slot); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.05f);

    engine::Scale9Sprite* textBase = Layout::makeLightBrownBase(engine::Size(size.width * 0.95f, 60));
    textBase->setAnchorPoint({ 0.5f, 0 });
    textBase->setPosition(size.width / 2, 8);
    frame->addChild(textBase);
    const engine::Size baseSize = textBase->getContentSize();
    // Wraps 10 narrower than its base and starts 5 from the left, leaving the same margin on both
    // sides.
    engine::Label* text = engine::Label::createWithTTF(
        phrase.text, LetterScreenParts::kFont, 12, engine::Size(baseSize.width - 10, 0), engine::TextHAlignment::Left);
    text->enableOutline(NamedColor::BLACK_4B, 1);
    text->setLineHeight(text->getLineHeight() * 0.6f);
    text->setAnchorPoint({ 0, 1 });
    text->setPosition(5, baseSize.height - 2.5f);
    textBase->addChild(text, 0, 1);
    return cell;
}

// Notes in each frame whether the table is being dragged. openSlot reads the noted value, so a
// scroll that ends on a button does not open its phrase.
void LetterMakeFixedPhraseListScene::update(float)
{
    if (m_table)
        m_dragging = m_table->isTouchMoved();
}

// Opens the edit popup over the list and schedules the reload at the same moment. The reload
// happens after a plain cancel too, so it does not depend on what the popups did.
void LetterMakeFixedPhraseListScene::openSlot(std::uint8_t slot)
{
    if (m_dragging)
        return;
    push(LetterMakeFixedPhraseEditPopup::scene(m_letter, slot));
    // A covered screen waits: the rows are read again once the player is back.
    scheduleOnce([this](float) { tableReload(); }, 0.1f, "table_reload");
}

// The scroll offset is taken before the reload and put back after it without animation, so the
// player returns to the same rows. The sideways offset is set to 0.
void LetterMakeFixedPhraseListScene::tableReload()
{
    readStore();
    if (!m_table)
        return;
    const engine::Vec2 offset = m_table->getContentOffset();
    m_table->reloadData();
    m_table->setContentOffset(engine::Vec2(0, offset.y), false);
}

// The editor was replaced by this list, so going back builds a new one from the letter carried
// here, with entry 0.
void LetterMakeFixedPhraseListScene::callBackPopScene()
{
    LetterScreenParts::replaceRoot(LetterMakeEditTopScene::scene(m_letter, 0));
}

// Both limits are inclusive and apply to the count from Str::getStringNum, not to the string's
// size in bytes. With limits of 1 and 8, a count of 8 passes while 0 and 9 fail.
bool LetterMakeFixedPhraseEditPopup::isNameWithinLimits(const std::string& name)
{
    const Define define = DefineUtil::getDefine();
    const std::size_t count = Str::getStringNum(name);
    return count >= static_cast<std::size_t>(define.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MIN)
        && count <= static_cast<std::size_t>(define.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MAX);
}

// The popup factories here share one pattern: init runs while the arguments are evaluated, and
// namedSceneOver is given the layer along with the result.
MyScene* LetterMakeFixedPhraseEditPopup::scene(const SendLetterData& letter, std::uint8_t slot)
{
    auto* layer = new LetterMakeFixedPhraseEditPopup();
    return namedSceneOver(layer, layer->init(letter, slot), "LetterMakeFixedPhraseEditPopup");
}

// Keeps the phrases in m_phrases because the stored name is needed again when a typed one is
// refused. A frame without a base node still counts as success, with the popup left bare.
bool LetterMakeFixedPhraseEditPopup::init(const SendLetterData& letter, std::uint8_t slot)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    UserLetterFixedPhrase* store = nullptr;
    m_phrases = readPhrases(this, store);
    m_letter = letter;
    m_slot = slot;
    // Read once, so the grey button and the branch in callbackRegister cannot disagree while the
    // popup is open.
    m_chatLimited = UserData::getInstance()->isChatLimit();
    PopupBase* frame
        = PopupBase::createTitlePopupOpenMini(" 定型文編集 ", "閉じる", [this](engine::Ref* sender) { popOnce(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    const engine::Vec2 middle(size.width / 2, size.height / 2);
    const Define define = DefineUtil::getDefine();
    // Built from the same two definitions that isNameWithinLimits tests, so the hint and the check
    // stay in step.
    engine::Label* caption = makeText(std::to_string(define.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MIN) + "文字〜"
            + std::to_string(define.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MAX) + "文字で入力してください",
        10);
    caption->setTextColor(NamedColor::YELLOW_4B);
    caption->setPosition(middle.x, middle.y + 20);
    base->addChild(caption);
    createEditBox(phraseOf(m_phrases, m_slot).name);
    // The box may be missing; the load and register buttons are still added.
    if (m_box) {
        m_box->setPosition(middle.x, middle.y + 55);
        base->addChild(m_box, 1);
    }
    engine::Node* load = yellowButton("定型文読込", [this] { callbackLoad(); });
    // Centres 70 to either side with buttons 110 wide leave a gap of 30 between them.
    load->setPosition(middle.x - 70, middle.y - 15);
    base->addChild(load, 0, 1);
    engine::Node* enroll = yellowButton("定型文登録", [this] { callbackRegister(); });
    enroll->setPosition(middle.x + 70, middle.y - 15);
    base->addChild(enroll, 0, 2);
    // Frame and label are coloured separately. The button keeps its handler: a tap leads to the
    // limitation notice instead of the text editor.
    if (m_chatLimited) {
        enroll->setColor(NamedColor::GRAY);
        if (engine::Node* label = enroll->getChildByTag(1))
            label->setColor(NamedColor::GRAY);
    }
    return true;
}

// Sets m_name before the box is made, so the member holds the stored name even if no box comes
// back.
void LetterMakeFixedPhraseEditPopup::createEditBox(const std::string& name)
{
    m_name = name;
    const Define define = DefineUtil::getDefine();
    m_box = MyEditBox::createNormalEditBox({ 240, 30 });
    if (!m_box)
        return;
    m_box->setName("name_box");
    m_box->setInputMode(MyEditBox::SingleLine);
    // Takes 5 more than the limit, so an overlong name can be typed and then refused with a
    // message rather than cut silently. With a limit of 8 the box accepts 13.
    m_box->setMaxLength(static_cast<std::uint16_t>(define.DEF_LETTER_FIXED_PHRASE_NAME_LENGTH_MAX + 5));
    m_box->setText(m_name);
    // Attached after the stored name is filled in, so that filling cannot be reported as typing.
    m_box->setListener(this);
}

// Keeps the text unchecked; the limits are tested in onMyEditBoxReturn.
void LetterMakeFixedPhraseEditPopup::onMyEditBoxTextChanged(MyEditBox*, const std::string& text) { m_name = text; }

// Ending the input is what submits the name. One within the limits goes on to the confirmation;
// otherwise the error popup opens and both m_name and the box go back to the stored name, so the
// refused text cannot be submitted later.
void LetterMakeFixedPhraseEditPopup::onMyEditBoxReturn(MyEditBox* box)
{
    if (isNameWithinLimits(m_name)) {
        push(LetterMakeFixedPhraseCheckScene::scene(m_letter, m_slot, m_name));
        return;
    }
    push(LetterFixedPhraseNameChangeErrorPopup::scene());
    m_name = phraseOf(m_phrases, m_slot).name;
    if (box)
        box->setText(m_name);
}

// Passes the slot alone; the next popup reads the phrase from the store itself.
void LetterMakeFixedPhraseEditPopup::callbackLoad() { push(LetterMakeFixedPhraseLoadCheckPopup::scene(m_letter, m_slot)); }

void LetterMakeFixedPhraseEditPopup::callbackRegister()
{
    if (m_chatLimited) {
        push(LetterLimitationPopup::scene(engine::Director::getInstance()->getRunningScene(),
            LetterLimitationPopup::FixedPhrase));
        return;
    }
    push(LetterMakeFixedPhraseTextEditPopup::scene(m_letter, m_slot));
}

// The letter is taken by value and currentPage gives a reference into that copy, so the caller's
// letter is unchanged. The phrase replaces the page's whole text instead of being added to it.
SendLetterData LetterMakeFixedPhraseLoadCheckPopup::loadPhrase(SendLetterData letter, const std::string& text)
{
    LetterPageRules::currentPage(letter).text = text;
    return letter;
}

MyScene* LetterMakeFixedPhraseLoadCheckPopup::scene(const SendLetterData& letter, std::uint8_t slot)
{
    auto* layer = new LetterMakeFixedPhraseLoadCheckPopup();
    return namedSceneOver(layer, layer->init(letter, slot), "LetterMakeFixedPhraseLoadCheckPopup");
}

bool LetterMakeFixedPhraseLoadCheckPopup::init(const SendLetterData& letter, std::uint8_t slot)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    UserLetterFixedPhrase* store = nullptr;
    // phraseOf returns a copy, which is why the temporary map may go away at the end of this line.
    const LetterFixedPhraseData phrase = phraseOf(readPhrases(this, store), slot);
    m_text = phrase.text;
    PopupBase* frame = PopupBase::createTitlePopupBranchMini(
        " 確認 ", "はい", "いいえ", [this](engine::Ref*) { callbackYes(); },
        [this](engine::Ref* sender) { popOnce(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Label* question
        = Layout::createDefaultLabel(phrase.name + "を\nメッセージウィンドウに\n読み込みますか？", 12);
    question->setAlignment(engine::TextHAlignment::Center);
    question->setPosition(size.width * 0.5f, size.height * 0.55f);
    base->addChild(question, 0, 1);
    // The question opens with the phrase's name, so its first characters are the ones to
    // highlight: a name of 4 colours letters 0 to 3. Positions without a letter sprite are
    // skipped.
    const std::size_t nameLength = Str::getStringNum(phrase.name);
    for (std::size_t i = 0; i < nameLength; ++i)
        if (engine::Sprite* letterSprite = question->getLetter(static_cast<int>(i)))
            letterSprite->setColor(NamedColor::YELLOW);
    return true;
}

// Replaces the root with a new editor holding the filled letter, which discards the list and the
// popups on top of it in one step. The entry code tells that editor which notice to look up.
void LetterMakeFixedPhraseLoadCheckPopup::callbackYes()
{
    LetterScreenParts::replaceRoot(LetterMakeEditTopScene::scene(loadPhrase(m_letter, m_text), kEntryCode));
}

MyScene* LetterMakeFixedPhraseCheckScene::scene(const SendLetterData& letter, std::uint8_t slot, const std::string& name)
{
    auto* layer = new LetterMakeFixedPhraseCheckScene();
    return namedSceneOver(layer, layer->init(letter, slot, name), "LetterMakeFixedPhraseCheckScene");
}

// Keeps the name as it was checked by the edit popup; callbackYes sends exactly this string.
bool LetterMakeFixedPhraseCheckScene::init(const SendLetterData& letter, std::uint8_t slot, const std::string& name)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    m_slot = slot;
    m_name = name;
    PopupBase* frame = PopupBase::createTitlePopupBranchMini(
        " 確認 ", "はい", "いいえ", [this](engine::Ref*) { callbackYes(); },
        [this](engine::Ref* sender) { popOnce(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Label* shown = engine::Label::createWithTTF(m_name, LetterScreenParts::kFont, 16);
    shown->setPosition(size.width / 2, 130);
    base->addChild(shown, 0, 1);
    engine::Label* question = makeText("この名称でよろしいですか？", 14);
    question->setPosition(size.width / 2, 90);
    base->addChild(question);
    return true;
}

void LetterMakeFixedPhraseCheckScene::callbackYes()
{
    // One request per confirmation: a second tap while it runs sends nothing.
    if (m_sending)
        return;
    LetterFixedPhraseNameChangeConnect* request = LetterFixedPhraseNameChangeConnect::create();
    if (!request)
        return;
    request->setName(m_name);
    request->setSlotId(m_slot);
    // The flag takes the result of the start, so a request that did not get going leaves yes
    // usable. sectionExe is passed along as the continuation after success.
    m_sending = LetterScreenParts::start(this, request, [this] { sectionExe(); });
}

// The notice goes on top of this popup; closing it clears the whole stack, so there is no need to
// pop here.
void LetterMakeFixedPhraseCheckScene::sectionExe()
{
    push(LetterMakeFixedPhraseChangeEndPopup::scene(m_letter, LetterMakeFixedPhraseChangeEndPopup::Name));
}

// Name is the one kind tested for; any other value gives the text for a registered phrase.
std::string LetterMakeFixedPhraseChangeEndPopup::getText(std::uint8_t kind)
{
    return kind == Name ? "定型文の名称を変更しました" : "定型文を登録しました";
}

MyScene* LetterMakeFixedPhraseChangeEndPopup::scene(const SendLetterData&, std::uint8_t kind)
{
    auto* layer = new LetterMakeFixedPhraseChangeEndPopup();
    return namedSceneOver(layer, layer->init(kind), "LetterMakeFixedPhraseChangeEndPopup");
}

bool LetterMakeFixedPhraseChangeEndPopup::init(std::uint8_t kind)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The close button runs callbackClose rather than popOnce, since one step back would land on
    // the confirmation that has just been answered.
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(" 確認 ", "閉じる", [this](engine::Ref*) { callbackClose(); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (base) {
        engine::Label* text = engine::Label::createWithTTF(getText(kind), LetterScreenParts::kFont, 14);
        text->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
        base->addChild(text, 0, 1);
    }
    return true;
}

// Drops the notice, the check and the edit popups together. With the list as the root, its waiting
// "table_reload" then runs and shows the change.
void LetterMakeFixedPhraseChangeEndPopup::callbackClose() { engine::Director::getInstance()->popToRootScene(); }

// Breaks a text into lines as a phrase may hold them: the width of a line is worked out from the
// total length and the number of lines, and the line limit is passed on as well.
std::string LetterMakeFixedPhraseTextEditPopup::wrapText(const std::string& typed)
{
    const Define define = DefineUtil::getDefine();
    return Str::stringNumIndention(typed,
        LetterPageRules::charactersPerLine(
            define.DEF_LETTER_FIXED_PHRASE_TEXT_LENGTH_MAX, define.DEF_LETTER_FIXED_PHRASE_TEXT_LINE_MAX),
        define.DEF_LETTER_FIXED_PHRASE_TEXT_LINE_MAX);
}

MyScene* LetterMakeFixedPhraseTextEditPopup::scene(const SendLetterData& letter, std::uint8_t slot)
{
    auto* layer = new LetterMakeFixedPhraseTextEditPopup();
    return namedSceneOver(layer, layer->init(letter, slot), "LetterMakeFixedPhraseTextEditPopup");
}

// Starts m_editText with the stored text, so pressing "決定" without typing carries that text on to
// the check. Unlike the neighbouring popups, this one fails when its input box cannot be made, as
// it has no use without it.
bool LetterMakeFixedPhraseTextEditPopup::init(const SendLetterData& letter, std::uint8_t slot)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    m_slot = slot;
    UserLetterFixedPhrase* store = nullptr;
    m_editText = phraseOf(readPhrases(this, store), slot).text;
    const engine::Size size(300, 300);
    PopupBase* frame = PopupBase::createPopupSizeSpecification(size, "定型文", "決定",
        [this](engine::Ref*) { callbackUpdate(); }, "やめる", [this](engine::Ref* sender) { callbackCancel(sender); },
        "", nullptr);
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    // The box goes on the frame itself when there is no base node.
    m_box = LetterMakeTextEditPopup::addTextInput(base ? base : frame, size, "定型文を変更します", m_editText, this);
    return m_box != nullptr;
}

// The wrapped form is kept while the box still shows the raw typing; onMyEditBoxReturn brings the
// two together.
void LetterMakeFixedPhraseTextEditPopup::onMyEditBoxTextChanged(MyEditBox*, const std::string& text)
{
    m_editText = wrapText(text);
}

// Writes the wrapped text back once typing has ended, so the player sees the line breaks that will
// be registered.
void LetterMakeFixedPhraseTextEditPopup::onMyEditBoxReturn(MyEditBox* box)
{
    if (box)
        box->setText(m_editText);
}

// Sends nothing yet. The wrapped text goes to the check popup, and since this editor stays
// underneath, a no there returns to it with the text intact.
void LetterMakeFixedPhraseTextEditPopup::callbackUpdate()
{
    push(LetterMakeFixedPhraseTextEditCheckPopup::scene(m_letter, m_slot, m_editText));
}

void LetterMakeFixedPhraseTextEditPopup::callbackCancel(engine::Ref* sender) { popOnce(sender); }

MyScene* LetterMakeFixedPhraseTextEditCheckPopup::scene(
    const SendLetterData& letter, std::uint8_t slot, const std::string& text)
{
    auto* layer = new LetterMakeFixedPhraseTextEditCheckPopup();
    return namedSceneOver(layer, layer->init(letter, slot, text), "LetterMakeFixedPhraseTextEditCheckPopup");
}

// Shows the stored text above the new one for comparison. The stored text is read again here and
// is not kept, as only m_text is needed for the request.
bool LetterMakeFixedPhraseTextEditCheckPopup::init(const SendLetterData& letter, std::uint8_t slot, const std::string& text)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    m_slot = slot;
    m_text = text;
    UserLetterFixedPhrase* store = nullptr;
    const std::string stored = phraseOf(readPhrases(this, store), slot).text;
    PopupBase* frame = PopupBase::createTitlePopupBranchBig(
        " 定型文登録 ", "はい", "いいえ", [this](engine::Ref*) { callbackYes(); },
        [this](engine::Ref* sender) { popOnce(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    // The pointers refer to a local string and a member that both outlast the loop, so no text is
    // copied into the table.
    const std::pair<const char*, const std::string*> panels[] = { { "現在の登録内容", &stored }, { "新しい登録内容", &m_text } };
    // The top edge of the next panel. With a base 400 high and panels of 110, the first runs from
    // 350 to 240 and the second starts at 210.
    float top = size.height - 50;
    for (int i = 0; i < 2; ++i) {
        engine::Scale9Sprite* panel = Layout::makePopupFrame(engine::Size(size.width * 0.9f, 110));
        const engine::Size panelSize = panel->getContentSize();
        panel->setPosition(size.width / 2, top - panelSize.height / 2);
        // The panels get the tags 10 for the stored text and 11 for the new one.
        base->addChild(panel, 0, 10 + i);
        engine::Scale9Sprite* tab = Layout::makeYellowPopup(engine::Size(panelSize.width * 0.9f, 20));
        // In a panel of 110 the tab is centred at 87 and reaches down to 77; the text base below
        // it ends at 70, so the two do not touch.
        tab->setPosition(panelSize.width / 2, panelSize.height - 13 - 10);
        panel->addChild(tab);
        engine::Label* caption = engine::Label::createWithTTF(panels[i].first, LetterScreenParts::kFont, 12);
        caption->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
        caption->setPosition(tab->getContentSize().width / 2, 10 - 6 + 6);
        tab->addChild(caption);
        engine::Scale9Sprite* textBase = Layout::makeLightBrownBase(engine::Size(panelSize.width * 0.9f, 60));
        textBase->setAnchorPoint({ 0.5f, 0 });
        textBase->setPosition(panelSize.width / 2, 10);
        panel->addChild(textBase);
        const engine::Size baseSize = textBase->getContentSize();
        engine::Label* shown = engine::Label::createWithTTF(
            *panels[i].second, LetterScreenParts::kFont, 11, engine::Size(baseSize.width, 0), engine::TextHAlignment::Left);
        shown->enableOutline(NamedColor::BLACK_4B, 1);
        shown->setLineHeight(shown->getLineHeight() * 0.6f);
        shown->setAnchorPoint({ 0, 1 });
        shown->setPosition(3, baseSize.height - 6);
        textBase->addChild(shown, 0, 1);
        // Three arrows follow the first panel alone, 10 below it, within the gap of 30 that leads
        // down to the new text.
        if (i == 0)
            for (float dx : { -40.0f, 0.0f, 40.0f }) {
                engine::Sprite* arrow = Layout::createSpriteOrEmpty("Parts/General/ArrowBrown.png");
                arrow->setPosition(size.width / 2 + dx, top - panelSize.height - 10);
                base->addChild(arrow);
            }
        top -= panelSize.height + 30;
    }
    engine::Label* question = makeText("定型文を\n新しく登録しますか？", 18);
    // Measured from the bottom of the base, so unlike the panels it does not move with the base's
    // height.
    question->setPosition(size.width / 2, 125);
    base->addChild(question);
    return true;
}

// The request is built and attached before it is connected, so the name, the removal flag and the
// continuation are in place when an answer arrives.
void LetterMakeFixedPhraseTextEditCheckPopup::callbackYes()
{
    if (isSending())
        return;
    LetterFixedPhraseTextChangeConnect* request = LetterFixedPhraseTextChangeConnect::create();
    if (!request)
        return;
    request->setText(m_text);
    request->setSlotId(m_slot);
    // A refusal or a given-up retry removes the request: yes may send again.
    request->setName(kRequestName);
    // As a child the request is both kept alive by the popup and visible to isSending, which looks
    // it up by name.
    addChild(request);
    request->setEndRemoveFlg(true);
    request->setOnFinishedUpdate([this] { sectionExe(); });
    request->connect();
}

// The child's presence is the state itself, so there is no separate flag to reset when the request
// goes away.
bool LetterMakeFixedPhraseTextEditCheckPopup::isSending() const { return getChildByName(kRequestName) != nullptr; }

// Runs from the request's finished callback and uses the Text kind, so the notice speaks of a
// registered phrase and not of a new name.
void LetterMakeFixedPhraseTextEditCheckPopup::sectionExe()
{
    push(LetterMakeFixedPhraseChangeEndPopup::scene(m_letter, LetterMakeFixedPhraseChangeEndPopup::Text));
}
