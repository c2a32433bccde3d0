/*
 * Builds the dimmed picker layer and answers queries about what its columns have selected. A tap
 * outside the columns and a confirmed column both end in onFinished, the back key in onCancel, and
 * both pass through call, which runs the owner's callable. The selections live in the columns, so
 * each query finds its column by drum id and reads it at that moment.
 */
#include "ui/DrumRollMenu.h"

#include "ui/FlexibleLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/TouchNode.h"

namespace {

constexpr engine::Color4B kDimColor { 0, 0, 0, 180 };

} // namespace

DrumRollMenu* DrumRollMenu::create(const engine::Size& size, const std::vector<DrumRollData>& columns, float fontSize)
{
    auto* menu = new DrumRollMenu();
    return engine::autoreleaseIfInitialised(menu, menu->init(size, columns, fontSize));
}

DrumRollMenu* DrumRollMenu::create(const engine::Size& size, const DrumRollData& column, float fontSize)
{
    return create(size, std::vector<DrumRollData> { column }, fontSize);
}

bool DrumRollMenu::init(const engine::Size& size, const std::vector<DrumRollData>& columns, float fontSize)
{
    if (!initWithColor(kDimColor, size.width, size.height))
        return false;

    KeyBoardBase* keys = KeyBoardBase::create(kBackKeyPriority);
    keys->setCallBackAndroidBackKey([this] { onCancel(); });
    addChild(keys);

    TouchNode* touch = TouchNode::addTouchNode(
        this, [this](engine::Ref*) { onFinished(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Return);
    // The whole screen is the button: it neither grows nor changes its depth.
    touch->setScaleFlg(false, 0, 0);
    touch->setZorderFlg(false);
    touch->setSwallowTouch(true);

    FlexibleLayer* row = FlexibleLayer::create(FlexibleLayerData {});
    for (const DrumRollData& data : columns) {
        DrumRollMenuChild* column = DrumRollMenuChild::create(data, fontSize);
        if (!column)
            return false;
        column->setIgnoreAnchorPointForPosition(false);
        // The callable gets the menu and not the column, so it cannot tell a tap on a band from
        // one outside; it reads the result through the getSelect queries.
        column->setOnFinished([this](DrumRollMenuChild*) { onFinished(); });
        row->nodePush(column, FlexibleLayerChildData { FlexibleLayerChildData::kHorizontalCenter, 0, 0, 0, 0 });
        m_columns.emplace_back(column);
    }
    row->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    row->setPosition(size.width / 2, size.height / 2);
    addChild(row);
    return true;
}

const DrumRollMenuChild* DrumRollMenu::column(std::int32_t drumId) const
{
    // When two columns share a drum id the first one answers; the later one can be reached only
    // through getColumns.
    for (const auto& column : m_columns) {
        if (column->getDrumId() == drumId)
            return column.get();
    }
    return nullptr;
}

std::uint16_t DrumRollMenu::getSelectIdx(std::int32_t drumId) const
{
    const DrumRollMenuChild* found = column(drumId);
    // 0 is also the index of the first key, so it does not by itself reveal a missing column.
    return found ? found->getNowIdx() : 0;
}

std::string DrumRollMenu::getSelectStr(std::int32_t drumId) const
{
    const DrumRollMenuChild* found = column(drumId);
    return found ? found->getNowSelect() : std::string();
}

std::int32_t DrumRollMenu::getSelectNum(std::int32_t drumId) const
{
    const DrumRollMenuChild* found = column(drumId);
    if (!found)
        return 0;
    // The keys may come from vecKey, which can name one that the list has no number for.
    auto number = found->getList().find(found->getNowSelect());
    return number == found->getList().end() ? 0 : number->second;
}

void DrumRollMenu::call(const Callback& callback)
{
    // The callable may remove the menu.
    engine::RefPtr<DrumRollMenu> keep(this);
    if (callback) {
        // The parameter refers to the menu's own member, so a callable that sets a new one would
        // destroy itself while running; the copy stays whole.
        Callback copy = callback;
        copy(this);
    }
}

void DrumRollMenu::onFinished()
{
    call(m_onFinished);
}

void DrumRollMenu::onCancel()
{
    call(m_onCancel);
}
