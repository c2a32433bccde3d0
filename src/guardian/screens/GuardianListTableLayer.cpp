/*
 * Shows guardians as rows of thumbnails and fetches missing records only as their rows are drawn.
 * setListVector reads the sorted keys, and setListKeys turns them into m_uids and m_items, which
 * run in parallel, and m_pageBuilt, which has one flag per page. The table view then asks for
 * rows, which fillRow fills through itemAt and placeThumb. Each thumbnail's touch carries an index
 * object that tells a handler the guardian and the cell. Touches reach the owner's callbacks
 * unless the grid is being scrolled. Setting new keys does not redraw, so a reloadData has to
 * follow.
 */
#include "guardian/screens/GuardianListTableLayer.h"

#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"

#include "core/ServerResponse.h"
#include "ui/TouchNode.h"

#include <algorithm>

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
    // The keys and sizes must stand before the table is made, since its reloadData asks this layer
    // for the number of rows and the cell size.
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
    // Cleared first, so that the keys and kept records taken next are not those cached before.
    if (m_manager)
        m_manager->cacheClear();
    setListVector();
}

void GuardianListTableLayer::setListVector()
{
    setListKeys(m_manager ? m_manager->getKeysWithSettingFile(m_sortFile, "", "", "") : UserGuardianManager::Rows {});
}

void GuardianListTableLayer::setListKeys(const std::vector<VariantMap>& keys)
{
    m_uids.clear();
    m_uids.reserve(keys.size());
    m_items.clear();
    m_items.reserve(keys.size());
    // The records the manager keeps are taken at once, as a whole read would
    // hand them out (those drawn already among them); the rest are built
    // when their page is drawn.
    for (const VariantMap& key : keys) {
        const auto uid = static_cast<std::uint32_t>(ServerResponse::getIVal(key, "u_id", 0));
        m_uids.push_back(uid);
        m_items.emplace_back(m_manager ? m_manager->getKeptData(uid) : nullptr);
    }
    // Rounds up so that a part page counts: at 20 to a page, 41 guardians need 60 / 20 = 3 flags,
    // and an empty list gets 19 / 20 = 0.
    m_pageBuilt.assign((m_uids.size() + kPageItems - 1) / kPageItems, false);
}

// Returns null past the end and for a guardian whose record could not be had, so callers must test
// it. The page asked for and the one after it are built together, so scrolling on finds the next
// records ready.
UserGuardian* GuardianListTableLayer::itemAt(std::size_t at)
{
    if (at >= m_items.size())
        return nullptr;
    const std::size_t page = at / kPageItems;
    buildPages(page, page + 2);
    return m_items[at].get();
}

// Builds the pages from first up to, but not including, end. The records missing from them are
// gathered and fetched in one call, with positions and uids filled side by side.
void GuardianListTableLayer::buildPages(std::size_t first, std::size_t end)
{
    std::vector<std::size_t> positions;
    std::vector<std::uint32_t> uids;
    for (std::size_t page = first; page < end && page < m_pageBuilt.size(); ++page) {
        if (m_pageBuilt[page])
            continue;
        // Set before the fetch, so a record that cannot be had is not asked for again at each
        // redraw.
        m_pageBuilt[page] = true;
        for (std::size_t at = page * kPageItems; at < std::min((page + 1) * kPageItems, m_uids.size()); ++at) {
            if (!m_items[at]) {
                positions.push_back(at);
                uids.push_back(m_uids[at]);
            }
        }
    }
    if (uids.empty() || !m_manager)
        return;
    const std::vector<UserGuardian*> records = m_manager->getRetainedData(uids);
    // Record i goes to positions[i], so the answer has to follow the order of uids. A shorter
    // answer leaves the remaining places null.
    for (std::size_t i = 0; i < records.size() && i < positions.size(); ++i)
        m_items[positions[i]] = records[i];
}

// Builds the pages still missing, which on a long list can mean a large read. The pointers
// returned are not counted: they are good while m_items holds the records, and the next
// setListKeys may end that.
std::vector<UserGuardian*> GuardianListTableLayer::getItems()
{
    buildPages(0, m_pageBuilt.size());
    // A guardian that went from the table since the list was read leaves it.
    if (std::any_of(m_items.begin(), m_items.end(), [](const engine::RefPtr<UserGuardian>& item) { return !item; })) {
        // Closes the gaps in place: kept never runs ahead of at, so nothing is overwritten before
        // it has been moved. From A, empty, C the list becomes A, C with kept at 2. The uids move
        // along with the records, and the new page flags are all true because every page was built
        // above.
        std::size_t kept = 0;
        for (std::size_t at = 0; at < m_items.size(); ++at) {
            if (m_items[at]) {
                m_uids[kept] = m_uids[at];
                m_items[kept++] = m_items[at];
            }
        }
        m_uids.resize(kept);
        m_items.resize(kept);
        m_pageBuilt.assign((kept + kPageItems - 1) / kPageItems, true);
    }
    std::vector<UserGuardian*> items;
    items.reserve(m_items.size());
    for (const engine::RefPtr<UserGuardian>& item : m_items)
        items.push_back(item.get());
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

// Without a sort file the keys set before are kept and only the drawing is renewed. The offset is
// read before reloadData, which may move the view, and is put back without animation.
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
    // Rounds up for a part row: with 5 columns, 11 guardians need 15 / 5 = 3 rows.
    return static_cast<ssize_t>((itemCount() + kColumns - 1) / kColumns);
}

// A reused cell still holds the row it showed before, so its content node is removed by tag and an
// empty one put in. That node is handed back through content for the caller to fill.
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

// The two flags let a caller leave out the began, ended and cancelled handlers and the
// addInitTouchNode step; tableCellAtIndex asks for both.
engine::ui::TableViewCell* GuardianListTableLayer::fillRow(ssize_t row, bool allHandlers, bool initHook)
{
    engine::Node* content = nullptr;
    engine::ui::TableViewCell* cell = prepareCell(content);
    int column = 0;
    for (std::size_t at = static_cast<std::size_t>(row) * kColumns; at < rowEnd(row); ++at) {
        UserGuardian* guardian = itemAt(at);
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
    // A guardian keeps one index object however often its row is drawn, and only the fields are
    // renewed. The new object starts with one reference and the RefPtr adds another, so release
    // leaves the map as its single owner.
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
    // The touch is cancelled before the callback runs, so that lifting the finger after a long
    // press does not count as a tap as well.
    auto* index = dynamic_cast<GuardianListTableIndex*>(ref);
    if (index && index->touchNode)
        index->touchNode->touchCancell();
    m_onLong(index);
}
