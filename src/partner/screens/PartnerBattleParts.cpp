/*
 * Stateless helpers that place tabs, cells and a table for the list screens. The cell helpers
 * return a size and a builder, so the table knows each row's height before any node of it exists.
 * addTabs and addTable return null, with nothing added to the layer, when creation fails.
 */
#include "partner/screens/PartnerBattleParts.h"

#include "ui/HeaderEx.h"
#include "ui/UiCaution.h"

#include "engine/Director.h"

SelectTabLayer* PartnerBattleParts::addTabs(
    engine::Node* layer, const HeaderEx* header, std::vector<SelectTabLayer::TabData> tabs)
{
    SelectTabLayer* bar = SelectTabLayer::create(tabs);
    if (!bar)
        return nullptr;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // With origin y 0, a visible height of 480 and a header 50 high this is 430, which puts the
    // bar's y at 428 less half its height. Without a header the bar hangs from the top of the
    // visible area.
    const float headerBottom = origin.y + visible.height - (header ? header->getContentSize().height : 0);
    bar->setPosition(header ? header->getPositionX() : origin.x + visible.width / 2,
        headerBottom - 2 - SelectTabLayer::kHeight / 2);
    layer->addChild(bar, 2);
    return bar;
}

void PartnerBattleParts::select(SelectTabLayer* tabs, std::int32_t selected)
{
    if (!tabs)
        return;
    std::vector<SelectTabLayer::StateData> states;
    // One state per tab the bar holds; an id that matches none leaves them all selectable.
    for (const SelectTabLayer::TabData& tab : tabs->getTabs())
        states.push_back({ tab.id, tab.id == selected ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable });
    tabs->setState(states);
    tabs->update();
}

engine::Vec2 PartnerBattleParts::anchorOf(const engine::Node* node)
{
    return node->isIgnoreAnchorPointForPosition() ? engine::Vec2::ZERO : node->getAnchorPoint();
}

MyTableViewLayer::MyTableViewCell PartnerBattleParts::gap(float width, float height)
{
    return { { width, height }, [width, height](int) {
                engine::Node* cell = engine::Node::create();
                cell->setContentSize({ width, height });
                return cell;
            } };
}

MyTableViewLayer::MyTableViewCell PartnerBattleParts::centred(
    float width, float height, std::function<engine::Node*()> build)
{
    return { { width, height }, [width, height, build = std::move(build)](int) {
                engine::Node* cell = engine::Node::create();
                cell->setContentSize({ width, height });
                // An empty builder or a null node still yields a blank cell of the full size, so
                // the rows around it keep their places.
                if (engine::Node* node = build ? build() : nullptr) {
                    const engine::Size size = node->getContentSize();
                    const engine::Vec2 anchor = anchorOf(node);
                    // The position places the anchor, not the middle, hence the shift: in a cell
                    // 320 wide, a node 100 wide with anchor x 0 goes to 110 and spans 110 to 210.
                    node->setPosition(width / 2 + (anchor.x - 0.5f) * size.width, height / 2 + (anchor.y - 0.5f) * size.height);
                    cell->addChild(node);
                }
                return cell;
            } };
}

engine::Node* PartnerBattleParts::caution(const std::string& title, const std::string& text)
{
    return UiCaution::create(title, text, 290, 12, 20);
}

MyTableViewLayer* PartnerBattleParts::addTable(
    engine::Node* layer, const engine::Size& size, float bottom, const std::vector<MyTableViewLayer::MyTableViewCell>& cells)
{
    MyTableViewLayer* table = MyTableViewLayer::create(size, cells);
    if (!table)
        return nullptr;
    // Only x gets the visible origin added; the caller's bottom must already include the origin's
    // y.
    table->setPosition(engine::Director::getInstance()->getVisibleOrigin().x, bottom);
    table->enableScrollBar(true, -6);
    layer->addChild(table, 1);
    return table;
}
