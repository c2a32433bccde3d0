/*
 * Popups that change the stationery or the background of a letter already being written. A list
 * popup gathers its rows, and the shared base builds the frame and table and asks for each row's
 * content through fillRow. A tap pushes a check popup with the letter and the choice. On yes that
 * popup writes the choice into a copy of the letter and makes a new edit screen the root; on no it
 * closes and the list is there again.
 */
#include "letter/screens/LetterMakeEditChangePopups.h"

#include "letter/data/UserLetterBg.h"
#include "letter/screens/LetterMakeEditTopScene.h"
#include "letter/screens/LetterMakeStationalySelectScene.h"
#include "letter/screens/LetterScreenParts.h"

#include "reward/data/UserItem.h"
#include "story/data/AdvResource.h"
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

#include <algorithm>

namespace {

constexpr const char* kBgPlaceholder = "Parts/Letter/ThumBgQuestion.png";

// Ignores a null scene, so when a check popup cannot be built the list simply stays on screen.
void push(engine::Scene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

// Makes the node a button that grows to 1.05 while pressed.
void makePressable(engine::Node* node, std::function<void()> action)
{
    if (TouchNode* touch = TouchNode::addTouchNode(
            node, [action = std::move(action)](engine::Ref*) { action(); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.05f);
}

// Falls back to the question mark picture when there is no thumbnail for the id, so the background
// keeps its place in the list and can still be chosen.
engine::Sprite* backgroundThumbnail(std::uint32_t imgId)
{
    engine::Sprite* thumb = AdvResource::getAdvBgThumImg(imgId);
    return thumb ? thumb : Layout::createSpriteOrEmpty(kBgPlaceholder);
}

// Returns a copy of the list, empty when the store cannot be made. The store becomes a child of
// the owner, which ties its lifetime to the popup.
std::vector<LetterBgData> storedBackgrounds(engine::Node* owner)
{
    UserLetterBg* store = UserLetterBg::create();
    if (!store)
        return {};
    owner->addChild(store);
    return store->getList();
}

} // namespace

// Call it after the subclass has stored its rows: reloadData may ask for cells at once, and
// fillRow then reads that data. The rows argument must match it, since it is the bound
// tableCellAtIndex checks.
bool LetterMakeChangeListPopupBase::initList(
    const SendLetterData& letter, const char* title, const char* prompt, ssize_t rows, float rowHeight, float barInset)
{
    m_letter = letter;
    m_rowCount = rows;
    PopupBase* frame = PopupBase::createTitlePopupOpen(title, "閉じる", [this](engine::Ref* sender) { popOnce(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Scale9Sprite* list = Layout::makeInLineFrame(engine::Size(size.width * 0.825f, 230));
    list->setPosition(size.width / 2, size.height / 2 + 15);
    base->addChild(list);
    const engine::Size listSize = list->getContentSize();
    // Set before the table is created, because the table takes its measures from this object and
    // fillRow centres its content by it.
    m_cellSize = engine::Size(listSize.width, rowHeight);
    // The table is 10 lower than the frame and starts at 5, which leaves 5 free above and below:
    // 220 of 230.
    m_table = engine::ui::TableView::create(this, engine::Size(listSize.width, listSize.height - 10));
    if (m_table) {
        m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
        m_table->setDelegate(this);
        m_table->setPosition(0, 5);
        list->addChild(m_table);
        m_table->reloadData();
        if (engine::Node* bar = ScrollBar::createBarNode(m_table, engine::Size(2, listSize.height - 3))) {
            bar->setPosition(size.width - barInset, size.height / 2 + 15);
            base->addChild(bar);
        }
    }
    engine::Label* text = makeText(prompt, 14);
    text->setPosition(size.width / 2, 80);
    base->addChild(text);
    return true;
}

engine::ui::TableViewCell* LetterMakeChangeListPopupBase::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // Cells are reused, so the former content and its touch handlers go before fillRow adds the
    // new.
    cell->removeAllChildren();
    if (idx >= 0 && idx < m_rowCount)
        fillRow(cell, static_cast<std::size_t>(idx));
    return cell;
}

MyScene* LetterMakeStationalyChangePopup::scene(const SendLetterData& letter)
{
    auto* layer = new LetterMakeStationalyChangePopup();
    return namedSceneOver(layer, layer->init(letter), "LetterMakeStationalyChangePopup");
}

bool LetterMakeStationalyChangePopup::init(const SendLetterData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The rows are kept in the member and not just counted, because fillRow and choose index into
    // them as long as the popup is open.
    m_rows = LetterScreenParts::ownedStationery();
    return initList(
        letter, " 便箋変更 ", "変更する便箋を選択してください", static_cast<ssize_t>(m_rows.size()), 70, 20);
}

// Shows a negative count as 0. No bounds check is needed, as the base passes only rows below the
// count given to initList.
void LetterMakeStationalyChangePopup::fillRow(engine::ui::TableViewCell* cell, std::size_t row)
{
    engine::Sprite* mount = LetterMakeStationalyCheckScene::makeMount(
        m_rows[row], std::max(m_rows[row].num, 0), NamedColor::DEEPYELLOW_4B);
    mount->setPosition(m_cellSize.width / 2, m_cellSize.height / 2);
    cell->addChild(mount, 0, static_cast<int>(row));
    makePressable(mount, [this, row] { choose(row); });
}

void LetterMakeStationalyChangePopup::choose(std::size_t row)
{
    // Hands on the item id and not the row, so the check popup does not depend on this list's
    // order.
    if (row < m_rows.size())
        push(LetterMakeStationalyChangeCheckPopup::scene(m_rows[row].item_id, m_letter));
}

// Takes the letter by value and changes the item id and its picture together, as both describe the
// same stationery. Addressee, pages and background stay as they are.
SendLetterData LetterMakeStationalyChangeCheckPopup::changeStationery(SendLetterData letter, const UserItemData& item)
{
    letter.itemId = item.item_id;
    letter.stationeryImgId = item.img_id;
    return letter;
}

MyScene* LetterMakeStationalyChangeCheckPopup::scene(std::uint32_t itemId, const SendLetterData& letter)
{
    auto* layer = new LetterMakeStationalyChangeCheckPopup();
    return namedSceneOver(layer, layer->init(itemId, letter), "LetterMakeStationalyChangeCheckPopup");
}

bool LetterMakeStationalyChangeCheckPopup::init(std::uint32_t itemId, const SendLetterData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    m_item = UserItem::getInstance()->getData(itemId);
    // Set again after the lookup, so that the letter gets the tapped id whatever record came back.
    m_item.item_id = itemId;
    m_owned = std::max(m_item.num, 0);
    PopupBase* frame = PopupBase::createTitlePopupBranch(
        " 確認 ", "はい", "いいえ", [this](engine::Ref*) { callbackYes(); },
        [this](engine::Ref* sender) { callbackNo(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (!base)
        return true;
    addCentredText(base, "この便箋に変更しますか？", 14);
    LetterMakeStationalyCheckScene::addOwnedCount(base, m_item, m_owned);
    return true;
}

void LetterMakeStationalyChangeCheckPopup::callbackYes()
{
    // The caller's letter is left alone; the edit screen gets the changed copy along with the
    // entry code of the stationery list.
    LetterScreenParts::replaceRoot(
        LetterMakeEditTopScene::scene(changeStationery(m_letter, m_item), LetterMakeStationalyChangePopup::kEntryCode));
}

void LetterMakeStationalyChangeCheckPopup::callbackNo(engine::Ref* sender) { popOnce(sender); }

MyScene* LetterMakeBgListPopup::scene(const SendLetterData& letter)
{
    auto* layer = new LetterMakeBgListPopup();
    return namedSceneOver(layer, layer->init(letter), "LetterMakeBgListPopup");
}

bool LetterMakeBgListPopup::init(const SendLetterData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_backgrounds = storedBackgrounds(this);
    engine::Sprite* placeholder = Layout::createSpriteOrEmpty(kBgPlaceholder);
    // The thumbnails are drawn at 0.8 of their size, so the row height is scaled alike.
    const float rowHeight = placeholder->getContentSize().height * 0.8f;
    // Rounds up so that a last, partly filled row counts: with 3 per row, 7 backgrounds give (7 +
    // 2) / 3 = 3 rows, and none give 0.
    const auto rows = static_cast<ssize_t>((m_backgrounds.size() + kPerRow - 1) / kPerRow);
    return initList(letter, " 背景変更 ", "背景を選択してください", rows, rowHeight, 17);
}

void LetterMakeBgListPopup::fillRow(engine::ui::TableViewCell* cell, std::size_t row)
{
    // The second condition ends a partly filled last row. With 3 per row and 7 backgrounds, row 2
    // shows index 6 and stops.
    for (std::size_t i = 0; i < kPerRow && row * kPerRow + i < m_backgrounds.size(); ++i) {
        const std::size_t index = row * kPerRow + i;
        engine::Sprite* thumb = backgroundThumbnail(m_backgrounds[index].imgId);
        const float width = thumb->getContentSize().width;
        thumb->setScale(0.8f);
        // The content size ignores the scale, hence the factor 0.8 in the step. For a width of 100
        // the centres are 50, 135 and 220: thumbnails 80 wide with gaps of 5.
        thumb->setPosition(width / 2 + (5 + width * 0.8f) * static_cast<float>(i), m_cellSize.height / 2);
        cell->addChild(thumb, 0, static_cast<int>(index));
        makePressable(thumb, [this, index] { choose(index); });
    }
}

// Passes the index unchecked; the check scene compares it with the list it reads itself.
void LetterMakeBgListPopup::choose(std::size_t index) { push(LetterMakeBgCheckScene::scene(m_letter, index)); }

MyScene* LetterMakeBgCheckScene::scene(const SendLetterData& letter, std::size_t index)
{
    auto* layer = new LetterMakeBgCheckScene();
    return namedSceneOver(layer, layer->init(letter, index), "LetterMakeBgCheckScene");
}

bool LetterMakeBgCheckScene::init(const SendLetterData& letter, std::size_t index)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    // The list is read again: a stale index from the list opens nothing.
    const std::vector<LetterBgData> backgrounds = storedBackgrounds(this);
    if (index >= backgrounds.size())
        return false;
    // Kept by value, as the list it comes from is local to init.
    m_background = backgrounds[index];
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 350), " 確認 ", "はい",
        [this](engine::Ref*) { callbackYes(); }, "いいえ", [this](engine::Ref* sender) { callbackNo(sender); }, "",
        nullptr);
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Sprite* thumb = backgroundThumbnail(m_background.imgId);
    const engine::Size thumbSize = thumb->getContentSize();
    engine::Scale9Sprite* mount = Layout::makeLightBrownBase(engine::Size(thumbSize.width * 1.05f, thumbSize.height * 1.05f));
    // The centre lies half a thumbnail above the middle of the frame, so the picture's lower edge
    // is at the middle. The mount is added before the picture with the same order of 2, which
    // keeps it behind.
    mount->setPosition(size.width / 2, size.height / 2 + thumbSize.height / 2);
    base->addChild(mount, 2);
    thumb->setPosition(size.width / 2, size.height / 2 + thumbSize.height / 2);
    base->addChild(thumb, 2);
    engine::Scale9Sprite* nameBase = Layout::makeLightBrownBase(engine::Size(size.width * 0.85f, 30));
    nameBase->setPosition(size.width / 2, 138);
    base->addChild(nameBase, 2);
    engine::Label* name = engine::Label::createWithTTF(m_background.name, LetterScreenParts::kFont, 16);
    name->setPosition(size.width / 2, 130);
    base->addChild(name, 2);
    engine::Label* text = makeText("この背景に変更しますか？", 14);
    text->setPosition(size.width / 2, 90);
    base->addChild(text);
    return true;
}

void LetterMakeBgCheckScene::callbackYes()
{
    SendLetterData letter = m_letter;
    // The letter stores the picture id of the background and not its place in the list, which
    // could mean another picture once the list changes.
    letter.bgId = m_background.imgId;
    LetterScreenParts::replaceRoot(LetterMakeEditTopScene::scene(letter, kEntryCode));
}

void LetterMakeBgCheckScene::callbackNo(engine::Ref* sender) { popOnce(sender); }
