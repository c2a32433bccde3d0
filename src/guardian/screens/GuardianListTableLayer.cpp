#include "guardian/screens/GuardianListTableLayer.h"

#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"

#include "ui/TouchNode.h"

#include <cmath>

GuardianListTableLayer* GuardianListTableLayer::create(
    UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile)
{
    auto* layer = new GuardianListTableLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(manager, size, sortFile));
}

GuardianListTableLayer* GuardianListTableLayer::create(UserGuardianManager* manager)
{
    return create(manager, engine::Size::ZERO, "");
}

bool GuardianListTableLayer::init(UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile)
{
    if (!engine::Layer::init() || !manager)
        return false;
    m_manager = manager;
    m_sortFile = sortFile;
    setListVector();
    setContentSize(size);
    m_thumbSize = setItemSize();
    m_spacing = engine::Size(kSpacingWidth, kSpacingHeight);
    m_cellSize = engine::Size((m_thumbSize.width + m_spacing.width) * kColumns, m_thumbSize.height + m_spacing.height);
    m_table = engine::ui::TableView::create(this, m_tableSize);
    if (!m_table)
        return false;
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setDelegate(this);
    m_table->setPosition(0, 0);
    m_table->reloadData();
    addChild(m_table);
    return true;
}

void GuardianListTableLayer::setContentSize(const engine::Size& size)
{
    engine::Layer::setContentSize(size);
    m_tableSize = size;
}

void GuardianListTableLayer::onEnter()
{
    engine::Layer::onEnter();
    if (m_manager)
        m_manager->cacheClear();
    setListVector();
}

void GuardianListTableLayer::setListVector()
{
    const std::vector<UserGuardian*> listed
        = m_manager ? m_manager->getDataVectorWithSettingFile(m_sortFile, "", "", true) : std::vector<UserGuardian*> {};
    m_items.assign(listed.begin(), listed.end());
}

std::vector<UserGuardian*> GuardianListTableLayer::getItems() const
{
    std::vector<UserGuardian*> items;
    items.reserve(m_items.size());
    for (const engine::RefPtr<UserGuardian>& guardian : m_items)
        items.push_back(guardian.get());
    return items;
}

void GuardianListTableLayer::loadSortFile(const std::string& name)
{
    if (!name.empty())
        m_sortFile = name;
    if (!m_sortFile.empty())
        setListVector();
    reload(false);
}

void GuardianListTableLayer::reload(bool keepOffset)
{
    if (!m_sortFile.empty())
        setListVector();
    if (!m_table)
        return;
    const engine::Vec2 offset = m_table->getContentOffset();
    m_table->reloadData();
    if (keepOffset)
        m_table->setContentOffset(offset, false);
}

void GuardianListTableLayer::setScrollEnabled(bool enabled)
{
    if (m_table)
        m_table->setTouchEnabled(enabled);
}

void GuardianListTableLayer::setTouchEnabled(bool enabled) { setScrollEnabled(enabled); }

// Moved, not merely touched: the view counts a finger resting on it as
// dragging from the first touch, and a plain tap would then do nothing.
bool GuardianListTableLayer::isScroll() const { return m_table && m_table->isTouchMoved(); }

engine::Size GuardianListTableLayer::cellSizeForTable(engine::ui::TableView*) { return m_cellSize; }

ssize_t GuardianListTableLayer::numberOfCellsInTableView(engine::ui::TableView*)
{
    return static_cast<ssize_t>((m_items.size() + kColumns - 1) / kColumns);
}

engine::ui::TableViewCell* GuardianListTableLayer::prepareCell(engine::Node*& content)
{
    engine::ui::TableViewCell* cell = m_table ? m_table->dequeueCell() : nullptr;
    if (cell)
        cell->removeChildByTag(kContentTag);
    else
        cell = engine::ui::TableViewCell::create();
    content = engine::Node::create();
    cell->addChild(content, 0, kContentTag);
    return cell;
}

engine::ui::TableViewCell* GuardianListTableLayer::tableCellAtIndex(engine::ui::TableView*, ssize_t row)
{
    return fillRow(row, true, true);
}

engine::ui::TableViewCell* GuardianListTableLayer::fillRow(ssize_t row, bool allHandlers, bool initHook)
{
    engine::Node* content = nullptr;
    engine::ui::TableViewCell* cell = prepareCell(content);
    int column = 0;
    for (std::size_t at = static_cast<std::size_t>(row) * kColumns; at < m_items.size() && column < kColumns; ++at) {
        UserGuardian* guardian = m_items[at].get();
        if (!guardian)
            continue;
        const bool touchable = checkItemTouch(guardian);
        engine::Node* thumb = touchable ? makeThumTrue(guardian) : makeThumFalse(guardian);
        if (thumb)
            markThumb(thumb, guardian);
        TouchNode* touch = placeThumb(cell, content, thumb, guardian, row, column, touchable, allHandlers);
        if (touch && initHook)
            addInitTouchNode(touch);
        ++column;
    }
    return cell;
}

TouchNode* GuardianListTableLayer::placeThumb(engine::ui::TableViewCell* cell, engine::Node* content,
    engine::Node* thumb, UserGuardian* guardian, ssize_t row, int column, bool touchable, bool allHandlers)
{
    if (!thumb)
        return nullptr;
    const auto call = [this](void (GuardianListTableLayer::*handler)(engine::Ref*)) {
        return [this, handler](engine::Ref* ref) { (this->*handler)(ref); };
    };
    TouchNode* touch = nullptr;
    if (touchable) {
        touch = TouchNode::addTouchNode(thumb, call(&GuardianListTableLayer::touchItem),
            call(&GuardianListTableLayer::touchItemLong), nullptr,
            allHandlers ? call(&GuardianListTableLayer::touchItemBegan) : TouchNode::Callback(),
            allHandlers ? call(&GuardianListTableLayer::touchItemEnded) : TouchNode::Callback(),
            allHandlers ? call(&GuardianListTableLayer::touchItemCancelled) : TouchNode::Callback(), TouchSe::Select);
    } else {
        touch = TouchNode::addTouchNode(thumb, nullptr, call(&GuardianListTableLayer::touchItemLong), nullptr, nullptr,
            nullptr, nullptr, TouchSe::Select);
        if (touch)
            touch->setScaleFlg(false, 0, 1.2f);
    }
    engine::RefPtr<GuardianListTableIndex>& index = m_indexes[guardian];
    if (!index) {
        index = engine::RefPtr<GuardianListTableIndex>(new GuardianListTableIndex());
        index->release();
    }
    index->guardian = guardian;
    index->thumbNode = thumb;
    index->cell = cell;
    index->touchNode = touch;
    index->index = static_cast<std::int32_t>(row * kColumns + column);
    if (touch) {
        touch->setEffectiveRangeNode(this);
        touch->setRetRef(index.get());
    }
    thumb->setPosition(1 + thumb->getContentSize().width / 2 + m_spacing.width + column * (m_spacing.width + kItemWidth),
        m_cellSize.height / 2);
    content->addChild(thumb);
    return touch;
}

GuardianListTableIndex* GuardianListTableLayer::getIndex(const UserGuardian* guardian) const
{
    const auto found = m_indexes.find(guardian);
    return found == m_indexes.end() ? nullptr : found->second.get();
}

engine::Node* GuardianListTableLayer::makeThumTrue(UserGuardian* guardian)
{
    return guardian->createStatusThum(false, false, 0);
}

engine::Node* GuardianListTableLayer::makeThumFalse(UserGuardian* guardian)
{
    return guardian->createStatusThum(true, false, 0);
}

void GuardianListTableLayer::forward(const IndexCallback& callback, engine::Ref* index) const
{
    if (isScroll() || !callback)
        return;
    callback(dynamic_cast<GuardianListTableIndex*>(index));
}

void GuardianListTableLayer::touchItem(engine::Ref* index) { forward(m_onSelect, index); }
void GuardianListTableLayer::touchItemDouble(engine::Ref* index) { forward(m_onDouble, index); }
void GuardianListTableLayer::touchItemBegan(engine::Ref* index) { forward(m_onBegan, index); }
void GuardianListTableLayer::touchItemEnded(engine::Ref* index) { forward(m_onEnded, index); }
void GuardianListTableLayer::touchItemCancelled(engine::Ref* index) { forward(m_onCancelled, index); }

void GuardianListTableLayer::touchItemLong(engine::Ref* ref)
{
    if (isScroll() || !m_onLong)
        return;
    // Off and on again ends any scroll gesture the press began.
    if (m_table) {
        m_table->setTouchEnabled(false);
        m_table->setTouchEnabled(true);
    }
    auto* index = dynamic_cast<GuardianListTableIndex*>(ref);
    if (index && index->touchNode)
        index->touchNode->touchCancell();
    m_onLong(index);
}
