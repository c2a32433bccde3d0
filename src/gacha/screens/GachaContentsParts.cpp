/*
 * Builds the pieces the gacha's contents screens have in common, in static functions that keep no
 * state: nodes are either mounted on the screen passed in or returned for the caller to place.
 * loadContents decides when the rest can start, since its callback runs either at once or after a
 * download. makeTabs fills the caller's tab list and picks the first category, and showTabs must
 * follow it to settle which images are seen. The pointers in Frame, TabFrame and Tab are plain
 * ones, valid only as long as the nodes stay in the scene tree.
 */
#include "gacha/screens/GachaContentsParts.h"

#include "gacha/data/GachaData.h"
#include "gacha/requests/GachaContentsDownloadConnect.h"
#include "gacha/screens/GachaScreenParts.h"

#include "data/FileAsync.h"
#include "ui/FlexibleLayer.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <utility>

namespace {

const engine::Color4B kButtonOutline(60, 92, 127, 255);

// Takes and captures nothing, so it serves both as the header's back action and as the error
// handler of the download.
void popScene() { engine::Director::getInstance()->popScene(); }

} // namespace

MyScene* GachaContentsParts::inScene(engine::Layer* screen, const char* name)
{
    // Checked before the scene is made, so the result of a failed create can be passed straight
    // in.
    if (!screen)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmGacha();
    scene->setName(name);
    scene->addChild(screen);
    return scene;
}

GachaContentsParts::Frame GachaContentsParts::addFrame(engine::Layer* screen, const std::string& title)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    screen->setContentSize(visible);
    if (engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png")) {
        background->setPosition(visible.width / 2, visible.height / 2);
        screen->addChild(background);
    }
    Frame frame;
    frame.header = HeaderEx::create(title, popScene);
    frame.header->setPosition(visible.width / 2, visible.height - frame.header->getContentSize().height / 2);
    // Header and footer sit at 100, above the tab frames, which addTabFrame puts at 1. A header 50
    // high on a screen 568 high has its centre at 568 - 25 = 543.
    screen->addChild(frame.header, 100);
    frame.footer = Footer::create();
    frame.footer->setPosition(visible.width / 2, frame.footer->getContentSize().height / 2);
    screen->addChild(frame.footer, 100);
    return frame;
}

// onLoaded may run before this function returns, so whatever it uses must be ready before the
// call. gacha must not be null.
void GachaContentsParts::loadContents(
    engine::Layer* screen, GachaData* gacha, std::int32_t contentsType, const std::function<void()>& onLoaded)
{
    if (FileAsync::getInstance()->fileExists(GachaData::getFilePathGachaList(gacha->getGachaId()), true)) {
        onLoaded();
        return;
    }
    GachaContentsDownloadConnect* request = GachaContentsDownloadConnect::create();
    if (!request)
        return;
    request->setGachaId(static_cast<std::int32_t>(gacha->getGachaId()));
    request->setContentsType(contentsType);
    request->setEndRemoveFlg(true);
    // The screen parents the request, which keeps it alive while it runs. Both handlers are set
    // before connect, so even an early answer finds them.
    screen->addChild(request);
    request->setOnErr(popScene);
    request->setOnFinishedUpdate(onLoaded);
    request->connect();
}

GachaContentsParts::TabFrame GachaContentsParts::addTabFrame(
    engine::Layer* screen, const engine::Size& size, const engine::Vec2& bottomCentre, const engine::Color4B& colour)
{
    TabFrame made;
    made.frame = Layout::makeTabGachaFlame(size);
    made.frame->setAnchorPoint(engine::Vec2(0.5f, 0));
    made.frame->setPosition(bottomCentre);
    made.back = engine::LayerColor::create(colour, size.width, size.height);
    // A layer by default ignores its anchor when placed; without this line its lower left corner,
    // not its bottom centre, would land on the point and the colour would sit beside the frame.
    made.back->setIgnoreAnchorPointForPosition(false);
    made.back->setAnchorPoint(engine::Vec2(0.5f, 0));
    made.back->setPosition(bottomCentre);
    // Both have the same order, so the one added first is drawn first: the colour has to go in
    // before the frame to lie beneath it.
    screen->addChild(made.back, 1);
    screen->addChild(made.frame, 1);
    return made;
}

MyTableViewLayer* GachaContentsParts::addTable(
    engine::Scale9Sprite* frame, float screenWidth, const std::vector<MyTableViewLayer::MyTableViewCell>& cells)
{
    // The lower bound keeps the height positive for a very low frame: 200 gives 187, while 10
    // gives 1 instead of -3.
    const engine::Size size(screenWidth - 32, std::max(1.0f, frame->getContentSize().height - 13));
    MyTableViewLayer* table = MyTableViewLayer::create(size, cells);
    table->setName("contents_table");
    table->setPosition(5, 4);
    table->enableScrollBar(true, 12);
    frame->addChild(table);
    return table;
}

// The size is fixed here from the probe, so make must return a node, and one of the same size on
// each call. A probe of 320 by 40 with an extra of 0 by 10 gives a cell of 320 by 50.
MyTableViewLayer::MyTableViewCell GachaContentsParts::measuredCell(
    std::function<engine::Node*()> make, const engine::Size& extra)
{
    // The holder releases the probe when the function ends; it is never shown. make is called here
    // before it is moved into the cell's function.
    const engine::RefPtr<engine::Node> probe(make());
    return { probe->getContentSize() + extra, [make = std::move(make)](int) { return make(); } };
}

engine::Node* GachaContentsParts::makeTabs(const std::vector<GachaRewardCategory>& categories,
    const GachaContentsRows::ByCategory& rewards, const std::function<void(GachaRewardCategory)>& onSelect,
    std::vector<Tab>& tabs, GachaRewardCategory& selected)
{
    FlexibleLayer* row = FlexibleLayer::create(FlexibleLayerData {});
    row->setName("category_tabs");
    tabs.clear();
    // The row puts the first node pushed at the right.
    for (auto it = categories.rbegin(); it != categories.rend(); ++it) {
        // Walking from the right also settles selected: each category with rewards overwrites the
        // last, so the leftmost wins. With A, B, C and rewards in B and C, it becomes C, then B,
        // and stays B.
        const GachaRewardCategory category = *it;
        engine::Sprite* normal = Layout::createSpriteOrEmpty(GachaContentsRows::tabImage(category, false));
        engine::Sprite* active = Layout::createSpriteOrEmpty(GachaContentsRows::tabImage(category, true));
        // A category lacking either image is left out of both the row and the list, and cannot
        // become selected.
        if (!normal || !active)
            continue;
        if (GachaContentsRows::hasRewards(rewards, category)) {
            selected = category;
            // Undoes the three changes made on press. The handlers hold plain sprite pointers,
            // which works because both sprites go into the same holder below and so last equally
            // long.
            auto release = [active, normal](engine::Ref*) {
                active->setVisible(false);
                active->setScale(1.0f);
                normal->setVisible(true);
            };
            TouchNode::addTouchNode(
                normal, [onSelect, category](engine::Ref*) { onSelect(category); }, nullptr, nullptr,
                [active, normal](engine::Ref*) {
                    active->setVisible(true);
                    active->setScale(1.1f);
                    normal->setVisible(false);
                },
                release, release, TouchSe::Select);
        } else {
            // No touch node is added here, so onSelect is never called for a category without
            // rewards.
            normal->setColor(engine::Color3B::GRAY);
            active->setVisible(false);
        }
        // The extra 2 leaves a gap between neighbours: an image 60 wide gets a holder of 62, with
        // both sprites centred at 31.
        const engine::Size size(normal->getContentSize().width + 2, normal->getContentSize().height);
        engine::Node* holder = makeSizedNode(size.width, size.height);
        holder->setName("tab_" + std::to_string(static_cast<int>(category)));
        for (engine::Sprite* sprite : { normal, active }) {
            sprite->setPosition(size.width / 2, size.height / 2);
            holder->addChild(sprite);
        }
        // Drawn over the frame beneath the tabs.
        active->setGlobalZOrder(1);
        row->nodePush(holder, FlexibleLayerChildData { FlexibleLayerChildData::kHorizontalCenter, 0, 0, 0, 0 });
        // The list runs from right to left, like the pushes. showTabs goes by category, so it does
        // not rely on the order.
        tabs.push_back({ category, active, normal });
    }
    return row;
}

// Leaves exactly one image visible per tab. Needed once after makeTabs too, since a tab with
// rewards starts with both showing. If selected is not in the list, each tab shows its normal
// image.
void GachaContentsParts::showTabs(const std::vector<Tab>& tabs, GachaRewardCategory selected)
{
    for (const Tab& tab : tabs) {
        tab.activeSprite->setVisible(tab.category == selected);
        tab.normalSprite->setVisible(tab.category != selected);
    }
}

engine::Node* GachaContentsParts::makeRarityHeading(std::int8_t rarity, float top, float bottom)
{
    FlexibleLayer* heading = FlexibleLayer::create(FlexibleLayerData {});
    engine::Sprite* line = Layout::createSpriteOrEmpty("Parts/Gacha/GachaProductLine.png");
    // An empty sprite takes the place of a missing line, so the rarity mark still has a parent and
    // the heading keeps its margins.
    if (!line)
        line = engine::Sprite::create();
    const std::string name = GachaContentsRows::rarityName(rarity);
    if (engine::Sprite* mark = Layout::createSpriteOrEmpty("Parts/Gacha/GachaProduct" + name + ".png")) {
        // Places the mark 5 in from the line's left edge and 2 below its bottom: one of 40 by 20
        // is centred at (25, 8).
        mark->setPosition(mark->getContentSize().width / 2 + 5, mark->getContentSize().height / 2 - 2);
        line->addChild(mark);
    }
    heading->nodePush(line, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, top, bottom, 0 });
    heading->setName("heading_" + name);
    return heading;
}

engine::ui::Button* GachaContentsParts::makeBlueButton(const std::string& title, std::function<void()> tap)
{
    const char* image = "Telescopic/General/CircleButtonBlue.png";
    // One image serves all three states, so the feedback on a press comes from the pressed action
    // enabled below.
    engine::ui::Button* button = engine::ui::Button::create(image, image, image);
    button->setScale9Enabled(true);
    // Only this 1 by 1 patch stretches in both directions, so the round ends keep their shape at a
    // width of 150.
    button->setCapInsets(engine::Rect(27, 6, 1, 1));
    button->setPressedActionEnabled(true);
    button->setTitleFontName(GachaScreenParts::kFont);
    button->setTitleFontSize(12);
    button->setTitleText(title);
    button->setTitleColor(engine::Color3B::WHITE);
    if (engine::Label* text = button->getTitleRenderer())
        text->enableOutline(kButtonOutline, 1);
    button->setContentSize(engine::Size(150, button->getContentSize().height));
    // Lets the touch reach what lies beneath, so a drag that begins on the button can still scroll
    // a table.
    button->setSwallowTouches(false);
    TouchWidget::addTouchWidget(
        button, [tap = std::move(tap)](engine::ui::Widget*) { tap(); }, nullptr, nullptr, TouchSe::Select);
    return button;
}

engine::Label* GachaContentsParts::makeLabel(const std::string& text, float size, const engine::Color3B& colour)
{
    engine::Label* made = engine::Label::createWithTTF(text, GachaScreenParts::kFont, size);
    // Colours the letters alone, so an outline added later, as in makeNothingLabel, keeps its own
    // colour.
    made->setTextColor(engine::Color4B(colour, 255));
    return made;
}

engine::Label* GachaContentsParts::makeNothingLabel(const engine::Color4B& outline)
{
    engine::Label* nothing = makeLabel("なにもありません", 14, engine::Color3B::WHITE);
    nothing->enableOutline(outline, 1);
    nothing->setName("nothing");
    return nothing;
}

engine::Node* GachaContentsParts::makeSizedNode(float width, float height)
{
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(width, height));
    return node;
}
