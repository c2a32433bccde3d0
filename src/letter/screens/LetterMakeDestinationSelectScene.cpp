/*
 * Lets the player pick whom to write to and hands a fresh letter to a confirmation popup. The
 * scene first runs sectionExe, which chains two downloads and then fills one row list per tab, or
 * the single tutorial row. From then on a change of tab goes through rebuild, which lays out tabs,
 * table, scroll bar and counter line from m_selectTab and the list it points to. A tap on a row's
 * button carries just the row's index to choose, which turns that row into a SendLetterData and
 * pushes the popup. On yes the popup passes its own copy of the letter to the stationery scene.
 */
#include "letter/screens/LetterMakeDestinationSelectScene.h"

#include "letter/screens/LetterMakeStationalySelectScene.h"
#include "letter/screens/LetterMakeTradeSelectScene.h"
#include "letter/screens/LetterScreenParts.h"
#include "letter/screens/LetterTopScene.h"

#include "avatar/AvatarThumTouch.h"
#include "avatar/data/AvatarAppear.h"
#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/UserData.h"
#include "friend/data/UserFriend.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/UserGuild.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerDownloadConnect.h"
#include "tutorial/data/TutorialLetterFriend.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/ScrollBar.h"
#include "ui/SelectTabLayer.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <limits>

namespace {

constexpr const char* kRowLayout = "Layouts/Friend/FriendAvatarInfo.csb";
constexpr const char* kCardLayout = "Layouts/Guild/GuildMemberInfoLayer2.csb";
constexpr const char* kMount = "Parts/Thum/RoundThumbnailMountBlue.png";
constexpr const char* kThumFrame = "Parts/Thum/RoundThumbnailFrameBlue.png";
// Ids of the tabs in the order of the Tab enum, so m_selectTab can index this array: Guild is 1
// and gives id 5. The titles and callbacks in createSelectTab follow the same order.
constexpr int kTabIds[3] = { 2, 5, 8 };

// Fits a 64-bit power into a row's 32-bit field: -5 becomes 0 and 3,000,000,000 becomes
// 2,147,483,647. The clamp has to come before the cast, which could not hold the larger number.
std::int32_t clampPower(std::int64_t value)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

// Writes to the tagged child whether it is a ui::Text or a Label. With a null parent, no such
// child or a child of another type nothing happens, so a layout that lacks a tag loses that text
// and the rest of the row is still filled.
void setText(engine::Node* parent, int tag, const std::string& value)
{
    if (auto* text = parent ? dynamic_cast<engine::ui::Text*>(parent->getChildByTag(tag)) : nullptr)
        text->setString(value);
    else if (auto* label = parent ? dynamic_cast<engine::Label*>(parent->getChildByTag(tag)) : nullptr)
        label->setString(value);
}

// The round thumbnail of the addressee; the tutorial friend's (avatar id 0) takes no taps.
void addThumbnail(engine::Node* holder, const LetterAddressee& row)
{
    if (!holder)
        return;
    // Both the rows and the check popup come through here; of the addressee only the avatar id and
    // the appearance are used. The position is half the holder's content size, so the holder needs
    // its size before this call.
    if (AvatarThumTouch* thum
        = AvatarThumTouch::create(row.avatarId, row.appearance, kMount, kThumFrame, nullptr, nullptr, nullptr)) {
        thum->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(thum);
    }
}

// Any state other than 0 counts as open. The model is asked on each call, so the look of a tab and
// the answer to its tap come from the same source.
bool guildOpen() { return UserUnlockSystem::getInstance()->getModel().guildState != 0; }
bool partnerOpen() { return UserUnlockSystem::getInstance()->getModel().partnerState != 0; }

} // namespace

MyScene* LetterMakeDestinationSelectScene::scene()
{
    return LetterScreenParts::sceneOf(create(), "LetterMakeDestinationSelectScene");
}

LetterMakeDestinationSelectScene* LetterMakeDestinationSelectScene::create()
{
    auto* layer = new LetterMakeDestinationSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

// Fills the letter from the row alone, without looking the addressee up by id, so the tutorial
// friend, whose ids are 0, works like any other row. Fields not set here keep the defaults of
// SendLetterData.
SendLetterData LetterMakeDestinationSelectScene::makeLetter(const LetterAddressee& to)
{
    SendLetterData letter;
    letter.recieveOwnId = to.ownId;
    letter.recieveAvatarId = to.avatarId;
    letter.recieveAppearance = to.appearance;
    letter.sendAppearance = AvatarAppearance::setData(AvatarData::readAppearanceFoppery());
    // The weapons are cleared after both appearances have been copied in; done earlier, the copies
    // would overwrite the zeros.
    letter.recieveAppearance.weapon = 0;
    letter.sendAppearance.weapon = 0;
    engine::RefPtr<UserAvatar> own(UserAvatar::createWithNowAvatar());
    // Without a current avatar the sender's name is left empty.
    letter.sendName = own ? own->getAvatarName() : std::string();
    letter.nowPage = 1;
    letter.recieveName = to.name;
    letter.recieveRank = to.rank;
    letter.recieveLastLoginDate = to.lastLoginDate;
    letter.recieveTotalPower = to.totalPower;
    return letter;
}

std::vector<LetterAddressee> LetterMakeDestinationSelectScene::guildRows(std::uint32_t currentAvatarId)
{
    std::vector<LetterAddressee> rows;
    for (const BaseGuildMemberData::MemberData& member : GuildMainData::getInstance()->getMemberData()) {
        if (member.avatar_id == currentAvatarId)
            continue;
        // The values are matched to the fields of LetterAddressee by position. ownId and avatarId
        // have the same type, so swapping them would still compile; a new field in the struct has
        // to be considered here and in buildLists.
        rows.push_back({ member.own_id, member.avatar_id, member.user_name, member.user_rank,
            member.user_last_login_date, clampPower(member.total_point), member.user_avatar_appear_data,
            UserAvatarStatusOther::getLastLoginDateString(member.user_last_login_date) });
    }
    return rows;
}

// Reads the friend from the stored map, with a default for each missing key. ownId, avatarId and
// lastLoginDate are not set and stay 0.
LetterAddressee LetterMakeDestinationSelectScene::tutorialRow()
{
    const VariantMap friendMap = TutorialLetterFriend::readData();
    LetterAddressee row;
    row.name = ServerResponse::getString(friendMap, "name", "");
    row.rank = ServerResponse::getIVal(friendMap, "rank", 0);
    row.totalPower = std::max(0, ServerResponse::getIVal(friendMap, "total_point", 0));
    // The stored number is already a count of days and not a date: 3 shows as "3日前", and a
    // negative number as "0日前".
    row.lastLogin = std::to_string(std::max(0, ServerResponse::getIVal(friendMap, "last_login", 0))) + "日前";
    row.appearance = AvatarAppearance::setData(ServerResponse::getMap(friendMap, "appear_data"));
    return row;
}

bool LetterMakeDestinationSelectScene::init()
{
    if (!engine::Layer::init())
        return false;
    const LetterScreenParts::Frame frame = LetterScreenParts::addFrame(
        this, LetterScreenParts::kPatternBackground, "手紙を送る", [this] { callBackPopScene(); });
    m_footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;
    m_headerHeight = frame.header ? frame.header->getContentSize().height : 0;
    const engine::Size panel = FriendBase::getFriendAvatarInfoView();
    // The cell is 5 higher than the panel it holds, which leaves a gap between neighbouring rows.
    m_cellSize = engine::Size(290, panel.height + 5);
    // Comes last because the chain it starts ends in rebuild, which lays everything out from the
    // header and footer heights and the cell size set above.
    sectionExe();
    return true;
}

// Runs one step per call and is its own finish callback: the first call asks for the guild, the
// second for the partner, the third builds the lists from what both have stored.
void LetterMakeDestinationSelectScene::sectionExe()
{
    // Once step 3 is reached, further calls do nothing. buildLists appends to the friend and
    // partner lists, so a second run would double their rows.
    if (m_section >= 3)
        return;
    // Advanced before the request starts, so that the callback finds the next step even if it were
    // to come at once: 0 becomes 1, then 2, then 3.
    ++m_section;
    ConnectBase* request = nullptr;
    if (m_section == 1)
        request = GuildDownloadConnect::create();
    else if (m_section == 2)
        request = PartnerDownloadConnect::create();
    if (request) {
        addChild(request);
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([this] { sectionExe(); });
        // The error path does not call sectionExe, so a failed download does not lead on to the
        // lists.
        request->setOnErr([] { LetterScreenParts::backToLobby(); });
        request->connect();
        return;
    }
    if (m_section != 3)
        return;
    // The tutorial skips buildLists, so the guild and partner lists stay empty and the friend list
    // is replaced by one row. rebuild runs before the tour opens, as makeRow is what records the
    // row and the button that the tour points at.
    if (!LetterScreenParts::tutorialDone()) {
        tutorialInitiraize();
        m_rows[Friends] = { tutorialRow() };
        rebuild();
        tutorialSectionFirst();
        return;
    }
    buildLists();
    rebuild();
}

// Turns the stored friends, guild members and partner into rows of one common form. It expects the
// friend and partner lists to be empty, which the step counter in sectionExe ensures.
void LetterMakeDestinationSelectScene::buildLists()
{
    for (UserFriendBase* record : UserFriend::getInstance()->getList()) {
        if (!record)
            continue;
        // A friend without appearance data still gets a row, drawn from a default
        // AvatarAppearanceData.
        m_rows[Friends].push_back({ record->getOwnId(), record->getAvatarId(), record->getAvatarName(),
            record->getRank(), record->getLastLoginDate(), clampPower(record->getTotalPower()),
            record->getAppear() ? record->getAppear()->getAvatarAppearanceData() : AvatarAppearanceData {},
            record->getLastLoginDateString() });
    }
    // Outside a guild the list is emptied without looking at the member data.
    m_rows[Guild] = UserGuild::getInstance()->isEntryGuild() ? guildRows(UserData::getInstance()->getAvatarId())
                                                              : std::vector<LetterAddressee> {};
    if (UserPartner::getInstance()->isEntryPartner()) {
        const BasePartnerMainData::PartnerUserData partner
            = PartnerMainData::getInstance()->getAvatarKindData(BasePartnerMainData::Partner);
        // At most one row is added here, and none without a partner; rebuild then shows the
        // shortcut panel on that tab.
        m_rows[Partner].push_back({ partner.own_id, partner.avatar_id, partner.name, partner.user_rank,
            partner.user_last_login_date, std::max(0, partner.total_point), partner.appearance,
            UserAvatarStatusOther::getLastLoginDateString(partner.user_last_login_date) });
    }
}

const std::vector<LetterAddressee>& LetterMakeDestinationSelectScene::rowsOf(std::uint8_t tab) const
{
    // A tab number beyond Partner falls back to the friends: 7 returns the same list as 0.
    return m_rows[tab <= Partner ? tab : std::uint8_t { Friends }];
}

// The one way to bring the screen in line with m_selectTab. The order matters: the table asks for
// m_rowCount while it loads, the scroll bar is made for the new table, and the counter line takes
// its height from the tabs. Set m_selectTab before calling it.
void LetterMakeDestinationSelectScene::rebuild()
{
    m_rowCount = static_cast<ssize_t>(m_rows[m_selectTab].size());
    createSelectTab();
    tableCreate();
    settingScrollBar();
    detailAreaUpdate();
}

void LetterMakeDestinationSelectScene::createSelectTab()
{
    // The tabs are made on the first rebuild and kept; later rebuilds just refresh their states.
    // The table, by contrast, is made anew each time.
    if (!m_tabs) {
        std::vector<SelectTabLayer::TabData> tabs(3);
        const char* titles[3] = { "フレンド", "ギルド", "パートナー" };
        for (int i = 0; i < 3; ++i) {
            tabs[i].id = kTabIds[i];
            tabs[i].title = titles[i];
        }
        tabs[0].callback = [this](engine::Ref*) { callbackFriend(); };
        tabs[1].callback = [this](engine::Ref*) { callbackGuild(); };
        tabs[2].callback = [this](engine::Ref*) { callbackPartner(); };
        m_tabs = SelectTabLayer::create(tabs);
        if (m_tabs) {
            engine::Director* director = engine::Director::getInstance();
            const engine::Vec2 origin = director->getVisibleOrigin();
            const engine::Size visible = director->getVisibleSize();
            // The position is the centre of the tabs, hence the half height: their upper edge ends
            // up 2 below the header.
            m_tabs->setPosition(origin.x + visible.width / 2,
                origin.y + visible.height - m_headerHeight - 2 - SelectTabLayer::kHeight / 2);
            addChild(m_tabs, 1);
        }
    }
    tabUpdate();
}

void LetterMakeDestinationSelectScene::tabUpdate()
{
    if (!m_tabs)
        return;
    // Being selected goes before being open or locked. With Friends selected, the guild open and
    // the partner locked, ids 2, 5 and 8 become selected, selectable and locked.
    const auto state = [this](std::uint8_t tab, bool open) {
        return tab == m_selectTab ? SelectTabLayer::kStateSelected
                                  : (open ? SelectTabLayer::kStateSelectable : SelectTabLayer::kStateLocked);
    };
    m_tabs->setSelectTab(static_cast<std::uint32_t>(kTabIds[m_selectTab]));
    m_tabs->setState({ { kTabIds[0], state(Friends, true) }, { kTabIds[1], state(Guild, guildOpen()) },
        { kTabIds[2], state(Partner, partnerOpen()) } });
    m_tabs->update();
}

// Needs neither an unlock nor a tutorial check: this is the starting tab and the one that holds
// the tutorial row.
void LetterMakeDestinationSelectScene::callbackFriend()
{
    m_selectTab = Friends;
    rebuild();
}

void LetterMakeDestinationSelectScene::callbackGuild()
{
    // The lock is checked before the tutorial, so a locked tab explains itself even during the
    // tour, while an open one is ignored until the tour is over. In both cases m_selectTab is
    // unchanged and no rebuild takes place.
    if (!guildOpen()) {
        if (MyScene* notice = LetterMakeSystemNotUnlockPopup::scene("ギルド"))
            engine::Director::getInstance()->pushScene(notice);
        return;
    }
    if (m_tutorialRunning)
        return;
    m_selectTab = Guild;
    rebuild();
}

// Follows the same order as callbackGuild: first the lock with its notice, then the tutorial, and
// only then the change of tab.
void LetterMakeDestinationSelectScene::callbackPartner()
{
    if (!partnerOpen()) {
        if (MyScene* notice = LetterMakeSystemNotUnlockPopup::scene("パートナー"))
            engine::Director::getInstance()->pushScene(notice);
        return;
    }
    if (m_tutorialRunning)
        return;
    m_selectTab = Partner;
    rebuild();
}

engine::Node* LetterMakeDestinationSelectScene::getEmptyPanel() const
{
    return getChildByTag(LetterScreenParts::kEmptyPanelTag);
}

void LetterMakeDestinationSelectScene::tableCreate()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // The old table is dropped rather than reloaded, so a new tab starts with a new table at its
    // first row.
    if (m_table) {
        m_table->removeFromParent();
        m_table = nullptr;
    }
    // These point into cells of the table just removed. They are cleared before the new table
    // loads, because makeRow sets them again during the tutorial.
    m_tutorialRow = nullptr;
    m_tutorialButton = nullptr;
    // The table takes what header, footer and the band for tabs and counter line leave over: of a
    // height of 480 with a header of 45 and a footer of 50, 480 - 50 - 45 - 60 = 325.
    const engine::Size size(visible.width, visible.height - m_footerHeight - m_headerHeight - kDetailHeight);
    m_table = engine::ui::TableView::create(this, size);
    if (m_table) {
        m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
        m_table->setDelegate(this);
        m_table->setPosition(origin.x, origin.y + m_footerHeight);
        addChild(m_table);
        m_table->reloadData();
    }
    // Removed before the row count is checked, so the panel of an empty tab does not stay over the
    // rows of the next one.
    removeChildByTag(LetterScreenParts::kEmptyPanelTag);
    if (m_rowCount > 0)
        return;
    struct Shortcut {
        const char* text;
        const char* button;
        const char* icon;
        SceneTable::Screen target;
    };
    constexpr const char* search = "Parts/General/TopIconSearch.png";
    Shortcut shortcut { "フレンドが未登録です", "プレイヤー検索", search, SceneTable::Screen::FriendSearchEmpty };
    // An empty guild tab has two causes with different ways out: a member without fellow members
    // is sent to invite some, a player without a guild to the guild screen.
    if (m_selectTab == Guild)
        shortcut = UserGuild::getInstance()->isEntryGuild()
            ? Shortcut { "メンバーがいません", "メンバー勧誘", search, SceneTable::Screen::GuildInviteSearchEmpty }
            : Shortcut { "ギルドに所属していません", "ギルドTOP", "Parts/General/TopIconFormation.png",
                  SceneTable::Screen::GuildNotEntry };
    else if (m_selectTab == Partner)
        shortcut = { "パートナーがいません", "プレイヤー検索", search, SceneTable::Screen::PartnerSearch };
    // Copied into a value of its own because the button's lambda runs long after the local
    // shortcut is gone.
    const SceneTable::Screen target = shortcut.target;
    addChild(LetterScreenParts::makeEmptyPanel(shortcut.text, shortcut.button, shortcut.icon, 45, 2,
                 [target] { LetterScreenParts::replaceRoot(SceneTable::create(target)); }),
        2);
}

void LetterMakeDestinationSelectScene::settingScrollBar()
{
    // The old bar was made for the previous table, so it goes first, even when the new list is
    // empty and gets no bar.
    removeChildByTag(kScrollBarTag);
    if (m_rowCount <= 0 || !m_table)
        return;
    const float height = m_table->getViewSize().height - 10;
    if (engine::Node* bar = ScrollBar::createBarNode(m_table, height)) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->getVisibleOrigin();
        bar->setPosition(origin.x + director->getVisibleSize().width - 5, origin.y + height / 2 + m_footerHeight + 3);
        addChild(bar, 1, kScrollBarTag);
    }
}

// Gives "" for the guild tab of a player without a guild. With 12 rows and a maximum of 30 the
// friend tab reads "フレンド数[12/30]"; if there is no current avatar the maximum shows as 0.
std::string LetterMakeDestinationSelectScene::counterText() const
{
    const auto byte = [](std::size_t value) { return std::to_string(static_cast<std::uint8_t>(value)); };
    switch (m_selectTab) {
    case Guild:
        if (!UserGuild::getInstance()->isEntryGuild())
            return "";
        return "メンバー数[" + byte(m_rows[Guild].size()) + "/"
            + byte(GuildMainData::getInstance()->getData().guild_member_max) + "]";
    case Partner:
        // m_rowCount belongs to the selected tab, so it is the partner count only because this
        // case runs with Partner selected.
        return "パートナー数[" + byte(static_cast<std::size_t>(m_rowCount)) + "/1]";
    default: {
        engine::RefPtr<UserAvatar> own(UserAvatar::createWithNowAvatar());
        return "フレンド数[" + byte(m_rows[Friends].size()) + "/" + byte(own ? own->getFriendMax() : 0) + "]";
    }
    }
}

void LetterMakeDestinationSelectScene::detailAreaUpdate()
{
    removeChildByTag(kDetailTag);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Scale9Sprite* bar = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 30));
    // If the tabs could not be made, the same formula as in createSelectTab gives the height where
    // they would have stood.
    const float tabsY = m_tabs ? m_tabs->getPositionY()
                               : origin.y + visible.height - m_headerHeight - 2 - SelectTabLayer::kHeight / 2;
    bar->setPosition(origin.x + visible.width / 2, tabsY - 25);
    engine::Label* prompt = engine::Label::createWithTTF("手紙を送る相手を選択してください", LetterScreenParts::kFont, 10);
    prompt->setTextColor(NamedColor::PINK_4B);
    prompt->setAnchorPoint({ 0, 0 });
    prompt->setPosition(5, 6);
    bar->addChild(prompt);
    engine::Label* counter = engine::Label::createWithTTF(counterText(), LetterScreenParts::kFont, 10);
    counter->setTextColor(NamedColor::PINK_4B);
    // Anchored at its right edge, so a longer count grows to the left and keeps its margin of 9.
    counter->setAnchorPoint({ 1, 0 });
    counter->setPosition(visible.width - 9, 6);
    bar->addChild(counter, 0, 1);
    addChild(bar, 1, kDetailTag);
}

// Fills the layout by tag: panel 1 holds the thumbnail holder 2, the group 3 with name 4 and rank
// 5, and directly the last login 6 and the power 7. Returns null without a layout, and the bare
// layout if it has no panel.
engine::Node* LetterMakeDestinationSelectScene::makeRow(const LetterAddressee& row, std::size_t index)
{
    engine::Node* layout = engine::layout::createNode(kRowLayout);
    if (!layout)
        return nullptr;
    // Makes the position mean the centre of the row, which tableCellAtIndex relies on when it
    // places the row in the middle of the cell.
    layout->setAnchorPoint({ 0.5f, 0.5f });
    layout->setIgnoreAnchorPointForPosition(false);
    engine::Node* panel = layout->getChildByTag(1);
    if (!panel)
        return layout;
    addThumbnail(panel->getChildByTag(2), row);
    engine::Node* names = panel->getChildByTag(3);
    setText(names, 4, row.name);
    setText(names, 5, "Rank" + std::to_string(row.rank));
    setText(panel, 6, row.lastLogin);
    setText(panel, 7, std::to_string(row.totalPower));
    engine::Scale9Sprite* button = Layout::makeThickSquareBlue(engine::Size(75, 40));
    // Half the button's width of 75 plus a margin of 10 makes 47.5 from the panel's right edge.
    button->setPosition(panel->getContentSize().width - 47.5f, 25);
    engine::Label* label = engine::Label::createWithTTF("選択", LetterScreenParts::kFont, 13);
    label->enableOutline(NamedColor::DEEPBLUE_4B, 1);
    label->setLineHeight(label->getLineHeight() * 0.6f);
    label->setPosition(37.5f, 20);
    button->addChild(label);
    button->setTag(static_cast<int>(index));
    // The lambda keeps the index and not the row, so choose reads the list anew and checks the
    // index when the tap comes.
    if (TouchNode* touch = TouchNode::addTouchNode(
            button, [this, index](engine::Ref*) { choose(index); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.1f);
    panel->addChild(button, 1);
    // In the tutorial there is a single row, so the last row made is the one to point at.
    if (m_tutorialRunning) {
        m_tutorialRow = layout;
        m_tutorialButton = button;
    }
    return layout;
}

engine::ui::TableViewCell* LetterMakeDestinationSelectScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    // A reused cell still holds the row it showed before; without this the new row would be laid
    // over it.
    cell->removeAllChildren();
    const std::vector<LetterAddressee>& rows = m_rows[m_selectTab];
    if (idx >= 0 && static_cast<std::size_t>(idx) < rows.size())
        if (engine::Node* row = makeRow(rows[static_cast<std::size_t>(idx)], static_cast<std::size_t>(idx))) {
            row->setPosition(table->getViewSize().width / 2, m_cellSize.height / 2);
            cell->addChild(row);
        }
    return cell;
}

// Starts a new letter for the tapped row. An index past the end of the selected list is ignored.
void LetterMakeDestinationSelectScene::choose(std::size_t row)
{
    // While this flag is set the tap is dropped, so a tap on a thumbnail and one on the button do
    // not both open a scene.
    if (AvatarThumTouch::getChangeAvatarDetailSceneFlg())
        return;
    const std::vector<LetterAddressee>& rows = m_rows[m_selectTab];
    if (row >= rows.size())
        return;
    if (m_overlay.finger)
        m_overlay.finger->setVisible(false);
    // Pushed and not replaced, so the list is still there when the popup closes on no.
    if (MyScene* check = LetterMakeDestinationSelectCheckPopup::scene(makeLetter(rows[row])))
        engine::Director::getInstance()->pushScene(check);
}

// Despite its name it pops nothing: the letter top is built anew and becomes the root. Until the
// tutorial is done it does nothing.
void LetterMakeDestinationSelectScene::callBackPopScene()
{
    if (!LetterScreenParts::tutorialDone())
        return;
    LetterScreenParts::replaceRoot(LetterTopScene::scene(false));
}

// Both lambdas read the row and button pointers when they run, so they follow a table that has
// been rebuilt in the meantime. If no message window opens, the arrow is left out.
void LetterMakeDestinationSelectScene::tutorialSectionFirst()
{
    NpcMessageWindow* talk = openSection(3, [this] { pointFinger(m_tutorialButton); });
    if (talk)
        talk->setMsgFunc(2, [this] { pointArrow(m_tutorialRow, 180, -20, false); });
}

MyScene* LetterMakeDestinationSelectCheckPopup::scene(const SendLetterData& letter)
{
    auto* layer = new LetterMakeDestinationSelectCheckPopup();
    return namedSceneOver(layer, layer->init(letter), "LetterMakeDestinationSelectCheckPopup");
}

bool LetterMakeDestinationSelectCheckPopup::init(const SendLetterData& letter)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The popup keeps its own copy of the letter and does not depend on the list scene's rows.
    m_letter = letter;
    m_tutorial = !LetterScreenParts::tutorialDone();
    PopupBase* frame = PopupBase::createTitlePopupBranchMini(
        " 確認 ", "はい", "いいえ", [this](engine::Ref*) { callbackYes(); },
        [this](engine::Ref* sender) { callbackNo(sender); });
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    // A frame without a base still counts as a popup, just without the message and the card.
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Label* message = makeText(m_letter.recieveName + "さんへ\n手紙を送りますか？", 12);
    message->setPosition(size.width / 2, size.height / 2 - 25);
    base->addChild(message);
    // The name stands first in the message, so its letters have the indexes 0 to nameLength - 1: a
    // name of three characters colours 0, 1 and 2. The count has to be in characters, as one
    // Japanese character takes several bytes.
    const std::size_t nameLength = Str::getStringNum(m_letter.recieveName);
    for (std::size_t i = 0; i < nameLength; ++i)
        if (engine::LabelLetter* letter = message->getLetter(static_cast<int>(i)))
            letter->setColor(NamedColor::YELLOW);
    if (engine::Node* card = engine::layout::createNode(kCardLayout)) {
        card->setAnchorPoint({ 0.5f, 0.5f });
        card->setIgnoreAnchorPointForPosition(false);
        card->setPosition(size.width / 2, size.height / 2 + 35);
        base->addChild(card);
        if (engine::Node* panel = card->getChildByTag(1)) {
            // A row with just the two fields that addThumbnail reads. The holder gets the panel's
            // size so that the thumbnail lands in the panel's middle.
            LetterAddressee row;
            row.avatarId = m_letter.recieveAvatarId;
            row.appearance = m_letter.recieveAppearance;
            engine::Node* holder = engine::Node::create();
            holder->setContentSize(panel->getContentSize());
            panel->addChild(holder);
            addThumbnail(holder, row);
            setText(panel, 2, "Rank" + std::to_string(m_letter.recieveRank));
            setText(panel, 3, m_letter.recieveName);
            setText(panel, 4, "総合力:" + std::to_string(m_letter.recieveTotalPower));
        }
    }
    if (m_tutorial)
        LetterScreenParts::pointTourAtYes(this, frame);
    return true;
}

void LetterMakeDestinationSelectCheckPopup::callbackYes()
{
    LetterScreenParts::replaceRoot(LetterMakeStationalySelectScene::scene(m_letter));
}

// During the tutorial no is ignored, which leaves yes as the way on.
void LetterMakeDestinationSelectCheckPopup::callbackNo(engine::Ref* sender)
{
    if (!m_tutorial)
        popOnce(sender);
}
