/*
 * Builds popups from layout files, from sizes and around a given node, then checks their geometry,
 * captions, colours and answers to input. Tests that need input put the popup into the running
 * scene, step it, and drive it with taps or the back key. Factory and layout checks mostly read
 * the node tree of a popup that never enters the scene. Sounds and callbacks both end up in the
 * inherited log, so one comparison covers what happened, in what order, and that nothing else did.
 * Tests that reuse the log within one run clear it between inputs.
 */
#include "KitTest.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/TouchSe.h"
#include "ui/TouchWidget.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;
using Log = std::vector<std::string>;

class PopupBaseTest : public kittest::KitTest {
protected:
    // Makes a callback that logs its tag and the sender's node name: record("yes") called by a
    // node named yButton adds "yes yButton". The callback captures the fixture, so it may run only
    // while the fixture lives.
    PopupBase::Callback record(const std::string& what)
    {
        return [this, what](engine::Ref* sender) {
            // A null sender, or one that is not a Node, leaves this null and is logged as "?". The
            // last test relies on that to prove a callback got no sender.
            auto* node = dynamic_cast<Node*>(sender);
            log.push_back(what + " " + (node ? node->getName() : "?"));
        };
    }
    // The popup in the middle of the running scene.
    PopupBase* show(PopupBase* popup)
    {
        popup->setPosition(160, 284);
        scene->addChild(popup);
        step();
        return popup;
    }
    // The caption label added to a button (not the button's own title).
    static engine::Label* labelOf(const Node* button)
    {
        // A node that is not a ui Button gives null here, and then the first Label child is
        // accepted. For a real Button its title renderer is skipped, because that is a Label too
        // and would be mistaken for the caption.
        auto* widget = dynamic_cast<const engine::ui::Button*>(button);
        for (Node* child : button->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child);
                label && (!widget || label != widget->getTitleRenderer()))
                return label;
        return nullptr;
    }
    static int handlers(const Node* node)
    {
        // Counts direct children carrying the key handler's name; each matching comparison adds
        // one. Tests expect 1 where the popup must hold the back key and 0 where it must leave it
        // alone.
        int count = 0;
        for (Node* child : node->getChildren())
            count += child->getName() == KeyBoardBase::kName;
        return count;
    }
};

TEST_F(PopupBaseTest, ATwoChoicePopupAnswersTapsAndTheBackKeyWithTheNoButton)
{
    PopupBase* popup = show(PopupBase::createTitlePopupBranchMini("Confirm", "Yes", "No", record("yes"), record("no")));
    Node* base = popup->getBase();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(popup->getContentSize(), base->getContentSize());
    EXPECT_EQ(popup->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_NE(popup->getHeadTitle(), nullptr);
    EXPECT_EQ(popup->getHeadTitle()->getString(), "Confirm");

    Node* yes = popup->getYesButton();
    Node* no = popup->getNoButton();
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    // The layout's caption is made transparent and a label takes its place.
    EXPECT_EQ(yes->getChildByName("yText")->getOpacity(), 0);
    engine::Label* label = labelOf(yes);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Yes");
    // Captions in this frame sit right of centre, at 0.65 of the button's width: x is 130 in a
    // button 200 wide. The height is taken over from the transparent layout text.
    EXPECT_FLOAT_EQ(label->getPositionX(), yes->getContentSize().width * 0.65f);
    EXPECT_FLOAT_EQ(label->getPositionY(), yes->getChildByName("yText")->getPositionY());
    EXPECT_EQ(label->getEffectColor(), engine::Color4B(NamedColor::DEEPBLUE, 255));
    EXPECT_EQ(labelOf(no)->getEffectColor(), engine::Color4B(NamedColor::DEEPYELLOW, 255));
    EXPECT_TRUE(dynamic_cast<engine::ui::Button*>(yes)->isPressedActionEnabled());

    // The sound must be logged before the callback. The popup stays in the scene after the tap,
    // which is why the back key can still be tried on the same popup below.
    tap(centreOf(yes));
    EXPECT_EQ(log, (Log { "se Se/General/ButtonYes.ogg", "yes yButton" }));
    log.clear();
    backKey();
    EXPECT_EQ(log, (Log { "se Se/General/ButtonNo.ogg", "no nButton" }));
}

TEST_F(PopupBaseTest, EveryLayoutFactoryLoadsItsOwnFile)
{
    // The popups are built while the table is filled and are never added to the scene, so this
    // test reads only what the factories set up, without a step or any input.
    struct Case {
        PopupBase* popup;
        const char* root;
        bool twoButtons;
    };
    auto cb = record("x");
    const Case cases[] = {
        { PopupBase::createTitlePopupBranchMini("t", "y", "n", cb, cb), "TitlePopupBranchMini", true },
        { PopupBase::createTitlePopupBranch("t", "y", "n", cb, cb), "TitlePopupBranch", true },
        { PopupBase::createTitlePopupBranchBig("t", "y", "n", cb, cb), "TitlePopupBranchBig", true },
        { PopupBase::createPopupBranchMini("y", "n", cb, cb), "PopupBranchMini", true },
        { PopupBase::createTitlePopupOpenMini("t", "ok", cb), "TitlePopupOpenMini", false },
        { PopupBase::createTitlePopupOpen("t", "ok", cb), "TitlePopupOpen", false },
        { PopupBase::createTitlePopupOpenBig("t", "ok", cb), "TitlePopupOpenBig", false },
        { PopupBase::createTitlePopupOpenOption("t", "ok", cb), "OptionPopup", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        ASSERT_NE(c.popup, nullptr);
        EXPECT_EQ(c.popup->getCsbNode()->getName(), c.root);
        EXPECT_EQ(c.popup->getCsbChildNode("base_popup"), c.popup->getBase());
        // With two buttons the back key stands for No. With one button it stands for that button,
        // which these factories store as the Yes button.
        EXPECT_EQ(c.popup->getBackButton(), c.twoButtons ? c.popup->getNoButton() : c.popup->getYesButton());
        // The root name is turned into a std::string so that the text is compared, not the
        // pointers. PopupBranchMini is the exception because its factory takes no title.
        EXPECT_EQ(c.popup->getHeadTitle() != nullptr, std::string(c.root) != "PopupBranchMini");
        // Every button the frame shows is wired: no layout's placeholder caption is left to read.
        Layout::nodeChildrenRunFunc(c.popup->getBase(), [](Node* node) {
            auto* text = dynamic_cast<engine::ui::Text*>(node);
            if (text && text->getString() == "Caption") {
                EXPECT_TRUE(!text->isVisible() || text->getOpacity() == 0) << text->getParent()->getName();
            }
        });
    }
}

TEST_F(PopupBaseTest, TheOpenFormsOneButtonSoundsReturn)
{
    PopupBase* popup = show(PopupBase::createTitlePopupOpen("Notice", "OK", record("ok")));
    // The single button is stored and named as the Yes button, yet it has its own outline colour
    // and its own sound: green here, where the Yes of a two-choice popup is blue.
    EXPECT_EQ(labelOf(popup->getYesButton())->getEffectColor(), engine::Color4B(NamedColor::DEEPGREEN, 255));
    backKey();
    EXPECT_EQ(log, (Log { "se Se/General/ButtonReturn.ogg", "ok yButton" }));
}

TEST_F(PopupBaseTest, TheManyChoiceFormWiresAThirdButton)
{
    // The package's two-choice frames carry no third button; a three-choice layout of the test's own.
    support::TempDir dir("popup-many-choice");
    // The path is joined without a separator, so dir.path() has to end in one. The folders must
    // exist before the stream opens, since an ofstream creates no directories and would fail
    // without a word.
    std::filesystem::create_directories(dir.path() + "Layouts/Popup");
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // layout is therefore complete on disk before the popup below loads it.
    std::ofstream(dir.path() + "Layouts/Popup/ThreeChoices.csb")
        << R"({"kind": "node", "size": [300, 200], "children": [{"kind": "nineSlice", "name": "base_popup",)"
        << R"( "image": "Telescopic/General/PopUpMount.png", "size": [300, 200], "position": [150, 100], "children": [)"
        << R"({"kind": "button", "name": "nButton", "size": [80, 40], "position": [60, 40], "children": [{"kind": "text", "name": "nText"}]},)"
        << R"({"kind": "button", "name": "otherButton", "size": [80, 40], "position": [150, 40], "children": [{"kind": "text", "name": "otherText"}]},)"
        << R"({"kind": "button", "name": "yButton", "size": [80, 40], "position": [240, 40], "children": [{"kind": "text", "name": "yText"}]}]}]})";
    files()->setSearchPaths(kittest::packagePaths({ dir.path() }));
    // File lookups cached under the former search paths are dropped after the paths change and
    // before the popup is created, so that the new layout is looked up afresh.
    files()->purgeCachedEntries();
    PopupBase* popup = show(PopupBase::create("Layouts/Popup/ThreeChoices.csb"));
    // The callbacks follow the order of the texts: yes, no, other. The empty title is passed on
    // purpose, and the check below expects no title label for it.
    popup->createManyBranchPopup("", "Yes", "No", "Other", record("yes"), record("no"), record("other"));
    Node* other = popup->getOtherButton();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(popup->getHeadTitle(), nullptr);
    EXPECT_EQ(labelOf(other)->getEffectColor(), engine::Color4B(NamedColor::DEEPGREEN, 255));
    tap(centreOf(other));
    EXPECT_EQ(log, (Log { "se Se/General/ButtonSelect.ogg", "other otherButton" }));
    log.clear();
    // The third button does not take over the back key: it still presses No, with No's sound.
    backKey();
    EXPECT_EQ(log, (Log { "se Se/General/ButtonNo.ogg", "no nButton" }));
}

TEST_F(PopupBaseTest, AFrameWithoutABaseHoldsTheBackKeyAndDoesNothing)
{
    // A second handler waits in the scene under the popup. Its "below" entry shows whether a back
    // key got past the popup, so an empty log means the popup swallowed it.
    KeyBoardBase* below = KeyBoardBase::create(0);
    below->setCallBackAndroidBackKey([this] { log.push_back("below"); });
    scene->addChild(below);
    // A file that cannot give a base and one that cannot be loaded must behave alike: zero size,
    // null base, and a popup object that is still usable.
    for (const char* file : { "Layouts/Popup/NoBase.csb", "Layouts/Popup/Missing.csb" }) {
        SCOPED_TRACE(file);
        PopupBase* popup = show(PopupBase::create(file));
        EXPECT_EQ(popup->getContentSize(), Size());
        EXPECT_EQ(popup->getBase(), nullptr);
        // With no base to hold them, the title and button calls must leave both getters null
        // instead of failing. The one handler counted afterwards is there all the same.
        popup->addHeadTitle("Title", 14);
        popup->addYesButton(Vec2(10, 10), "Yes", record("yes"), false);
        EXPECT_EQ(popup->getHeadTitle(), nullptr);
        EXPECT_EQ(popup->getYesButton(), nullptr);
        EXPECT_EQ(handlers(popup), 1);
        backKey();
        EXPECT_TRUE(log.empty());
        // Removing the popup gives up its hold on the back key. The next file then starts with
        // only the lower handler in the scene, and after the loop that handler answers again.
        popup->removeFromParent();
        step();
    }
    backKey();
    EXPECT_EQ(log, (Log { "below" }));
}

TEST_F(PopupBaseTest, TheButtonAddedLastIsTheBackKeys)
{
    // In both rows the button added last is also the one passed true, and it is the one whose
    // sound and callback the back key must produce.
    struct Case {
        bool yesFirst;
        Log expected;
    };
    const Case cases[] = {
        { true, { "se Se/General/ButtonNo.ogg", "no nButton" } },
        { false, { "se Se/General/ButtonYes.ogg", "yes yButton" } },
    };
    for (const Case& c : cases) {
        PopupBase* popup = show(PopupBase::create("Layouts/Popup/ScaledBase.csb"));
        // The frame is the base's size times its scale.
        EXPECT_EQ(popup->getContentSize(), Size(300, 150));
        if (c.yesFirst) {
            popup->addYesButton(Vec2(150, 60), "Yes", record("yes"), false);
            popup->addNoButton(Vec2(50, 60), "No", record("no"), true);
        } else {
            popup->addNoButton(Vec2(50, 60), "No", record("no"), false);
            popup->addYesButton(Vec2(150, 60), "Yes", record("yes"), true);
        }
        // Calling this twice must not stack handlers: the count below stays at one, and a single
        // back key yields exactly one sound and one callback.
        popup->addKeyboard();
        popup->addKeyboard();
        EXPECT_EQ(handlers(popup), 1);
        // The log is shared by both rows, so the first row's entries would otherwise still be
        // there when the second is compared.
        log.clear();
        backKey();
        EXPECT_EQ(log, c.expected);
        popup->removeFromParent();
        step();
    }
}

TEST_F(PopupBaseTest, AddedButtonsLoadTheirKindsLayouts)
{
    PopupBase* popup = show(PopupBase::create("Layouts/Popup/ScaledBase.csb"));
    // Four kinds are added in turn to the same base. Close comes last, so it ends up owning the
    // back key, as the end of this test checks.
    popup->addYesArrowButton(Vec2(10, 10), "Go", record("yes"));
    popup->addNoArrowButton(Vec2(20, 10), "Back", record("no"));
    popup->addOtherButton(Vec2(30, 10), "Other", record("other"));
    popup->addCloseButton(Vec2(40, 10), "Close", record("close"));
    Node* base = popup->getBase();
    EXPECT_EQ(base->getChildByName("yButton")->getName(), "yButton");
    EXPECT_EQ(dynamic_cast<Node*>(base->getChildByName("yButton"))->getContentSize(), Size(130, 28.5f));
    EXPECT_EQ(base->getChildByName("nButton")->getContentSize(), Size(130, 28.5f));
    // For yes the button inside the loaded layout; for the others the layout.
    EXPECT_EQ(popup->getYesButton(), base->getChildByName("yButton")->getChildByName("yButton"));
    EXPECT_EQ(popup->getCloseButton(), base->getChildByName("cButton"));
    EXPECT_EQ(popup->getCloseButton()->getPosition(), Vec2(40, 10));
    EXPECT_EQ(popup->getCloseButton()->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // getOtherButton returns the loaded layout, and the button proper is the child of the same
    // name. The caption has to be looked for on that inner button.
    Node* other = popup->getOtherButton()->getChildByName("otherButton");
    engine::Label* caption = labelOf(other);
    ASSERT_NE(caption, nullptr);
    // Here the layout's own text is hidden outright, where the two-choice frame makes it
    // transparent. The new caption is also centred at 0.5 of the width, not at 0.65.
    EXPECT_FALSE(other->getChildByName("otherText")->isVisible());
    EXPECT_EQ(caption->getTextColor(), engine::Color4B(NamedColor::DEEPGRAY, 255));
    EXPECT_FLOAT_EQ(caption->getPositionX(), other->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(caption->getTTFConfig().fontSize, 12.5f);

    backKey();
    EXPECT_EQ(log, (Log { "se Se/General/ButtonReturn.ogg", "close cButton" }));

    // A button whose kind layout is missing is an empty node, not a crash.
    EXPECT_NE(PopupBase::createYesButton("x", nullptr, false), nullptr);
}

TEST_F(PopupBaseTest, SizedPopupsPlaceTheirButtons)
{
    // Each row gives the expected frame size, the exact position of each button that must exist,
    // and whether there is a title, which adds three more children to the base.
    struct Case {
        PopupBase* popup;
        Size size;
        std::vector<std::pair<const char*, Vec2>> buttons;
        bool titled;
    };
    auto cb = record("x");
    // Yes stands at 0.71 of the width and No at 0.29: 213 and 87 for a width of 300. The lowest
    // row is at 56, and Yes and No move up to 108 when a Close button stands under them. A lone
    // button becomes cButton in the middle. The titled popup asked for at 280 by 100 grows to a
    // height of 216, while the untitled ones keep 150.
    const Case cases[] = {
        { PopupBase::create(Size(200, 150), "Yes", cb, "No", cb), Size(200, 150),
            { { "yButton", { 142, 56 } }, { "nButton", { 58, 56 } } }, false },
        { PopupBase::createNoTitlePopupSizeSpecification(Size(200, 150), "OK", cb, "", cb), Size(200, 150),
            { { "cButton", { 100, 56 } } }, false },
        { PopupBase::create(Size(300, 250), "Title", "Yes", cb, "No", cb, "Close", cb), Size(300, 250),
            { { "yButton", { 213, 108 } }, { "nButton", { 87, 108 } }, { "cButton", { 150, 56 } } }, true },
        // A close alone: empty yes and no texts leave their buttons out.
        { PopupBase::createPopupSizeSpecification(Size(300, 250), "Title", "", nullptr, "", nullptr, "Close", cb),
            Size(300, 250), { { "cButton", { 150, 56 } } }, true },
        // No blank yes or no above a lone close.
        { PopupBase::create(Size(300, 250), "Title", "", cb, "", cb, "Close", cb), Size(300, 250),
            { { "cButton", { 150, 56 } } }, true },
        { PopupBase::create(Size(300, 250), "Title", "Yes", cb, "No", cb, "", cb), Size(300, 250),
            { { "yButton", { 213, 56 } }, { "nButton", { 87, 56 } } }, true },
        { PopupBase::createPopupSizeSpecification(Size(280, 100), "Title", "OK", cb, "", cb, "", cb), Size(280, 216),
            { { "cButton", { 140, 56 } } }, true },
        { PopupBase::createTitlePopupOpenVeryMini("Title", "OK", cb), Size(300, 216), { { "cButton", { 150, 56 } } },
            true },
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.popup, nullptr);
        Node* base = c.popup->getBase();
        EXPECT_EQ(base->getContentSize(), c.size);
        EXPECT_EQ(c.popup->getContentSize(), c.size);
        // A title brings its label and two ornaments, hence three. With three buttons and a title
        // that makes 6 children, and the exact count also catches a blank button left behind.
        EXPECT_EQ(base->getChildrenCount(), c.buttons.size() + (c.titled ? 3 : 0));
        for (const auto& [name, position] : c.buttons) {
            SCOPED_TRACE(name);
            ASSERT_NE(base->getChildByName(name), nullptr);
            // The positions are fractions of the width worked out in floats, so they may miss the
            // whole numbers in the table by a rounding error.
            EXPECT_NEAR(base->getChildByName(name)->getPositionX(), position.x, 1e-4);
            EXPECT_NEAR(base->getChildByName(name)->getPositionY(), position.y, 1e-4);
        }
        EXPECT_EQ(handlers(c.popup), 1);
    }
    // Without buttons there is no handler: the back key stays with the screen.
    EXPECT_EQ(handlers(PopupBase::create(Size(100, 100), "", cb, "", cb)), 0);
}

// Screens set a one-line note about 80 points up, just over the button row at 56: every kind of
// button, arrows included, must stay under it.
TEST_F(PopupBaseTest, TheButtonRowStaysUnderANoteEightyPointsUp)
{
    auto cb = record("x");
    PopupBase* branch = PopupBase::createPopupSizeSpecification(Size(300, 250), "T", "Yes", cb, "No", cb, "", nullptr);
    PopupBase* open = PopupBase::createPopupSizeSpecification(Size(300, 250), "T", "", nullptr, "", nullptr, "OK", cb);
    ASSERT_TRUE(branch && open);
    Node* arrows = branch->getBase();
    // The two sized popups cover the Yes, No and Close buttons. The arrow and Other kinds are
    // added by hand at the centre position; that they overlap each other does not matter, since
    // each is compared only with the note.
    for (Node* button : { PopupBase::createYesArrowButton("Yes", cb), PopupBase::createNoArrowButton("No", cb),
             PopupBase::createOtherButton("Other", cb) }) {
        ASSERT_TRUE(button);
        button->setPosition(PopupBase::getButtonPosCenter(arrows->getContentSize()));
        arrows->addChild(button);
    }
    for (PopupBase* popup : { branch, open }) {
        Node* base = popup->getBase();
        engine::Label* note = engine::Label::createWithTTF("名前は後で変更できます", "FOT-RodinPro-B.otf", 10);
        note->setPosition(base->getContentSize().width / 2, 80);
        base->addChild(note);
        for (Node* child : base->getChildren()) {
            // Title and ornaments share this base, so only children with "Button" in their name
            // are measured. Note and buttons have the same parent, which lets their bounding boxes
            // be compared directly.
            if (child == note || child->getName().find("Button") == std::string::npos)
                continue;
            SCOPED_TRACE(child->getName());
            EXPECT_FALSE(child->getBoundingBox().intersectsRect(note->getBoundingBox()))
                << "the button reaches " << child->getBoundingBox().getMaxY() << ", the note's foot is at "
                << note->getBoundingBox().getMinY();
        }
    }
}

TEST_F(PopupBaseTest, TitlesAreTrimmedAndFramedByOrnaments)
{
    // A title of nothing but blanks is trimmed to empty and counts as no title. With the three
    // button texts empty too, the base stays without children.
    PopupBase* popup = PopupBase::create(Size(300, 200), "   ", "", nullptr, "", nullptr, "", nullptr);
    EXPECT_EQ(popup->getHeadTitle(), nullptr);
    EXPECT_EQ(popup->getBase()->getChildrenCount(), 0u);

    popup->addHeadTitle("  Item  list ", 14);
    engine::Label* title = popup->getHeadTitle();
    ASSERT_NE(title, nullptr);
    // Only the blanks at both ends go; the two spaces inside the title stay.
    EXPECT_EQ(title->getString(), "Item  list");
    EXPECT_EQ(title->getTextColor(), NamedColor::DEEPBROWN_4B);
    // The title is centred on the width, 300 / 2 = 150, and stands 26 below the top edge of the
    // 200 high frame.
    EXPECT_EQ(title->getPosition(), Vec2(150, 174));
    std::vector<engine::Sprite*> ornaments;
    for (Node* child : popup->getBase()->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            ornaments.push_back(sprite);
    ASSERT_EQ(ornaments.size(), 2u);
    float half = title->getContentSize().width / 2;
    float ornament = ornaments[0]->getContentSize().width / 2;
    // A gap of 10 separates title and ornament. For a title 80 wide and ornaments 20 wide the
    // centres would be 150 - 40 - 10 - 10 = 90 and, on the other side, 210. The left ornament is
    // expected first among the children.
    EXPECT_FLOAT_EQ(ornaments[0]->getPositionX(), 150 - half - ornament - 10);
    EXPECT_FLOAT_EQ(ornaments[1]->getPositionX(), 150 + half + ornament + 10);
    EXPECT_FLOAT_EQ(ornaments[0]->getPositionY(), 174 + 7);
    EXPECT_FLOAT_EQ(ornaments[1]->getRotation(), 180);

    popup->setHeadTitlePosY(100);
    EXPECT_FLOAT_EQ(title->getPositionY(), 100);
    // Moving the title takes the ornaments along, but at 6 above its new height, where
    // addHeadTitle with size 14 put them 7 above.
    EXPECT_FLOAT_EQ(ornaments[1]->getPositionY(), 106);
}

TEST_F(PopupBaseTest, AFrameAroundANode)
{
    struct Case {
        Size content;
        const char* yes;
        const char* no;
        const char* close;
        Size frame;
    };
    // The frame is at least 300 wide and leaves 50 above the content. Below it are 85 with buttons
    // and 25 without: 100 + 50 + 85 = 235, and 40 + 50 + 25 = 115. A content width of 340 is kept.
    const Case cases[] = {
        { Size(200, 100), "Yes", "No", "", Size(300, 235) },
        { Size(200, 100), "", "", "Close", Size(300, 235) },
        { Size(340, 40), "", "", "", Size(340, 115) },
    };
    for (const Case& c : cases) {
        Node* content = Node::create();
        // The size has to be set before the popup is made, because the frame is measured from it.
        content->setContentSize(c.content);
        PopupBase* popup = PopupBase::createWithNode(content, "Title", c.yes, nullptr, c.no, nullptr, c.close, nullptr);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getContentSize(), c.frame);
        EXPECT_EQ(content->getParent(), popup->getBase());
        EXPECT_EQ(content->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // The content hangs 50 below the frame's top. In the first row its centre is at 235 - 50 -
        // 50 = 135, so its lower edge is at 85.
        EXPECT_EQ(content->getPosition(), Vec2(c.frame.width / 2, c.frame.height - 50 - c.content.height / 2));
        // Only the buttons with a text stand: no blank ones in the room left for them.
        EXPECT_EQ(popup->getBase()->getChildByName("yButton") != nullptr, *c.yes != 0);
        EXPECT_EQ(popup->getBase()->getChildByName("nButton") != nullptr, *c.no != 0);
        EXPECT_EQ(popup->getBase()->getChildByName("cButton") != nullptr, *c.close != 0);
        // The content stands clear above the button row.
        const float contentBottom = content->getPositionY() - c.content.height / 2;
        for (const char* name : { "yButton", "nButton", "cButton" }) {
            if (Node* button = popup->getBase()->getChildByName(name)) {
                EXPECT_GE(contentBottom, button->getPositionY() + button->getContentSize().height / 2) << name;
            }
        }
    }
    // A null content is accepted and still gives a popup.
    EXPECT_NE(PopupBase::createWithNode(nullptr, "", "", nullptr, "", nullptr, "", nullptr), nullptr);
}

TEST_F(PopupBaseTest, ADisabledYesButtonIsGreyAndDeaf)
{
    PopupBase* popup = show(PopupBase::create(Size(240, 160), "Yes", record("yes"), "No", record("no")));
    popup->setYesButtonEnable(false);
    Node* yes = popup->getYesButton();
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->getColor(), NamedColor::GRAY);
    // The getter returns the inner button, and its parent is the layout that was placed on the
    // base, so the position is read there: 0.71 of 240 is 170.4.
    EXPECT_EQ(yes->getParent()->getPosition(), Vec2(0.71f * 240, 56));
    // A disabled button makes no sound either, so the log stays wholly empty. Enabling it again
    // must bring back both colour and answer on the same node.
    tap(centreOf(yes));
    EXPECT_TRUE(log.empty());
    popup->setYesButtonEnable(true);
    EXPECT_EQ(yes->getColor(), NamedColor::WHITE);
    tap(centreOf(yes));
    EXPECT_EQ(log, (Log { "se Se/General/ButtonYes.ogg", "yes yButton" }));
}

TEST_F(PopupBaseTest, CallbacksOnEnterAndOfTheBackKey)
{
    PopupBase* popup = PopupBase::create("Layouts/Popup/TitlePopupOpen.csb");
    int entered = 0;
    // Set before the popup is shown, because the callback runs when the popup enters the scene.
    // The count of 1 also shows that it is not run twice.
    popup->setOnEnter([&] { ++entered; });
    EXPECT_TRUE(popup->getOnEnter());
    show(popup);
    EXPECT_EQ(entered, 1);
    // A back callback with no back button: no sound, the callback gets nothing.
    popup->setAndroidBack(record("back"));
    EXPECT_TRUE(popup->getAndroidBack());
    backKey();
    EXPECT_EQ(log, (Log { "back ?" }));
}

} // namespace
