/*
 * Assembles popups in two ways: from a layout file that already holds its buttons, which are found
 * by name and wired in place, or around a frame of a given size, to which buttons loaded from
 * their own small layouts are added. Both ways end in initWithRoot and keep the frame under one
 * fixed name, through which buttons, title and content are reached. Each button wired or added
 * becomes the back key's answer in place of the one before, so the order of these calls decides
 * what the back key does.
 */
#include "ui/PopupBase.h"

#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchSe.h"
#include "ui/TouchWidget.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// How one kind of button is loaded, found, sounded and captioned.
struct Style {
    // Loaded by makeButton when no arrow is asked for.
    const char* file;
    // The variant with an arrow; the other and close styles repeat their plain file here.
    const char* arrowFile;
    // The widget's name inside its layout. addButton gives the same name to the loaded root, so
    // findButton can look for either form with it.
    const char* buttonName;
    // The layout's own caption, which gives the new label its height and is then hidden.
    const char* textName;
    const char* holderName; // the node a layout may keep the button in
    TouchSe sound;
    float labelX; // share of the button's width
    // When true the colour goes to the outline and the text keeps the label's default colour.
    bool outlined;
    engine::Color3B colour; // the outline, or the text when not outlined
};

// Layout files must name their frame this, as a direct child of their root, or getBase finds
// nothing and no button or title appears.
constexpr const char* kBaseName = "base_popup";
constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kButtonFontSize = 12.5f;
constexpr float kTitleFontSize = 14;
constexpr const char* kTitleOrnament = "Parts/General/TitleAcc.png";
constexpr std::int8_t kBackKeyPriority = 98;

// Sized popups with three buttons put yes and no on a row above the close
// button's (getButtonPosCenter's height).
constexpr float kUpperRow = 108;

// The layout or, when it cannot be loaded, an empty node: the popup then
// stays a frame of no size rather than no popup at all.
Node* loadLayout(const std::string& file)
{
    Node* root = engine::layout::createNode(file);
    return root ? root : Node::create();
}

// Holds its own copy of the callback, so the caller's may go out of scope; an empty one turns into
// a tap that only does nothing.
TouchWidget::Callback asWidgetCallback(const PopupBase::Callback& callback)
{
    return [callback](engine::ui::Widget* widget) {
        if (callback)
            callback(widget);
    };
}

// Strips plain spaces at both ends and keeps those inside; text of spaces alone becomes empty. For
// "  A B " first is 2 and last is 4, so 3 characters are kept: "A B".
std::string trimSpaces(const std::string& text)
{
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// At 0.65 the caption stands right of the middle: x is 65 on a button 100 wide.
const Style kYesStyle { "Layouts/General/YesButton.csb", "Layouts/General/YesButtonArrow.csb", "yButton", "yText",
    "YesButtonNode", TouchSe::Yes, 0.65f, true, NamedColor::DEEPBLUE };
const Style kNoStyle { "Layouts/General/NoButton.csb", "Layouts/General/NoButtonArrow.csb", "nButton", "nText",
    "NoButtonNode", TouchSe::No, 0.65f, true, NamedColor::DEEPYELLOW };
const Style kOtherStyle { "Layouts/General/OtherButton.csb", "Layouts/General/OtherButton.csb", "otherButton",
    "otherText", "OtherButtonNode", TouchSe::Select, 0.5f, false, NamedColor::DEEPGRAY };
const Style kCloseStyle { "Layouts/General/CloseButton.csb", "Layouts/General/CloseButton.csb", "cButton", "cText",
    "CloseButtonNode", TouchSe::Return, 0.65f, true, NamedColor::DEEPGREEN };
// The layout popups' own buttons: the open form's one button and the many
// form's third one are outlined green and sound as the table says.
const Style kOpenStyle { "", "", "yButton", "yText", "YesButtonNode", TouchSe::Return, 0.65f, true,
    NamedColor::DEEPGREEN };
// No file names, as wireLayoutButton uses this style on a button the popup's layout already holds
// and loads nothing.
const Style kManyOtherStyle { "", "", "otherButton", "otherText", "OtherButtonNode", TouchSe::Select, 0.65f, true,
    NamedColor::DEEPGREEN };

// Turns a button widget of a layout into a popup button: the pressed zoom,
// the touch sound and callback, the layout's caption node hidden (or made
// transparent) and the caption label in its place.
void wireButton(engine::ui::Button* button, const Style& style, const std::string& text,
    const PopupBase::Callback& callback, bool hideCaption)
{
    button->setPressedActionEnabled(true);
    TouchWidget::addTouchWidget(button, asWidgetCallback(callback), nullptr, nullptr, style.sound);
    const Size& size = button->getContentSize();
    float y = size.height / 2;
    // The caption may sit deeper than a direct child, so its position goes through world space
    // into the button's own space. Without a caption the label stays at half the button's height.
    if (Node* caption = engine::layout::findNodeByName(button, style.textName)) {
        Vec2 world = caption->getParent()->convertToWorldSpace(caption->getPosition());
        y = button->convertToNodeSpace(world).y;
        if (hideCaption)
            caption->setVisible(false);
        else
            caption->setOpacity(0);
    }
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kButtonFontSize);
    if (!label)
        return;
    if (style.outlined)
        label->enableOutline(engine::Color4B(style.colour, 255), 1);
    else
        label->setTextColor(engine::Color4B(style.colour, 255));
    // Only the height follows the layout's caption; x always comes from the style.
    label->setPosition(size.width * style.labelX, y);
    button->addChild(label);
}

engine::ui::Button* buttonIn(const Node* root, const char* name)
{
    if (!root)
        return nullptr;
    // A direct child wins over a deeper node of the same name, which matters when the name occurs
    // more than once.
    Node* found = root->getChildByName(name);
    if (!found)
        found = engine::layout::findNodeByName(root, name);
    // Null as well when the name belongs to a node that is not a button, so callers need just one
    // check.
    return dynamic_cast<engine::ui::Button*>(found);
}

const Style& styleOf(PopupBase::ButtonKind kind)
{
    using Kind = PopupBase::ButtonKind;
    switch (kind) {
    case Kind::Yes:
        return kYesStyle;
    case Kind::No:
        return kNoStyle;
    case Kind::Other:
        return kOtherStyle;
    case Kind::Close:
        return kCloseStyle;
    case Kind::Open:
        return kOpenStyle;
    case Kind::ManyOther:
        return kManyOtherStyle;
    }
    // Reached only by a value outside the enumerators.
    return kYesStyle;
}

// Returns the loaded root, not the button in it. If the layout cannot be loaded, the root is an
// empty node and nothing is wired.
Node* makeButton(const Style& style, const std::string& text, const PopupBase::Callback& callback, bool arrow)
{
    Node* root = loadLayout(arrow ? style.arrowFile : style.file);
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (engine::ui::Button* button = buttonIn(root, style.buttonName))
        wireButton(button, style, text, callback, true);
    return root;
}

} // namespace

// --- From a layout file ---

PopupBase* PopupBase::create(const std::string& file)
{
    auto* popup = new PopupBase();
    return engine::autoreleaseIfInitialised(popup, popup->init(file));
}

bool PopupBase::init(const std::string& file)
{
    return initWithRoot(loadLayout(file), true);
}

// The common end of every way to make a popup. Files ask for the back-key handler here, sized
// popups leave it to their first button.
bool PopupBase::initWithRoot(Node* root, bool withKeyboard)
{
    if (!Node::init())
        return false;
    m_layoutRoot = root;
    addChild(root);
    // The popup takes the size its base has on screen: a base of 300 by 200 at scale 0.5 gives 150
    // by 100. The root is then centred in that size.
    if (Node* base = root->getChildByName(kBaseName)) {
        const Size& size = base->getContentSize();
        setContentSize(Size(size.width * base->getScaleX(), size.height * base->getScaleY()));
        root->setAnchorPoint(Vec2(0.5f, 0.5f));
        root->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
    // Positioning a popup therefore places its centre.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    if (withKeyboard)
        addKeyboard();
    return true;
}

// A plain root holding the frame as the base; the back-key handler comes
// with the first button.
bool PopupBase::initSized(Node* frame)
{
    Node* root = Node::create();
    // The name has to be set before initWithRoot, which looks the base up to size the popup.
    frame->setName(kBaseName);
    root->addChild(frame);
    return initWithRoot(root, false);
}

PopupBase* PopupBase::createBranchFromFile(const std::string& file, const std::string& title,
    const std::string& yesText, const std::string& noText, const Callback& yesCallback, const Callback& noCallback)
{
    // Null when init failed, which is passed on to the caller unwired.
    PopupBase* popup = create(file);
    if (popup)
        popup->createBranchPopup(title, yesText, noText, yesCallback, noCallback);
    return popup;
}

PopupBase* PopupBase::createOpenFromFile(
    const std::string& file, const std::string& title, const std::string& text, const Callback& callback)
{
    PopupBase* popup = create(file);
    if (popup)
        popup->createOpenPopup(title, text, callback);
    return popup;
}

PopupBase* PopupBase::createTitlePopupBranchMini(const std::string& title, const std::string& yesText,
    const std::string& noText, const Callback& yesCallback, const Callback& noCallback)
{
    return createBranchFromFile(
        "Layouts/Popup/TitlePopupBranchMini.csb", title, yesText, noText, yesCallback, noCallback);
}

PopupBase* PopupBase::createTitlePopupBranch(const std::string& title, const std::string& yesText,
    const std::string& noText, const Callback& yesCallback, const Callback& noCallback)
{
    return createBranchFromFile("Layouts/Popup/TitlePopupBranch.csb", title, yesText, noText, yesCallback, noCallback);
}

PopupBase* PopupBase::createTitlePopupBranchBig(const std::string& title, const std::string& yesText,
    const std::string& noText, const Callback& yesCallback, const Callback& noCallback)
{
    return createBranchFromFile(
        "Layouts/Popup/TitlePopupBranchBig.csb", title, yesText, noText, yesCallback, noCallback);
}

PopupBase* PopupBase::createPopupBranchMini(
    const std::string& yesText, const std::string& noText, const Callback& yesCallback, const Callback& noCallback)
{
    // The empty title makes createBranchPopup skip the title label.
    return createBranchFromFile("Layouts/Popup/PopupBranchMini.csb", "", yesText, noText, yesCallback, noCallback);
}

PopupBase* PopupBase::createTitlePopupOpenMini(
    const std::string& title, const std::string& text, const Callback& callback)
{
    return createOpenFromFile("Layouts/Popup/TitlePopupOpenMini.csb", title, text, callback);
}

PopupBase* PopupBase::createTitlePopupOpen(const std::string& title, const std::string& text, const Callback& callback)
{
    return createOpenFromFile("Layouts/Popup/TitlePopupOpen.csb", title, text, callback);
}

PopupBase* PopupBase::createTitlePopupOpenBig(
    const std::string& title, const std::string& text, const Callback& callback)
{
    return createOpenFromFile("Layouts/Popup/TitlePopupOpenBig.csb", title, text, callback);
}

PopupBase* PopupBase::createTitlePopupOpenOption(
    const std::string& title, const std::string& text, const Callback& callback)
{
    return createOpenFromFile("Layouts/Popup/OptionPopup.csb", title, text, callback);
}

// Wires a button the layout already has; a layout without it leaves the previous back-key answer
// in place.
void PopupBase::wireLayoutButton(ButtonKind kind, const std::string& text, const Callback& callback)
{
    const Style& style = styleOf(kind);
    engine::ui::Button* button = buttonIn(getBase(), style.buttonName);
    if (!button)
        return;
    // The caption is made transparent here rather than invisible, unlike in makeButton.
    wireButton(button, style, text, callback, false);
    m_backButton = button;
    m_backCallback = callback;
}

void PopupBase::createBranchPopup(const std::string& title, const std::string& yesText, const std::string& noText,
    const Callback& yesCallback, const Callback& noCallback)
{
    if (!title.empty())
        addHeadTitle(title, kTitleFontSize);
    wireLayoutButton(ButtonKind::Yes, yesText, yesCallback);
    // The back key answers no.
    wireLayoutButton(ButtonKind::No, noText, noCallback);
}

void PopupBase::createManyBranchPopup(const std::string& title, const std::string& yesText, const std::string& noText,
    const std::string& otherText, const Callback& yesCallback, const Callback& noCallback,
    const Callback& otherCallback)
{
    if (!title.empty())
        addHeadTitle(title, kTitleFontSize);
    // The no button is wired last so that the back key answers no, not the third button.
    wireLayoutButton(ButtonKind::Yes, yesText, yesCallback);
    wireLayoutButton(ButtonKind::ManyOther, otherText, otherCallback);
    wireLayoutButton(ButtonKind::No, noText, noCallback);
}

void PopupBase::createOpenPopup(const std::string& title, const std::string& text, const Callback& callback)
{
    if (!title.empty())
        addHeadTitle(title, kTitleFontSize);
    // The open form's one button has the yes button's name, so getYesButton finds it, and it is
    // also what the back key answers.
    wireLayoutButton(ButtonKind::Open, text, callback);
}

// --- With a size ---

PopupBase* PopupBase::createSized(Node* frame)
{
    auto* popup = new PopupBase();
    return engine::autoreleaseIfInitialised(popup, popup->initSized(frame));
}

PopupBase* PopupBase::create(const Size& size, const std::string& yesText, const Callback& yesCallback,
    const std::string& noText, const Callback& noCallback)
{
    // This form has neither a title nor a close text: a no text gives two buttons, a yes text
    // alone gives one in the centre.
    PopupBase* popup = createSized(Layout::makePopupFrame(size));
    if (popup)
        popup->addTitledButtons(yesText, yesCallback, noText, noCallback, "", nullptr);
    return popup;
}

PopupBase* PopupBase::createNoTitlePopupSizeSpecification(const Size& size, const std::string& yesText,
    const Callback& yesCallback, const std::string& noText, const Callback& noCallback)
{
    return create(size, yesText, yesCallback, noText, noCallback);
}

// With a close text, yes and no stand above it when they have a text (a
// button without one is blank); else yes and no; else a close button
// carries the yes text.
void PopupBase::addTitledButtons(const std::string& yesText, const Callback& yesCallback, const std::string& noText,
    const Callback& noCallback, const std::string& closeText, const Callback& closeCallback)
{
    // In each branch the button the back key should answer is added last: close if there is one,
    // otherwise no. With all three texts empty no button is added, and so no back-key handler
    // either.
    const Size& frame = getBase()->getContentSize();
    if (!closeText.empty()) {
        // The two shares mirror each other about the middle: in a frame 300 wide yes stands at 213
        // and no at 87.
        if (!yesText.empty())
            addYesButton(Vec2(0.71f * frame.width, kUpperRow), yesText, yesCallback, false);
        if (!noText.empty())
            addNoButton(Vec2(0.29f * frame.width, kUpperRow), noText, noCallback, false);
        addCloseButton(getButtonPosCenter(frame), closeText, closeCallback);
    } else if (!noText.empty()) {
        // Here yes is added even when its text is empty, since only the no text is tested.
        addYesButton(getButtonPosRight(frame), yesText, yesCallback, false);
        addNoButton(getButtonPosLeft(frame), noText, noCallback, false);
    } else if (!yesText.empty()) {
        // A lone yes is really a close button, with that look and sound; getCloseButton finds it
        // and getYesButton does not.
        addCloseButton(getButtonPosCenter(frame), yesText, yesCallback);
    }
}

PopupBase* PopupBase::create(const Size& size, const std::string& title, const std::string& yesText,
    const Callback& yesCallback, const std::string& noText, const Callback& noCallback, const std::string& closeText,
    const Callback& closeCallback)
{
    PopupBase* popup = createSized(Layout::makePopupScrew(size));
    if (!popup)
        return nullptr;
    popup->addTitledButtons(yesText, yesCallback, noText, noCallback, closeText, closeCallback);
    popup->addHeadTitle(title, kTitleFontSize);
    return popup;
}

PopupBase* PopupBase::createPopupSizeSpecification(const Size& size, const std::string& title,
    const std::string& yesText, const Callback& yesCallback, const std::string& noText, const Callback& noCallback,
    const std::string& closeText, const Callback& closeCallback)
{
    // Raises low frames to 216 and leaves taller ones alone: 300 by 180 is made 300 by 216.
    return create(Size(size.width, std::max(size.height, 216.0f)), title, yesText, yesCallback, noText, noCallback,
        closeText, closeCallback);
}

PopupBase* PopupBase::createTitlePopupOpenVeryMini(
    const std::string& title, const std::string& text, const Callback& callback)
{
    return create(Size(300, 216), title, text, callback, "", nullptr, "", nullptr);
}

PopupBase* PopupBase::createWithNode(Node* content, const std::string& title, const std::string& yesText,
    const Callback& yesCallback, const std::string& noText, const Callback& noCallback, const std::string& closeText,
    const Callback& closeCallback)
{
    auto* popup = new PopupBase();
    return engine::autoreleaseIfInitialised(
        popup, popup->init(content, title, yesText, yesCallback, noText, noCallback, closeText, closeCallback));
}

bool PopupBase::init(Node* content, const std::string& title, const std::string& yesText, const Callback& yesCallback,
    const std::string& noText, const Callback& noCallback, const std::string& closeText, const Callback& closeCallback)
{
    // Content may be null; it then counts as size zero, and the popup gets only its frame, title
    // and buttons.
    Size own = content ? content->getContentSize() : Size();
    // Adds 75 to the content's height, and 60 more below when there is a button. Content of 200 by
    // 120 with a close text gives 300 by 255.
    Size size(std::max(own.width, 300.0f), own.height + 75);
    // The button row needs its room whichever button stands in it: a popup
    // whose only button is its close would put the close over its content.
    if (!yesText.empty() || !noText.empty() || !closeText.empty())
        size.height += 60;
    if (!initSized(Layout::makePopupScrew(size)))
        return false;
    addTitledButtons(yesText, yesCallback, noText, noCallback, closeText, closeCallback);
    addHeadTitle(title, kTitleFontSize);
    if (content) {
        Node* base = getBase();
        // A layer may ignore its anchor for positioning, so both settings are needed for the
        // position below to mean the content's centre.
        content->setAnchorPoint(Vec2(0.5f, 0.5f));
        content->setIgnoreAnchorPointForPosition(false);
        // Puts the content's top edge 50 below the base's: with a base 255 high and content 120
        // high the centre is at 145, leaving 85 free underneath.
        content->setPosition(base->getContentSize().width / 2, base->getContentSize().height - 50 - own.height / 2);
        base->addChild(content);
    }
    // Reported as made whatever the content: callers never check.
    return true;
}

// --- Buttons ---

Node* PopupBase::createYesButton(const std::string& text, const Callback& callback, bool arrow)
{
    return makeButton(kYesStyle, text, callback, arrow);
}

Node* PopupBase::createYesArrowButton(const std::string& text, const Callback& callback)
{
    return createYesButton(text, callback, true);
}

Node* PopupBase::createNoButton(const std::string& text, const Callback& callback, bool arrow)
{
    return makeButton(kNoStyle, text, callback, arrow);
}

Node* PopupBase::createNoArrowButton(const std::string& text, const Callback& callback)
{
    return createNoButton(text, callback, true);
}

Node* PopupBase::createOtherButton(const std::string& text, const Callback& callback)
{
    return makeButton(kOtherStyle, text, callback, false);
}

Node* PopupBase::createCloseButton(const std::string& text, const Callback& callback)
{
    return makeButton(kCloseStyle, text, callback, false);
}

void PopupBase::addButton(
    ButtonKind kind, const Vec2& position, const std::string& text, const Callback& callback, bool arrow)
{
    // Without a base this returns before anything is loaded, and the back key's answer stays as it
    // was.
    const Style& style = styleOf(kind);
    Node* base = getBase();
    if (!base)
        return;
    Node* root = makeButton(style, text, callback, arrow);
    root->setPosition(position);
    // Named after the widget inside it, so the base has a yButton that itself holds a yButton;
    // getYesButton relies on this.
    base->addChild(root, 0, std::string(style.buttonName));
    // Called for every button, though only the first call adds a handler.
    addKeyboard();
    // The back key needs the widget, not the root around it, as its callback is given the same
    // node a tap would give.
    m_backButton = buttonIn(root, style.buttonName);
    m_backCallback = callback;
}

void PopupBase::addYesButton(const Vec2& position, const std::string& text, const Callback& callback, bool arrow)
{
    addButton(ButtonKind::Yes, position, text, callback, arrow);
}

void PopupBase::addYesArrowButton(const Vec2& position, const std::string& text, const Callback& callback)
{
    addButton(ButtonKind::Yes, position, text, callback, true);
}

void PopupBase::addNoButton(const Vec2& position, const std::string& text, const Callback& callback, bool arrow)
{
    addButton(ButtonKind::No, position, text, callback, arrow);
}

void PopupBase::addNoArrowButton(const Vec2& position, const std::string& text, const Callback& callback)
{
    addButton(ButtonKind::No, position, text, callback, true);
}

void PopupBase::addOtherButton(const Vec2& position, const std::string& text, const Callback& callback)
{
    addButton(ButtonKind::Other, position, text, callback, false);
}

void PopupBase::addCloseButton(const Vec2& position, const std::string& text, const Callback& callback)
{
    addButton(ButtonKind::Close, position, text, callback, false);
}

Node* PopupBase::findButton(ButtonKind kind) const
{
    const Style& style = styleOf(kind);
    Node* base = getBase();
    if (!base)
        return nullptr;
    // Covers an added button and one lying directly in the layout's base; the holder below covers
    // layouts that wrap theirs in a node.
    if (Node* button = base->getChildByName(style.buttonName))
        return button;
    if (Node* holder = base->getChildByName(style.holderName))
        return holder->getChildByName(style.buttonName);
    return nullptr;
}

Node* PopupBase::getYesButton() const
{
    Node* button = findButton(ButtonKind::Yes);
    // An added yes button is the loaded layout, named like the button in it.
    if (button && button->getChildByName(kYesStyle.buttonName))
        return button->getChildByName(kYesStyle.buttonName);
    return button;
}

Node* PopupBase::getNoButton() const
{
    // For an added button this is the loaded root, which carries the button's name.
    return findButton(ButtonKind::No);
}

Node* PopupBase::getCloseButton() const
{
    return findButton(ButtonKind::Close);
}

Node* PopupBase::getOtherButton() const
{
    return findButton(ButtonKind::Other);
}

void PopupBase::setYesButtonEnable(bool enabled)
{
    // Enabling works on the widget, which is why getYesButton looks inside an added root. Without
    // a yes button the call does nothing.
    auto* button = dynamic_cast<engine::ui::Widget*>(getYesButton());
    if (!button)
        return;
    button->setEnabled(enabled);
    button->setColor(enabled ? NamedColor::WHITE : NamedColor::GRAY);
}

Vec2 PopupBase::getButtonPosRight(const Node* node)
{
    // A null node counts as size zero.
    return getButtonPosRight(node ? node->getContentSize() : Size());
}

Vec2 PopupBase::getButtonPosLeft(const Node* node)
{
    return getButtonPosLeft(node ? node->getContentSize() : Size());
}

Vec2 PopupBase::getButtonPosCenter(const Node* node)
{
    return getButtonPosCenter(node ? node->getContentSize() : Size());
}

// --- Title and parts ---

void PopupBase::addHeadTitle(const std::string& text, float fontSize)
{
    Node* base = getBase();
    // Trimmed first, so a title of spaces counts as none: neither label nor ornaments are made.
    std::string title = trimSpaces(text);
    if (!base || title.empty())
        return;
    const Size& size = base->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(title, kFont, fontSize);
    if (!label)
        return;
    label->setTextColor(NamedColor::DEEPBROWN_4B);
    // The title's position is 26 below the base's top edge, at 190 in a base 216 high.
    label->setPosition(size.width / 2, size.height - 26);
    base->addChild(label);
    m_titleLabel = label;

    engine::Sprite* left = engine::Sprite::create(kTitleOrnament);
    engine::Sprite* right = engine::Sprite::create(kTitleOrnament);
    // Ornaments come as a pair or not at all; the title stays either way.
    if (!left || !right)
        return;
    // Both use the same image, turned half round for the right side.
    right->setRotation(180);
    base->addChild(left);
    base->addChild(right);
    m_leftOrnament = left;
    m_rightOrnament = right;
    // Half the font size above the label's position, rounded down: 7 for a size of 14.
    placeEdgeOrnaments(label->getPositionY() + std::floor(fontSize / 2));
}

void PopupBase::placeEdgeOrnaments(float y)
{
    // The members are set only once both ornaments are in place, so a popup without a title passes
    // through here unchanged.
    if (!m_titleLabel || !m_leftOrnament || !m_rightOrnament)
        return;
    float x = m_titleLabel->getPositionX();
    float halfLabel = m_titleLabel->getContentSize().width / 2;
    // Leaves a gap of 10 between label and ornament. With the label at 150 and 80 wide and
    // ornaments 20 wide, their centres are at 90 and 210.
    m_leftOrnament->setPosition(x - halfLabel - m_leftOrnament->getContentSize().width / 2 - 10, y);
    m_rightOrnament->setPosition(x + halfLabel + m_rightOrnament->getContentSize().width / 2 + 10, y);
}

void PopupBase::setHeadTitlePosY(float y)
{
    if (!m_titleLabel)
        return;
    m_titleLabel->setPositionY(y);
    // The ornaments follow the title at a fixed 6 above it, whatever the font size.
    placeEdgeOrnaments(y + 6);
}

Node* PopupBase::getBase() const
{
    // Looked up by name on each call and only among the root's direct children, so the result is
    // null before init has set the root.
    return m_layoutRoot ? m_layoutRoot->getChildByName(kBaseName) : nullptr;
}

Node* PopupBase::getCsbChildNode(const std::string& name) const
{
    return m_layoutRoot ? m_layoutRoot->getChildByName(name) : nullptr;
}

Node* PopupBase::getCsbChildNode(int tag) const
{
    return m_layoutRoot ? m_layoutRoot->getChildByTag(tag) : nullptr;
}

void PopupBase::addKeyboard()
{
    // The name marks a handler already there, which lets every added button call this freely.
    if (getChildByName(KeyBoardBase::kName))
        return;
    KeyBoardBase* handler = KeyBoardBase::create(kBackKeyPriority);
    if (!handler)
        return;
    // The handler asks the popup at the time of the key press, so later buttons change the answer
    // without touching the handler.
    handler->setCallBackAndroidBackKey([this] { onAndroidBack(); });
    addChild(handler);
}

void PopupBase::onAndroidBack()
{
    // A last button given no callback leaves the key without effect, and without a sound.
    if (!m_backCallback)
        return;
    // The callback may well close this popup, so the button is held and the callback copied into
    // locals before the call; running the members directly could destroy them while in use.
    engine::RefPtr<Node> button = m_backButton;
    TouchWidget::playChildTouchSe(button.get());
    Callback callback = m_backCallback;
    callback(button.get());
}

// The hook runs at every entry, not just the first, and after the node's own entry is done.
void PopupBase::onEnter()
{
    Node::onEnter();
    if (m_onEnter)
        m_onEnter();
}
