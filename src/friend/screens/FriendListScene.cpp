/*
 * Shows either the friends or the pending requests, chosen by m_type, with tabs to switch between
 * them. Switching sets m_type and then runs createTableView and createSelectTab, which remove the
 * parts of the former tab by their tags and build the new ones; the tab bar itself is kept. The
 * cells read m_rows by row number, and their buttons pass that number to FriendListCheckPopup,
 * which looks it up in the live list. Answers are not handled here: the outcome popup replaces the
 * whole screen.
 */
#include "friend/screens/FriendListScene.h"

#include "friend/data/UserFriend.h"
#include "friend/screens/FriendListPopups.h"
#include "friend/screens/FriendScreenParts.h"

#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"
#include "ui/ScrollBar.h"
#include "ui/SelectTabLayer.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"

#include <string>

namespace {

// Height kept free between the header and the table on either tab. The requests need 35 more for
// their two buttons: a gap of 4, the 28 of the button, and 3 left above the table.
constexpr float kApplyReserved = 106;
constexpr float kFriendReserved = 71;
constexpr float kLineHeight = 24;
constexpr engine::Size kAllButtonSize { 130, 28 };
constexpr int kHeaderZ = 10;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

// Makes one of the two buttons for all requests. A disabled one stays visible under a shade, so
// the layout is the same with and without requests.
engine::MenuItemSprite* allButton(bool blue, const std::string& caption, const engine::MenuItem::Callback& callback,
    bool enabled)
{
    engine::Scale9Sprite* face = blue ? Layout::makeBlueBtn2(kAllButtonSize) : Layout::makeRedBtn2(kAllButtonSize);
    engine::Label* label = FriendScreenParts::makeLabel(
        caption, 12, NamedColor::WHITE, blue ? NamedColor::DEEPBLUE_4B : NamedColor::DEEPRED_4B);
    label->setPosition(kAllButtonSize.width / 2, kAllButtonSize.height / 2);
    face->addChild(label);
    engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(face, callback, true, 1.2f, TouchSe::Select);
    // Disabling the item is what stops the callback; the shade is only its look, placed at 10 to
    // lie over the face and its caption.
    if (!enabled) {
        item->setEnabled(false);
        engine::Scale9Sprite* shade = Layout::makeBlackBtn(kAllButtonSize);
        shade->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        shade->setName("shade");
        item->addChild(shade, 10);
    }
    return item;
}

} // namespace

MyScene* FriendListScene::scene(Type type)
{
    MyScene* scene = MyScene::create();
    scene->setName("FriendListScene");
    // If the layer cannot be initialised the caller still gets a scene, just without a layer.
    if (FriendListScene* layer = create(type))
        scene->addChild(layer);
    return scene;
}

FriendListScene* FriendListScene::create(Type type)
{
    auto* layer = new FriendListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(type));
}

bool FriendListScene::init(Type type)
{
    if (!engine::Layer::init())
        return false;
    FriendScreenParts::addBackground(this, -2, -1);
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    m_header = HeaderEx::create("フレンド一覧", [this] { callbackReturn(); });
    m_header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - m_header->getContentSize().height / 2);
    FriendScreenParts::setSortItem(m_header, [this] { callbackSort(nullptr); });
    m_footer = Footer::create();
    m_footer->setPosition(origin.x + visible.width / 2, origin.y + m_footer->getContentSize().height / 2);
    // Must be set before the next two calls, since both of them choose what to build by it. They
    // also measure the header and the footer, which is why those are created first.
    m_type = type;
    createTableView();
    createSelectTab();
    addChild(m_header, kHeaderZ);
    addChild(m_footer, kHeaderZ);
    return true;
}

// Brings the records of either list into one vector of their common base, in the order of the
// list, and keeps m_rowCount equal to its size.
void FriendListScene::copyRows()
{
    m_rows.clear();
    if (m_type == Type::Apply) {
        for (UserFriendApplyBase* record : UserFriendApply::getInstance()->getList())
            m_rows.emplace_back(record);
    } else {
        for (UserFriendBase* record : UserFriend::getInstance()->getList())
            m_rows.emplace_back(record);
    }
    m_rowCount = m_rows.size();
}

// The pointers are borrowed from m_rows, so use them before the next copyRows, which a tab switch
// or a sort triggers.
std::vector<const FriendBase*> FriendListScene::getRows() const
{
    std::vector<const FriendBase*> rows;
    for (const auto& row : m_rows)
        rows.push_back(row.get());
    return rows;
}

// Rebuilds everything below the header area for the current tab: either a table with its scroll
// bar, or the box for an empty list. Runs at the start and on a tab switch, and may be repeated at
// will because it clears its own earlier nodes.
void FriendListScene::createTableView()
{
    m_rowSize = FriendBase::getFriendAvatarInfoView();
    m_rowSize.height += 16;
    copyRows();
    const float reserved = m_type == Type::Apply ? kApplyReserved : kFriendReserved;
    for (int tag : { kTableTag, kScrollBarTag, kEmptyBoxTag })
        removeChildByTag(tag);
    // The old table has just been removed, so the pointer must not survive it. It stays null for
    // an empty list, and callbackSortUpdate checks for that.
    m_table = nullptr;

    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const float footerHeight = m_footer->getContentSize().height;
    if (m_rowCount == 0) {
        engine::Node* box = FriendScreenParts::makeNoFriendBox([this] { callbackSearch(nullptr); });
        if (m_type == Type::Apply) {
            // The pending tab's box says there is no request and offers no search.
            box->removeAllChildren();
            const engine::Vec2 centre(box->getContentSize().width / 2, box->getContentSize().height / 2);
            engine::Label* first = FriendScreenParts::makeLabel("フレンドの", 18, NamedColor::YELLOW);
            first->setPosition(centre + engine::Vec2(0, 14));
            box->addChild(first);
            engine::Label* second = FriendScreenParts::makeLabel("申請はありません", 18, NamedColor::YELLOW);
            second->setPosition(centre - engine::Vec2(0, 20));
            box->addChild(second);
        }
        addChild(box, 1, kEmptyBoxTag);
        return;
    }
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    // A cell keeps only its row number and asks makeRow for its content, so refilled rows show up
    // after a reload without making new cells. The number of cells is fixed until the next
    // createTableView.
    for (std::size_t row = 0; row < m_rowCount; ++row)
        cells.push_back({ m_rowSize, [this, row](int) { return makeRow(row); } });
    // With a visible height of 480, a footer of 50 and a header of 40, 390 remain; the friends'
    // table gets 319 of it and the requests' table 284.
    const float height = visible.height - footerHeight - m_header->getContentSize().height - reserved;
    m_table = MyTableViewLayer::create({ visible.width, height }, cells);
    if (!m_table)
        return;
    m_table->setPosition(origin.x, origin.y + footerHeight);
    addChild(m_table, 1, kTableTag);
    if (engine::Node* bar = ScrollBar::createBarNode(m_table->getTableView())) {
        bar->setPosition(origin.x + visible.width - 7, origin.y + footerHeight + height / 2);
        addChild(bar, 2, kScrollBarTag);
    }
}

// Builds the cell for one row on demand. The current tab decides the button: a blue one that opens
// the question about a request, or a red one that asks about releasing a friend.
engine::Node* FriendListScene::makeRow(std::size_t row)
{
    engine::Node* cell = engine::Node::create();
    cell->setContentSize(m_rowSize);
    cell->setTag(static_cast<int>(row));
    // After a reload with fewer records than cells, the rows beyond the end become blank cells.
    if (row >= m_rows.size())
        return cell;
    const int tag = static_cast<int>(row);
    engine::Menu* menu = m_type == Type::Apply
        ? FriendScreenParts::makeRowButton(FriendScreenParts::Colour::Blue, "確認", tag,
              [this](engine::Ref* sender) { callbackCheck(sender); })
        : FriendScreenParts::makeRowButton(FriendScreenParts::Colour::Red, "解除", tag,
              [this](engine::Ref* sender) { callbackRelease(sender); });
    // The button's menu belongs to the panel, so without a panel the cell stays empty.
    if (engine::Node* info = m_rows[row]->createFriendAvatarInfoView(menu)) {
        info->setPosition(m_rowSize.width / 2, m_rowSize.height / 2);
        cell->addChild(info);
    }
    return cell;
}

// Creates the tab bar on the first call only; later calls just change its states. The header line
// and the buttons are then rebuilt below it, because their content depends on the tab.
void FriendListScene::createSelectTab()
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const float headerBottom = origin.y + visible.height - m_header->getContentSize().height;
    // The tab callbacks lead back into this method, so building a new bar would throw away the
    // very tab whose press is being handled.
    if (!m_tabBar) {
        m_tabBar = SelectTabLayer::create({
            { 0, SelectTabLayer::kStateSelected, "フレンド一覧",
                [this](engine::Ref* sender) { callbackFriendList(sender); }, nullptr },
            { 1, SelectTabLayer::kStateSelectable, "承諾待ち一覧",
                [this](engine::Ref* sender) { callbackApplyList(sender); },
                [] {
                    // There may be no badge to show, so it is positioned only if there is one, 14
                    // in from the right edge of the tab.
                    engine::Node* badge = UserFriendApply::getInstance()->createApplyCntIcon();
                    if (badge)
                        badge->setPosition(SelectTabLayer::kTab2Size.width - 14, SelectTabLayer::kTab2Size.height / 2);
                    return badge;
                } },
        });
        // Without the bar there is no edge to measure from, so the header line and the buttons are
        // left out as well.
        if (!m_tabBar)
            return;
        m_tabBar->setPosition(origin.x + visible.width / 2, headerBottom - 2 - SelectTabLayer::kHeight / 2);
        addChild(m_tabBar, 3);
    }
    // Both states derive from the one flag, so exactly one tab is selected and the other can be
    // pressed.
    const bool friends = m_type == Type::Friend;
    m_tabBar->setState({ { 0, friends ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable },
        { 1, friends ? SelectTabLayer::kStateSelectable : SelectTabLayer::kStateSelected } });
    m_tabBar->update();
    // Each part hangs from the bottom of the one above. If tabBottom is 400, the line covers 400
    // to 376, and the buttons are centred at 358, covering 372 to 344.
    const float tabBottom = m_tabBar->getPositionY() - SelectTabLayer::kHeight / 2;
    rebuildHeaderLine(tabBottom);
    rebuildAllMenu(tabBottom - kLineHeight);
}

void FriendListScene::rebuildHeaderLine(float top)
{
    removeChildByTag(kHeaderLineTag);
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    engine::Scale9Sprite* line = Layout::makeHeaderOptionBaseWhite({ visible.width, kLineHeight });
    line->setPosition(origin.x + visible.width / 2, top - kLineHeight / 2);
    addChild(line, 3, kHeaderLineTag);
    std::string description;
    std::string count;
    if (m_type == Type::Friend) {
        // The avatar is needed for its friend limit only and is held just for this branch; without
        // one the limit is shown as 0.
        engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
        description = "登録済みのプレイヤー一覧です";
        count = "フレンド数[" + std::to_string(static_cast<std::uint8_t>(UserFriend::getInstance()->getList().size()))
            + "/" + std::to_string(avatar ? avatar->getFriendMax() : 0) + "]";
    } else {
        description = "承諾待ちのプレイヤー一覧です";
        count = "申請数["
            + std::to_string(static_cast<std::uint8_t>(UserFriendApply::getInstance()->getList().size())) + "/"
            + std::to_string(DefineUtil::getDefine().DEF_FRIEND_APPLY_MAX) + "]";
    }
    engine::Label* left = FriendScreenParts::makeLabel(description, 12, NamedColor::PINK);
    left->setAnchorPoint({ 0, 0.5f });
    left->setPosition(5, kLineHeight / 2);
    left->setName("description");
    line->addChild(left);
    engine::Label* right = FriendScreenParts::makeLabel(count, 12, NamedColor::PINK);
    // Anchored at its right end, 9 in from the edge, so a longer count grows towards the middle
    // and not off the screen.
    right->setAnchorPoint({ 1, 0.5f });
    right->setPosition(visible.width - 9, kLineHeight / 2);
    right->setName("count");
    line->addChild(right);
}

void FriendListScene::rebuildAllMenu(float top)
{
    // The removal comes before the test of the tab, so switching to the friends takes the buttons
    // away.
    removeChildByTag(kAllMenuTag);
    if (m_type != Type::Apply)
        return;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const bool any = !UserFriendApply::getInstance()->getList().empty();
    engine::Menu* menu = engine::Menu::create();
    // With the menu at zero its items can be placed in the screen's own coordinates. The centres
    // lie 74 to either side of the middle, which leaves 18 between two buttons 130 wide.
    menu->setPosition(engine::Vec2::ZERO);
    const float y = top - 4 - kAllButtonSize.height / 2;
    engine::MenuItemSprite* consent
        = allButton(true, "全て承諾", [this](engine::Ref* sender) { callbackAllConsent(sender); }, any);
    consent->setPosition(origin.x + visible.width / 2 - 74, y);
    consent->setName("allConsent");
    menu->addChild(consent);
    engine::MenuItemSprite* reject
        = allButton(false, "全て拒否", [this](engine::Ref* sender) { callbackAllReject(sender); }, any);
    reject->setPosition(origin.x + visible.width / 2 + 74, y);
    reject->setName("allReject");
    menu->addChild(reject);
    addChild(menu, 3, kAllMenuTag);
}

void FriendListScene::callbackFriendList(engine::Ref*)
{
    // The type goes first, as both rebuilds read it. Pressing a tab also copies the rows anew, so
    // it picks up changes in the list.
    m_type = Type::Friend;
    createTableView();
    createSelectTab();
}

void FriendListScene::callbackApplyList(engine::Ref*)
{
    m_type = Type::Apply;
    createTableView();
    createSelectTab();
}

void FriendListScene::push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

// The tag is the row set by makeRow. The popup applies it to UserFriendApply's current list and
// not to m_rows, so the two must be in the same order; that is why a sort has to be followed by
// copyRows.
void FriendListScene::callbackCheck(engine::Ref* sender)
{
    if (auto* node = dynamic_cast<engine::Node*>(sender))
        push(FriendListCheckPopup::consentScene(static_cast<std::size_t>(node->getTag())));
}

// Same path as callbackCheck, but the row counts in the list of friends. A row without a record
// gives no scene, and push then does nothing.
void FriendListScene::callbackRelease(engine::Ref* sender)
{
    if (auto* node = dynamic_cast<engine::Node*>(sender))
        push(FriendListCheckPopup::releaseScene(static_cast<std::size_t>(node->getTag())));
}

void FriendListScene::callbackAllConsent(engine::Ref*) { push(FriendListCheckPopup::allConsentScene()); }

void FriendListScene::callbackAllReject(engine::Ref*) { push(FriendListCheckPopup::allRejectScene()); }

void FriendListScene::callbackSearch(engine::Ref*) { FriendScreenParts::openSearch(); }

void FriendListScene::callbackSort(engine::Ref*)
{
    // The address of the member is handed over and read again in callbackSortUpdate, so this
    // screen must outlive the popup's use of it.
    FriendScreenParts::openSort(this, &m_sortChanged, [this] { callbackSortUpdate(); });
}

void FriendListScene::callbackSortUpdate()
{
    // A sort popup left without a change costs nothing: rows, table and header stay as they are.
    if (!m_sortChanged)
        return;
    if (m_table) {
        // The copy has to come before the reload, because makeRow fills the cells from m_rows.
        copyRows();
        m_table->reload(false);
    }
    // Done with an empty list too, so the header's sort item is renewed even when there are no
    // rows to reorder.
    FriendScreenParts::setSortItem(m_header, [this] { callbackSort(nullptr); });
}

void FriendListScene::callbackReturn() { FriendScreenParts::returnToHub(); }
