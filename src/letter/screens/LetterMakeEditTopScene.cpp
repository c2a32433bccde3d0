/*
 * Builds the letter editor around its own copy of the letter and routes the player's taps. Setup
 * lays out the paper, avatars, tools and page arrows once; the parts that depend on the current
 * page are filled in afterwards by a redraw and an arrow check, which also run after a page move.
 * A move therefore changes the letter first and refreshes the screen second. The tools hand the
 * letter on to popups or to screens opened through functions registered from outside. The entry
 * code decides which notice appears when the screen comes up and, in the tutorial, where the tour
 * picks up.
 */
#include "letter/screens/LetterMakeEditTopScene.h"

#include "letter/data/LetterAdvScript.h"
#include "letter/data/LetterPageRules.h"
#include "letter/screens/LetterLimitationPopup.h"
#include "letter/screens/LetterMakeEditPopups.h"
#include "letter/screens/LetterMakeEditToolPopups.h"
#include "letter/screens/LetterMakeTitleInputScenes.h"
#include "letter/screens/LetterScreenParts.h"
#include "letter/screens/LetterTopScene.h"

#include "avatar/AvatarAnimLobby.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "reward/data/Item.h"
#include "reward/data/UserItem.h"
#include "story/data/AdvResource.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <utility>

namespace {

// One table shared by every editor. As a static inside a function it is built on the first call,
// so an opener can be registered before an editor exists. The slots start as empty functions,
// which callbackTool tests before calling.
std::array<LetterMakeEditTopScene::ToolOpener, LetterMakeEditTopScene::ToolCount>& toolOpeners()
{
    static std::array<LetterMakeEditTopScene::ToolOpener, LetterMakeEditTopScene::ToolCount> installed;
    return installed;
}

// Held like the tool openers; while it is empty startPreview gives up at once.
LetterMakeEditTopScene::PreviewOpener& previewOpener()
{
    static LetterMakeEditTopScene::PreviewOpener installed;
    return installed;
}

constexpr const char* kArrow = "Parts/Ad/IconTextMove.png";

// Takes the result of a scene factory directly: a null scene pushes nothing and leaves the current
// screen in place.
void push(engine::Scene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

// A framed button with its label that grows while pressed.
engine::Node* labelledButton(engine::Scale9Sprite* frame, const std::string& text, const engine::Color4B& outline,
    float pressed, std::function<void()> action)
{
    const engine::Size size = frame->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(text, LetterScreenParts::kFont, 13);
    label->setTextColor(NamedColor::WHITE_4B);
    label->enableOutline(outline, 1);
    label->setLineHeight(label->getLineHeight() * 0.6f);
    label->setPosition(size.width / 2, size.height / 2);
    frame->addChild(label);
    // The action is moved into the handler because it has to outlive this call. The grow factor is
    // set only when a touch node came back.
    if (TouchNode* touch = TouchNode::addTouchNode(
            frame, [action = std::move(action)](engine::Ref*) { action(); }, nullptr, nullptr, nullptr, nullptr,
            nullptr, TouchSe::Select))
        touch->setScaleFlg(true, 0, pressed);
    return frame;
}

} // namespace

// A later registration replaces the earlier one. callbackTool looks up the table for Stationery,
// Background and FixedPhrase; the other three tools have fixed destinations.
void LetterMakeEditTopScene::setToolOpener(Tool tool, ToolOpener opener)
{
    // ToolCount is itself a value of the enum, so the test keeps the index inside the array.
    if (tool < ToolCount)
        toolOpeners()[tool] = std::move(opener);
}

void LetterMakeEditTopScene::setPreviewOpener(PreviewOpener opener) { previewOpener() = std::move(opener); }

MyScene* LetterMakeEditTopScene::scene(const SendLetterData& letter, std::uint8_t entryCode)
{
    return LetterScreenParts::sceneOf(create(letter, entryCode), "LetterMakeEditTopScene");
}

// init runs while the arguments are evaluated, so the helper receives the layer together with the
// finished result of its setup.
LetterMakeEditTopScene* LetterMakeEditTopScene::create(const SendLetterData& letter, std::uint8_t entryCode)
{
    auto* layer = new LetterMakeEditTopScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(letter, entryCode));
}

// Copies the letter, then builds from the bottom panel upwards, since the paper, plate and message
// button take their places from the panel and the paper. The page-dependent drawing comes last,
// followed by the tour.
bool LetterMakeEditTopScene::init(const SendLetterData& letter, std::uint8_t entryCode)
{
    if (!engine::Layer::init())
        return false;
    m_letter = letter;
    m_entryCode = entryCode;
    // Read once and kept, so the message button's colour, callbackMessage and the sent notice
    // agree for this editor's lifetime. callbackClose asks again instead.
    m_tutorialRunning = !LetterScreenParts::tutorialDone();
    LetterPageRules::currentPage(m_letter);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    // A background id of 0 means none was chosen and gives the default picture. The picture is
    // aligned to the top edge: in a visible height of 568, one 600 high is centred at 268 and its
    // lowest 32 units fall below the screen.
    engine::Sprite* background
        = m_letter.bgId != 0 ? AdvResource::getAdvBgImg(m_letter.bgId) : Layout::createSpriteOrEmpty("Bg/BgEquipTop.png");
    if (background) {
        background->setPosition(
            origin.x + visible.width / 2, origin.y + visible.height - background->getContentSize().height / 2);
        addChild(background, -2);
    }
    // The draw order is a ladder the later nodes rely on: background -2, avatars 1, this panel 21,
    // paper 22, plates and message button 23, tool frame 24, header 25.
    const float panelHeight = visible.height * 0.3f;
    engine::Scale9Sprite* panel = Layout::makeAdBase(engine::Size(visible.width, panelHeight));
    panel->setPosition(origin.x + visible.width / 2, origin.y + panelHeight / 2);
    addChild(panel, 21);

    // Stays 0 when no header could be made; the tool frame then moves up into its place.
    float headerHeight = 0;
    if (HeaderEx* header = HeaderEx::createClose("手紙作成", [this] { callbackClose(); })) {
        headerHeight = header->getContentSize().height;
        header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight / 2);
        addChild(header, 25);
    }

    // The image comes from the player's own item data when there is some. An item id of 0 in the
    // answer means no data, and the image id carried in the letter is used.
    const UserItemData owned = UserItem::getInstance()->getData(m_letter.itemId);
    engine::Sprite* stationery
        = Item::getItemStationeryImg(owned.item_id != 0 ? owned.img_id : m_letter.stationeryImgId);
    if (!stationery)
        stationery = Layout::createSpriteOrEmpty("");
    const engine::Size paper = stationery->getContentSize();
    // The paper's top edge lies 45 below the panel's top whatever its height: with a panel of 170
    // and a paper of 100 the centre is at 75 and the top at 125.
    stationery->setPosition(origin.x + visible.width / 2, origin.y + panelHeight - 45 - paper.height / 2);
    addChild(stationery, 22);
    m_pageLabel = engine::Label::createWithTTF("", LetterScreenParts::kFont, 12);
    // Anchored at its top left so that longer text grows down the paper; the width set below keeps
    // lines inside it.
    m_pageLabel->setAnchorPoint({ 0, 1 });
    m_pageLabel->setPosition(17, paper.height - 28.75f);
    m_pageLabel->enableOutline(NamedColor::BLACK_4B, 1);
    m_pageLabel->setLineHeight(m_pageLabel->getLineHeight() * 0.6f);
    m_pageLabel->setDimensions(paper.width - 10, 0);
    stationery->addChild(m_pageLabel);

    engine::Scale9Sprite* plate = Layout::makeMountBlackFrameYellowCircle(engine::Size(170, 32));
    // Subtracting a negative half height adds it, giving the upper left corner: a 300 by 100 paper
    // centred at (160, 75) has it at (10, 125).
    const engine::Vec2 paperTopLeft = stationery->getPosition() - engine::Vec2(paper.width / 2, -paper.height / 2);
    // 85 is half the plate's width, so its left edge sits 5 inside the paper's. The plate
    // straddles the paper's top edge, as the message button does on the right.
    plate->setPosition(paperTopLeft.x + 5 + 85, paperTopLeft.y);
    addChild(plate, 23);
    engine::Label* name = engine::Label::createWithTTF(m_letter.sendName, LetterScreenParts::kFont, 12);
    name->setTextColor(NamedColor::DEEPYELLOW_4B);
    name->setAnchorPoint({ 0, 0.5f });
    name->setPosition(15, 16);
    plate->addChild(name);

    engine::Sprite* message = Layout::createSpriteOrEmpty("Parts/Letter/ButtonEditMessage.png");
    message->setPosition(
        paperTopLeft.x + paper.width - 5 - message->getContentSize().width / 2, paperTopLeft.y);
    message->setName("letter_message");
    addChild(message, 23);
    // The chat limit is ignored during the tutorial because the tour leads through the message
    // edit. Otherwise the button is only greyed: it stays pressable, and callbackMessage makes the
    // same test and shows the limitation notice.
    const bool ageLocked = !m_tutorialRunning && UserData::getInstance()->isChatLimit();
    if (ageLocked)
        message->setColor(engine::Color3B(128, 128, 128));
    if (TouchNode* touch = TouchNode::addTouchNode(
            message, [this](engine::Ref*) { callbackMessage(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select))
        touch->setScaleFlg(true, 0, 1.2f);
    m_messageButton = message;

    // The avatar positions are laid out on a width of 320, centred on wider screens: at 360 the
    // margin is 20, putting the addressee at 113 and the sender at 253.
    const float column = (visible.width - 320) / 2;
    if (AvatarAnimLobby* addressee = AvatarAnimLobby::create(2)) {
        addressee->changeAppearance(m_letter.recieveAppearance);
        addressee->setPosition(origin.x + column + 93, origin.y + 224);
        addressee->playMotionWait(true, nullptr);
        addChild(addressee, 1);
    }
    // Mirrored by negating the horizontal scale, which keeps its size. No motion is started here:
    // drawUpdate does so with the page's expression, through m_senderFigure.
    if (AvatarAnimLobby* sender = AvatarAnimLobby::create(2)) {
        sender->changeAppearance(m_letter.sendAppearance);
        sender->setPosition(origin.x + column + 233, origin.y + 224);
        sender->setScaleX(-sender->getScaleX());
        addChild(sender, 1);
        m_senderFigure = sender;
    }

    // 80 is half the frame's height, leaving a gap of 10 under the header: with 568 visible and a
    // header of 50 the centre is at 428 and the top edge at 508.
    addTools(engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height - headerHeight - 10 - 80));
    addPageControl(engine::Vec2(origin.x + visible.width / 2, origin.y + panelHeight));
    // Must follow addPageControl, which creates the counter label and the two masks that these
    // calls write to without a null check.
    drawUpdate();
    arrowCallBackCheck();
    // Entry 0 starts the tour at once. Codes 1 to 5 go through tutorialPopAfter in a scheduled
    // call, since the layer is not in a scene yet during init. From kEntrySent up no section
    // starts here; the sent notice moves on by itself.
    if (m_tutorialRunning) {
        if (m_entryCode == 0) {
            tutorialInitiraize();
            tutorialSectionFirst();
        } else if (m_entryCode < kEntrySent) {
            scheduleOnce([this](float) { tutorialPopAfter(); }, 0, "tutorial_pop_after");
        }
    }
    return true;
}

// Lays the six buttons out in two columns and three lines from one table, and keeps them in
// m_tools, where the tour finds its targets.
void LetterMakeEditTopScene::addTools(const engine::Vec2& frameCentre)
{
    const engine::Size frameSize(250, 160);
    engine::Scale9Sprite* frame = Layout::makePopupFrame(frameSize);
    frame->setPosition(frameCentre);
    addChild(frame, 24);
    // The four changes share a translucent field, a brown line between its
    // two columns.
    engine::Scale9Sprite* field = Layout::makeLightBrownBase(kToolFieldSize);
    field->setOpacity(kToolFieldOpacity);
    field->setPosition(125, 105);
    frame->addChild(field, 0, kToolFieldTag);
    engine::Sprite* line = Layout::createSpriteOrEmpty("Telescopic/General/VerticalLineBrown.png");
    const engine::Size lineSize = line->getContentSize();
    if (lineSize.width > 0 && lineSize.height > 0)
        line->setScale(1.5f / lineSize.width, (kToolFieldSize.height - 10) / lineSize.height);
    line->setPosition(kToolFieldSize.width / 2, kToolFieldSize.height / 2);
    field->addChild(line, 0, kToolFieldLineTag);
    struct Row {
        const char* label;
        float y;
        bool big;
    };
    // The order must match the Tool enum, because the row index is cast to a Tool below. Even rows
    // go left and odd ones right: FixedPhrase is 3, so it lands at x 180, y 83.5.
    static constexpr Row kRows[ToolCount] = { { "便箋変更", 126.5f, false }, { "表情変更", 126.5f, false },
        { "背景変更", 83.5f, false }, { "定型文", 83.5f, false }, { "プレビュー", 30, true }, { "送信", 30, true } };
    const engine::Size size(100, 40);
    for (std::uint8_t i = 0; i < ToolCount; ++i) {
        const Row& row = kRows[i];
        engine::Scale9Sprite* button = !row.big ? Layout::makeYellowBtn(size)
            : i == Preview                      ? Layout::makeThickSquareBlue(size)
                                                : Layout::makeThickSquareRed(size);
        const engine::Color4B outline = !row.big ? NamedColor::BLACK_4B
            : i == Preview                       ? NamedColor::DEEPBLUE_4B
                                                 : NamedColor::DEEPRED_4B;
        // Copied per turn of the loop so that each handler keeps its own tool.
        const auto tool = static_cast<Tool>(i);
        engine::Node* node = labelledButton(button, row.label, outline, 1.05f, [this, tool] { callbackTool(tool); });
        node->setPosition(frameSize.width / 2 + (i % 2 == 0 ? -55.0f : 55.0f), row.y);
        frame->addChild(node, 1);
        // The mount is a sibling drawn under the button, not its child, so it keeps still while
        // the button grows. It measures 105 by 44 and is tagged 54 for preview and 55 for send.
        if (row.big) {
            engine::Scale9Sprite* mount = Layout::makeLightBrownBase(engine::Size(size.width * 1.05f, size.height * 1.1f));
            mount->setPosition(node->getPosition());
            frame->addChild(mount, 0, kToolMountTag + i);
        }
        m_tools[i] = node;
    }
}

// Places the counter with an arrow at either end of its plate. The touch stays on the arrow
// whether or not it is masked; the page callbacks decide if a move is possible.
void LetterMakeEditTopScene::addPageControl(const engine::Vec2& centre)
{
    engine::Scale9Sprite* plate = Layout::makeClearBtn(engine::Size(90, 40));
    plate->setPosition(centre);
    addChild(plate, 23);
    m_counterLabel = engine::Label::createWithTTF(
        "", LetterScreenParts::kFont, 12, engine::Size::ZERO, engine::TextHAlignment::Center);
    m_counterLabel->setLineHeight(m_counterLabel->getLineHeight() * 0.6f);
    m_counterLabel->setPosition(45, 20);
    plate->addChild(m_counterLabel);
    // Builds one arrow and returns its black mask, which the caller keeps. The mask is a child of
    // the arrow, so it turns with it and covers it exactly.
    const auto arrow = [this, plate](float rotation, float x, std::function<void()> action) {
        engine::Sprite* picture = Layout::createSpriteOrEmpty(kArrow);
        picture->setRotation(rotation);
        picture->setPosition(x, 20);
        plate->addChild(picture, 1);
        TouchNode::addTouchNode(picture, [action = std::move(action)](engine::Ref*) { action(); }, nullptr, nullptr,
            nullptr, nullptr, nullptr, TouchSe::Select);
        engine::Sprite* mask = Layout::createSpriteOrEmpty(kArrow);
        mask->setColor(engine::Color3B(0, 0, 0));
        // A starting value only: arrowCallBackCheck sets 0 or 255 before init ends.
        mask->setOpacity(150);
        mask->setPosition(picture->getContentSize().width / 2, picture->getContentSize().height / 2);
        picture->addChild(mask, 1);
        return mask;
    };
    m_forwardMask = arrow(-90, 90, [this] { callBackPageAdvance(); });
    m_backMask = arrow(90, 0, [this] { callBackPageReturn(); });
}

// Redraws what belongs to the current page. The counter's second number is the page limit from the
// definitions, not the pages written so far: page 2 with a limit of 5 reads "2/5".
void LetterMakeEditTopScene::drawUpdate()
{
    const LetterContentData& page = LetterPageRules::currentPage(m_letter);
    const std::uint8_t pageMax = DefineUtil::getDefine().DEF_LETTER_PAGE_MAX;
    m_counterLabel->setString(std::to_string(m_letter.nowPage) + "/" + std::to_string(pageMax));
    m_pageLabel->setString(page.text);
    // The cast also covers a sender that could not be created: a null pointer casts to null and
    // the motion is skipped.
    if (auto* sender = dynamic_cast<AvatarAnim*>(m_senderFigure))
        sender->playMotionWaitExpressionBranch(page.expression, true, nullptr);
}

// Opacity 0 uncovers an arrow and 255 blacks it out. The two flags serve the getters; the page
// callbacks ask LetterPageRules again rather than trust them.
void LetterMakeEditTopScene::arrowCallBackCheck()
{
    m_backEnabled = LetterPageRules::canGoBack(m_letter);
    m_forwardEnabled = LetterPageRules::canGoForward(m_letter, DefineUtil::getDefine().DEF_LETTER_PAGE_MAX);
    m_backMask->setOpacity(m_backEnabled ? 0 : 255);
    m_forwardMask->setOpacity(m_forwardEnabled ? 0 : 255);
}

// goBack both checks and moves. When it refuses, the letter is as before and the screen needs no
// redraw.
void LetterMakeEditTopScene::callBackPageReturn()
{
    if (!LetterPageRules::goBack(m_letter))
        return;
    drawUpdate();
    arrowCallBackCheck();
}

void LetterMakeEditTopScene::callBackPageAdvance()
{
    if (!LetterPageRules::goForward(m_letter, DefineUtil::getDefine().DEF_LETTER_PAGE_MAX))
        return;
    drawUpdate();
    arrowCallBackCheck();
}

void LetterMakeEditTopScene::callbackMessage()
{
    // Done before a popup covers the editor, so that no node is still raised when the player comes
    // back.
    lowerTourNodes();
    if (!m_tutorialRunning && UserData::getInstance()->isChatLimit()) {
        push(LetterLimitationPopup::scene(engine::Director::getInstance()->getRunningScene(), 1));
        return;
    }
    push(LetterMakeTextEditPopup::scene(m_letter));
}

// The step runs at once, is handed to the question popup to run on yes, or is dropped when no page
// holds text. It may thus run after this function has returned, so it must not capture locals by
// reference.
void LetterMakeEditTopScene::afterInputCheck(std::function<void()> step)
{
    switch (LetterPageRules::inputCheck(m_letter)) {
    case LetterPageRules::kNoneWritten:
        push(LetterMakeTextNotInputPopup::scene());
        return;
    case LetterPageRules::kSomeEmpty:
        push(LetterMakeTextNotInputCheckPopup::scene(std::move(step)));
        return;
    default:
        step();
    }
}

void LetterMakeEditTopScene::callbackTool(Tool tool)
{
    switch (tool) {
    // The finger is hidden as well as the nodes lowered, since the tour's second talk leaves it
    // pointing at this very button.
    case Expression:
        lowerTourNodes();
        if (m_overlay.finger)
            m_overlay.finger->setVisible(false);
        push(LetterMakeExpressionChangePopup::scene(m_letter));
        return;
    case Preview:
        afterInputCheck([this] { startPreview(); });
        return;
    case Send: {
        // The step owns a copy of the letter as it stood when send was pressed, because the
        // question popup may run it later.
        const SendLetterData letter = m_letter;
        afterInputCheck([this, letter] {
            lowerTourNodes();
            push(LetterMakeTitleInputScene::scene(letter));
        });
        return;
    }
    // Replaces the root rather than pushing, so this editor does not wait underneath; its letter
    // lives on in what the opener received.
    case FixedPhrase:
        if (const ToolOpener& open = toolOpeners()[tool])
            LetterScreenParts::replaceRoot(open(m_letter));
        return;
    default:
        // Stationery and Background come here; their screens are pushed and the editor stays
        // beneath.
        if (const ToolOpener& open = toolOpeners()[tool])
            push(open(m_letter));
        return;
    }
}

// Escapes a copy for the script so that m_letter keeps the text as typed. The player receives the
// unescaped letter too, because replaceScene gives up this editor. A null player leaves the editor
// on screen.
void LetterMakeEditTopScene::startPreview()
{
    if (!previewOpener())
        return;
    SendLetterData escaped = m_letter;
    LetterAdvScript::escapeSendLetterAdvScrit(escaped);
    const std::string script = LetterAdvScript::makeLetterAdvScrit(escaped);
    if (engine::Scene* player = previewOpener()(script, m_letter))
        engine::Director::getInstance()->replaceScene(player);
}

void LetterMakeEditTopScene::onEnterTransitionDidFinish()
{
    LetterTutorialBase::onEnterTransitionDidFinish();
    // The callback comes again whenever a popup above is closed. The flag is set before the early
    // returns, so the entry code is looked at once.
    if (m_noticeShown)
        return;
    m_noticeShown = true;
    const LetterMakeChangeEndPopup::Notice notice = LetterMakeChangeEndPopup::noticeFor(m_entryCode);
    if (notice.text.empty())
        return;
    MyScene* popup = LetterMakeChangeEndPopup::scene(notice.text, notice.colour);
    if (!popup)
        return;
    engine::Director::getInstance()->pushScene(popup);
    // A covered layer's schedule waits: on to the letter top once the sent
    // notice has closed (in the tutorial, its closing section).
    if (m_entryCode == kEntrySent) {
        // Copied into the handler, which then needs nothing from the layer it is about to replace.
        const bool tutorial = m_tutorialRunning;
        scheduleOnce([tutorial](float) { LetterScreenParts::replaceRoot(LetterTopScene::scene(tutorial)); }, 0,
            "letter_top");
    }
}

void LetterMakeEditTopScene::callbackClose()
{
    // Asked afresh instead of through m_tutorialRunning, so the answer is current at the moment of
    // the tap.
    if (!LetterScreenParts::tutorialDone())
        return;
    if (MyScene* popup = LetterMakeDestructionPopup::scene(m_letter))
        engine::Director::getInstance()->pushScene(popup);
}

void LetterMakeEditTopScene::lowerTourNodes()
{
    // There is no overlay layer while no tour has been set up; the callers rely on this test and
    // call in either case.
    if (m_overlay.layer)
        m_overlay.layer->endFloatNodeAll();
}

// The tool index is stored at once, even if the arrow follows later. Example from the third
// section: message 2 asks for Background after 0.1 seconds; if message 4 arrives sooner, the
// waiting call is unscheduled and cannot pull the arrow back from FixedPhrase.
void LetterMakeEditTopScene::arrowAtTool(Tool tool, bool lowerOthers, float delay)
{
    m_tutorialButton = tool;
    // A later message outruns an arrow still waiting for its moment.
    if (lowerOthers)
        unschedule("tutorial_arrow");
    // Held by value, since the scheduled call runs after this function has returned.
    const auto point = [this, tool, lowerOthers] { pointArrow(m_tools[tool], 180, -10, lowerOthers); };
    if (delay <= 0) {
        point();
        return;
    }
    scheduleOnce([point](float) { point(); }, delay, "tutorial_arrow");
}

void LetterMakeEditTopScene::tutorialSectionFirst() { openSection(5, [this] { tutorialSectionSecond(); }); }

// The arrow moves from Stationery to Expression with the messages, and the end of the talk leaves
// the finger on Expression. Pressing that tool leads to the popup whose return, as entry 4, opens
// the third section.
void LetterMakeEditTopScene::tutorialSectionSecond()
{
    NpcMessageWindow* talk = openSection(6, [this] { pointFinger(m_tools[Expression]); });
    if (!talk)
        return;
    talk->setMsgFunc(1, [this] { arrowAtTool(Stationery, false, 0); });
    talk->setMsgFunc(2, [this] { arrowAtTool(Expression, true, 0); });
}

// Its end clears the arrow and the raised nodes before the fourth talk starts in the same editor,
// with no popup in between.
void LetterMakeEditTopScene::tutorialSectionThird()
{
    m_tutorialButton = Background;
    NpcMessageWindow* talk = openSection(8, [this] {
        if (m_overlay.arrow)
            m_overlay.arrow->setVisible(false);
        lowerTourNodes();
        tutorialSectionFourth();
    });
    if (!talk)
        return;
    talk->setMsgFunc(2, [this] { arrowAtTool(Background, false, 0.1f); });
    talk->setMsgFunc(4, [this] { arrowAtTool(FixedPhrase, true, 0); });
}

// The message button is not a Tool, so the arrow is pointed directly and m_tutorialButton keeps
// its last value.
void LetterMakeEditTopScene::tutorialSectionFourth()
{
    NpcMessageWindow* talk = openSection(9, [this] { pointFinger(m_messageButton); });
    if (talk)
        talk->setMsgFunc(1, [this] { pointArrow(m_messageButton, 180, -10, false); });
}

// The index is set to Preview before the talk opens, ahead of the delayed arrow that message 1
// asks for.
void LetterMakeEditTopScene::tutorialSectionFifth()
{
    m_tutorialButton = Preview;
    NpcMessageWindow* talk = openSection(11, [this] { pointFinger(m_tools[Send]); });
    if (!talk)
        return;
    talk->setMsgFunc(1, [this] { arrowAtTool(Preview, false, 0.1f); });
    talk->setMsgFunc(3, [this] { arrowAtTool(Send, true, 0); });
}

// Resumes the tour in a newly built editor, which has to prepare its own overlay first. Codes 1 to
// 3 have no section and leave the tour unopened.
void LetterMakeEditTopScene::tutorialPopAfter()
{
    switch (m_entryCode) {
    case kEntryExpression:
        tutorialInitiraize();
        tutorialSectionThird();
        return;
    case kEntryMessage:
        tutorialInitiraize();
        tutorialSectionFifth();
        return;
    default:
        return;
    }
}
