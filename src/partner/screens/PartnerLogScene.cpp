/*
 * Runs a loop of request, answer and redraw for a paged list. The request takes its page number
 * and direction from two members, its finish handler reads the answer out of the shared
 * PartnerLogInfoData, and the table and page bar are then built or refilled. Taps on the bar go
 * through turn, which changes those members and starts the next request. The request is a named
 * child of the layer, and its presence there is the lock against a second one. The header and
 * footer heights must be stored before the first answer, because the list is laid out from them.
 */
#include "partner/screens/PartnerLogScene.h"

#include "partner/data/PartnerLogInfoData.h"
#include "partner/requests/PartnerPairConnects.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerPairParts.h"

#include "core/Str.h"
#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/ListPageLayer.h"
#include "ui/MyScene.h"
#include "ui/MyTableViewLayer.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/layout/LayoutReader.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kRowLayout = "Layouts/General/ViewInfo.csb";

// Measures the node with tag 1 in the layout and falls back to 290 by 55 when the layout or that
// node is missing. The 14 added to the height becomes the gap between rows: the fallback gives
// cells 69 high, in which a centred plate 55 high leaves 7 above and 7 below.
engine::Size rowSize()
{
    engine::Node* root = engine::layout::createNode(kRowLayout);
    engine::Node* base = root ? root->getChildByTag(1) : nullptr;
    const engine::Size size = base ? base->getContentSize() : engine::Size(290, 55);
    return { size.width, size.height + 14 };
}

engine::Node* logRow(const PartnerLogInfoData::Data& entry, const engine::Size& cell)
{
    engine::Node* row = engine::Node::create();
    row->setContentSize(cell);
    engine::Node* base = Layout::makeQuestTitleBase(engine::Size(320 - 30, 55));
    // The bare row still has its content size, so the table gets a node for the cell even without
    // a plate.
    if (!base)
        return row;
    base->setPosition(cell.width / 2, cell.height / 2);
    row->addChild(base);
    engine::Label* day = PartnerPairParts::outlined(PartnerLogScene::dateText(entry.regist_date), 12,
        engine::Color3B(0, 0, 0), 0.6f);
    day->setPosition(28.5f, base->getContentSize().height / 2);
    base->addChild(day);
    engine::Label* text = engine::Label::createWithTTF(Str::addLenStr(entry.text, 21, "\n"), PartnerPairParts::kFont, 10);
    text->setLineHeight(text->getLineHeight() * 0.6f);
    text->setAnchorPoint({ 0, 0.5f });
    text->setPosition(64, base->getContentSize().height / 2);
    base->addChild(text);
    return row;
}

} // namespace

MyScene* PartnerLogScene::scene() { return PartnerFrame::namedSceneOf(create()); }

PartnerLogScene* PartnerLogScene::create()
{
    auto* layer = new PartnerLogScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

std::string PartnerLogScene::dateText(const std::string& registDate)
{
    const auto date = PartnerLogInfoData::monthDay(registDate);
    // Numbers are not padded: month 4 and day 9 give "4/9".
    return date ? std::to_string(date->first) + "/" + std::to_string(date->second) : std::string();
}

bool PartnerLogScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerLogScene");
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "パートナーログ", [this] { callbackReturn(); });
    // A missing header or footer counts as height 0, which keeps the layout arithmetic in
    // downloadEnd valid.
    m_headerHeight = frame.header ? frame.header->getContentSize().height : 0;
    m_footerHeight = frame.footer ? frame.footer->getContentSize().height : 0;
    // Page and flag must be set before connectInfo, which copies both into the request.
    m_nowPage = 1;
    m_pageFlg = DefineUtil::getDefine().DEF_PAGE_START;
    connectInfo();
    return true;
}

void PartnerLogScene::callbackReturn() { PartnerPairParts::replaceRunning(PartnerEntryScene::scene(false)); }

void PartnerLogScene::connectInfo()
{
    // While a child of this name exists, the call does nothing; a new request can start once the
    // old one has left the layer.
    if (getChildByName(kRequestName))
        return;
    PartnerLogConnect* request = PartnerLogConnect::create();
    if (!request)
        return;
    request->setName(kRequestName);
    request->setEndRemoveFlg(true);
    request->setNowPage(m_nowPage);
    request->setPageFlg(m_pageFlg);
    // Both handlers are set before connect, so a request that ended within that call would still
    // find them.
    request->setOnFinishedUpdate([this] { downloadEnd(); });
    request->setOnErr([] { PartnerFrame::backToLobby(); });
    addChild(request);
    request->connect();
}

void PartnerLogScene::downloadEnd()
{
    const PartnerLogInfoData* log = PartnerLogInfoData::getInstance();
    // The answer replaces the page that was sent. After a jump to the end sent as page 1, this
    // holds the page the server chose, and a following "previous" starts from there.
    m_nowPage = log->getNowPage();
    m_pageMax = log->getPageMax();
    const engine::Size cell = rowSize();
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    // The lambda holds its own copies of the entry and the cell size, because it can run after
    // this method has returned, when a reference to the local size would dangle.
    for (const PartnerLogInfoData::Data& entry : log->getData())
        cells.push_back({ cell, [entry, cell](int) { return logRow(entry, cell); } });
    m_rowCount = cells.size();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // The table is created on the first answer and gets new cells on later ones. If creation gives
    // null, the next answer tries again. With a visible height of 568, a header of 50 and a footer
    // of 60, the list is 383 high; the max stops a small screen from giving a negative height.
    if (!m_table) {
        const engine::Size size(visible.width, std::max(0.0f, visible.height - m_footerHeight - m_headerHeight - 75));
        m_table = MyTableViewLayer::create(size, cells);
        if (m_table) {
            m_table->setPosition(origin.x, origin.y + m_footerHeight + 77);
            addChild(m_table);
        }
    } else {
        m_table->setCellData(cells);
    }
    if (m_table)
        m_table->reload(false);
    if (!m_pageBar) {
        m_pageBar = ListPageLayer::create([this](engine::Ref*) { callbackPageStart(); },
            [this](engine::Ref*) { callbackPagePrev(); }, [this](engine::Ref*) { callbackPageNext(); },
            [this](engine::Ref*) { callbackPageEnd(); });
        if (m_pageBar) {
            m_pageBar->setPosition(origin.x + visible.width / 2, origin.y + m_footerHeight + 15 + m_footerHeight / 2);
            // Order 1 draws the bar above the table, which is added at the default order 0.
            addChild(m_pageBar, 1);
        }
    }
    if (m_pageBar)
        m_pageBar->update(m_nowPage, m_pageMax);
}

void PartnerLogScene::callbackPageStart() { turn(DefineUtil::getDefine().DEF_PAGE_START, true); }

void PartnerLogScene::callbackPageEnd() { turn(DefineUtil::getDefine().DEF_PAGE_END, true); }

void PartnerLogScene::callbackPageNext() { turn(DefineUtil::getDefine().DEF_PAGE_NEXT, false); }

void PartnerLogScene::callbackPagePrev() { turn(DefineUtil::getDefine().DEF_PAGE_PREV, false); }

void PartnerLogScene::turn(std::uint8_t pageFlg, bool fromFirst)
{
    // A tap while a page is on its way changes nothing.
    if (getChildByName(kRequestName))
        return;
    // The choice is stored rather than passed, since connectInfo takes no arguments and reads the
    // members.
    m_pageFlg = pageFlg;
    if (fromFirst)
        m_nowPage = 1;
    connectInfo();
}
