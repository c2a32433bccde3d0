/*
 * Plays a story script on one layer. init builds the text window, curtains, script and emote pool;
 * once the transition has finished, the script's preset runs and the opening curtain's fade leads
 * into nextPlay. From there the script calls back with the messages, controls and objects of a
 * shot, onAdvShotEnd waits for a tap, and the tap runs nextPlay again. Choices and jumps are only
 * recorded during a shot and take effect in a later nextPlay. The play ends in finishedPlay or,
 * after an error, in finishedError, which pick the following screen by the return type.
 */
#include "story/screens/AdvScene.h"

#include "letter/data/LetterAdvScript.h"

#include "story/data/AdvControlNode.h"
#include "story/data/AdvMessageLabel.h"
#include "story/data/AdvMessageNode.h"
#include "story/data/AdvObjectNode.h"
#include "story/data/AdvResource.h"
#include "story/data/AdvRoot.h"
#include "story/data/AdvSoundManager.h"
#include "story/screens/AdvChara.h"
#include "story/screens/AdvError.h"
#include "story/screens/AdvResultScene.h"
#include "story/screens/AdvScreenScene.h"

#include "reward/data/Item.h"

#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <vector>

namespace {

// The drawing order carries meaning: the view curtain (20) covers the background and characters (1
// to 3) but stays under the text window, name plate and header (21 to 24), while the full curtain
// (100) covers all of them.
constexpr int kFullCurtainZ = 100;
constexpr int kViewCurtainZ = 20;
constexpr int kBaseZ = 21;
constexpr int kWindowZ = 22;
constexpr int kPlateZ = 23;
constexpr int kHeaderZ = 24;
constexpr int kBgZ = 1;
constexpr int kBackZ = 2;
constexpr int kFrontZ = 3;
constexpr float kCurtainFade = 0.7f;
constexpr float kSkipDelay = 0.1f;
constexpr const char* kFont = "FOT-RodinPro-B.otf";
const engine::Color3B kDeepYellow { 112, 42, 0 };
const engine::Color3B kWhite { 255, 255, 255 };
const engine::Color3B kGray { 166, 166, 166 };

AdvScene::Openers& openers()
{
    static AdvScene::Openers installed;
    return installed;
}

engine::Size visibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}
engine::Vec2 visibleOrigin()
{
    return engine::Director::getInstance()->getVisibleOrigin();
}

// Characters stand in a 320-point wide frame centred on the screen.
engine::Vec2 framePosition(const engine::Vec2& position)
{
    // On a screen 375 wide the frame starts at 27.5, so a script x of 160 becomes 187.5, the
    // middle of the screen. A 320-wide screen leaves x unchanged.
    return engine::Vec2(position.x + (visibleSize().width - 320) * 0.5f, position.y);
}

engine::Sprite* makeButton(const char* image, const std::function<void(engine::Ref*)>& tap)
{
    engine::Sprite* button = engine::Sprite::create(image);
    // A missing image gives an empty sprite, so callers can lay out and name the button without a
    // null check.
    if (button == nullptr)
        button = engine::Sprite::create();
    if (TouchNode* touch
        = TouchNode::addTouchNode(button, tap, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select)) {
        touch->setScaleFlg(true, 0, 1.2f);
        // Not also a tap of the screen below: the log opened over a shot's
        // end would start the next shot or the choice beneath it.
        touch->setSwallowTouch(true);
    }
    return button;
}

void pushOver(engine::Scene* scene)
{
    if (scene != nullptr)
        engine::Director::getInstance()->pushScene(scene);
}

} // namespace

// Lets another screen choose the next jump without owning the story. The target is held weakly:
// once the story is gone the lock fails, nothing is written and the caller gets false.
bool AdvScene::PendingJump::set(const std::string& tag) const
{
    const std::shared_ptr<std::string> target = m_target.lock();
    if (!target)
        return false;
    *target = tag;
    return true;
}

void AdvScene::setOpeners(Openers installed)
{
    openers() = std::move(installed);
}

MyScene* AdvScene::scene(
    const std::string& script, std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind)
{
    return AdvScreenScene::hold(
        create(script, advKind, advId, questId, questKind), &MyScene::createWithDefaultBgmNone, "AdvScene");
}

MyScene* AdvScene::scene(const std::string& script, const SendLetterData& letter, ReturnType type)
{
    return AdvScreenScene::hold(create(script, letter, type), &MyScene::createWithDefaultBgmNone, "AdvScene");
}

AdvScene* AdvScene::create(
    const std::string& script, std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind)
{
    auto* layer = new AdvScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(script, advKind, advId, questId, questKind, nullptr));
}

AdvScene* AdvScene::create(const std::string& script, const SendLetterData& letter, ReturnType type)
{
    auto* layer = new AdvScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(script, letter, type));
}

AdvScene::~AdvScene()
{
    // Null when init failed before the pool was made.
    if (m_emotePool)
        m_emotePool->final();
    AdvSoundManager::delInstance();
}

bool AdvScene::init(const std::string& script, std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId,
    std::uint8_t questKind, engine::Sprite* window)
{
    if (!engine::Layer::init())
        return false;
    setName("story_screen");
    m_advKind = advKind;
    m_advId = advId;
    m_questId = questId;
    m_questKind = questKind;
    // Comes before the curtains, because the view curtain's height is computed from the text
    // window made here.
    buildWindow(window);

    // The whole screen is the next button.
    if (TouchNode* touch = TouchNode::addTouchNode(
            this, [this](engine::Ref* sender) { callbackNext(sender); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::None)) {
        touch->setScaleFlg(false, 0, 1.0f);
        touch->setSwallowTouch(true);
    }

    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    m_fullCurtain = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visible.width, visible.height);
    m_fullCurtain->setPosition(origin);
    addChild(m_fullCurtain, kFullCurtainZ);
    // The view curtain starts at the window's height and fills the rest: on a screen 568 high with
    // a window 100 high it covers the upper 468. It starts hidden, unlike the full curtain, which
    // stays opaque until the preset has ended.
    const float windowHeight = m_textWindow->getContentSize().height;
    m_viewCurtain
        = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visible.width, visible.height - windowHeight);
    m_viewCurtain->setPosition(origin + engine::Vec2(0, windowHeight));
    m_viewCurtain->setVisible(false);
    addChild(m_viewCurtain, kViewCurtainZ);

    m_script = AdvScript::create(this, script);
    if (m_script == nullptr)
        return false;
    addChild(m_script);
    m_emotePool = AdvEmotePool::create(AdvEmotes::kPoolCapacity);
    return m_emotePool != nullptr;
}

// The letter and return type are stored first, then the common init does the building. The story
// and quest ids are passed as 0 because the letter endings in finishedPlay don't read them.
bool AdvScene::init(const std::string& script, const SendLetterData& letter, ReturnType type)
{
    m_letter = letter;
    m_returnType = type;
    // A letter is another player's script: one holding anything beyond a
    // letter's elements plays as a script in error (the error notice, then
    // back to its list).
    const std::string played = LetterAdvScript::isLetterScript(script) ? script : std::string("<refused");
    // The letter's stationery picture serves as the text window; if there is none, buildWindow
    // makes the default one.
    if (!init(played, 0, 0, 0, 0, Item::getItemStationeryImg(letter.itemId)))
        return false;
    HeaderEx* header = nullptr;
    if (type == ReturnType::LetterPreview)
        header = HeaderEx::createCloseMask("プレビュー");
    else if (type == ReturnType::LetterSent || type == ReturnType::LetterReceived)
        header = HeaderEx::createTitleOnly(letter.title);
    if (header != nullptr) {
        header->setPosition(visibleSize().width * 0.5f, visibleSize().height - header->getContentSize().height * 0.5f);
        addChild(header, kHeaderZ);
    }
    return true;
}

// Lays the parts out in a chain, each measured from the one before: base, text window, name plate,
// log button, skip button. Moving or resizing one shifts those after it, so the order of the
// blocks matters.
void AdvScene::buildWindow(engine::Sprite* window)
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    engine::Node* base = Layout::makeAdBase(engine::Size(visible.width, visible.height * 0.3f));
    const engine::Size baseSize = base->getContentSize();
    base->setPosition(visible.width * 0.5f + origin.x, baseSize.height * 0.5f + origin.y);
    addChild(base, kBaseZ);

    m_textWindow = window;
    if (m_textWindow == nullptr)
        m_textWindow = Layout::makeRenderSprite(Layout::makeAdTextBase(engine::Size(TextAreaSizeW, TextAreaSizeH)));
    const engine::Size windowSize = m_textWindow->getContentSize();
    const float baseTop = base->getPositionY() + baseSize.height * 0.5f;
    // Leaves 45 between the top of the base and the top of the window. With the base's top at 170
    // and a window 80 high, the window's centre is at 170 - 45 - 40 = 85.
    m_textWindow->setPosition(base->getPositionX(), baseTop - 45 - windowSize.height * 0.5f);
    addChild(m_textWindow, kWindowZ);
    const float windowLeft = m_textWindow->getPositionX() - windowSize.width * 0.5f;
    const float windowTop = m_textWindow->getPositionY() + windowSize.height * 0.5f;

    m_namePlate = Layout::makeMountBlackFrameYellowCircle(engine::Size(170, 32));
    const engine::Size plateSize = m_namePlate->getContentSize();
    m_namePlate->setPosition(windowLeft + 5 + plateSize.width * 0.5f, windowTop);
    addChild(m_namePlate, kPlateZ);
    // The sample character gives the label a real height for the position computed below; the text
    // is emptied afterwards.
    m_nameLabel = engine::Label::createWithTTF("あ", kFont, 12);
    m_nameLabel->setTextColor(engine::Color4B(kDeepYellow.r, kDeepYellow.g, kDeepYellow.b, 255));
    m_nameLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_nameLabel->setPosition(15, m_nameLabel->getContentSize().height * 0.5f);
    m_nameLabel->setString("");
    m_namePlate->addChild(m_nameLabel, 0, kLabelTag);

    m_logButton = makeButton(kLogButton, [this](engine::Ref* sender) { callbackLog(sender); });
    const float plateRight = m_namePlate->getPositionX() + plateSize.width * 0.5f;
    m_logButton->setPosition(plateRight + 10 + m_logButton->getContentSize().width * 0.5f, m_namePlate->getPositionY());
    m_logButton->setName("story_log");
    addChild(m_logButton, kPlateZ);
    m_skipButton = makeButton(kSkipButton, [this](engine::Ref* sender) { callbackSkip(sender); });
    const float logRight = m_logButton->getPositionX() + m_logButton->getContentSize().width * 0.5f;
    m_skipButton->setPosition(logRight + 5 + m_skipButton->getContentSize().width * 0.5f, m_namePlate->getPositionY());
    m_skipButton->setName("story_skip");
    addChild(m_skipButton, kPlateZ);

    m_messagePosition = engine::Vec2(17, windowSize.height - m_logButton->getContentSize().height * 0.5f - 10);
    m_nextIcon = engine::Sprite::create(kNextIcon);
    if (m_nextIcon == nullptr)
        m_nextIcon = engine::Sprite::create();
    m_textWindow->addChild(m_nextIcon);
    // Hides the icon and also gives it its first position, in the lower right of the window.
    stopNextIcon();
}

AdvChara* AdvScene::getChara(const std::string& tag) const
{
    const auto found = m_charas.find(tag);
    return found == m_charas.end() ? nullptr : found->second;
}

// --- Play ---

void AdvScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // Closing a popup pushed over the story brings this call again; only the first arrival may
    // start the preset.
    if (m_playState != Created)
        return;
    scheduleOnce(
        [this](float) {
            m_playState = Preset;
            m_script->runPreset();
        },
        0, "init");
}

// The first shot starts only when the curtain has faded out and been hidden. A script in error
// never gets that far: the notice is shown instead and the fade isn't started.
void AdvScene::onAdvPresetEnd()
{
    if (m_script->getScriptError()) {
        viewError();
        return;
    }
    m_fullCurtain->stopActionByTag(kFadeActionTag);
    engine::Action* fade = engine::Sequence::create(engine::FadeTo::create(kCurtainFade, 0), engine::Hide::create(),
        engine::CallFunc::create([this] { nextPlay(0); }));
    fade->setTag(kFadeActionTag);
    m_fullCurtain->runAction(fade);
}

// The hub between shots. It clears what the last shot left, then does one of three things:
// schedules the ending, opens a recorded choice, or runs the next shot, from the jump tag if there
// is one and in sequence otherwise.
void AdvScene::nextPlay(float)
{
    clearMessage();
    stopNextIcon();
    stopEmote();
    if (m_script->isEnd()) {
        scheduleOnce([this](float seconds) { finishedPlay(seconds); }, 0, "finishedPlay");
        return;
    }
    if (m_choiceFlg && m_choiceList != nullptr) {
        viewChoice();
        // Only the flag is cleared here; the list stays for the choice screen. With the flag down,
        // the nextPlay that viewChoice schedules passes this branch and goes on to a shot.
        m_choiceFlg = false;
        return;
    }
    // A jump is used once. It is copied and cleared before the run, as are the choice fields, so
    // that a Goto or Choice control delivered while run is still working isn't wiped. The state is
    // set first too, since onAdvShotEnd ignores an end that arrives in any state but Playing.
    const std::string tag = *m_jump;
    m_jump->clear();
    m_choiceList = nullptr;
    m_choiceFlg = false;
    m_playState = Playing;
    if (!tag.empty())
        m_script->run(tag);
    else
        m_script->run();
}

void AdvScene::onAdvShotEnd()
{
    // Only a running shot can end, so a repeated end doesn't start the icon's animation a second
    // time.
    if (m_playState != Playing)
        return;
    m_playState = ShotEnded;
    playNextIcon();
}

void AdvScene::onAdvError()
{
    viewError();
}

void AdvScene::skipPlay()
{
    m_script->skip();
}

// A tap during a shot hurries it along, and a tap after its end starts the next one. In the
// Created and Preset states taps do nothing, so the story can't be advanced behind the opening
// curtain.
void AdvScene::callbackNext(engine::Ref*)
{
    if (m_playState == Playing) {
        skipPlay();
    } else if (m_playState == ShotEnded) {
        TouchSePlayer::playSe(kNextSe);
        nextPlay(0);
    }
}

// Ends the whole story, unlike skipPlay, which skips within the script. The delay leaves the
// button 0.1 seconds before the screen starts to change.
void AdvScene::callbackSkip(engine::Ref*)
{
    scheduleOnce([this](float seconds) { finishedPlay(seconds); }, kSkipDelay, "finishedPlay");
}

void AdvScene::callbackLog(engine::Ref*)
{
    if (openers().log)
        pushOver(openers().log(this));
}

// The choice screen answers through the pending jump, which writes the chosen tag into the story's
// jump string. The nextPlay scheduled below then runs from that tag, or simply in sequence if the
// string is empty.
void AdvScene::viewChoice()
{
    AdvControlChoiceManager* choices = m_choiceList;
    if (openers().choice) {
        pushOver(openers().choice(this, choices, makePendingJump()));
    } else {
        // Without the choice screen the story goes on with the next shot.
        m_jump->clear();
        m_choiceList = nullptr;
    }
    // Paused while the choice screen is over this one: runs once it closes.
    scheduleOnce([this](float seconds) { nextPlay(seconds); }, 0, "nextPlay");
}

void AdvScene::finishedPlay(float)
{
    // The story's sound ends here, whichever way is taken next.
    AdvSoundManager::delInstance();
    const Openers& open = openers();
    switch (m_returnType) {
    case ReturnType::Quest: {
        // Local copies let the factory capture plain values instead of this layer, so it doesn't
        // depend on the layer when the transition calls it.
        const std::uint8_t advKind = m_advKind;
        const std::uint32_t advId = m_advId;
        const std::uint32_t questId = m_questId;
        const std::uint8_t questKind = m_questKind;
        MyTransition::fadeReplace(
            [=]() -> engine::Scene* { return AdvResultScene::scene(advKind, advId, questId, questKind, nullptr); });
        break;
    }
    // The preview's notice is pushed over the story rather than replacing it, as the story is
    // still its background; the two letter lists replace this screen with a fade.
    case ReturnType::LetterPreview:
        if (open.previewEnd)
            pushOver(open.previewEnd(m_letter));
        break;
    case ReturnType::LetterSent:
        if (open.sentLetters)
            MyTransition::fadeReplace(open.sentLetters);
        break;
    case ReturnType::LetterReceived:
        if (open.receivedLetters)
            MyTransition::fadeReplace(open.receivedLetters);
        break;
    }
}

void AdvScene::viewError()
{
    // A script that failed before its first shot still has the opening
    // curtain up: the error stands over the story's screen, not over black.
    m_fullCurtain->stopActionByTag(kFadeActionTag);
    // Stopping the fade above also drops the call chained to its end, so the opening fade can't
    // start a shot behind the popup.
    m_fullCurtain->setVisible(false);
    pushOver(AdvError::scene(this));
    // Runs once the popup has closed.
    scheduleOnce([this](float seconds) { finishedError(seconds); }, 0, "finishedError");
}

// Sent and received letters go back to their own list if its opener is installed. A quest story or
// a preview has no list and goes to the lobby; a failed quest story thus never reaches
// AdvResultScene and isn't reported as read.
void AdvScene::finishedError(float)
{
    AdvSoundManager::delInstance();
    const Openers& open = openers();
    std::function<engine::Scene*()> list;
    if (m_returnType == ReturnType::LetterSent)
        list = open.sentLetters;
    else if (m_returnType == ReturnType::LetterReceived)
        list = open.receivedLetters;
    if (list) {
        if (engine::Scene* scene = list())
            engine::Director::getInstance()->replaceScene(scene);
        return;
    }
    if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
        engine::Director::getInstance()->replaceScene(lobby);
}

// --- Messages and the next icon ---

void AdvScene::clearMessage()
{
    // The name label carries the same tag but hangs from the name plate, so only the message goes.
    m_textWindow->removeChildByTag(kLabelTag);
}

void AdvScene::stopNextIcon()
{
    m_nextIcon->setVisible(false);
    m_nextIcon->stopAllActions();
    const engine::Size icon = m_nextIcon->getContentSize();
    // The animation may be stopped halfway through a hop, so the resting place is computed anew
    // instead of being trusted to the icon's current position.
    m_nextIcon->setPosition(m_textWindow->getContentSize().width - 10 - icon.width * 0.5f, icon.height * 0.5f);
}

void AdvScene::playNextIcon()
{
    // One round takes 1.0 second and its moves add up to nothing (-5 + 8 - 3 = 0), so the icon
    // doesn't drift however long the player waits. Callers stop the old round with stopNextIcon
    // before the next shot.
    m_nextIcon->runAction(
        engine::RepeatForever::create(engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(0, -5)),
            engine::MoveBy::create(0.2f, engine::Vec2(0, 8)), engine::MoveBy::create(0.3f, engine::Vec2(0, -3)))));
    m_nextIcon->setVisible(true);
}

void AdvScene::onAdvMessage(AdvMessageNode* node)
{
    m_nameLabel->setString(node->getCharaName());
    clearMessage();
    if (AdvMessageLabel* label = node->getMessageLabel()) {
        // The message node supplies the label; it has to leave its old parent before the text
        // window can take it.
        label->removeFromParent();
        label->setPosition(m_messagePosition);
        m_textWindow->addChild(label, 0, kLabelTag);
    }
    // Characters named in the focus list get their full colour and the others are greyed. An empty
    // list greys them all, as happens when none of them is speaking.
    const std::vector<std::string>& focus = node->getFocusTag();
    for (const auto& [tag, chara] : m_charas) {
        bool inFocus = false;
        for (const std::string& name : focus)
            inFocus = inFocus || name == tag;
        chara->setColor(inFocus ? kWhite : kGray);
    }
}

// --- Controls ---

void AdvScene::onAdvControl(AdvControlNode* node)
{
    switch (node->getControlType()) {
    case AdvControlType::Bg:
        playChangeBg(node->getIntVal());
        break;
    case AdvControlType::FadeAll:
        playFade(m_fullCurtain, node);
        break;
    case AdvControlType::FadeView:
        playFade(m_viewCurtain, node);
        break;
    case AdvControlType::FadeChara:
        if (AdvChara* chara = getChara(node->getAdvTag()))
            playFade(chara, node);
        break;
    case AdvControlType::Shake:
    case AdvControlType::Move:
    case AdvControlType::Jump:
        playAction(node);
        break;
    case AdvControlType::Clear:
        playClear(node->getAdvTag());
        break;
    case AdvControlType::Choice:
        // Only noted here: the choice opens in the nextPlay after this shot, once the player has
        // tapped past its end.
        m_choiceFlg = true;
        m_choiceList = node->getChoice();
        break;
    case AdvControlType::Goto:
        *m_jump = node->getGotoAdvTag();
        break;
    default:
        break;
    }
}

void AdvScene::playChangeBg(std::int32_t bgId)
{
    // The old background goes first, so an id without a picture leaves no background. Negative ids
    // are looked up as 0.
    removeChildByTag(kBgTag);
    engine::Sprite* bg = AdvResource::getAdvBgImg(static_cast<std::uint32_t>(bgId < 0 ? 0 : bgId));
    if (bg == nullptr)
        return;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    // Aligned to the top of the screen: on a screen 568 high a picture 400 high has its centre at
    // 568 - 200 = 368, and the part left free is at the bottom, where the text window stands.
    bg->setPosition(visible.width * 0.5f + origin.x, visible.height - bg->getContentSize().height * 0.5f + origin.y);
    addChild(bg, kBgZ, kBgTag);
}

// Serves curtains and characters alike. The names describe the target itself: Out takes it from
// opaque to transparent and hides it, so a curtain that goes Out uncovers the story; In takes it
// to opaque and leaves it showing. An earlier fade of the same target is stopped first, since two
// would fight over its opacity.
void AdvScene::playFade(engine::Node* target, AdvControlNode* node)
{
    target->stopActionByTag(kFadeActionTag);
    target->setColor(node->getFadeColor());
    const float time = node->getTime();
    std::vector<engine::FiniteTimeAction*> steps;
    switch (node->getFadeKind()) {
    case AdvFadeKind::Out:
        target->setOpacity(255);
        steps = { engine::Show::create(), engine::FadeTo::create(time, 0), engine::Hide::create() };
        break;
    case AdvFadeKind::In:
        target->setOpacity(0);
        steps = { engine::Show::create(), engine::FadeTo::create(time, 255) };
        break;
    case AdvFadeKind::OutIn:
        target->setOpacity(255);
        steps = { engine::Show::create(), engine::FadeTo::create(time * 0.5f, 0),
            engine::FadeTo::create(time * 0.5f, 255), engine::Hide::create() };
        break;
    // The time covers both halves: 1.0 second gives 0.5 up to opaque and 0.5 back to transparent.
    case AdvFadeKind::InOut:
        target->setOpacity(0);
        steps = { engine::Show::create(), engine::FadeTo::create(time * 0.5f, 255),
            engine::FadeTo::create(time * 0.5f, 0) };
        break;
    }
    // A character's fade adds no end call; only the two curtains report back to their node.
    const AdvControlType type = node->getControlType();
    if (type == AdvControlType::FadeAll || type == AdvControlType::FadeView) {
        // The runner waits for this end; the node is a child of the script,
        // which outlives the action.
        steps.push_back(engine::CallFunc::create([node] { node->runEnd(); }));
    }
    engine::Action* fade = engine::Sequence::createWithList(steps);
    fade->setTag(kFadeActionTag);
    target->runAction(fade);
}

// Swings between absolute points around the starting place and finishes on it. With the target at
// x 100, a range of 10 and a time of 0.5, count is 2 (2.5 cut down) and the x values are 105, 90,
// 110, 90, 110, 100: six steps of 0.1 seconds. The whole shake thus lasts 0.2 seconds more than
// its counted swings.
void AdvScene::playShake(engine::Node* target, AdvControlNode* node)
{
    target->stopActionByTag(kShakeActionTag);
    const engine::Vec2 at = target->getPosition();
    const float r = node->getRange();
    const auto count = static_cast<std::uint8_t>(node->getTime() / 0.2f);
    const bool vertical = node->getShakeKind() == AdvShakeKind::Vertical;
    const engine::Vec2 first = vertical ? engine::Vec2(at.x, at.y - r / 2) : engine::Vec2(at.x + r / 2, at.y);
    const engine::Vec2 there = vertical ? engine::Vec2(at.x, at.y + r) : engine::Vec2(at.x - r, at.y);
    const engine::Vec2 back = vertical ? engine::Vec2(at.x, at.y - r) : engine::Vec2(at.x + r, at.y);
    std::vector<engine::FiniteTimeAction*> steps { engine::MoveTo::create(0.1f, first) };
    for (std::uint8_t i = 0; i < count; ++i) {
        steps.push_back(engine::MoveTo::create(0.1f, there));
        steps.push_back(engine::MoveTo::create(0.1f, back));
    }
    steps.push_back(engine::MoveTo::create(0.1f, at));
    engine::Action* shake = engine::Sequence::createWithList(steps);
    shake->setTag(kShakeActionTag);
    target->runAction(shake);
}

void AdvScene::playMove(engine::Node* target, AdvControlNode* node)
{
    target->stopActionByTag(kMoveActionTag);
    // The destination goes through the same conversion as in setChara, so equal script coordinates
    // mean the same place in both.
    engine::Action* move = engine::MoveTo::create(node->getTime(), framePosition(node->getControlPosition()));
    move->setTag(kMoveActionTag);
    target->runAction(move);
}

void AdvScene::playJump(engine::Node* target, AdvControlNode* node)
{
    target->stopActionByTag(kJumpActionTag);
    engine::Action* jump
        = engine::JumpBy::create(node->getTime(), engine::Vec2(0, 0), node->getRange(), node->getIntVal());
    jump->setTag(kJumpActionTag);
    target->runAction(jump);
}

void AdvScene::playAction(AdvControlNode* node)
{
    // An empty tag acts on the whole layer, with its window and buttons. A tag that no character
    // has does nothing.
    engine::Node* target = this;
    if (!node->getAdvTag().empty()) {
        target = getChara(node->getAdvTag());
        if (target == nullptr)
            return;
    }
    switch (node->getControlType()) {
    case AdvControlType::Shake:
        playShake(target, node);
        break;
    case AdvControlType::Move:
        playMove(target, node);
        break;
    case AdvControlType::Jump:
        playJump(target, node);
        break;
    default:
        break;
    }
}

void AdvScene::playClear(const std::string& tag)
{
    // Clearing only hides: the characters stay in the map and in the layer, so a later Chara
    // object can place and show them again. Without a tag the emotes are taken away too.
    if (tag.empty()) {
        for (const auto& [name, chara] : m_charas)
            chara->setVisible(false);
        stopEmote();
        return;
    }
    if (AdvChara* chara = getChara(tag))
        chara->setVisible(false);
}

// --- Characters ---

void AdvScene::onAdvObject(AdvObjectNode* node)
{
    // A character must have been made by a PresetChara object before Chara or Emote can use its
    // tag; for an unknown tag both return without doing anything.
    switch (node->getObjectType()) {
    case AdvObjectType::PresetChara:
        makeChara(node);
        break;
    case AdvObjectType::Chara:
        setChara(node);
        break;
    case AdvObjectType::Emote:
        setEmote(node);
        break;
    default:
        break;
    }
}

void AdvScene::makeChara(AdvObjectNode* node)
{
    const std::string& tag = node->getAdvTag();
    // The first character with a tag stays; a repeated preset neither replaces it nor makes a
    // second.
    if (getChara(tag) != nullptr)
        return;
    AdvChara* chara = nullptr;
    switch (node->getCharaKind()) {
    case AdvCharaKind::Npc:
        chara = AdvCharaNpc::create(tag, static_cast<std::uint8_t>(node->getCharaId()));
        break;
    case AdvCharaKind::Avatar:
        chara = AdvCharaAvatar::create(tag, node->getAvatarData());
        break;
    case AdvCharaKind::Guardian:
        chara = AdvCharaGuardian::create(tag, node->getGuardianData());
        break;
    case AdvCharaKind::Enemy:
        chara = AdvCharaEnemy::create(tag, node->getEnemyData());
        break;
    case AdvCharaKind::None:
        break;
    }
    if (chara == nullptr)
        return;
    // Stays hidden until setChara gives it a place and a motion.
    chara->setVisible(false);
    addChild(chara);
    // The map holds plain pointers and the layer owns the characters as its children, so one must
    // not be removed from the layer while its entry remains. Null is never stored, which the loops
    // over the map count on.
    m_charas[tag] = chara;
}

void AdvScene::setChara(AdvObjectNode* node)
{
    AdvChara* chara = getChara(node->getAdvTag());
    if (chara == nullptr)
        return;
    // A move, jump or shake still running from before would pull the character away from the
    // position set next, and a running fade would go on changing its opacity.
    chara->stopAllActions();
    chara->setPosition(framePosition(node->getObjectPosition()));
    chara->setLocalZOrder(node->getObjectZOrder() == AdvObjectZOrder::Front ? kFrontZ : kBackZ);
    const bool right = node->getObjectDirection() == AdvObjectDirection::Right;
    // Characters of kind 2 are flipped the other way round: facing right gives false for them and
    // true for the rest.
    chara->setFlipX(chara->getKind() == 2 ? !right : right);
    chara->setMotion(node->getMotion());
    chara->setView();
    chara->setVisible(node->getObjectVisible());
}

void AdvScene::setEmote(AdvObjectNode* node)
{
    AdvChara* chara = getChara(node->getAdvTag());
    if (chara == nullptr)
        return;
    // A character has one emote at a time: one already held is moved and restarted, and only a
    // character without one draws from the pool. When the pool has none to give, the emote is left
    // out and the story goes on.
    AdvEmotes* emote = chara->getEmote();
    if (emote == nullptr) {
        emote = m_emotePool->getObject();
        if (emote == nullptr)
            return;
        emote->removeFromParent();
        chara->setEmote(emote);
    }
    const engine::Size size = chara->getContentSize();
    // The script's position counts from the character's centre: for a character 80 by 120, an
    // offset of (10, 50) becomes (50, 110).
    emote->setPosition(node->getObjectPosition() + engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    emote->playStart(node->getMotion());
}

// Called by nextPlay before each shot, so an emote doesn't outlast the shot that showed it.
void AdvScene::stopEmote()
{
    for (const auto& [tag, chara] : m_charas)
        chara->removeEmote();
}
