/*
 * Lists the guild supports of one type and carries a purchase from the row tap through a question
 * to the request and back to a rebuilt list. With or without a download first, the screen is
 * completed in downloadEnd, which makes the master data and the table and then calls
 * reloadTableView, the method behind the tabs as well. m_type, m_rowCount and m_touchable describe
 * the list on show and are read by the table's callbacks, so they are brought up to date before
 * the table reloads. The question and the waiting scene are pushed over the list, and the end of
 * the request replaces the root scene.
 */
#include "guild/screens/GuildSupportScene.h"

#include "guild/data/UserGuild.h"
#include "guild/screens/GuildEntryScene.h"
#include "guild/screens/GuildEntryTour.h"
#include "guild/screens/GuildListTable.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"

#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupClose.h"
#include "ui/PopupError.h"
#include "ui/PopupItem.h"
#include "ui/SceneTable.h"
#include "ui/SelectTabLayer.h"
#include "ui/TouchSe.h"
#include "ui/WaitConnect.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <utility>

namespace {

constexpr const char* kNotice = "効果は毎日午前0時にリセットされます";

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }
engine::Vec2 visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

constexpr auto setText = &GuildListTable::setText;

// Centres the sprite in the place node and then shifts it by offset. A missing node or an empty
// path leaves the place bare.
void putSprite(engine::Node* place, const std::string& path, const engine::Vec2& offset)
{
    if (!place || path.empty())
        return;
    engine::Sprite* sprite = Layout::createSpriteOrEmpty(path);
    sprite->setPosition(place->getContentSize().width / 2 + offset.x, place->getContentSize().height / 2 + offset.y);
    place->addChild(sprite);
}

// Called from the waiting scene, which lies above the question and the old list, so the root is
// replaced and not just the scene on top.
void replaceRootBySupport(std::uint8_t type, bool download)
{
    if (MyScene* next = GuildSupportScene::scene(type, download))
        engine::Director::getInstance()->replaceRootScene(next);
}

} // namespace

MyScene* GuildSupportScene::scene(std::uint8_t type, bool download)
{
    auto* layer = new GuildSupportScene();
    return GuildScreenFrame::sceneOf(layer, layer->init(type, download), "GuildSupportScene");
}

bool GuildSupportScene::init(std::uint8_t type, bool download)
{
    if (!engine::Layer::init())
        return false;
    // Set before createHeader, which chooses the coin or the stone counter by it.
    m_type = type;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "支援", [this] { callbackReturn(); });
    m_header = frame.header;
    m_footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;
    // Exchanges the frame's plain header for one with a counter and the notice strip. It has to
    // come before downloadEnd, which takes the strip's height off the table.
    createHeader();
    // Without a download the data already held is used and downloadEnd runs inside init, before
    // the screen is on stage. With one, the frame stands alone until the answer arrives.
    if (download)
        GuildReturn::send(this, GuildSupportDownloadConnect::create(), [this] { downloadEnd(); });
    else
        downloadEnd();
    return true;
}

// Makes a whole new header each time, because the counter belongs to the type. The old header is
// removed first, so a pointer to it or to its title must not be kept across a reload.
void GuildSupportScene::createHeader()
{
    if (m_header)
        m_header->removeFromParent();
    m_header = GuildScreenFrame::placeHeader(HeaderEx::create("支援", [this] { callbackReturn(); }), this, 1);
    if (!m_header)
        return;
    if (HeaderTitle* title = m_header->getHeaderTitle()) {
        // Back is open once the guide allows it or the entry tour is done; while neither holds,
        // for example during the download of a first visit, it is refused. m_tour is read when the
        // question is asked, so a header made before the tour exists still follows it.
        title->setIsCallback([this] { return (m_tour && m_tour->isReturnAllowed()) || GuildEntryTour::isDone(); });
        if (m_type == DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_NORMAL)
            title->addGuildCoin();
        else
            title->addPoint();
    }
    const engine::Size visible = visibleSize();
    engine::Scale9Sprite* strip = Layout::makeHeaderOptionBaseWhite(engine::Size(visible.width, 22));
    if (!strip)
        return;
    strip->setName("support_notice");
    strip->setAnchorPoint({ 0, 1 });
    // The strip is the header's child, so x counts from the header's left edge. With a header 320
    // wide on a visible width of 400, x is -200 + 160 = -40, the left edge of the screen when the
    // header is centred. The top-left anchor at y 0 hangs the strip just under the header.
    strip->setPosition(-visible.width / 2 + m_header->getContentSize().width / 2, 0);
    m_header->addChild(strip);
    // Read by downloadEnd and createSelectTab, so a header must have been created before either
    // runs; init sees to that.
    m_stripHeight = strip->getContentSize().height;
    engine::Label* notice = engine::Label::createWithTTF(kNotice, "FOT-RodinPro-B.otf", 10);
    notice->setTextColor(NamedColor::MAGENTA_4B);
    notice->setAnchorPoint({ 0, 0.5f });
    notice->setPosition(5, m_stripHeight / 3);
    strip->addChild(notice);
}

void GuildSupportScene::downloadEnd()
{
    // The data is both a child of the layer and held by m_master, so the old object is taken off
    // the layer before the pointer moves to the new one.
    if (m_master)
        m_master->removeFromParent();
    m_master = GuildSupportMasterData::create();
    if (m_master)
        addChild(m_master.get());
    // The layout is loaded here only to measure its node 1. If it cannot be read, 300 by 74 is
    // used, and the extra 14 then makes each cell 88 high.
    engine::Node* row = engine::layout::createNode(kRowLayout);
    engine::Node* base = row ? row->getChildByTag(1) : nullptr;
    const engine::Size rowSize = base ? base->getContentSize() : engine::Size(300, 74);
    m_cellSize = engine::Size(rowSize.width, rowSize.height + 14);
    const engine::Size visible = visibleSize();
    // The table gets what the footer, header, tabs, strip and a gap of 2 leave over. With 568
    // visible, a footer of 60, a header of 50, tabs of 34 and a strip of 22, that is 400. The
    // lower bound of 0 keeps a very small screen from giving a negative height.
    const float headerHeight = m_header ? m_header->getContentSize().height : 0;
    const float tableHeight
        = std::max(0.0f, visible.height - m_footerHeight - headerHeight - SelectTabLayer::kHeight - 2 - m_stripHeight);
    m_table = GuildListTable::replace(this, m_table, this, this, tableHeight, m_footerHeight);
    if (!m_table)
        return;
    reloadTableView(m_type);
    // The tour is added only while there is none, so running downloadEnd again does not begin the
    // guide anew.
    if (!m_tour) {
        GuildSupportTour::Hooks hooks;
        // Looks the button up at each call, because reloadTableView replaces the header and the
        // button with it.
        hooks.backButton = [this]() -> engine::Node* {
            HeaderTitle* title = m_header ? m_header->getHeaderTitle() : nullptr;
            return title ? title->getReturn() : nullptr;
        };
        hooks.reported = [] {
            if (MyScene* home = GuildEntryScene::scene(false))
                engine::Director::getInstance()->replaceRootScene(home);
        };
        m_tour = GuildSupportTour::addTo(this, std::move(hooks));
        // The download and the entry transition can end in either order. If the screen has already
        // entered, the guide starts here; otherwise onEnterTransitionDidFinish starts it.
        if (m_tour && m_entered)
            m_tour->start();
    }
}

void GuildSupportScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    m_entered = true;
    if (m_tour)
        m_tour->start();
}

void GuildSupportScene::reloadTableView(std::uint8_t type)
{
    // The keys are row indexes, which stand for other supports once the type changes, so old
    // answers must not outlive the switch. Cells write their own entries as they are filled.
    m_touchable.clear();
    m_type = type;
    // Without master data the count is 0 and the table stays empty.
    m_rowCount = m_master ? m_master->getGuildSupportMasterData(type).size() : 0;
    createSelectTab();
    createHeader();
    // Comes last, since the table then asks for its count and cells, which depend on m_type and
    // m_rowCount.
    if (m_table)
        m_table->reloadData();
}

void GuildSupportScene::createSelectTab()
{
    const Define define = DefineUtil::getDefine();
    const std::uint8_t normal = define.DEF_GUILD_SUPPORT_TYPE_NORMAL;
    const std::uint8_t special = define.DEF_GUILD_SUPPORT_TYPE_SPECIAL;
    // The tab layer is made once and kept. The states given at creation are only a start: setState
    // below corrects them, so a screen opened on the special type shows that tab as selected.
    if (!m_tabs) {
        m_tabs = SelectTabLayer::create({
            { normal, SelectTabLayer::kStateSelected, "支援", [this](engine::Ref*) { callbackNormalSupport(); }, nullptr },
            { special, SelectTabLayer::kStateSelectable, "特別支援", [this](engine::Ref*) { callbackSpecialSupport(); },
                nullptr },
        });
        if (!m_tabs)
            return;
        const engine::Size visible = visibleSize();
        const engine::Vec2 origin = visibleOrigin();
        const float headerHeight = m_header ? m_header->getContentSize().height : 0;
        // The header, the strip and the gap of 2 also come off the table height in downloadEnd, so
        // a change to the spacing here has to be made there too.
        m_tabs->setPosition(origin.x + visible.width / 2,
            origin.y + visible.height - headerHeight - SelectTabLayer::kHeight / 2 - 2 - m_stripHeight);
        addChild(m_tabs, 1);
    }
    // A type that is neither of the two leaves this list empty, and no tab is then named as
    // selected.
    std::vector<SelectTabLayer::StateData> states;
    if (m_type == normal || m_type == special) {
        const auto state = [this](std::uint8_t type) {
            return type == m_type ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable;
        };
        states = { { normal, state(normal) }, { special, state(special) } };
    }
    m_tabs->setState(states);
    m_tabs->update();
}

void GuildSupportScene::callbackNormalSupport() { reloadTableView(DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_NORMAL); }

void GuildSupportScene::callbackSpecialSupport()
{
    reloadTableView(DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_SPECIAL);
}

void GuildSupportScene::callbackReturn()
{
    if (MyScene* home = GuildEntryScene::scene(true))
        engine::Director::getInstance()->replaceScene(home);
}

// A row that has not been filled has no entry and counts as not touchable, so a tap cannot get
// ahead of fillCell's decision.
bool GuildSupportScene::isTouchable(std::size_t index) const
{
    const auto found = m_touchable.find(index);
    return found != m_touchable.end() && found->second;
}

engine::Size GuildSupportScene::cellSizeForTable(engine::ui::TableView*) { return m_cellSize; }

ssize_t GuildSupportScene::numberOfCellsInTableView(engine::ui::TableView*) { return static_cast<ssize_t>(m_rowCount); }

engine::ui::TableViewCell* GuildSupportScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = GuildListTable::cleanCell(table, idx);
    // A negative index would turn into a huge one in the cast, so such a cell is returned blank.
    if (idx >= 0)
        fillCell(cell, static_cast<std::size_t>(idx));
    return cell;
}

void GuildSupportScene::fillCell(engine::ui::TableViewCell* cell, std::size_t index)
{
    const GuildSupportMasterDataBase* record = m_master ? m_master->getGuildSupportMasterData(m_type, index) : nullptr;
    // Without a record no row is built. The early return then also leaves m_touchable without an
    // entry, so a blank cell takes no tap.
    engine::Node* row = record ? GuildListTable::addRow(cell, kRowLayout, m_cellSize, true) : nullptr;
    if (!row)
        return;
    auto* button = dynamic_cast<engine::ui::Button*>(engine::layout::findNodeByTag(row, 1));
    putSprite(engine::layout::findNodeByTag(row, 2), record->getImagePath(), { 0, 3 });
    setText(row, 3, record->name);
    setText(row, 4, record->detail);
    if (engine::Node* hidden = engine::layout::findNodeByTag(row, 5))
        hidden->setVisible(false);
    const bool active = GuildSupportData::getInstance()->isSupport(record->guild_support_id);
    if (active && button) {
        engine::Sprite* mark = Layout::createSpriteOrEmpty(kActiveIcon);
        mark->setName("invocation");
        // Places the icon near the right edge, above the middle: on a button 300 by 74 that is 270
        // across and about 53 up.
        mark->setPosition(button->getContentSize().width * 0.9f, button->getContentSize().height * 0.72f);
        button->addChild(mark);
    }
    // Written even when the button was not found, so an active support refuses taps whether or not
    // its icon could be shown.
    m_touchable[index] = !active;
    const bool normal = m_type == DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_NORMAL;
    putSprite(engine::layout::findNodeByTag(row, 6), normal ? kCoinIcon : kStoneIcon, { 0, 0 });
    setText(row, 7, std::to_string(record->price));
}

void GuildSupportScene::tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell)
{
    // The cell's tag serves as the row index. A finger that scrolled the list is not a tap, and a
    // negative tag belongs to no row.
    if (!cell || (table && table->isTouchMoved()) || cell->getTag() < 0)
        return;
    rowTap(static_cast<std::size_t>(cell->getTag()));
}

void GuildSupportScene::rowTap(std::size_t index)
{
    const GuildSupportMasterDataBase* record = m_master ? m_master->getGuildSupportMasterData(m_type, index) : nullptr;
    if (!record || !isTouchable(index))
        return;
    TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Select));
    // Only stones are checked before the question: with 3 stones and a price of 5 the purchase
    // list opens, with 5 stones the question does. Too few guild coins pass through here and are
    // reported by GuildSupportCheckPopup itself.
    if (m_type == DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_SPECIAL
        && GuildSupportCheckPopup::ownStones() < record->price) {
        if (engine::Scene* list = SceneTable::create(SceneTable::Screen::PointBuyList))
            engine::Director::getInstance()->pushScene(list);
        return;
    }
    if (MyScene* check = GuildSupportCheckPopup::scene(*record))
        engine::Director::getInstance()->pushScene(check);
}

// Reads the avatar anew at each call, so stones bought in the meantime count at the next tap.
// Without an avatar the answer is 0, and a special support with a price then leads to the purchase
// list.
std::uint64_t GuildSupportCheckPopup::ownStones()
{
    const engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    return avatar ? avatar->getPoint() : 0;
}

MyScene* GuildSupportCheckPopup::scene(const GuildSupportMasterDataBase& record)
{
    auto* layer = new GuildSupportCheckPopup();
    return namedSceneOver(layer, layer->init(record), "GuildSupportCheckPopup");
}

bool GuildSupportCheckPopup::init(const GuildSupportMasterDataBase& record)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Copied, because callbackYes runs long after this call and the record is only a reference
    // into the list's master data.
    m_supportId = record.guild_support_id;
    m_supportType = record.support_type;
    m_supportName = record.name;
    engine::Sprite* icon = Layout::createSpriteOrEmpty(record.getImagePath());
    const auto yes = [this](engine::ui::Widget*) { callbackYes(); };
    const auto no = [this](engine::ui::Widget*) { callbackNo(); };
    // The popup takes signed 32-bit numbers. A larger holding is shown as 2147483647 and does not
    // wrap to a negative one.
    const auto clamp = [](std::uint64_t n) {
        return static_cast<std::int32_t>(std::min<std::uint64_t>(n, 0x7fffffff));
    };
    PopupItem* body = nullptr;
    if (record.support_type == DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_NORMAL) {
        const std::uint64_t coins = UserGuild::getInstance()->getData().now_gc;
        // The counts are unsigned, so this comparison has to come before coins - price. With 300
        // coins and a price of 500 the popup only reports the shortage and can be closed; with
        // exactly 500 it asks and shows 0 left.
        if (coins < record.price) {
            body = PopupItem::createPopupItemError("GC不足", record.name, icon,
                "必要GC数：" + std::to_string(record.price) + "GC", "GCが不足しています", GuildSupportScene::kCoinIcon,
                clamp(coins), no);
        } else {
            body = PopupItem::createPopupItemCheck("確認", record.name, icon, record.detail, "この支援を発動しますか？",
                GuildSupportScene::kCoinIcon, clamp(coins), clamp(coins - record.price), yes, no);
        }
    } else {
        const std::uint64_t stones = ownStones();
        // The row tap opened the purchase list below the price; a changed
        // count never shows a negative holding here.
        const std::uint64_t after = stones >= record.price ? stones - record.price : 0;
        body = PopupItem::createPopupItemCheck("確認", record.name, icon, record.detail, "この支援を発動しますか？",
            GuildSupportScene::kStoneIcon, clamp(stones), clamp(after), yes, no);
    }
    if (!body)
        return false;
    const engine::Size visible = visibleSize();
    setFrame(body, visibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));
    return true;
}

void GuildSupportCheckPopup::callbackNo() { engine::Director::getInstance()->popScene(); }

// The question stays on the stack beneath the waiting scene, which gets copies of all it needs for
// the request.
void GuildSupportCheckPopup::callbackYes()
{
    if (MyScene* wait = GuildSupportConnectScene::scene(m_supportType, m_supportId, m_supportName))
        engine::Director::getInstance()->pushScene(wait);
}

MyScene* GuildSupportConnectScene::scene(std::uint8_t type, std::uint32_t supportId, const std::string& name)
{
    auto* layer = new GuildSupportConnectScene();
    return GuildScreenFrame::waitingSceneOf(layer, layer->init(type, supportId, name), "GuildSupportConnectScene");
}

bool GuildSupportConnectScene::init(std::uint8_t type, std::uint32_t supportId, const std::string& name)
{
    if (!RenderSceneBase::init())
        return false;
    m_type = type;
    m_id = supportId;
    m_name = name;
    return true;
}

// Sending waits for the end of the transition, so an answer cannot push a popup or replace the
// root in the middle of it.
void GuildSupportConnectScene::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    // Once: the screen comes back on stage under a closed popup too.
    if (m_sent)
        return;
    m_sent = true;
    connectSupport();
}

void GuildSupportConnectScene::connectSupport() { startSupport(m_id, m_name); }

void GuildSupportConnectScene::onFinishedUpdate() { replaceRootBySupport(m_type, false); }

// Returns to the normal tab with a fresh download, whichever type was being bought, so the rebuilt
// list does not rest on the active supports held before.
void GuildSupportConnectScene::errorPopup(const std::string& message)
{
    if (MyScene* notice = PopupClose::scene(message))
        engine::Director::getInstance()->pushScene(notice);
    // Paused under the notice, so this runs once it is closed.
    scheduleOnce([](float) { replaceRootBySupport(DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_NORMAL, true); }, 0.1f,
        "popup_close");
}

void GuildSupportConnectScene::onErrorUpdate(const std::int16_t& code)
{
    // A record code that reads 0 is not defined yet and matches no answer.
    const std::int16_t already = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_GUILD_ALREADY_SUPPORT;
    // Sending again could not help when the support is already active, so this case gets a plain
    // notice and returns before the retry popup is made.
    if (already != 0 && code == already) {
        errorPopup("この支援はすでに発動されています");
        return;
    }
    // The reference held by the retry keeps this scene alive as long as the popup may call it. The
    // retry goes straight to connectSupport, since m_sent stops onEnterTransitionDidFinish from
    // sending a second time.
    const engine::RefPtr<GuildSupportConnectScene> self(this);
    if (MyScene* popup = PopupError::scene(code, [self] { self->connectSupport(); }, [] { GuildReturn::toLobby(); }))
        engine::Director::getInstance()->pushScene(popup);
}
