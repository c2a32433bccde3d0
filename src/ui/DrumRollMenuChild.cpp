/*
 * Builds one drum as a table of key rows between two spacers and keeps the selected key in the
 * middle band. Each key gets a content offset that centres its row; the end of a scroll looks up
 * the key nearest to the current offset, and setSelect then recolours the rows and moves that key
 * into place. A tap on the band confirms only while the selected key is also the last one snapped
 * to.
 */
#include "ui/DrumRollMenuChild.h"

#include "ui/Layout.h"
#include "ui/MyTableViewLayer.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
// The list's corner in the frame.
constexpr float kInset = 10;
constexpr engine::Color4B kBandColor { 255, 255, 50, 80 };
constexpr float kSnapSeconds = 0.1f;

} // namespace

DrumRollMenuChild* DrumRollMenuChild::create(const DrumRollData& data, float fontSize)
{
    auto* column = new DrumRollMenuChild();
    return engine::autoreleaseIfInitialised(column, column->init(data, fontSize));
}

bool DrumRollMenuChild::init(const DrumRollData& data, float fontSize)
{
    if (!Layer::init())
        return false;
    // Rows and offsets are built once, here, from these copies. A later setList or set_vecKey
    // changes neither of them.
    m_list = data.list;
    m_vecKey = data.vecKey;
    m_nowSelect = data.nowSelect;
    m_fontSize = fontSize;
    if (m_vecKey.empty()) {
        for (const auto& [key, number] : m_list)
            m_vecKey.push_back(key);
    }
    // With at least one key, count - 1 below cannot wrap and front() is valid. The height must be
    // 60 or more: 20 for the margins and 40 for one row, at which the spacers shrink to nothing.
    if (m_vecKey.empty() || data.size.width <= kRowHeight / 2 || data.size.height - kRowHeight / 2 < kRowHeight)
        return false;
    m_textHAlignment = engine::TextHAlignment::Center;
    m_drumId = data.drumId;
    const engine::Size& size = data.size;
    setContentSize(size);

    // Half a row is 20, twice kInset, which leaves 10 on each side: a column of 200 by 220 gets a
    // list of 180 by 200 at (10, 10). Changing the inset or the row height alone would put the
    // list off centre.
    const engine::Rect inner(kInset, kInset, size.width - kRowHeight / 2, size.height - kRowHeight / 2);
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    engine::Scale9Sprite* frame = Layout::makeSquareFrameBrown(size);
    frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    frame->setPosition(centre);
    addChild(frame);

    if (m_nowSelect.empty() || std::find(m_vecKey.begin(), m_vecKey.end(), m_nowSelect) == m_vecKey.end())
        m_nowSelect = m_vecKey.front();

    const std::size_t count = m_vecKey.size();
    // The distance the list can scroll. The spacers and one row together fill the view, so only
    // the other rows stick out: 5 keys give 160.
    m_extent = static_cast<float>(count - 1) * kRowHeight;
    m_spacerSize = engine::Size(size.width, inner.size.height / 2 - kRowHeight / 2);
    std::vector<MyTableViewLayer::MyTableViewCell> cells;
    const engine::Size spacerSize = m_spacerSize;
    auto spacer = [spacerSize](int) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(spacerSize);
        return node;
    };
    cells.push_back({ spacerSize, spacer });
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& key = m_vecKey[i];
        // With 5 keys the first gets -160, the second -120 and the last 0. A repeated key keeps
        // the offset of its last row.
        m_offsets[key] = engine::Vec2(0, -(m_extent - static_cast<float>(i) * kRowHeight));
        // The key is captured by copy because the cell is built later, at each load of the table.
        cells.push_back({ engine::Size(size.width, kRowHeight), [this, key](int) { return cellLayerSetting(key); } });
    }
    cells.push_back({ spacerSize, spacer });

    m_table = MyTableViewLayer::create(inner.size, cells);
    if (!m_table)
        return false;
    m_table->setPosition(inner.origin);
    // A drag on a drum must not also reach the menu below, whose tap confirms.
    m_table->getTableView()->setSwallowTouches(true);

    engine::LayerColor* band = engine::LayerColor::create(kBandColor, inner.size.width, kRowHeight);
    band->setIgnoreAnchorPointForPosition(false);
    band->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    band->setPosition(centre);
    m_band = band;

    // An empty node of the band's size, added last, takes the tap that confirms.
    engine::Node* target = engine::Node::create();
    target->setContentSize(engine::Size(inner.size.width, kRowHeight));
    target->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    target->setPosition(centre);
    TouchNode* touch = TouchNode::addTouchNode(
        target, [this](engine::Ref*) { confirm(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    touch->setScaleFlg(false, 0, 0);

    // Each shade reaches from the edge of the list to the band: in a list 200 high, 80 + 40 + 80.
    // Both are black at the edge and clear at the band.
    const engine::Size shadeSize(inner.size.width, inner.size.height / 2 - kRowHeight / 2);
    const engine::Color4B black(0, 0, 0, 255);
    const engine::Color4B clear(0, 0, 0, 0);
    engine::LayerGradient* upper = engine::LayerGradient::create(black, clear);
    upper->setContentSize(shadeSize);
    upper->setIgnoreAnchorPointForPosition(false);
    upper->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    upper->setPosition(size.width / 2, inner.getMaxY());
    engine::LayerGradient* lower = engine::LayerGradient::create(clear, black);
    lower->setContentSize(shadeSize);
    lower->setIgnoreAnchorPointForPosition(false);
    lower->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    lower->setPosition(size.width / 2, inner.getMinY());

    frame->addChild(band);
    frame->addChild(m_table);
    frame->addChild(upper);
    frame->addChild(lower);
    frame->addChild(target);

    m_table->setOnScrollEnd([this](engine::ui::TableView*) { autoSelect(); });
    // The key is one of m_vecKey by now, so the lookup finds an existing offset and does not
    // insert an empty one.
    m_table->setOffset(m_offsets[m_nowSelect], 0);
    m_table->reload(true);
    // For a repeated key the offset is that of its last row, so the index must be the last one
    // too.
    m_nowIdx = indexOf(m_nowSelect, true);
    return true;
}

engine::Node* DrumRollMenuChild::cellLayerSetting(const std::string& key) const
{
    engine::Node* cell = engine::Node::create();
    cell->setContentSize(engine::Size(getContentSize().width, kRowHeight));
    engine::Label* label = engine::Label::createWithTTF(key, kFont, m_fontSize);
    label->setAlignment(m_textHAlignment, engine::TextVAlignment::Center);
    // The point three quarters up the label stands on the middle of the row, so a label 24 high
    // has its own middle 6 points lower.
    label->setAnchorPoint(engine::Vec2(0.5f, 0.75f));
    label->setPosition(cell->getContentSize().width / 2, kRowHeight / 2);
    // The colour is fixed when the cell is built, so a new selection shows only after a reload.
    label->setTextColor(key == m_nowSelect ? NamedColor::GREEN_4B : NamedColor::WHITE_4B);
    cell->addChild(label);
    return cell;
}

void DrumRollMenuChild::autoSelect()
{
    const float y = m_table->getTableView()->getContentOffset().y;
    std::string key;
    for (const auto& [candidate, offset] : m_offsets) {
        // Leaves out the lower bound so that neighbouring rows, 40 apart, never both match. With
        // offsets -160 and -120, a list resting at -130 picks the second key, and one at exactly
        // -140 the first.
        if (offset.y - kRowHeight / 2 < y && y <= offset.y + kRowHeight / 2) {
            key = candidate;
            break;
        }
    }
    // Stays empty when the list rests outside all the ranges; the selection is then normally left
    // as it was.
    m_snappedKey = key;
    setSelect(key);
}

void DrumRollMenuChild::setSelect(const std::string& key)
{
    auto offset = m_offsets.find(key);
    if (offset == m_offsets.end())
        return;
    m_nowSelect = key;
    // Reloading (which recolours the rows) stops a running scroll, so it
    // comes before the move into the band.
    m_table->reload(true);
    m_table->setOffset(offset->second, kSnapSeconds);
    m_nowIdx = indexOf(key, false);
}

void DrumRollMenuChild::confirm()
{
    // A snap to a known key makes the two equal. Selecting another key through setSelect or
    // setNowSelect changes only m_nowSelect, so taps are ignored until a snap agrees again.
    if (m_nowSelect != m_snappedKey || !m_onFinished)
        return;
    // The callable may remove the menu and this column with it, or set another callable; the
    // reference and the copy outlast both.
    engine::RefPtr<DrumRollMenuChild> keep(this);
    OnFinished copy = m_onFinished;
    copy(this);
}

std::uint16_t DrumRollMenuChild::indexOf(const std::string& key, bool last) const
{
    // A key that is not found also gives 0.
    std::uint16_t found = 0;
    for (std::size_t i = 0; i < m_vecKey.size(); ++i) {
        if (m_vecKey[i] != key)
            continue;
        found = static_cast<std::uint16_t>(i);
        if (!last)
            break;
    }
    return found;
}
