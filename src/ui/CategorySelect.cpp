/*
 * Builds the block once, in init, and afterwards only switches frames and touches on and off. Each
 * available category leaves an entry tying its index to its plate, its frame and its touch node,
 * and marking and lookup walk that list. A tap runs the touch node's lambda into setIndex, which
 * marks through setCursol and then reports to the callback. The entries hold plain pointers: the
 * plates are children of this node and the frames children of their plates.
 */
#include "ui/CategorySelect.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kFontSize = 14;
constexpr float kSideMargin = 10;
constexpr float kGap = 5;
constexpr float kTopMargin = 8;
constexpr float kRowPitch = 33;
constexpr float kButtonHeight = 28;
constexpr float kBottomRoom = 15;

void caption(engine::Node* plate, const std::string& text, const engine::Color3B& color)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kFontSize);
    label->setTextColor(engine::Color4B(color, 255));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.72f));
    const engine::Size& size = plate->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    plate->addChild(label);
}

} // namespace

CategorySelect* CategorySelect::create(std::uint32_t width, const Rows& rows, const Callback& callback)
{
    auto* select = new CategorySelect();
    return engine::autoreleaseIfInitialised(select, select->init(width, rows, callback));
}

bool CategorySelect::init(std::uint32_t width, const Rows& rows, const Callback& callback)
{
    if (!Node::init())
        return false;
    m_callback = callback;
    const float w = static_cast<float>(width);
    // Two rows give 33 * 2 + 15 = 81. The first row's centre is then at 81 - (8 + 14) = 59 and the
    // second's at 26, which leaves 12 points below its buttons.
    const float height = kRowPitch * static_cast<float>(rows.size()) + kBottomRoom;
    setContentSize(engine::Size(w, height));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<CategoryData>& row = rows[r];
        // An empty row still takes its 33 points, because both the height and y count rows by
        // position.
        if (row.empty())
            continue;
        const float n = static_cast<float>(row.size());
        // Width 320 with four categories gives (320 - 20 - 15) / 4 = 71.25 per button; the centres
        // start at 10 + 35.625 and step by 76.25.
        const float b = (w - 2 * kSideMargin - kGap * (n - 1)) / n;
        // The frame factory would give a plate of no width its image's width.
        if (b <= 0)
            return false;
        const float y = height - (kTopMargin + kButtonHeight / 2 + kRowPitch * static_cast<float>(r));
        for (std::size_t c = 0; c < row.size(); ++c) {
            const CategoryData& data = row[c];
            const engine::Size size(b, kButtonHeight);
            engine::Scale9Sprite* plate = data.unavailable ? Layout::makeWhiteBtn(size) : Layout::makeYellowBtn(size);
            plate->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            plate->setPosition(kSideMargin + b / 2 + (b + kGap) * static_cast<float>(c), y);
            addChild(plate);
            // A grey category gets no entry, so setCursol skips it and getButton and
            // getSelectFrame find nothing for it.
            if (data.unavailable) {
                caption(plate, data.caption, NamedColor::GRAY);
                continue;
            }
            caption(plate, data.caption, NamedColor::DEEPBROWN);
            engine::Scale9Sprite* frame = Layout::makeActiveBtn(size);
            frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            frame->setPosition(b / 2, kButtonHeight / 2);
            frame->setVisible(false);
            plate->addChild(frame);
            // The lambda takes the index by value, since data refers to the caller's rows, which
            // need not live until a tap.
            const std::int32_t index = data.index;
            TouchNode* touch = TouchNode::addTouchNode(
                plate, [this, index](engine::Ref*) { setIndex(index); }, nullptr, nullptr, nullptr, nullptr, nullptr,
                TouchSe::Select);
            m_entries.push_back({ index, plate, frame, touch });
        }
    }
    return true;
}

void CategorySelect::setCursol(std::int32_t index)
{
    // Entries that share an index are all marked together, while find answers only the first.
    for (const Entry& entry : m_entries) {
        entry.frame->setVisible(entry.index == index);
        entry.touch->setEnabled(entry.index != index);
    }
}

void CategorySelect::setIndex(std::int32_t index)
{
    // The mark is moved before the report, so the callback already sees the new selection. The
    // index is reported even when no category has it or it is already marked.
    setCursol(index);
    if (m_callback) {
        // The screen may drop the selector from its callback.
        engine::RefPtr<CategorySelect> keep(this);
        Callback copy = m_callback;
        copy(index);
    }
}

const CategorySelect::Entry* CategorySelect::find(std::int32_t index) const
{
    for (const Entry& entry : m_entries) {
        if (entry.index == index)
            return &entry;
    }
    return nullptr;
}

engine::Scale9Sprite* CategorySelect::getButton(std::int32_t index) const
{
    const Entry* entry = find(index);
    return entry ? entry->plate : nullptr;
}

engine::Scale9Sprite* CategorySelect::getSelectFrame(std::int32_t index) const
{
    const Entry* entry = find(index);
    return entry ? entry->frame : nullptr;
}
