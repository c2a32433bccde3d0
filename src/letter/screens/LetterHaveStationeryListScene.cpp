#include "letter/screens/LetterHaveStationeryListScene.h"

#include "letter/screens/LetterMakeTradeSelectScene.h"
#include "letter/screens/LetterScreenParts.h"
#include "letter/screens/LetterTopScene.h"

#include "reward/data/Item.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/MyScene.h"
#include "ui/ScrollBar.h"

#include "engine/Director.h"

MyScene* LetterHaveStationeryListScene::scene()
{
    return LetterScreenParts::sceneOf(create(), "LetterHaveStationeryListScene");
}

LetterHaveStationeryListScene* LetterHaveStationeryListScene::create()
{
    auto* layer = new LetterHaveStationeryListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

void LetterHaveStationeryListScene::callBackPopScene() { LetterScreenParts::replaceRoot(LetterTopScene::scene(false)); }

engine::Node* LetterHaveStationeryListScene::getEmptyPanel() const
{
    return getChildByTag(LetterScreenParts::kEmptyPanelTag);
}

bool LetterHaveStationeryListScene::init()
{
    if (!engine::Layer::init())
        return false;
    const LetterScreenParts::Frame frame = LetterScreenParts::addFrame(
        this, LetterScreenParts::kPatternBackground, "所持便箋一覧", [] { callBackPopScene(); });
    m_rows = LetterScreenParts::ownedStationery();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float footer = frame.footer ? frame.footer->getContentSize().height : 0;
    const float header = frame.header ? frame.header->getContentSize().height : 0;
    const engine::Size tableSize(visible.width, visible.height - footer - header);
    m_table = engine::ui::TableView::create(this, tableSize);
    if (m_table) {
        m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
        m_table->setDelegate(this);
        m_table->setPosition(origin.x, origin.y + footer);
        addChild(m_table);
        m_table->reloadData();
    }
    if (!m_rows.empty()) {
        if (engine::Node* bar = m_table ? ScrollBar::createBarNode(m_table, tableSize.height - 10) : nullptr) {
            bar->setPosition(origin.x + visible.width - 5, origin.y + visible.height / 2);
            addChild(bar);
        }
        return true;
    }
    addChild(LetterScreenParts::makeEmptyPanel("便箋を所持していません", "交換所", "Parts/Letter/IconCoinFriend.png", -1, 0, [] {
        if (MyScene* exchanges = LetterMakeTradeSelectScene::scene())
            engine::Director::getInstance()->pushScene(exchanges);
    }));
    return true;
}

engine::ui::TableViewCell* LetterHaveStationeryListScene::tableCellAtIndex(engine::ui::TableView* table, ssize_t idx)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    cell->removeAllChildren();
    if (idx >= 0 && static_cast<std::size_t>(idx) < m_rows.size())
        if (engine::Node* row = Item::getItemInfoCellImage(m_rows[static_cast<std::size_t>(idx)], { 300, 70 })) {
            row->setPosition(160, 40);
            cell->addChild(row, 0, static_cast<int>(idx));
        }
    return cell;
}
