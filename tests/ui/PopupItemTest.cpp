// The item exchange panels: filled from their layouts by tag, their buttons
// and sounds, and the back key standing for the cancel or close button.

#include "ui/KitTest.h"

#include "ui/NamedColor.h"
#include "ui/PopupItem.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using engine::layout::getChildByTagPath;

// Fixture for panels whose parts are found by number: helpers read texts and press buttons by
// their tags under the panel, and callbacks log the tag of the button they were given.
class PopupItemTest : public kittest::KitTest {
protected:
    // The callback logs the sender's tag, so record("accept") called by the button tagged 14 adds
    // "accept 14". A null button is logged as "none", which is how a back key without a button
    // shows up.
    PopupItem::Callback record(const std::string& what)
    {
        return [this, what](engine::ui::Widget* button) {
            log.push_back(what + " " + (button ? std::to_string(button->getTag()) : "none"));
        };
    }
    PopupItem* place(PopupItem* item)
    {
        item->setPosition(160, 284);
        scene->addChild(item);
        step();
        return item;
    }
    // The tags are followed downwards from the panel: { 5, 6 } is the child tagged 6 of the child
    // tagged 5. A node that is absent or is not a Text gives "(none)", so a failed comparison
    // shows it instead of crashing.
    static std::string textAt(PopupItem* item, std::initializer_list<int> tags)
    {
        auto* text = dynamic_cast<engine::ui::Text*>(getChildByTagPath(item->getPanel(), tags));
        return text ? text->getString() : "(none)";
    }
    // Takes one tag, so the button must be a direct child of the panel, and the item must have
    // been placed in the scene for the tap to reach it.
    void press(PopupItem* item, int tag)
    {
        tap(centreOf(getChildByTagPath(item->getPanel(), { tag })));
        step(5);
    }
};

TEST_F(PopupItemTest, TheCheckPanelShowsTheExchangeAndAsksToAcceptOrCancel)
{
    engine::Sprite* picture = engine::Sprite::create("Parts/General/IconInfo.png");
    PopupItem* item = place(PopupItem::createPopupItemCheck("確認", "回復薬", picture, "所持数 3", "交換してよろしいですか？",
        "Parts/General/IconClock.png", 250, 150, record("accept"), record("cancel")));
    engine::Node* panel = item->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(item->getContentSize(), panel->getContentSize());
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));

    EXPECT_EQ(textAt(item, { 2 }), "確認");
    EXPECT_EQ(textAt(item, { 5, 6 }), "回復薬");
    EXPECT_EQ(textAt(item, { 8 }), "所持数 3");
    EXPECT_EQ(textAt(item, { 9 }), "交換してよろしいですか？");
    EXPECT_EQ(textAt(item, { 10, 12 }), "250");
    EXPECT_EQ(textAt(item, { 10, 13 }), "150");
    // The icon and the two amounts share the parent tagged 10. The texture's name is compared with
    // the path passed in, which proves the icon's picture was set from the argument.
    auto* icon = dynamic_cast<engine::Sprite*>(getChildByTagPath(panel, { 10, 11 }));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTexture()->getName(), "Parts/General/IconClock.png");
    engine::Node* holder = getChildByTagPath(panel, { 7 });
    // The caller's sprite itself is moved into the holder tagged 7 and centred there; no copy is
    // shown in its place.
    EXPECT_EQ(picture->getParent(), holder);
    EXPECT_EQ(picture->getPosition(), Vec2(holder->getContentSize().width / 2, holder->getContentSize().height / 2));

    // The ornaments stand just outside the title.
    engine::Node* title = getChildByTagPath(panel, { 2 });
    engine::Node* left = getChildByTagPath(panel, { 3 });
    engine::Node* right = getChildByTagPath(panel, { 4 });
    // The distance between the centres is one full ornament width plus half the title. With
    // ornaments 20 wide and a title 80 wide, they stand 20 + 40 = 60 to either side of it.
    const float reach = left->getContentSize().width + title->getContentSize().width / 2;
    EXPECT_FLOAT_EQ(left->getPositionX(), title->getPositionX() - reach);
    EXPECT_FLOAT_EQ(right->getPositionX(), title->getPositionX() + reach);

    press(item, 14);
    press(item, 15);
    // The back key must leave the same two entries as pressing button 15: the No sound, then the
    // cancel callback with that button as its sender.
    backKey();
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonYes.ogg", "accept 14", "se Se/General/ButtonNo.ogg",
                       "cancel 15", "se Se/General/ButtonNo.ogg", "cancel 15" }));
}

TEST_F(PopupItemTest, TheBackKeyPressesEachPanelsCloseButtonWithItsSound)
{
    struct Case {
        const char* name;
        // A function instead of a finished panel, so that each one is built inside the loop with
        // its own recording callback.
        std::function<PopupItem*(const PopupItem::Callback&)> make;
        int button;
    };
    const std::vector<Case> cases {
        { "error",
            [](const PopupItem::Callback& close) {
                return PopupItem::createPopupItemError(
                    "交換不可", "回復薬", nullptr, "コインが", "足りません", "Parts/General/StoneIconSmall.png", 20, close);
            },
            13 },
        { "end",
            [](const PopupItem::Callback& close) {
                return PopupItem::createPopupItemEnd(
                    "交換完了", "回復薬", nullptr, "報酬を受け取りました", "あと2回交換できます", close, false,
                    NamedColor::WHITE_4B);
            },
            9 },
        { "mini end, present box",
            [](const PopupItem::Callback& close) {
                return PopupItem::createPopupItemMiniEnd("受け取り", "報酬を受け取りました", close, true);
            },
            6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        PopupItem* item = place(c.make(record("close")));
        const std::string expected = "close " + std::to_string(c.button);
        press(item, c.button);
        backKey();
        EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonReturn.ogg", expected,
                           "se Se/General/ButtonReturn.ogg", expected }));
        // The panel stays after its close button is pressed, so the test takes it out itself.
        // Otherwise it would still be in the scene when the next panel is given the back key.
        item->removeFromParent();
        step();
    }
}

TEST_F(PopupItemTest, TheEndPanelsShowLineOneInTheColourGivenAndTheirVariantLayouts)
{
    // These panels are only read, never placed in the scene, and a null callback is accepted. The
    // colour argument is checked on the first line, tagged 8.
    PopupItem* end = PopupItem::createPopupItemEnd(
        "交換完了", "剣", nullptr, "一行目", "二行目", nullptr, false, NamedColor::SKYBLUE_4B);
    auto* line1 = dynamic_cast<engine::ui::Text*>(getChildByTagPath(end->getPanel(), { 8 }));
    ASSERT_NE(line1, nullptr);
    EXPECT_EQ(line1->getTextColor(), NamedColor::SKYBLUE_4B);
    EXPECT_EQ(textAt(end, { 10 }), "二行目");
    EXPECT_EQ(end->getLayout()->getName(), "TitlePopupItemEnd");

    // The flag picks the layout: false loaded TitlePopupItemEnd above, and true loads the present
    // box variant. Empty texts and a null picture are allowed.
    PopupItem* presentBox = PopupItem::createPopupItemEnd("", "", nullptr, "", "", nullptr, true, NamedColor::WHITE_4B);
    EXPECT_EQ(presentBox->getLayout()->getName(), "TitlePopupItemPresentBoxEnd");
    PopupItem* mini = PopupItem::createPopupItemMiniEnd("", "一言", nullptr, false);
    EXPECT_EQ(mini->getLayout()->getName(), "TitlePopupItemMiniEnd");
    EXPECT_EQ(textAt(mini, { 5 }), "一言");
}

TEST_F(PopupItemTest, ALayoutWithoutItsPanelLeavesANodeWithoutSizeThatStillHoldsTheBackKey)
{
    // A layout that yields no panel and one that cannot be loaded must end the same way: an item
    // exists, but with zero size and a null panel.
    for (const char* layout : { "Layouts/Popup/PopupMini.csb", "Layouts/Popup/Missing.csb" }) {
        SCOPED_TRACE(layout);
        PopupItem* item = PopupItem::create(layout);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getContentSize(), engine::Size());
        EXPECT_EQ(item->getPanel(), nullptr);
        // Filling finds nothing to fill; the back key has no button to press.
        item->setPopupItemMiniEnd("題", "本文", record("close"));
        place(item);
        backKey();
        EXPECT_EQ(item->getBackButton(), nullptr);
        item->removeFromParent();
    }
    // The log is not cleared between the layouts, so it holds one entry for each. There is no
    // sound entry, and "none" shows that the callback was kept and called with a null button.
    EXPECT_EQ(log, (std::vector<std::string> { "close none", "close none" }));
}

} // namespace
