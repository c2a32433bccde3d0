/*
 * Shows one of two paged guild logs and refills the list after each answer. A tab, a page button
 * or a nice sets what to ask and sends a request; its end lands in downloadEnd, which takes rows
 * and page numbers from the selected log's shared data, then refreshes the tabs and the page bar.
 * The first answer also creates the table, the tabs and the bar, which later answers reuse.
 * isSending keeps a second request from starting while one still has a parent.
 */
#include "guild/screens/GuildLogScene.h"

#include "guild/data/GuildLogData.h"
#include "guild/requests/GuildLogConnects.h"
#include "guild/screens/GuildEntryScene.h"
#include "guild/screens/GuildPickScreens.h"
#include "guild/screens/GuildReturn.h"
#include "guild/screens/GuildScreenFrame.h"
#include "guild/screens/GuildUi.h"

#include "core/ConnectBase.h"
#include "core/DateTime.h"
#include "core/Str.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/ListPageLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"
#include "ui/SelectTabLayer.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace {

constexpr const char* kThankLayout = "Layouts/Guild/GuildLogThankNode.csb";
constexpr const char* kNewsLayout = "Layouts/General/ViewInfo.csb";

// Year, month and day of "YYYY-MM-DD hh:mm:ss"; 0 where a part is missing.
std::array<int, 3> dateOf(const std::string& registered)
{
    // Without a space, find gives npos and substr keeps the whole string, so a bare date works
    // too. "2024-03-05 10:00:00" is cut to "2024-03-05" and split into three parts.
    const Str::StringList parts = Str::split(registered.substr(0, registered.find(' ')), "-");
    std::array<int, 3> date {};
    for (std::size_t i = 0; i < date.size() && i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // from_chars reads "03" as 3 and leaves the 0 in place when a part holds no number.
        std::from_chars(part.data(), part.data() + part.size(), date[i]);
    }
    return date;
}

void setText(engine::Node* parent, int tag, const std::string& text)
{
    if (auto* label = parent ? dynamic_cast<engine::ui::Text*>(parent->getChildByTag(tag)) : nullptr)
        label->setString(text);
}

// The cell takes the size of the layout's child with tag 1 plus 14 units of height as spacing
// between rows; without that child, 290 by 55 gives a cell of 290 by 69. The news layout is only
// measured here, since newsRow draws its own base.
engine::Size rowSize(const char* layout)
{
    engine::Node* root = engine::layout::createNode(layout);
    engine::Node* base = root ? root->getChildByTag(1) : nullptr;
    const engine::Size size = base ? base->getContentSize() : engine::Size(290, 55);
    return { size.width, size.height + 14 };
}

engine::Node* newsRow(const GuildLogInfoData::Data& entry, const engine::Size& cell)
{
    engine::Node* row = engine::Node::create();
    row->setContentSize(cell);
    engine::Node* base = Layout::makeQuestTitleBase(engine::Size(cell.width - 30, 55));
    if (!base)
        return row;
    base->setPosition(cell.width / 2, cell.height / 2);
    row->addChild(base);
    const std::array<int, 3> date = dateOf(entry.regist_date);
    // The year is dropped and leading zeros are gone: 2024-03-05 shows as 3/5.
    engine::Label* day = engine::Label::createWithTTF(
        std::to_string(date[1]) + "/" + std::to_string(date[2]), GuildUi::kFont, 12);
    day->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    day->setLineHeight(day->getLineHeight() * 0.6f);
    day->setPosition(28.5f, base->getContentSize().height / 2);
    base->addChild(day);
    engine::Label* text = engine::Label::createWithTTF(Str::addLenStr(entry.text, 21, "\n"), GuildUi::kFont, 10);
    text->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    text->setLineHeight(text->getLineHeight() * 0.6f);
    text->setAnchorPoint({ 0, 0.5f });
    text->setPosition(64, base->getContentSize().height / 2);
    base->addChild(text);
    return row;
}

// Fills a letter's layout from the entry. A missing layout or award sprite still gives a node of
// the cell's size, so the list gets a row for the entry.
engine::Node* thankRow(const GuildLogThankData::Data& entry, const engine::Size& cell,
    const std::function<void(engine::ui::Widget*)>& onNice)
{
    engine::Node* row = engine::Node::create();
    row->setContentSize(cell);
    engine::Node* node = engine::layout::createNode(kThankLayout);
    if (!node)
        return row;
    node->setAnchorPoint({ 0.5f, 0.5f });
    node->setPosition(cell.width / 2, cell.height / 2);
    row->addChild(node);
    auto* award = dynamic_cast<engine::Sprite*>(node->getChildByTag(1));
    if (!award)
        return row;
    const bool normal = entry.support_type == DefineUtil::getDefine().DEF_GUILD_SUPPORT_TYPE_NORMAL;
    award->setTexture(normal ? "Parts/Guild/AwardNormal.png" : "Parts/Guild/AwardSpecial.png");
    setText(award, 2, entry.support_guild_name);
    setText(award, 5, entry.support_guild_name);
    setText(award, 3, entry.support_own_name);
    const std::array<int, 3> date = dateOf(entry.regist_date);
    setText(award, 4, DateTime::JapaneseCalendarFromADString(date[0], date[1], date[2], DateTime::NumType::Digits));
    if (auto* nice = dynamic_cast<engine::ui::Button*>(award->getChildByTag(GuildLogScene::kNiceButtonTag))) {
        nice->setPressedActionEnabled(true);
        // From here the button's tag is the letter's id, which callbackNice reads back; the lookup
        // by kNiceButtonTag above works only because the tag is changed after it.
        nice->setTag(static_cast<int>(entry.u_id));
        setText(nice, 7, std::to_string(entry.nice_cnt));
        // An entry that is closed, or whose support came from this player, gets a disabled button
        // with no touch handler at all.
        const bool open = !entry.nice_closed && entry.support_avatar_id != UserData::getInstance()->getAvatarId();
        nice->setEnabled(open);
        nice->setBright(open);
        if (open)
            TouchWidget::addTouchWidget(nice, onNice, nullptr, nullptr, TouchSe::Select);
    }
    return row;
}

} // namespace

MyScene* GuildLogScene::scene()
{
    auto* layer = new GuildLogScene();
    return guildScreenScene(layer, layer->init(), "GuildLogScene");
}

bool GuildLogScene::init()
{
    if (!engine::Layer::init())
        return false;
    const GuildScreenFrame::Parts frame = GuildScreenFrame::build(this, "ギルドログ", [this] { callbackReturn(); });
    // The bar heights are kept because the table, tabs and page bar are placed later, when the
    // first answer arrives.
    m_headerHeight = frame.header ? frame.header->getContentSize().height : 0;
    m_footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;
    m_log = News;
    m_page = 1;
    m_pageFlg = DefineUtil::getDefine().DEF_PAGE_START;
    connect();
    return true;
}

void GuildLogScene::callbackReturn()
{
    if (MyScene* home = GuildEntryScene::scene(false))
        engine::Director::getInstance()->replaceScene(home);
}

// A request counts as running while it has a parent. m_request holds a reference, so the test
// stays valid after the request has left the tree.
bool GuildLogScene::isSending() const { return m_request && m_request->getParent() != nullptr; }

void GuildLogScene::send(ConnectBase* request)
{
    if (!request)
        return;
    m_request = request;
    GuildReturn::send(this, request, [this] { downloadEnd(); });
}

void GuildLogScene::connect()
{
    if (isSending())
        return;
    GuildLogPageConnect* request = m_log == Thanks ? static_cast<GuildLogPageConnect*>(GuildLogThankDownloadConnect::create())
                                                   : GuildLogInfoDownloadConnect::create();
    if (!request)
        return;
    request->setNowPage(m_page);
    request->setPageFlg(m_pageFlg);
    send(request);
}

void GuildLogScene::downloadEnd()
{
    // The table comes first: it takes the current and last page from the answer, and the page bar
    // then shows them.
    createTableView();
    createPageMenu();
}

void GuildLogScene::createTableView()
{
    const engine::Size cell = rowSize(m_log == Thanks ? kThankLayout : kNewsLayout);
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    if (m_log == Thanks) {
        const GuildLogThankData* log = GuildLogThankData::getInstance();
        m_page = log->getNowPage();
        m_pageMax = log->getPageMax();
        // The builder may run long after this loop, so it holds its own copy of the entry rather
        // than a reference into the shared log.
        for (const GuildLogThankData::Data& entry : log->getData())
            cells.push_back({ cell, [this, entry, cell](int) {
                                 return thankRow(entry, cell, [this](engine::ui::Widget* button) { callbackNice(button); });
                             } });
    } else {
        const GuildLogInfoData* log = GuildLogInfoData::getInstance();
        m_page = log->getNowPage();
        m_pageMax = log->getPageMax();
        for (const GuildLogInfoData::Data& entry : log->getData())
            cells.push_back({ cell, [entry, cell](int) { return newsRow(entry, cell); } });
    }
    m_rowCount = cells.size();
    if (!m_table) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        // The top edge lands 2 units under the tabs: the table starts 77 above the footer and its
        // height leaves out 79. The 77 below hold the page bar, and max keeps a short screen from
        // giving a negative height.
        const engine::Size size(
            visible.width, std::max(0.0f, visible.height - m_footerHeight - m_headerHeight - SelectTabLayer::kHeight - 79));
        m_table = MyTableViewLayer::create(size, cells);
        if (!m_table)
            return;
        m_table->setPosition(origin.x, origin.y + m_footerHeight + 77);
        addChild(m_table);
    } else {
        m_table->setCellData(cells);
    }
    m_table->reload(false);
}

void GuildLogScene::createPageMenu()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    if (!m_tabs) {
        m_tabs = SelectTabLayer::create({
            { News, SelectTabLayer::kStateSelected, "お知らせ", [this](engine::Ref*) { callbackType(); }, nullptr },
            { Thanks, SelectTabLayer::kStateSelectable, "感謝状", [this](engine::Ref*) { callbackType(); }, nullptr },
        });
        if (m_tabs) {
            m_tabs->setPosition(
                origin.x + visible.width / 2, origin.y + visible.height - m_headerHeight - SelectTabLayer::kHeight / 2);
            addChild(m_tabs, 1);
        }
    }
    if (m_tabs) {
        // The highlight follows m_log, which callbackType has flipped before the request, so it is
        // set again after each answer.
        m_tabs->setState({ { News, m_log == News ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable },
            { Thanks, m_log == Thanks ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable } });
        m_tabs->update();
    }
    if (!m_pageBar) {
        m_pageBar = ListPageLayer::create([this](engine::Ref*) { callbackPageStart(); },
            [this](engine::Ref*) { callbackPagePrev(); }, [this](engine::Ref*) { callbackPageNext(); },
            [this](engine::Ref*) { callbackPageEnd(); });
        if (m_pageBar) {
            m_pageBar->setPosition(
                origin.x + visible.width / 2, origin.y + m_footerHeight + m_pageBar->getNodeSize().height / 2 + 4);
            addChild(m_pageBar, 1);
        }
    }
    if (m_pageBar)
        m_pageBar->update(m_page, m_pageMax);
}

void GuildLogScene::callbackType()
{
    if (isSending())
        return;
    // Flipped only when nothing is running: createTableView picks the data by m_log, so a flip in
    // mid-request would read the answer from the other log.
    m_log = m_log == News ? Thanks : News;
    connect();
}

void GuildLogScene::callbackPageStart()
{
    m_pageFlg = DefineUtil::getDefine().DEF_PAGE_START;
    m_page = 1;
    connect();
}

void GuildLogScene::callbackPageEnd()
{
    // The end flag goes out with page 1; the real number of the last page comes back with the
    // answer.
    m_pageFlg = DefineUtil::getDefine().DEF_PAGE_END;
    m_page = 1;
    connect();
}

void GuildLogScene::callbackPageNext()
{
    // m_page stays at the page shown; the flag asks for the one after it.
    m_pageFlg = DefineUtil::getDefine().DEF_PAGE_NEXT;
    connect();
}

void GuildLogScene::callbackPagePrev()
{
    m_pageFlg = DefineUtil::getDefine().DEF_PAGE_PREV;
    connect();
}

void GuildLogScene::callbackNice(engine::ui::Widget* button)
{
    if (!button || isSending())
        return;
    // The tag carries the letter's id since thankRow set it; the cast undoes the one made there.
    m_niceId = static_cast<std::uint32_t>(button->getTag());
    GuildLogThankNiceConnect* request = GuildLogThankNiceConnect::create();
    if (!request)
        return;
    request->setThankId(m_niceId);
    send(request);
}
