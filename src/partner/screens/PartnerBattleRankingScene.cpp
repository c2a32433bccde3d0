/*
 * Shows one ranking at a time. m_kind picks the list, the selected tab and the caution text, so a
 * tab callback sets it first and then calls createView, which keeps the tab bar but builds the
 * table afresh. init has to store the header and the footer's height before its own createView
 * call, since the table's size is worked out from them.
 */
#include "partner/screens/PartnerBattleRankingScene.h"

#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerBattleRankingManager.h"
#include "partner/screens/PartnerBattleParts.h"
#include "partner/screens/PartnerBattleRankingView.h"
#include "partner/screens/PartnerBattleScene.h"
#include "partner/screens/PartnerFrame.h"

#include "data/Define.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/TableView.h"

#include <vector>

MyScene* PartnerBattleRankingScene::scene() { return PartnerFrame::namedSceneOf(create()); }

PartnerBattleRankingScene* PartnerBattleRankingScene::create()
{
    auto* layer = new PartnerBattleRankingScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool PartnerBattleRankingScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerBattleRankingScene");
    const PartnerFrame::Parts frame = PartnerFrame::add(this, "ランキング", [this] { callbackReturn(); });
    m_header = frame.header;
    if (m_header) {
        if (HeaderTitle* title = m_header->getHeaderTitle())
            title->addPartnerUserPoint();
    }
    if (frame.footer) {
        // Keeps the footer above the tabs at z 2 and the table at z 1.
        frame.footer->setLocalZOrder(999);
        m_footerHeight = frame.footer->getContentSize().height;
    }
    m_kind = DefineUtil::getDefine().DEF_PARTNER_BATTLE_RANKING_PRIVATE;
    createView();
    return true;
}

float PartnerBattleRankingScene::openingScroll(std::size_t ownIndex, float rowHeight)
{
    // With rows of 70, an index of 2 gives 0, 3 gives 70 and 5 gives 210. The comparison also
    // keeps the unsigned subtraction from wrapping for 0 and 1.
    return ownIndex >= 3 ? static_cast<float>(ownIndex - 2) * rowHeight : 0;
}

void PartnerBattleRankingScene::createView()
{
    const Define d = DefineUtil::getDefine();
    // Built on the first call only. The bar has to outlast a switch, as the tap that runs these
    // callbacks comes from it; later calls just move the selection.
    if (!m_tabs) {
        m_tabs = PartnerBattleParts::addTabs(this, m_header,
            { { d.DEF_PARTNER_BATTLE_RANKING_PRIVATE, SelectTabLayer::kStateSelected, "自分の順位",
                  [this](engine::Ref*) { callbackPrivate(); }, nullptr },
                { d.DEF_PARTNER_BATTLE_RANKING_TOP, SelectTabLayer::kStateSelectable, "TOP100",
                    [this](engine::Ref*) { callbackTop(); }, nullptr } });
    }
    PartnerBattleParts::select(m_tabs, m_kind);
    createScrollView();
}

void PartnerBattleRankingScene::createScrollView()
{
    if (m_table)
        m_table->removeFromParent();
    // The layer holds the table as its child and this pointer does not own it, so it is cleared as
    // soon as the table is removed.
    m_table = nullptr;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float headerHeight = m_header ? m_header->getContentSize().height : 0;
    // What is left between the tabs and the footer: a visible height of 568 with a header of 50
    // and a footer of 60 leaves 458 less the tab bar.
    const engine::Size size(visible.width, visible.height - headerHeight - m_footerHeight - SelectTabLayer::kHeight);
    const engine::Rect touchArea(0, m_footerHeight, size.width, size.height);

    PartnerBattleRankingManager* manager = PartnerBattleRankingManager::getInstance();
    const std::vector<BasePartnerBattleData::Data> list = manager->getList(m_kind);
    std::vector<MyTableViewLayer::MyTableViewCell> cells { PartnerBattleParts::gap(size.width, 10) };
    const float rowHeight = PartnerBattleRankingView::kHeight;
    for (const BasePartnerBattleData::Data& pair : list) {
        // The pair is captured by copy because the row is built later, when the local list may be
        // gone. A cell is 78 high, the row's 70 and the gap of 8, which centring splits into 4
        // above and 4 below.
        cells.push_back(PartnerBattleParts::centred(size.width, rowHeight + kRowGap,
            [pair, touchArea] { return PartnerBattleRankingView::createView(pair, touchArea); }));
    }
    if (list.empty()) {
        // Takes the place of the rows, with the gaps and the caution box still around it.
        cells.push_back(PartnerBattleParts::centred(size.width, 284, [] {
            engine::Scale9Sprite* panel = Layout::makePopupFrame({ 280, 284 });
            panel->setName("counting");
            engine::Label* label = engine::Label::createWithTTF("現在ランキングデータを集計中です", "FOT-RodinPro-B.otf", 15);
            label->setPosition(140, 284.0f / 2 - 3);
            panel->addChild(label);
            return panel;
        }));
    }
    cells.push_back(PartnerBattleParts::gap(size.width, 10));
    // Without stored notices the box has no text rather than none at all.
    const engine::RefPtr<PartnerBattleData> data(PartnerBattleData::create());
    const PartnerBattleCautionData* caution = data ? data->getCautionData() : nullptr;
    const bool own = m_kind == DefineUtil::getDefine().DEF_PARTNER_BATTLE_RANKING_PRIVATE;
    std::string title;
    std::string text;
    // The strings are copied out here, so the cell built later does not depend on the stored data
    // object.
    if (caution) {
        title = own ? caution->getRankingPrivateTitle() : caution->getRankingTopTitle();
        text = own ? caution->getRankingPrivateMsg() : caution->getRankingTopMsg();
    }
    // This box is made just to learn its height, which the cell needs up front; the cell then
    // builds its own from the copied strings. When no box can be made, the row is left out.
    if (engine::RefPtr<engine::Node> box(PartnerBattleParts::caution(title, text)); box) {
        const float height = box->getContentSize().height;
        cells.push_back(PartnerBattleParts::centred(size.width, height, [title, text] { return PartnerBattleParts::caution(title, text); }));
    }
    cells.push_back(PartnerBattleParts::gap(size.width, 10));

    m_table = PartnerBattleParts::addTable(this, size, origin.y + m_footerHeight, cells);
    // Scrolling to the own pair makes sense only in the private ranking and with rows to scroll
    // to; otherwise the table stays as it opened.
    if (!m_table || !own || list.empty())
        return;
    if (engine::ui::TableView* view = m_table->getTableView()) {
        const engine::Vec2 offset = view->getContentOffset();
        // Added to the offset the table opened with, not set outright: from -400, an own index of
        // 5 moves y to -190, which shifts the content up by 210.
        view->setContentOffset({ offset.x, offset.y + openingScroll(manager->getMyRankingIndex(m_kind), rowHeight) });
    }
}

void PartnerBattleRankingScene::callbackPrivate()
{
    m_kind = DefineUtil::getDefine().DEF_PARTNER_BATTLE_RANKING_PRIVATE;
    createView();
}

void PartnerBattleRankingScene::callbackTop()
{
    m_kind = DefineUtil::getDefine().DEF_PARTNER_BATTLE_RANKING_TOP;
    createView();
}

void PartnerBattleRankingScene::callbackReturn()
{
    if (m_left)
        return;
    // The hub is built before the flag is set, so when there is none this scene stays up and can
    // still be left by a later tap.
    if (MyScene* hub = PartnerBattleScene::scene(false)) {
        m_left = true;
        engine::Director::getInstance()->replaceScene(hub);
    }
}
