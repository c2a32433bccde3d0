/*
 * Shows a list of messages one at a time in a speech window, with an optional picture, fast button
 * and skip button. The create overloads all end in the one taking a picture, whose init shows the
 * first message and runs its callback. After that a request goes from nextMsg through a one-shot
 * schedule to advance, which shows the next message and runs its callback, or closes the window
 * through exitMsg after the last. The fast button repeats the same request, and the skip button
 * opens a question on a pushed scene. What a request does depends on m_skipMark, m_deleteFlg and
 * m_index, checked in that order.
 */
#include "avatar/NpcMessageWindow.h"

#include "core/Str.h"
#include "tutorial/data/TutorialTextModel.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/TouchNode.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"

namespace {

// Separate keys, so that letting go of the fast button does not cancel a step or a skip already
// waiting.
constexpr const char* kNextKey = "nextMsg";
constexpr const char* kFastKey = "fastMsgUpdate";
constexpr const char* kSkipKey = "skipCallback";
// Every tag, and the opening and closing tags alone.
constexpr const char* kAnyTag = "<[\\/|#|a-z|A-Z|0-9]+>";
// Matches "<#ff0000>" but not "</>", as the slash is left out of the set.
constexpr const char* kOpenTag = "<[#|a-z|A-Z|0-9]+>";
// The closing tag carries no name, so tags cannot be nested.
constexpr const char* kCloseTag = "<\\/>";
const engine::Color3B kWhite(255, 255, 255);
constexpr float kTextMarginRight = 10;

} // namespace

// Any character other than 2 and 3 gets the first picture. A text whose first line is empty gives
// no messages, so init fails and there is no window.
NpcMessageWindow* NpcMessageWindow::create(TutorialTextModel* text, engine::Node* parent, bool fastFlg, Callback skip)
{
    if (text == nullptr)
        return nullptr;
    const std::int32_t npc = text->getNpc();
    const std::int32_t kind = npc == 2 ? Npc2 : npc == 3 ? Npc3 : Npc1;
    std::vector<Message> messages;
    // The counter is wider than the byte getText takes: a byte would wrap from 255 to 0 and never
    // end the loop.
    for (unsigned line = 1; line <= 255; ++line) {
        std::string message = text->getText(static_cast<std::uint8_t>(line));
        if (message.empty())
            break;
        messages.emplace_back(std::move(message), nullptr);
    }
    NpcMessageWindow* window = create(kind, std::move(messages), fastFlg, std::move(skip));
    if (window != nullptr && parent != nullptr) {
        // The parent only lends its size; the caller still has to add the window. For a parent 960
        // high and a window 100 high, y is 890 at the top and 70 at the bottom.
        const engine::Size area = parent->getContentSize();
        const float height = window->getContentSize().height;
        window->setPosition(area.width / 2, text->getWindowPos() ? area.height - height / 2 - 20 : height / 2 + 20);
    }
    return window;
}

NpcMessageWindow* NpcMessageWindow::create(std::int32_t npcImage, std::vector<Message> messages, bool fastFlg,
    Callback skip)
{
    const std::string path = getNpcIdImgPath(npcImage);
    // An unknown kind gives the bare folder, which fails this test; the window is then made
    // without a picture.
    engine::Sprite* picture = path.ends_with(".png") ? engine::Sprite::create(path) : nullptr;
    return create(picture, std::move(messages), fastFlg, std::move(skip));
}

NpcMessageWindow* NpcMessageWindow::create(engine::Sprite* picture, std::vector<Message> messages, bool fastFlg,
    Callback skip)
{
    auto* window = new NpcMessageWindow();
    return engine::autoreleaseIfInitialised(
        window, window->init(picture, std::move(messages), fastFlg, std::move(skip)));
}

NpcMessageWindow* NpcMessageWindow::create(std::vector<Message> messages, bool fastFlg, Callback skip)
{
    return create(static_cast<engine::Sprite*>(nullptr), std::move(messages), fastFlg, std::move(skip));
}

std::string NpcMessageWindow::getNpcIdImgPath(std::int32_t npcImage)
{
    switch (npcImage) {
    case Npc1:
        return "Parts/Tutorial/TutorialNpc1.png";
    case Npc2:
        return "Parts/Tutorial/TutorialNpc2.png";
    case Npc3:
        return "Parts/Tutorial/TutorialNpc3.png";
    default:
        return "Parts/Tutorial/";
    }
}

// Needs at least one message, since the first is shown and its callback run before this returns.
bool NpcMessageWindow::init(engine::Sprite* picture, std::vector<Message> messages, bool fastFlg, Callback skip)
{
    if (messages.empty() || !initWithFile(kWindowImage))
        return false;
    m_skipCallback = std::move(skip);
    m_messages = std::move(messages);
    const engine::Size size = getContentSize();
    if (picture != nullptr) {
        m_picture = picture;
        // The picture hangs 10 over the left edge: one 80 wide is centred at x 30 and reaches from
        // -10 to 70.
        m_picture->setPosition(m_picture->getContentSize().width * 0.5f - 10, size.height * 0.5f + 8);
        addChild(m_picture);
    }
    if (fastFlg)
        addFastButton();
    if (m_skipCallback)
        addSkipButton();

    m_label = Layout::createDefaultLabel("", 12);
    // Anchored at its top left corner, so longer texts grow downwards from a fixed point.
    m_label->setAnchorPoint(engine::Vec2(0, 1));
    m_label->setPosition(size.width * 0.5f - 45, size.height * 0.5f + 26);
    m_label->setLineHeight(m_label->getDefaultLineHeight() * 0.75f);
    // A long line breaks inside the window instead of running off its side.
    m_label->setMaxLineWidth(size.width - m_label->getPositionX() - kTextMarginRight);
    addChild(m_label);

    m_next = engine::Sprite::create(kNextImage);
    if (m_next != nullptr) {
        m_next->setName("npc_next");
        m_next->setPosition(size.width * 0.5f + 40, m_next->getContentSize().height * 0.5f + 6);
        // The three moves add up to zero (-5 + 8 - 3), so the arrow does not drift however long it
        // repeats.
        m_next->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.5f, engine::Vec2(0, -5)), engine::MoveBy::create(0.2f, engine::Vec2(0, 8)),
            engine::MoveBy::create(0.3f, engine::Vec2(0, -3)))));
        addChild(m_next);
    }

    makeMassage(0);
    // Runs once the label, buttons and arrow are in place. The copy keeps the function alive while
    // it runs, even if it replaces itself through setMsgFunc.
    if (const Callback first = m_messages.front().second)
        first();
    setScale(0);
    runAction(engine::ScaleTo::create(0.15f, 1));
    return true;
}

// The first handler tints the button and starts the repeated request; either of the other two
// undoes both.
void NpcMessageWindow::addFastButton()
{
    m_fast = engine::Sprite::create(kFastImage);
    if (m_fast == nullptr)
        return;
    m_fast->setName("npc_fast");
    const engine::Size size = getContentSize();
    m_fast->setPosition(size.width * 0.5f + 45, size.height - 8);
    addChild(m_fast);
    TouchNode::addTouchNode(
        m_fast, nullptr, nullptr, nullptr,
        [this](engine::Ref*) {
            m_fast->setColor(engine::Color3B(150, 255, 150));
            schedule([this](float dt) { fastMsgUpdate(dt); }, kFastInterval, kFastKey);
        },
        [this](engine::Ref*) {
            m_fast->setColor(kWhite);
            unschedule(kFastKey);
        },
        [this](engine::Ref*) {
            m_fast->setColor(kWhite);
            unschedule(kFastKey);
        },
        TouchSe::Select);
}

void NpcMessageWindow::addSkipButton()
{
    m_skip = engine::Sprite::create(kSkipImage);
    if (m_skip == nullptr)
        return;
    m_skip->setName("npc_skip");
    const engine::Size size = getContentSize();
    m_skip->setPosition(size.width * 0.5f + 95, size.height - 8);
    addChild(m_skip, 1);
    TouchNode* touch = TouchNode::addTouchNode(
        m_skip, [this](engine::Ref*) { skipPopup(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    if (touch != nullptr) {
        // Keeps the tap on the button from also reaching what lies beneath it.
        touch->setSwallowTouch(true);
        touch->setTouchSe(TouchSe::None);
    }
}

// Holds at most one waiting step, so several requests before the next tick, from taps or the fast
// button, move on by one message only.
void NpcMessageWindow::nextMsg()
{
    if (isScheduled(kNextKey))
        return;
    scheduleOnce([this](float) { advance(); }, 0, kNextKey);
}

void NpcMessageWindow::advance()
{
    // The first request after the skip question opened is the tap that
    // answered it.
    if (m_skipMark) {
        m_skipMark = false;
        return;
    }
    if (m_deleteFlg)
        return;
    // With three messages the index goes 0, 1, 2; the next request makes it 3 and closes the
    // window.
    ++m_index;
    if (m_index >= m_messages.size()) {
        exitMsg(true);
        return;
    }
    makeMassage(m_index);
    if (const Callback callback = m_messages[m_index].second)
        callback();
}

// Numbers start at 1; 0 and numbers past the end are ignored. A callback set for the message now
// on screen runs at once, because its turn has already passed: number 1 just after creation, for
// example.
void NpcMessageWindow::setMsgFunc(std::uint16_t number, Callback callback)
{
    if (number == 0 || number > m_messages.size())
        return;
    const std::size_t index = number - 1u;
    m_messages[index].second = callback;
    if (callback && index == m_index)
        callback();
}

// Works once; later calls return at the flag. Without removal the window shrinks to nothing but
// stays a child of its parent.
void NpcMessageWindow::exitMsg(bool removeFlg)
{
    if (m_deleteFlg)
        return;
    // Set before the end callback, so that a callback which calls exitMsg again does not start a
    // second closing.
    m_deleteFlg = true;
    unschedule(kFastKey);
    if (const Callback end = m_onMsgEnd)
        end();
    if (removeFlg)
        runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 0), engine::RemoveSelf::create()));
    else
        runAction(engine::ScaleTo::create(0.15f, 0));
}

// Shrinks to a quarter and grows back in 0.2 s each, together as long as the 0.4 s move, and ends
// at full scale.
void NpcMessageWindow::changePlace(const engine::Vec2& position)
{
    runAction(engine::Spawn::create(engine::MoveTo::create(0.4f, position),
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.25f), engine::ScaleTo::create(0.2f, 1))));
}

void NpcMessageWindow::changeImage(std::int32_t npcImage)
{
    const std::string path = getNpcIdImgPath(npcImage);
    if (!path.ends_with(".png"))
        return;
    if (m_picture == nullptr) {
        // A window made without picture takes one of the kind.
        m_picture = engine::Sprite::create(path);
        if (m_picture == nullptr)
            return;
        m_picture->setPosition(m_picture->getContentSize().width * 0.5f - 10, getContentSize().height * 0.5f + 8);
        addChild(m_picture);
        return;
    }
    // The picture is turned edge-on, gets its new texture while it cannot be seen, and turns on
    // from the other side. The action runs on the picture itself, which is why the plain pointer
    // may be captured.
    engine::Sprite* picture = m_picture;
    picture->runAction(engine::Sequence::create(engine::RotateTo::create(0.2f, engine::Vec3(0, 90, 0)),
        engine::CallFunc::create([picture, path] {
            picture->setTexture(path);
            picture->setRotation3D(engine::Vec3(0, -90, 0));
        }),
        engine::RotateTo::create(0.2f, engine::Vec3(0, 0, 0))));
}

// An empty text leaves the previous one on screen, so a message can serve just to run its
// callback.
void NpcMessageWindow::makeMassage(std::size_t index)
{
    if (index >= m_messages.size())
        return;
    if (!m_messages[index].first.empty()) {
        // The text goes in with its tags, because applyFontStyle reads it back from the label to
        // find them.
        m_label->setString(m_messages[index].first);
        applyFontStyle();
    }
    if (m_next != nullptr)
        m_next->setVisible(index + 1 < m_messages.size());
    squash();
}

void NpcMessageWindow::squash()
{
    if (m_picture == nullptr)
        return;
    m_picture->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.1f, 0.9f),
        engine::ScaleTo::create(0.1f, 0.9f, 1.1f), engine::ScaleTo::create(0.1f, 1, 1)));
}

// Strips the tags, then colours letters by counting. In "Press <#ff0000>Start</> now" the first
// segment has 6 letters before its tag, so letters 6 to 10 turn red and the count goes on from 11
// for " now".
void NpcMessageWindow::applyFontStyle()
{
    const std::string text = m_label->getString();
    m_label->setString(Str::strReplaceRegex(text, kAnyTag, ""));
    // Starts from white, so no colour of the previous message is left on a letter.
    const int letters = m_label->getStringLength();
    for (int i = 0; i < letters; ++i) {
        if (auto* letter = m_label->getLetter(i))
            letter->setColor(kWhite);
    }
    const Str::StringList segments = Str::splitRegex(text, kCloseTag);
    const Str::StringList openTags = Str::strSearchRegex(text, kOpenTag);
    // Without a closing tag, or with unequal numbers of opening and closing tags, the text stays
    // white, its tags already removed.
    if (segments.size() < 2 || openTags.size() != Str::strSearchRegex(text, kCloseTag).size())
        return;
    std::size_t position = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].empty())
            continue;
        const Str::StringList pieces = Str::splitRegex(segments[i], kOpenTag);
        position += Str::getStringNum(pieces[0]);
        // A segment without an opening tag, such as the text after the last closing one, only
        // moves the count on.
        if (pieces.size() < 2 || i >= openTags.size())
            continue;
        // Only the angle brackets come off: "<#ff0000>" is parsed as "#ff0000".
        const engine::Color3B colour = Str::parseColor(Str::strReplaceRegex(openTags[i], "<|>", ""));
        const std::size_t length = Str::getStringNum(pieces[1]);
        for (std::size_t k = position; k < position + length; ++k) {
            if (auto* letter = m_label->getLetter(static_cast<int>(k)))
                letter->setColor(colour);
        }
        position += length;
    }
}

void NpcMessageWindow::skipPopup()
{
    // Makes advance drop one request, whichever answer is given.
    m_skipMark = true;
    engine::Label* label = Layout::createDefaultLabel("このチュートリアルを\nスキップしても\nよろしいでしょうか？", 12);
    label->setLineHeight(label->getLineHeight() + 8);
    label->setAlignment(engine::TextHAlignment::Center);
    const engine::Size labelSize = label->getContentSize();
    engine::Node* content = engine::Node::create();
    // The content is 30 higher than the label, which sits 4 below its middle: a label 60 high
    // gives 90, with the label at y 41.
    content->setContentSize(engine::Size(labelSize.width, labelSize.height + 30));
    label->setPosition(content->getContentSize().width / 2, content->getContentSize().height / 2 - 4);
    content->addChild(label);
    // The handler holds a reference, so the window outlives the question even if its parent lets
    // it go.
    const engine::RefPtr<NpcMessageWindow> self(this);
    PopupBase* popup = PopupBase::createWithNode(
        content, "確認", "はい",
        [self](engine::Ref*) {
            engine::Director::getInstance()->popScene();
            // After the pop, once this window's screen runs again.
            // The callback may take the window from its parent: it keeps it alive.
            self->scheduleOnce(
                [self](float) {
                    if (const Callback skip = self->m_skipCallback)
                        skip();
                },
                0, kSkipKey);
        },
        "いいえ", [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "", nullptr);
    if (popup == nullptr)
        return;
    if (MyScene* scene = PopupBaseScene::scene(popup, nullptr))
        engine::Director::getInstance()->pushScene(scene);
}

void NpcMessageWindow::fastMsgUpdate(float)
{
    // Goes through nextMsg rather than advance, so a fast step and a tap cannot both wait at once.
    nextMsg();
}
