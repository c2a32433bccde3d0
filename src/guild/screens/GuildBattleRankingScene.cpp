/*
 * Shows the guild battle's three rankings as tabs over a paged, scrolling list. A tab or page
 * button only sets the request's fields and sends it; the answer's handler then takes kind and
 * page from GuildBattleRankingManager and rebuilds the list from the rows stored there. The tabs
 * are made once, while the list, its page bar and its scroll bar are made anew for each answer.
 * Rows come from layout files whose parts are found by tag, and a missing part is skipped.
 */
#include "guild/screens/GuildBattleRankingScene.h"

#include "guild/data/GuildBattleData.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/GuildUtilLeague.h"
#include "guild/requests/GuildBattleConnects.h"
#include "guild/screens/GuildBattleScene.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"
#include "guild/screens/GuildUi.h"

#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "avatar/AvatarThumTouch.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/ListPageLayer.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/Rank.h"
#include "ui/ScrollBar.h"
#include "ui/SelectTabLayer.h"
#include "ui/TouchNode.h"
#include "ui/UiCaution.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float kGap = 8;
// Added to the row's height to make its slot, on top of the kGap that follows each stacked item.
constexpr float kRowGap = 16;

// Ties a ranking kind to its tab caption, its callback and the caution texts shown with it. Member
// pointers let one table serve the tab handler and the list, so a new kind needs a row here as
// well as a branch in getViewSize and createView.
struct KindTexts {
    std::uint8_t kind;
    const char* tab;
    void (GuildBattleRankingScene::*callback)();
    std::string (GuildBattleCautionData::*title)() const;
    std::string (GuildBattleCautionData::*message)() const;
};

// Built on each call, because the kind numbers are read from the define data at run time.
std::vector<KindTexts> kinds()
{
    const Define d = DefineUtil::getDefine();
    return {
        { d.DEF_GUILD_BATTLE_RANKING_BATTLE, "バトル", &GuildBattleRankingScene::callbackBattle,
            &GuildBattleCautionData::getRankingBattleTitle, &GuildBattleCautionData::getRankingBattleMsg },
        { d.DEF_GUILD_BATTLE_RANKING_GUILD, "ギルド", &GuildBattleRankingScene::callbackGuild,
            &GuildBattleCautionData::getRankingGuildTitle, &GuildBattleCautionData::getRankingGuildMsg },
        { d.DEF_GUILD_BATTLE_RANKING_PRIVATE, "個人", &GuildBattleRankingScene::callbackPrivate,
            &GuildBattleCautionData::getRankingPrivateTitle, &GuildBattleCautionData::getRankingPrivateMsg },
    };
}

std::string number(long long value) { return std::to_string(value); }

// Does nothing when the parent or the tagged child is missing or is not a Text, so a layout
// without that label still gives a row.
void setText(engine::Node* parent, int tag, const std::string& text)
{
    if (auto* label = parent ? dynamic_cast<engine::ui::Text*>(parent->getChildByTag(tag)) : nullptr)
        label->setString(text);
}

// Passes a null parent through as null, which lets lookups be nested without a check at each
// level.
engine::Node* child(engine::Node* parent, int tag) { return parent ? parent->getChildByTag(tag) : nullptr; }

// Ranks 1 to 10 show the sprite alone, and a rank above 10 gets a label on top of it. Rank 0 gets
// the outside label only if the caller asks for it, which the battle ranking alone does.
void placeRank(engine::Node* holder, std::uint32_t rank, bool outsideLabel)
{
    auto* image = dynamic_cast<engine::ui::ImageView*>(holder);
    if (!image)
        return;
    image->loadTexture(Rank::getRankSpritePath(rank));
    // Read after the texture is loaded, as the labels are placed by offsets within this size.
    const engine::Size size = image->getContentSize();
    if (rank > 10) {
        if (engine::Label* over = Rank::createRankImageRankOverLabel(rank)) {
            over->setPosition(size.width - 10, size.height * 0.5f - 12);
            image->addChild(over);
        }
    } else if (rank == 0 && outsideLabel) {
        if (engine::Label* outside = Rank::createRankOutSideLabel()) {
            outside->setName("rank_outside");
            outside->setPosition(size.width * 0.5f - 4, size.height * 0.5f - 12);
            image->addChild(outside);
        }
    }
}

void placeThumbnail(engine::Node* holder, std::uint32_t avatarId, const AvatarAppearanceData& look, bool own,
    const engine::Rect& area)
{
    if (!holder)
        return;
    AvatarThumTouch* thumb = AvatarThumTouch::create(avatarId, look,
        own ? "Parts/Thum/RoundThumbnailMountBlue.png" : "Parts/Thum/RoundThumbnailMountRed.png",
        own ? "Parts/Thum/RoundThumbnailFrameBlue.png" : "Parts/Thum/RoundThumbnailFrameRed.png", nullptr, nullptr,
        nullptr);
    if (!thumb)
        return;
    // Rows scroll beyond the list's window, so the thumbnail is given that window as its touch
    // area.
    if (TouchNode* touch = thumb->getTouchNode()) {
        touch->setTouchArea(area);
        touch->setTouchAreaFlg(true);
    }
    thumb->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    holder->addChild(thumb);
}

// Loads a row's layout and hands back its body, the child with tag 1, through the reference. Null
// comes back if either is missing. The anchor is set to the middle because the caller places the
// row by its centre.
engine::Node* loadRow(const char* layout, engine::Node*& body)
{
    engine::Node* root = engine::layout::createNode(layout);
    body = child(root, 1);
    if (!root || !body)
        return nullptr;
    root->setAnchorPoint({ 0.5f, 0.5f });
    root->setIgnoreAnchorPointForPosition(false);
    return root;
}

// Serves both guild rankings: battle picks the current battle's kills and points, otherwise the
// totals are shown. The row's own guild id decides between the blue and red look, the layout and
// the node's name.
engine::Node* guildRow(const GuildBattleRankingManager::Guild& row, bool battle, const engine::Rect& area)
{
    const bool own = row.guild_id == GuildMainData::getInstance()->getData().guild_id;
    engine::Node* body = nullptr;
    engine::Node* root = loadRow(own ? GuildBattleRankingRow::kGuildOwnLayout : GuildBattleRankingRow::kGuildOtherLayout, body);
    if (!root)
        return nullptr;
    root->setName(own ? "own_row" : "other_row");
    setText(child(body, 2), 3, row.guild_name);
    setText(child(body, 4), 5, "Lv." + number(row.guild_lv));
    placeThumbnail(child(body, 6), row.guild_master_avatar_id, row.guild_master_avatar_appear_data, own, area);
    std::uint32_t rank = row.battle_rank;
    if (battle) {
        const engine::RefPtr<GuildBattleData> data(GuildBattleData::create());
        // Only the battle ranking adjusts the rank; without battle data the period counts as not
        // being the result one.
        rank = GuildBattleRankingRow::shownBattleRank(row, data && data->isResultBattle());
    }
    placeRank(child(body, 7), rank, battle);
    if (auto* league = dynamic_cast<engine::ui::ImageView*>(child(body, 8)))
        league->loadTexture(GuildUtilLeague::getLeagueSpritePath(row.guild_league));
    setText(body, 9, row.guild_master_name);
    setText(body, 10, number(battle ? row.battle_now_kill_cnt : row.battle_total_kill_cnt));
    setText(body, 11, number(battle ? row.battle_now_gp : row.battle_total_gp));
    return root;
}

engine::Node* privateRow(const GuildBattleRankingManager::Member& row, const engine::Rect& area)
{
    UserData* user = UserData::getInstance();
    // Both ids must match, so a row with the player's own_id but another avatar is drawn as
    // someone else's.
    const bool own = user && row.own_id == user->getOwnId() && row.avatar_id == user->getAvatarId();
    engine::Node* body = nullptr;
    engine::Node* root
        = loadRow(own ? GuildBattleRankingRow::kPrivateOwnLayout : GuildBattleRankingRow::kPrivateOtherLayout, body);
    if (!root)
        return nullptr;
    root->setName(own ? "own_row" : "other_row");
    setText(child(body, 2), 3, row.user_name);
    setText(child(body, 2), 4, "Rank" + number(row.user_rank));
    placeThumbnail(child(body, 5), row.avatar_id, row.user_avatar_appear_data, own, area);
    placeRank(child(body, 6), row.battle_rank, false);
    setText(body, 7, GuildBattleRankingRow::lastLoginText(ServerTime::getInstance()->getNow(), row.user_last_login_date));
    setText(body, 8, number(row.battle_total_kill_cnt));
    setText(body, 9, number(row.battle_total_gp));
    return root;
}

} // namespace

// Measures the body of the own row's layout, and the list uses that height for other players' and
// guilds' rows too. The two layouts of a kind should therefore stay equally high. An unknown kind
// or a broken layout gives an empty size.
engine::Size GuildBattleRankingRow::getViewSize(std::uint8_t kind)
{
    const Define d = DefineUtil::getDefine();
    const char* layout = kind == d.DEF_GUILD_BATTLE_RANKING_BATTLE || kind == d.DEF_GUILD_BATTLE_RANKING_GUILD
        ? kGuildOwnLayout
        : kind == d.DEF_GUILD_BATTLE_RANKING_PRIVATE ? kPrivateOwnLayout : nullptr;
    if (!layout)
        return engine::Size();
    engine::Node* body = child(engine::layout::createNode(layout), 1);
    return body ? body->getContentSize() : engine::Size();
}

// Checks the index against the size of the same kind's list before reading it, so a row past the
// end gives null, as does an unknown kind.
engine::Node* GuildBattleRankingRow::createView(std::uint8_t kind, std::size_t index, const engine::Rect& area)
{
    const Define d = DefineUtil::getDefine();
    const GuildBattleRankingManager* manager = GuildBattleRankingManager::getInstance();
    if (index >= manager->getSize(kind))
        return nullptr;
    if (kind == d.DEF_GUILD_BATTLE_RANKING_BATTLE)
        return guildRow(manager->getBattleRankingData()[index], true, area);
    if (kind == d.DEF_GUILD_BATTLE_RANKING_GUILD)
        return guildRow(manager->getGuildRankingData()[index], false, area);
    if (kind == d.DEF_GUILD_BATTLE_RANKING_PRIVATE)
        return privateRow(manager->getPrivateRankingData()[index], area);
    return nullptr;
}

// Gives the time since the last login in whole days, hours or minutes, rounded down: 90000 seconds
// read 1日前, 7200 read 2時間前 and 150 read 2分前. The limits are exclusive, so exactly 3600 seconds
// still read 60分前.
std::string GuildBattleRankingRow::lastLoginText(std::int32_t now, std::int32_t lastLogin)
{
    // Widened before subtracting so that the difference cannot overflow; a login later than now
    // counts as 0 seconds.
    const long long seconds = std::max(0LL, static_cast<long long>(now) - lastLogin);
    if (seconds > 86400)
        return number(seconds / 86400) + "日前";
    if (seconds > 3600)
        return number(seconds / 3600) + "時間前";
    return number(seconds / 60) + "分前";
}

// In the result period a guild without points in this battle is shown as rank 0, which placeRank
// turns into the outside label. A guild stored as rank 7 with 0 points gives 0 then, but 7 while
// the battle is on.
std::uint32_t GuildBattleRankingRow::shownBattleRank(const GuildBattleRankingManager::Guild& row, bool resultPeriod)
{
    return resultPeriod && row.battle_now_gp == 0 ? 0 : row.battle_rank;
}

MyScene* GuildBattleRankingScene::scene()
{
    auto* layer = new GuildBattleRankingScene();
    return GuildScreenFrame::sceneOf(layer, layer->init(), "GuildBattleRankingScene");
}

bool GuildBattleRankingScene::init()
{
    if (!engine::Layer::init())
        return false;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "ランキング", [this] { callbackReturn(); });
    if (frame.header && frame.header->getHeaderTitle())
        frame.header->getHeaderTitle()->addGuildUserPoint();
    // Kept in members because the tabs and the list are laid out later, when the answer is in.
    m_headerHeight = frame.header ? frame.header->getContentSize().height : 0;
    m_footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;
    m_rankingType = DefineUtil::getDefine().DEF_GUILD_BATTLE_RANKING_BATTLE;
    m_nowPage = 0;
    m_pageFlg = DefineUtil::getDefine().DEF_PAGE_START;
    // Sent last, as it reads the three fields set above. Until the answer comes the screen has
    // only its frame, and init succeeds whether or not a request could be made.
    downloadStart();
    return true;
}

void GuildBattleRankingScene::downloadStart()
{
    GuildBattleRankingConnect* request = GuildBattleRankingConnect::create();
    if (!request)
        return;
    request->setRankingType(m_rankingType);
    request->setNowPage(m_nowPage);
    request->setPageFlg(m_pageFlg);
    GuildReturn::send(this, request, [this] { downloadEnd(); });
}

// Takes over the kind and page the manager now holds rather than those asked for. This comes
// first, since the tab selection and the list below are drawn from these members.
void GuildBattleRankingScene::downloadEnd()
{
    const GuildBattleRankingManager* manager = GuildBattleRankingManager::getInstance();
    m_rankingType = manager->getRankingType();
    m_nowPage = manager->getNowPage();
    m_pageMax = manager->getPageMax();
    createSelectTab();
    createScrollView();
}

// Changing the kind asks for the start page, since the current page number belongs to the ranking
// being left.
void GuildBattleRankingScene::selectTab(std::uint8_t kind)
{
    m_pageFlg = DefineUtil::getDefine().DEF_PAGE_START;
    m_rankingType = kind;
    downloadStart();
}

void GuildBattleRankingScene::callbackBattle() { selectTab(DefineUtil::getDefine().DEF_GUILD_BATTLE_RANKING_BATTLE); }
void GuildBattleRankingScene::callbackGuild() { selectTab(DefineUtil::getDefine().DEF_GUILD_BATTLE_RANKING_GUILD); }
void GuildBattleRankingScene::callbackPrivate() { selectTab(DefineUtil::getDefine().DEF_GUILD_BATTLE_RANKING_PRIVATE); }

void GuildBattleRankingScene::movePage(std::uint8_t flag)
{
    const Define d = DefineUtil::getDefine();
    // The bar's dead buttons: no move before the first or past the last page.
    const bool back = flag == d.DEF_PAGE_START || flag == d.DEF_PAGE_PREV;
    // On page 1 of 3 the start and previous buttons send nothing while next and end do; on page 3
    // it is the other way round. With a maximum of 0 no button sends.
    if (back ? m_nowPage <= 1 : m_nowPage >= m_pageMax)
        return;
    m_pageFlg = flag;
    downloadStart();
}

void GuildBattleRankingScene::callbackPageStart() { movePage(DefineUtil::getDefine().DEF_PAGE_START); }
void GuildBattleRankingScene::callbackPageEnd() { movePage(DefineUtil::getDefine().DEF_PAGE_END); }
void GuildBattleRankingScene::callbackPageNext() { movePage(DefineUtil::getDefine().DEF_PAGE_NEXT); }
void GuildBattleRankingScene::callbackPagePrev() { movePage(DefineUtil::getDefine().DEF_PAGE_PREV); }

void GuildBattleRankingScene::createSelectTab()
{
    if (!m_tabs) {
        std::vector<GuildUi::KindTab> tabs;
        for (const KindTexts& k : kinds())
            tabs.push_back({ k.kind, k.tab });
        // The tab's id is the kind number, looked up in the table again at each tap.
        m_tabs = GuildUi::addKindTabs(this, m_headerHeight, tabs, [this](std::int32_t id) {
            for (const KindTexts& k : kinds())
                if (k.kind == id)
                    (this->*k.callback)();
        });
    }
    GuildUi::selectKindTab(m_tabs, m_rankingType);
}

// Stacks everything from the bottom up, because y grows upwards: first the caution text, then the
// page bar, then the rows from last to first. Cursor is the next free height and ends as the
// content's full height.
void GuildBattleRankingScene::createScrollView()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const float viewHeight
        = std::max(0.0f, visible.height - m_headerHeight - m_footerHeight - SelectTabLayer::kHeight - 2);
    engine::Node* container = engine::Layer::create();
    float cursor = kGap;
    const auto stack = [&](engine::Node* item, float height) {
        if (!item)
            return;
        // A layer ignores its anchor by default, so this is switched off to let each item be
        // placed by its centre.
        item->setAnchorPoint({ 0.5f, 0.5f });
        item->setIgnoreAnchorPointForPosition(false);
        item->setPosition(visible.width / 2, cursor + height / 2);
        container->addChild(item);
        cursor += height + kGap;
    };

    std::string title;
    std::string message;
    // Holds the battle data while the caution texts are read from it. Without data or caution both
    // strings stay empty.
    const engine::RefPtr<GuildBattleData> data(GuildBattleData::create());
    if (const GuildBattleCautionData* caution = data ? data->getCautionData() : nullptr) {
        for (const KindTexts& k : kinds()) {
            if (k.kind == m_rankingType) {
                title = (caution->*k.title)();
                message = (caution->*k.message)();
            }
        }
    }
    UiCaution* caution = UiCaution::create(title, message, 290, 12, 20);
    stack(caution, caution ? caution->getContentSize().height : 0);

    m_pageBar = ListPageLayer::create([this](engine::Ref*) { callbackPageStart(); },
        [this](engine::Ref*) { callbackPagePrev(); }, [this](engine::Ref*) { callbackPageNext(); },
        [this](engine::Ref*) { callbackPageEnd(); });
    if (m_pageBar) {
        m_pageBar->update(m_nowPage, m_pageMax);
        stack(m_pageBar, m_pageBar->getNodeSize().height);
    }

    const std::size_t rows = GuildBattleRankingManager::getInstance()->getSize(m_rankingType);
    if (rows > 0) {
        // A row 100 high gets a slot of 116, which leaves 8 above and below it; with the 8 from
        // stack, neighbouring rows stand 24 apart.
        const float slot = GuildBattleRankingRow::getViewSize(m_rankingType).height + kRowGap;
        const engine::Rect area(origin.x, origin.y + m_footerHeight, visible.width, viewHeight);
        // Counts down so that row 0 is stacked last and ends on top. The test comes before the
        // decrement, so 3 rows give 2, 1, 0 and the unsigned counter is never used below 0.
        for (std::size_t k = rows; k-- > 0;) {
            engine::Node* holder = engine::Node::create();
            holder->setContentSize(engine::Size(visible.width, slot));
            if (engine::Node* row = GuildBattleRankingRow::createView(m_rankingType, k, area)) {
                row->setPosition(visible.width / 2, slot / 2);
                holder->addChild(row);
            }
            // The holder is stacked even when its row could not be made, which leaves a gap and
            // keeps the other rows in place.
            stack(holder, slot);
        }
    } else if (engine::Node* frame = Layout::makePopupFrame(engine::Size(280, 284))) {
        frame->setName("ranking_empty");
        engine::Label* notice = engine::Label::createWithTTF(kEmptyNotice, GuildUi::kFont, 15);
        notice->setTextColor(NamedColor::WHITE_4B);
        notice->setPosition(140, 142 - 3);
        frame->addChild(notice);
        stack(frame, 284);
    }
    container->setContentSize(engine::Size(visible.width, cursor));

    // The former list goes only now, taking its rows and old page bar with it; m_pageBar already
    // points to the new one.
    if (m_list)
        m_list->removeFromParent();
    if (m_bar)
        m_bar->removeFromParent();
    m_list = engine::ui::ScrollView::create(engine::Size(visible.width, viewHeight), container);
    m_list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_list->setAnchorPoint({ 0, 0 });
    m_list->setPosition(origin.x, origin.y + m_footerHeight);
    // Starts the list at its top: a view of 400 over content of 1000 gives -600, and content of
    // only 300 gives 100, which lifts it to the upper edge.
    m_list->setContentOffset(engine::Vec2(0, viewHeight - cursor));
    addChild(m_list, 1);
    m_bar = ScrollBar::createBarNode(m_list);
    if (m_bar) {
        m_bar->setPosition(origin.x + visible.width - 5, origin.y + m_footerHeight + viewHeight / 2 - 10);
        addChild(m_bar, 1);
    }
}

void GuildBattleRankingScene::callbackReturn()
{
    if (m_left)
        return;
    // The top is built before m_left is set, so if that fails the player can press back again.
    if (MyScene* top = GuildBattleScene::scene(false)) {
        m_left = true;
        engine::Director::getInstance()->replaceRootScene(top);
    }
}
