/*
 * Supplies the static building blocks from which the ranking screens are put together; it keeps no
 * state, and every node made here is owned by the parent it is added to. A screen calls addFrame
 * first, collects its parts in a Stack, sizes a container by Stack::height, fills it with
 * Stack::place and hands it to makeScrollView. That order matters, since placing starts from the
 * container's height and the first scroll position is worked out from it.
 */
#include "event/screens/WeekRankingView.h"

#include "avatar/AvatarThumTouch.h"

#include "core/DateTime.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kDateFormat = "Y年m月d日 H:i";

} // namespace

engine::Size WeekRankingView::visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

engine::Vec2 WeekRankingView::visibleOrigin() { return engine::Director::getInstance()->getVisibleOrigin(); }

// The background goes in first at the default z order, so content added later at that order covers
// it, while the header and footer stay above both. The returned pointers are for measuring and
// later calls; the layer holds the nodes. An empty back action is allowed and makes the button do
// nothing.
WeekRankingView::Frame WeekRankingView::addFrame(engine::Node* layer, const std::string& title, std::function<void()> back)
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    engine::Sprite* background = Layout::createSpriteOrEmpty(kBackground);
    background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    layer->addChild(background);
    Frame frame;
    frame.header = HeaderEx::create(title, [back = std::move(back)] {
        if (back)
            back();
    });
    frame.header->setPosition(
        origin.x + visible.width / 2, origin.y + visible.height - frame.header->getContentSize().height / 2);
    layer->addChild(frame.header, kFrameZ);
    frame.footer = Footer::create();
    frame.footer->setPosition(origin.x + visible.width / 2, origin.y + frame.footer->getContentSize().height / 2);
    layer->addChild(frame.footer, kFrameZ);
    return frame;
}

engine::Label* WeekRankingView::outlined(const std::string& text, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    return label;
}

std::string WeekRankingView::japanDate(std::int32_t t)
{
    // Fixed to Japan time, so every player reads the same deadline whatever the device's time
    // zone.
    return DateTime::format(kDateFormat, t, DateTime::TimeDiff::Japan);
}

std::string WeekRankingView::periodText(std::int32_t limit) { return "開催期間：" + japanDate(limit) + "まで"; }

void WeekRankingView::addLineTexts(engine::Node* parent, const engine::Vec2& leftEnd, float width,
    const std::string& caption, float captionSize, const std::string& value, float valueSize)
{
    engine::Label* left = Layout::createDefaultLabel(caption, captionSize);
    left->setAnchorPoint(engine::Vec2(0, 0));
    left->setPosition(leftEnd);
    parent->addChild(left, 1);
    engine::Label* right = Layout::createDefaultLabel(value, valueSize);
    // Anchored at its right edge, so a longer value grows to the left and its end stays on the
    // line's end.
    right->setAnchorPoint(engine::Vec2(1, 0));
    right->setPosition(leftEnd + engine::Vec2(width, 0));
    parent->addChild(right, 1);
}

engine::Node* WeekRankingView::makeNoteBar(const std::string& note)
{
    engine::Scale9Sprite* bar = Layout::makeHeaderOptionBaseWhite(engine::Size(visibleSize().width, 24));
    engine::Label* text = Layout::createDefaultLabel(note, 10);
    text->setTextColor(NamedColor::MAGENTA_4B);
    text->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
    bar->addChild(text);
    return bar;
}

engine::Node* WeekRankingView::makeThumbnail(const UserWeekRankingData& row, const std::string& frame)
{
    return AvatarThumTouch::create(static_cast<std::uint32_t>(row.avatarId), row.appearance, kThumbMount, frame,
        nullptr, nullptr, nullptr);
}

void WeekRankingView::addOwnRibbon(engine::Node* plate)
{
    engine::Sprite* ribbon = Layout::createSpriteOrEmpty(kOwnRibbon);
    ribbon->setName("ownRibbon");
    const engine::Size size = plate->getContentSize();
    // The ribbon's right edge sticks out 15 beyond the plate: on a plate 195 wide, a ribbon of 40
    // is centred at 190 and ends at 210.
    ribbon->setPosition(size.width - ribbon->getContentSize().width / 2 + 15, size.height / 2);
    plate->addChild(ribbon, 1);
}

MyScene* WeekRankingView::sceneOf(engine::Node* layer, const char* name)
{
    MyScene* scene = MyScene::create();
    scene->setName(name);
    if (layer)
        scene->addChild(layer);
    return scene;
}

void WeekRankingView::Stack::add(engine::Node* node, float gap)
{
    // A missing node is dropped along with its gap, so it leaves no hole in the layout.
    if (node)
        nodes.emplace_back(node, gap);
}

float WeekRankingView::Stack::height(bool lastGap) const
{
    float total = 0;
    // The bounding box is used so that a scaled node counts with the height it is drawn at. Nodes
    // of 50 and 30 with gaps of 5 and 8 give 93, or 85 without the last gap. An empty stack gives
    // 0 and never reaches back().
    for (const auto& [node, gap] : nodes)
        total += node->getBoundingBox().size.height + gap;
    return nodes.empty() || lastGap ? total : total - nodes.back().second;
}

// The container needs its final height beforehand. With a height of 85 and the nodes 50 and 30
// with a gap of 5, the tops lie at 85 and 30, and the last node ends at 0.
void WeekRankingView::Stack::place(engine::Node* container, float x) const
{
    float top = container->getContentSize().height;
    for (const auto& [node, gap] : nodes) {
        const engine::Size size = node->getBoundingBox().size;
        // A node that ignores its anchor is positioned by its bottom-left corner, so the corner is
        // worked out. Any other node has its anchor replaced by the top centre.
        if (node->isIgnoreAnchorPointForPosition()) {
            node->setPosition(x - size.width / 2, top - size.height);
        } else {
            node->setAnchorPoint(engine::Vec2(0.5f, 1));
            node->setPosition(x, top);
        }
        container->addChild(node);
        top -= size.height + gap;
    }
}

engine::ui::ScrollView* WeekRankingView::makeScrollView(
    const engine::Size& viewSize, engine::Node* container, const engine::Vec2& bottomLeft)
{
    engine::ui::ScrollView* view = engine::ui::ScrollView::create(viewSize, container);
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setAnchorPoint(engine::Vec2(0, 0));
    view->setPosition(bottomLeft);
    // A content of 1000 in a view of 400 gets an offset of -600, which shows its top. A content of
    // 300 gets 100, so short content also sits at the top instead of the bottom.
    view->setContentOffset(engine::Vec2(0, viewSize.height - container->getContentSize().height));
    return view;
}
