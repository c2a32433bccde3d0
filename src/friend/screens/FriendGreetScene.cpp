/*
 * Builds the list of friends with a greet button on the rows and one button for all, and turns a
 * press into a question popup pushed over the screen. init creates the header, the footer and the
 * text line first, because createView works out the places of the all-greet button and the table
 * from them. Rows travel by number: a cell knows only its row, the button hands it back as its
 * tag, and the popup gets that number instead of a record. A confirmed sort refills m_rows and
 * reloads the same table.
 */
#include "friend/screens/FriendGreetScene.h"

#include "friend/data/UserFriend.h"
#include "friend/screens/FriendGreetPopups.h"
#include "friend/screens/FriendScreenParts.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"
#include "ui/ScrollBar.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace {

constexpr float kLineHeight = 24;
constexpr engine::Size kAllGreetSize { 160, 30 };
constexpr int kHeaderZ = 10;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

// A popup factory may return null when it has nothing to ask about; the press then leaves the
// screen as it is.
void push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

} // namespace

MyScene* FriendGreetScene::scene()
{
    MyScene* scene = MyScene::create();
    scene->setName("FriendGreetScene");
    // The scene is returned even if the layer fails to initialise; it then simply has no layer in
    // it.
    if (FriendGreetScene* layer = create())
        scene->addChild(layer);
    return scene;
}

FriendGreetScene* FriendGreetScene::create()
{
    auto* layer = new FriendGreetScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool FriendGreetScene::init()
{
    if (!engine::Layer::init())
        return false;
    FriendScreenParts::addBackground(this, -2, -1);
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    m_header = HeaderEx::create("あいさつ", [this] { callbackReturn(); });
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    FriendScreenParts::setSortItem(m_header, [this] { callbackSort(nullptr); });
    m_footer = Footer::create();
    m_footer->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height / 2);

    // Positions are centres, so the line hangs directly under the header: with origin 0, a visible
    // height of 480 and a header of 40, headerBottom is 440 and the line is centred at 428,
    // covering 440 down to 416.
    const float headerBottom = origin.y + visible.height - m_header->getContentSize().height;
    engine::Scale9Sprite* line = Layout::makeHeaderOptionBaseWhite({ visible.width, kLineHeight });
    line->setPosition(origin.x + visible.width / 2, headerBottom - kLineHeight / 2);
    engine::Label* text = FriendScreenParts::makeLabel(kLineText, 12, NamedColor::PINK);
    text->setAnchorPoint({ 0, 0.5f });
    text->setPosition(5, kLineHeight / 2);
    line->addChild(text);
    addChild(line, 3);
    m_headerLine = line;

    // createView reads the sizes of m_header and m_footer and the position of m_headerLine, so all
    // three must exist by now. The bars are added with kHeaderZ, which keeps them above the table
    // and the button.
    createView();
    addChild(m_header, kHeaderZ);
    addChild(m_footer, kHeaderZ);
    return true;
}

// Follows the order of UserFriend's list, so a row number means the same friend here and there
// until that list changes. Call it again after a reorder, before cells are rebuilt.
void FriendGreetScene::copyRows()
{
    m_rows.clear();
    for (UserFriendBase* record : UserFriend::getInstance()->getList())
        m_rows.emplace_back(record);
}

void FriendGreetScene::createView()
{
    copyRows();
    m_rowSize = FriendBase::getFriendAvatarInfoView();
    // The extra 10 is the space between neighbouring panels, since makeRow centres the panel in
    // the taller cell.
    m_rowSize.height += 10;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const float footerHeight = m_footer->getContentSize().height;
    const float lineBottom = m_headerLine->getPositionY() - kLineHeight / 2;

    // Without friends neither the button nor the table is created; m_allGreet and m_table stay
    // null, and callbackSortUpdate relies on that null to skip the reload.
    if (m_rows.empty()) {
        m_allGreetEnabled = false;
        addChild(FriendScreenParts::makeNoFriendBox([this] { callbackSearch(nullptr); }), 1);
        return;
    }

    engine::Scale9Sprite* all = Layout::makeBlueBtn2(kAllGreetSize);
    all->setPosition(origin.x + visible.width / 2, lineBottom - 7 - kAllGreetSize.height / 2);
    all->setName("allGreet");
    engine::Label* caption = FriendScreenParts::makeLabel("全員にあいさつ", 12, NamedColor::WHITE, NamedColor::DEEPBLUE_4B);
    caption->setPosition(kAllGreetSize.width / 2, kAllGreetSize.height / 2);
    all->addChild(caption);
    // Taken once per build of the view. The button does not change by itself after a greeting; a
    // new screen has to be built for that.
    m_allGreetEnabled = !UserFriend::getInstance()->checkAllGreet();
    if (m_allGreetEnabled) {
        TouchNode::addTouchNode(all, [this](engine::Ref* sender) { callbackAllGreet(sender); }, nullptr, nullptr,
            nullptr, nullptr, nullptr, TouchSe::Select);
    } else {
        // The disabled button gets no touch node at all, and the shade is added after the caption
        // so that it darkens the text as well.
        engine::Scale9Sprite* shade = Layout::makeBlackBtn(kAllGreetSize);
        shade->setPosition(kAllGreetSize.width / 2, kAllGreetSize.height / 2);
        shade->setName("shade");
        all->addChild(shade);
    }
    addChild(all, 3);
    m_allGreet = all;

    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    // The cells capture the row number and not the record, and makeRow looks into m_rows when it
    // is called. That is why copyRows followed by a reload is enough to show a new order with the
    // same cells.
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        cells.push_back({ m_rowSize, [this, row](int) { return makeRow(row); } });
    // The 30 and 10 make room for the all-greet button: it starts 7 below the line and is 30 high,
    // so 3 remain above the table. With a visible height of 480, a footer of 50 and a header of
    // 40, the table gets 326.
    const float height = visible.height - footerHeight - m_header->getContentSize().height - 30 - kLineHeight - 10;
    m_table = MyTableViewLayer::create({ visible.width, height }, cells);
    if (!m_table)
        return;
    m_table->setPosition(origin.x, origin.y + footerHeight);
    addChild(m_table, 1, kTableTag);
    if (engine::Node* bar = ScrollBar::createBarNode(m_table->getTableView())) {
        bar->setPosition(origin.x + visible.width - 7, origin.y + footerHeight + height / 2);
        addChild(bar, 2);
    }
}

engine::Node* FriendGreetScene::makeRow(std::size_t row)
{
    engine::Node* cell = engine::Node::create();
    cell->setContentSize(m_rowSize);
    cell->setTag(static_cast<int>(row));
    // A reload may find fewer records than there were cells at creation; the surplus rows then
    // come out blank instead of reading past the end.
    if (row >= m_rows.size())
        return cell;
    // The flag is read when the cell is built, so caption and enabled state are as fresh as the
    // last build of that cell.
    const bool greeted = m_rows[row]->getGreetFlg() != 0;
    engine::Menu* menu = FriendScreenParts::makeRowButton(FriendScreenParts::Colour::Blue,
        greeted ? "あいさつ済" : "あいさつ", static_cast<int>(row),
        [this](engine::Ref* sender) { callbackGreet(sender); }, !greeted);
    // The button's menu is handed to the panel, so a row without a panel has no button either.
    if (engine::Node* info = m_rows[row]->createFriendAvatarInfoView(menu)) {
        info->setPosition(m_rowSize.width / 2, m_rowSize.height / 2);
        cell->addChild(info);
    }
    return cell;
}

void FriendGreetScene::callbackGreet(engine::Ref* sender)
{
    if (auto* node = dynamic_cast<engine::Node*>(sender))
        push(FriendGreetCheckPopup::scene(false, static_cast<std::size_t>(node->getTag())));
}

void FriendGreetScene::callbackAllGreet(engine::Ref*)
{
    if (m_allGreetEnabled)
        push(FriendGreetCheckPopup::scene(true, 0));
}

void FriendGreetScene::callbackSearch(engine::Ref*) { FriendScreenParts::openSearch(); }

void FriendGreetScene::callbackSort(engine::Ref*)
{
    // The popup gets the address of m_sortChanged and the callback that reads it, so this screen
    // must stay alive as long as the popup can use either.
    FriendScreenParts::openSort(this, &m_sortChanged, [this] { callbackSortUpdate(); });
}

void FriendGreetScene::callbackSortUpdate()
{
    if (!m_sortChanged)
        return;
    // An empty list has no table to reload, but the header's sort item is set anew either way.
    if (m_table) {
        copyRows();
        m_table->reload(false);
    }
    FriendScreenParts::setSortItem(m_header, [this] { callbackSort(nullptr); });
}

void FriendGreetScene::callbackReturn() { FriendScreenParts::returnToHub(); }
