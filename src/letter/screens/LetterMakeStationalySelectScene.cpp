/*
 * Lets the player pick the stationery for a letter and confirm it before the editor opens. The
 * letter travels by value: the list writes the picked item into its own copy and hands that to the
 * confirmation pushed on top of it. Yes replaces the root scene with the editor, while no pops
 * back to the list. Until the tutorial is done, the list holds at most one row, taken from the
 * tutorial data, and both back and no are ignored, so the player can only go forward.
 */
#include "letter/screens/LetterMakeStationalySelectScene.h"

#include "letter/data/UserLetterBg.h"
#include "letter/screens/LetterMakeDestinationSelectScene.h"
#include "letter/screens/LetterMakeEditTopScene.h"
#include "letter/screens/LetterScreenParts.h"

#include "core/ServerResponse.h"
#include "reward/data/GlobalItem.h"
#include "reward/data/Item.h"
#include "reward/data/UserItem.h"
#include "tutorial/data/TutorialLetterFriend.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <limits>

MyScene* LetterMakeStationalySelectScene::scene(const SendLetterData& letter)
{
    return LetterScreenParts::sceneOf(create(letter), "LetterMakeStationalySelectScene");
}

LetterMakeStationalySelectScene* LetterMakeStationalySelectScene::create(const SendLetterData& letter)
{
    auto* layer = new LetterMakeStationalySelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(letter));
}

// Item and image are overwritten at each pick, but a background already set is kept. With ids {7,
// 9}, a letter with bgId 0 gets 7 and one with bgId 5 keeps 5. An empty list, or a first id of 0,
// leaves bgId at 0.
SendLetterData LetterMakeStationalySelectScene::chooseStationery(
    SendLetterData letter, const UserItemData& item, const std::vector<std::uint32_t>& backgroundImgIds)
{
    letter.itemId = item.item_id;
    letter.stationeryImgId = item.img_id;
    if (letter.bgId == 0 && !backgroundImgIds.empty() && backgroundImgIds.front() != 0)
        letter.bgId = backgroundImgIds.front();
    return letter;
}

engine::Node* LetterMakeStationalySelectScene::getEmptyPanel() const
{
    return getChildByTag(LetterScreenParts::kEmptyPanelTag);
}

bool LetterMakeStationalySelectScene::init(const SendLetterData& letter)
{
    if (!engine::Layer::init())
        return false;
    const LetterScreenParts::Frame frame = LetterScreenParts::addFrame(
        this, LetterScreenParts::kPatternBackground, "便箋選択", [this] { callBackPopScene(); });
    UserLetterBg* backgrounds = UserLetterBg::create();
    if (backgrounds) {
        addChild(backgrounds);
        // The list's order matters, since the first id becomes the default background.
        for (const LetterBgData& background : backgrounds->getList())
            m_backgrounds.push_back(background.imgId);
    }
    m_rows = LetterScreenParts::ownedStationery();
    if (!LetterScreenParts::tutorialDone()) {
        m_rows.clear();
        const std::int32_t useItem = ServerResponse::getIVal(TutorialLetterFriend::readData(), "use_item_id", 0);
        if (const ItemData* master
            = useItem > 0 ? GlobalItem::getInstance()->getBaseData(static_cast<std::uint32_t>(useItem)) : nullptr) {
            UserItemData row;
            // Only the ItemData part comes from the master, so the count has to be set separately.
            // If the id is 0 or has no master, the list stays empty.
            static_cast<ItemData&>(row) = *master;
            row.num = 1;
            m_rows.push_back(row);
        }
        // Deferred because the letter and the table are set further down, and the tour points at a
        // row that exists only once the table has asked for its cell.
        scheduleOnce([this](float) { tutorialSectionFirst(); }, 0, "tutorial_start");
    }
    m_letter = letter;

    m_table = LetterScreenParts::addStationeryList(this, frame, this, this, !m_rows.empty(), 0, false);
    return true;
}

engine::ui::TableViewCell* LetterMakeStationalySelectScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::Node* row = nullptr;
    engine::ui::TableViewCell* cell = LetterScreenParts::stationeryCell(table, m_rows, idx, row);
    // Without a row node there is nothing to press, so the cell goes back without a touch handler.
    if (!row)
        return cell;
    const std::size_t index = static_cast<std::size_t>(idx);
    if (TouchNode* touch = TouchNode::addTouchNode(
            row, [this, index](engine::Ref*) { choose(index); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select))
        touch->setScaleFlg(false, 0, 0);
    // Each cell built overwrites this. During the tutorial there is at most one row, so it is the
    // one the finger and arrow need.
    m_tutorialRow = row;
    return cell;
}

void LetterMakeStationalySelectScene::choose(std::size_t row)
{
    if (row >= m_rows.size())
        return;
    // The result is stored back in the list's letter, so after a no the next pick starts with the
    // background already filled in.
    m_letter = chooseStationery(m_letter, m_rows[row], m_backgrounds);
    if (m_overlay.finger)
        m_overlay.finger->setVisible(false);
    if (MyScene* check = LetterMakeStationalyCheckScene::scene(m_letter))
        engine::Director::getInstance()->pushScene(check);
}

void LetterMakeStationalySelectScene::callBackPopScene()
{
    if (!LetterScreenParts::tutorialDone())
        return;
    // The letter is not passed on, so going back drops the choices made so far.
    LetterScreenParts::replaceRoot(LetterMakeDestinationSelectScene::scene());
}

void LetterMakeStationalySelectScene::tutorialSectionFirst()
{
    tutorialInitiraize();
    // Both callbacks read m_tutorialRow when they run, not when they are registered, so they use
    // the row known at that moment.
    NpcMessageWindow* talk = openSection(4, [this] { pointFinger(m_tutorialRow); });
    if (talk)
        talk->setMsgFunc(1, [this] { pointArrow(m_tutorialRow, 180, -20, false); });
}

// The count after one sheet is used, never below zero: 3 gives "2", while 1 and 0 both give "0".
std::string LetterMakeStationalyCheckScene::afterUseText(std::int32_t owned)
{
    return std::to_string(owned > 0 ? owned - 1 : 0);
}

// Builds the item's panel and returns it without a parent; the caller must place and add it.
engine::Sprite* LetterMakeStationalyCheckScene::makeMount(
    const UserItemData& item, std::int32_t owned, const engine::Color4B& detailColour)
{
    engine::Sprite* mount = Layout::createSpriteOrEmpty("Parts/General/ButtonPriceMount.png");
    const engine::Size mountSize = mount->getContentSize();
    float thumbWidth = 0;
    if (engine::Sprite* thumb = Item::getItemThumImg(item)) {
        thumb->setScale(0.8f);
        // The content size ignores the scale, so the factor is applied again by hand. A thumbnail
        // 50 wide takes 40, and the texts start at 42; without a thumbnail they start at 2.
        thumbWidth = thumb->getContentSize().width * 0.8f;
        thumb->setPosition(thumbWidth / 2, mountSize.height / 2);
        mount->addChild(thumb);
    }
    engine::Label* name = engine::Label::createWithTTF(item.name, LetterScreenParts::kFont, 15);
    name->setTextColor(NamedColor::WHITE_4B);
    name->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    name->setAnchorPoint({ 0, 0.5f });
    name->setPosition(thumbWidth + 2, mountSize.height / 2 + 10);
    mount->addChild(name);
    engine::Label* detail = engine::Label::createWithTTF(
        item.detail, LetterScreenParts::kFont, 8, engine::Size(150, 0), engine::TextHAlignment::Left);
    detail->setTextColor(detailColour);
    detail->setLineHeight(detail->getLineHeight() * 0.6f);
    detail->setAnchorPoint({ 0, 1 });
    detail->setPosition(thumbWidth + 2, mountSize.height / 2 + 4);
    mount->addChild(detail);
    engine::Label* count = engine::Label::createWithTTF("×" + std::to_string(owned), LetterScreenParts::kFont, 13);
    // As the detail: both stand on the light mount.
    count->setTextColor(detailColour);
    count->setAnchorPoint({ 1, 0.5f });
    count->setPosition(mountSize.width - 7, 8);
    mount->addChild(count, 0, kCountTag);
    return mount;
}

// Shows the count before and after use, for example 12 → 11. This is only a preview; no item is
// taken here.
void LetterMakeStationalyCheckScene::addOwnedCount(engine::Node* base, const UserItemData& item, std::int32_t owned)
{
    const engine::Size size = base->getContentSize();
    const engine::Vec2 middle(size.width / 2, size.height / 2);
    engine::Label* countTitle = makeText("【所持数】", 12);
    countTitle->setPosition(middle.x, middle.y - 40);
    base->addChild(countTitle);
    engine::Scale9Sprite* strip = Layout::makeDarkBrownBase(engine::Size(size.width * 0.9f, 25));
    strip->setPosition(middle.x, middle.y - 60);
    base->addChild(strip);
    const engine::Size stripSize = strip->getContentSize();
    engine::Label* arrow = makeText("→", 12);
    arrow->setPosition(stripSize.width / 2, stripSize.height / 2);
    strip->addChild(arrow, 0, 1);
    engine::Label* before = makeText(std::to_string(owned), 12);
    // Anchored on its right edge, as the other number is on its left, so longer numbers grow away
    // from the arrow. On a strip 270 wide, one ends at 120 and the other starts at 150.
    before->setAnchorPoint({ 1, 0.5f });
    before->setPosition(stripSize.width / 2 - 15, stripSize.height / 2 - 6);
    strip->addChild(before, 0, 2);
    engine::Label* after = makeText(afterUseText(owned), 12);
    after->setAnchorPoint({ 0, 0.5f });
    after->setTextColor(NamedColor::YELLOW_4B);
    after->setPosition(stripSize.width / 2 + 15, stripSize.height / 2 - 6);
    strip->addChild(after, 0, 3);

    engine::Sprite* mount = makeMount(item, owned, NamedColor::DEEPBROWN_4B);
    mount->setPosition(middle.x, middle.y + 80);
    base->addChild(mount);
}

MyScene* LetterMakeStationalyCheckScene::scene(const SendLetterData& letter)
{
    auto* layer = new LetterMakeStationalyCheckScene();
    return namedSceneOver(layer, layer->init(letter), "LetterMakeStationalyCheckScene");
}

bool LetterMakeStationalyCheckScene::init(const SendLetterData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_letter = letter;
    // Read once and kept, so the no button behaves the same for as long as the popup is open.
    m_tutorial = !LetterScreenParts::tutorialDone();
    // Looked up by the letter's itemId, so the stationery must be written into the letter before
    // this scene is made.
    const UserItemData item = UserItem::getInstance()->getData(m_letter.itemId);
    m_owned = std::max(item.num, 0);
    PopupBase* frame = PopupBase::createTitlePopupBranch(
        " 確認 ", "はい", "いいえ", [this](engine::Ref*) { callbackYes(); },
        [this](engine::Ref* sender) { callbackNo(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    // A frame without a base still counts as success, but it gets no texts, counts or tutorial
    // pointer.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    const engine::Vec2 middle(size.width / 2, size.height / 2);
    addCentredText(base, "この便箋で手紙を作成しますか？", 12);
    addOwnedCount(base, item, m_owned);

    if (m_tutorial)
        LetterScreenParts::pointTourAtYes(this, frame);
    return true;
}

void LetterMakeStationalyCheckScene::callbackYes()
{
    // The whole stack is replaced, so the list below goes too. Entry code 0 differs from the 2
    // used after loading a fixed phrase.
    LetterScreenParts::replaceRoot(LetterMakeEditTopScene::scene(m_letter, 0));
}

void LetterMakeStationalyCheckScene::callbackNo(engine::Ref* sender)
{
    if (!m_tutorial)
        popOnce(sender);
}
