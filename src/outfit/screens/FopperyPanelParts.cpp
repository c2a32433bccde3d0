/*
 * Fills a FopperyMenu with its owner's controls and keeps them in step with later changes.
 * addPanel hangs the tabs and buttons on the menu's header strip, puts the list on the menu itself
 * and returns the nodes for the owner to keep. The other functions work on nodes passed in and
 * hold no state of their own. resizeList belongs in the menu's resize callback, because it also
 * releases the drag lock.
 */
#include "outfit/screens/FopperyPanelParts.h"

#include "outfit/screens/FopperyMenu.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

#include <utility>

// Side space beside a centred column 320 points wide: a visible width of 375 gives 27.5.
float FopperyPanelParts::margin() { return (engine::Director::getInstance()->getVisibleSize().width - 320) / 2; }

FopperyPanelParts::Panel FopperyPanelParts::addPanel(FopperyMenu* menu, engine::ui::TableViewDataSource* source,
    engine::ui::TableViewDelegate* delegate, Callbacks callbacks, const std::string& listName)
{
    Panel panel;
    engine::Node* strip = menu ? menu->getChildByTag(FopperyMenu::kHeaderTag) : nullptr;
    // Each early return hands back what has been built so far, so a caller has to check the
    // pointers it uses.
    if (!strip)
        return panel;
    const engine::Size stripSize = strip->getContentSize();
    if (engine::Node* tabs = engine::layout::createNode(kTabLayout)) {
        tabs->setAnchorPoint({ 0.5f, 0.5f });
        tabs->setPosition(stripSize.width / 2, stripSize.height / 4);
        strip->addChild(tabs, 10000);
        panel.tabBase = engine::layout::findNodeByName(tabs, "tab_base");
        for (std::uint8_t tag = 1; tag <= 3 && panel.tabBase; ++tag) {
            auto* tab = dynamic_cast<engine::ui::Button*>(panel.tabBase->getChildByTag(tag));
            if (!tab)
                continue;
            // The listener keeps its own copies of the callback and the tag, which outlive this
            // loop. Acting on ENDED alone ignores the press and drag events.
            tab->addTouchEventListener([onTab = callbacks.tab, tag](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED && onTab)
                    onTab(tag);
            });
        }
    }
    engine::Menu* buttons = engine::Menu::create();
    buttons->setPosition(engine::Vec2::ZERO);
    strip->addChild(buttons, 10001);
    panel.undo = Layout::createMenuItemSpriteScale(
        "Parts/Equipment/IconUndo.png",
        [onUndo = std::move(callbacks.undo)](engine::Ref*) {
            if (onUndo)
                onUndo();
        },
        true, 1.2f, TouchSe::Select);
    if (panel.undo) {
        const engine::Size size = panel.undo->getContentSize();
        panel.undo->setPosition(margin() + size.width / 2, stripSize.height / 4 + size.height);
        panel.undo->setName("undo");
        buttons->addChild(panel.undo);
        panel.undoMask = Layout::makeMaskBlack(panel.undo, 125);
        if (panel.undoMask) {
            panel.undoMask->setPosition(size.width / 2, size.height / 2);
            panel.undo->addChild(panel.undoMask, 2);
        }
    }
    if (engine::MenuItemSprite* reset = Layout::createMenuItemSpriteScale(
            "Parts/General/ScrollButtonNarrowAuto.png",
            [onSnapBack = std::move(callbacks.snapBack)](engine::Ref*) {
                if (onSnapBack)
                    onSnapBack();
            },
            true, 1.2f, TouchSe::Select)) {
        const float width = engine::Director::getInstance()->getVisibleSize().width;
        reset->setPosition(width - reset->getContentSize().width / 2 - 7, 70 + stripSize.height / 4);
        reset->setName("height_reset");
        buttons->addChild(reset);
    }
    // The default panel height of 130 leaves a list of 130 - 46.5 = 83.5 points. resizeList
    // repeats this formula, so the two must be changed together.
    const engine::Size listSize(320, menu->getHeight() - 46.5f);
    panel.touchArea = engine::Node::create();
    panel.touchArea->setContentSize(listSize);
    panel.touchArea->setPosition(margin(), 0);
    menu->addChild(panel.touchArea, 3);
    panel.table = engine::ui::TableView::create(source, listSize);
    if (!panel.table)
        return panel;
    panel.table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    panel.table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    panel.table->setDelegate(delegate);
    panel.table->setPosition(margin(), 0);
    panel.table->setName(listName);
    menu->addChild(panel.table, 4);
    return panel;
}

void FopperyPanelParts::styleTab(engine::ui::Button* tab, const char* text, bool selected)
{
    tab->setTitleText(text);
    // The selected tab shows its non-bright look and lies above the others. The outline given to
    // its title would outlast the selection, hence disableEffect in the other branch.
    tab->setBright(!selected);
    tab->setLocalZOrder(selected ? 2 : -1);
    engine::Label* title = tab->getTitleRenderer();
    if (!title)
        return;
    if (selected) {
        tab->setTitleColor(NamedColor::WHITE);
        title->enableOutline(NamedColor::DEEPBROWN_4B, 1);
    } else {
        const Layout::FontColor colour = Layout::getTabTextColor();
        tab->setTitleColor({ colour.text.r, colour.text.g, colour.text.b });
        title->disableEffect();
    }
}

void FopperyPanelParts::markTarget(engine::Node* base, int first, int last, int chosen, int tag)
{
    if (!base)
        return;
    // Clearing the whole range first leaves one mark without remembering the previous choice: with
    // buttons 1 to 3 and 2 chosen, a mark on 1 goes and 2 gets one. A chosen tag without a child
    // just clears the marks.
    for (int button = first; button <= last; ++button)
        if (engine::Node* node = base->getChildByTag(button))
            node->removeChildByTag(tag);
    engine::Node* button = base->getChildByTag(chosen);
    engine::Scale9Sprite* target = button ? Layout::makeTarget(engine::Size(65, 40)) : nullptr;
    if (!target)
        return;
    target->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(target, 1, tag);
}

void FopperyPanelParts::maskSwitch(engine::Node* item, bool masked)
{
    if (!item)
        return;
    // Removing the old mask first keeps repeated calls with true from stacking masks and darkening
    // the item further.
    item->removeChildByTag(kMaskTag);
    if (!masked)
        return;
    if (engine::Sprite* mask = Layout::makeMaskBlack(item, 150)) {
        mask->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
        item->addChild(mask, 2, kMaskTag);
    }
}

void FopperyPanelParts::resizeList(FopperyMenu* menu, engine::ui::TableView* table, engine::Node* touchArea)
{
    if (!menu)
        return;
    if (table) {
        const engine::Size size(320, menu->getHeight() - 46.5f);
        // The offset counts from the bottom of the rows, so a taller view needs a larger one to
        // keep the same row at the top. With 283.5 points of rows, a panel growing from 130 to 150
        // moves the top position from 83.5 - 283.5 = -200 to -180, the saved offset plus the move
        // of 20.
        const engine::Vec2 offset = table->getContentOffset();
        table->setViewSize(size);
        if (touchArea)
            touchArea->setContentSize(size);
        table->reloadData();
        table->setContentOffset(engine::Vec2(offset.x, offset.y + menu->getMovePoint()));
    }
    // Needed even without a table, since the menu ignores drag steps until it is unlocked.
    menu->unlockMove();
}

void FopperyPanelParts::reloadKeepingOffset(engine::ui::TableView* table)
{
    if (!table)
        return;
    // The view keeps its height here, so the offset goes back without the correction resizeList
    // makes.
    const engine::Vec2 offset = table->getContentOffset();
    table->reloadData();
    table->setContentOffset(offset);
}

void FopperyPanelParts::moveRig(engine::Node* rig, bool centred)
{
    if (!rig)
        return;
    // A move still running would compete with the new one; once it is stopped, the figure sets off
    // from wherever it is. At a width of 375 the target x is 187.5 centred, otherwise 27.5 + 85 =
    // 112.5.
    rig->stopActionByTag(kMoveTag);
    const float x = centred ? engine::Director::getInstance()->getVisibleSize().width / 2 : margin() + 85;
    engine::Action* move = engine::MoveTo::create(0.3f, engine::Vec2(x, 385));
    move->setTag(kMoveTag);
    rig->runAction(move);
}
