/*
 * Follows a set of models: their weighted percentages give a target, and a repeating tick moves
 * the shown value towards it. init adds a model of its own for the tip request, so the screen
 * cannot finish before that request has ended. Each way out of the request leads to onNext, and a
 * success also turns the tips into cards, which slideTips swaps one at a time. When everything is
 * complete, update queues onEnd a single time and then stops working. The exit callback halts the
 * tick and the enter callback restores it.
 */
#include "ui/WaitDownloadEx.h"

#include "device/KeepAwake.h"

#include "core/DebugView.h"
#include "data/TipsModel.h"
#include "data/WaitDownloadModel.h"
#include "data/requests/TipsConnect.h"
#include "device/KeepAwake.h"
#include "ui/AnimBase.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/PopupBase.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kCardHeightRatio = 0.55f;
constexpr float kSlideSeconds = 0.2f;
const engine::Size kGaugeSize { 260, 17 };
constexpr char kBackground[] = "Bg/BgPatternBrown.png";
constexpr char kCaption[] = "Parts/Tips/NowLoadingText.png";
constexpr char kCaptionAnim[] = "NowLoad/NowLoad.sam";

// Created on first use, so the hook can be installed before any screen exists.
std::function<int()>& tutorialBeginFlagHook()
{
    static std::function<int()> hook;
    return hook;
}

} // namespace

void WaitDownloadEx::setTutorialBeginFlagHook(std::function<int()> hook)
{
    tutorialBeginFlagHook() = std::move(hook);
}

WaitDownloadEx::~WaitDownloadEx()
{
    // A screen dropped without its exit step must not keep the device awake.
    keepAwake(false);
    // Balances the retain that init took for each stored model.
    for (WaitDownloadModel* model : m_models)
        model->release();
}

// The subclass must be ready for onNext before it calls this, because onNext can run before init
// returns. The vector is a copy, so appending the tips model leaves the caller's list as it was.
bool WaitDownloadEx::init(std::vector<WaitDownloadModel*> models)
{
    if (!Layer::init())
        return false;
    m_tipsModel = WaitDownloadModel::create();
    if (!m_tipsModel)
        return false;
    m_tipsModel->setLarge(kTipsLarge);
    m_tipsModel->setSectionName("Tipsロード");
    addChild(m_tipsModel);
    models.push_back(m_tipsModel);

    DebugView::getInstance()->setWindow(this, engine::Size(250, 200), DebugView::TopRight);
    for (WaitDownloadModel* model : models) {
        // A null entry adds no weight and is not waited for.
        if (!model)
            continue;
        model->retain();
        m_models.push_back(model);
        // The sizes act as weights: models of 3 and 6 with the tips model's 1 give a total of 10.
        m_total += static_cast<float>(model->getLarge());
        model->setOnSetSectionName([this](const std::string& name) { setSectionName(name); });
    }

    buildGauge();
    schedule([this](float seconds) { update(seconds); }, kTickInterval, kTickKey);
    // Comes last because it may call onNext straight away, when the total, the gauge and the tick
    // must already exist.
    startTips();
    return true;
}

std::vector<std::string> WaitDownloadEx::getImageFiles()
{
    std::vector<std::string> files { kBackground, "Telescopic/General/ThickBarGray.png",
        "Telescopic/General/ThickBarYellow.png", kCaption };
    // The animation brings pictures of its own, which have to be in the list as well.
    const std::vector<std::string> anim = anim::AnimNode::getImageFiles(kCaptionAnim);
    files.insert(files.end(), anim.begin(), anim.end());
    return files;
}

void WaitDownloadEx::loadImagesAhead() { Layout::loadTextureCacheAhead(getImageFiles()); }

void WaitDownloadEx::buildGauge()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = getContentSize();

    // A missing picture is skipped here, as with the caption below; the screen works without it.
    if (engine::Sprite* bg = engine::Sprite::create(kBackground)) {
        bg->setPosition(size.width / 2, size.height / 2);
        addChild(bg);
    }

    engine::Scale9Sprite* frame = Layout::makeThickBarGray(kGaugeSize);
    frame->setAnchorPoint({ 0.5f, 0.5f });
    // The frame's lower edge sits 50 above the visible area's bottom, which puts its centre at
    // 58.5.
    frame->setPosition(visible.width / 2 + origin.x, 50 + kGaugeSize.height / 2 + origin.y);
    addChild(frame);
    m_fullWidth = frame->getContentSize().width;

    // A picture of the yellow bar, so that the fill can show its left part.
    m_fill = Layout::makeRenderSprite(Layout::makeThickBarYellow(kGaugeSize));
    // Anchored at its left edge, on the frame's left edge, so a wider texture rectangle grows to
    // the right only.
    m_fill->setAnchorPoint({ 0, 0.5f });
    m_fill->setPosition(frame->getPositionX() - m_fullWidth / 2, frame->getPositionY());
    m_fill->setTextureRect(engine::Rect(0, 0, 0, kGaugeSize.height));
    addChild(m_fill, 1);

    if (engine::Sprite* caption = engine::Sprite::create(kCaption)) {
        caption->setPosition(visible.width / 2, frame->getPositionY() + 25);
        addChild(caption);
        // One swing takes four seconds, through 0, 3, 0 and -3 degrees about the y axis.
        caption->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateTo::create(1, engine::Vec3(0, 0, 0)), engine::RotateTo::create(1, engine::Vec3(0, 3, 0)),
            engine::RotateTo::create(1, engine::Vec3(0, 0, 0)), engine::RotateTo::create(1, engine::Vec3(0, -3, 0)))));
        // Nested under the caption because its place is worked out from the caption's right edge.
        if (AnimBase* anim = AnimBase::create(kCaptionAnim, 1, 0, nullptr)) {
            anim->setPosition(
                caption->getPositionX() + caption->getContentSize().width / 2 + 15, caption->getPositionY());
            addChild(anim);
            anim->playMotion("start", true, nullptr);
        }
    }

    m_label = engine::Label::createWithTTF("0%", kFont, 12);
    m_label->setTextColor(engine::Color4B(255, 255, 255, 255));
    m_label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    m_label->setPosition(frame->getPositionX(), frame->getPositionY() - 25);
    addChild(m_label, 1);
}

// Ends in onNext whether the request cannot be created, fails or succeeds. Each of these first
// sets the tips model to 1, since allDone would otherwise hold the screen open for good.
void WaitDownloadEx::startTips()
{
    TipsConnect* request = TipsConnect::create();
    if (!request) {
        m_tipsModel->setPercentage(1.0f, "");
        onNext();
        return;
    }
    request->setConnectLayerFlg(0);
    m_tipsModel->setPercentageProcess(1.0f, "");
    const std::function<int()>& hook = tutorialBeginFlagHook();
    // A hook value of 199 selects the introductions, 200 the default kind; without a hook it is
    // the default kind.
    m_tipsKind = hook && hook() < kIntroductionBeforeFlag ? TipsModel::kKindIntroduction : kTipsKindDefault;
    if (TipsModel* views = TipsModel::create()) {
        request->setViewData(
            m_tipsKind == kTipsKindDefault ? views->getTipsViewDataDefault() : views->getTipsViewData(m_tipsKind));
    }
    request->setKind(m_tipsKind);
    request->setOnErrCallback([this] {
        m_tipsModel->setPercentage(1.0f, "");
        onNext();
    });
    request->setOnSuccessCallback([this, request] {
        m_tipsModel->setPercentage(1.0f, "");
        // The subclass's work starts before the cards are built, so it does not wait for their
        // labels and images.
        onNext();
        createAddChips(*request);
    });
    // The layer holds the request while it runs; the success callback uses the raw pointer it
    // captured.
    addChild(request);
    request->connect();
}

void WaitDownloadEx::setSectionName(const std::string& name)
{
    DebugView::getInstance()->setLog(name);
}

// Each model adds its share of the total. With weights 3, 6 and 1 at 0.5, 0.25 and 1, the result
// is 0.15 + 0.15 + 0.1 = 0.4.
float WaitDownloadEx::getTarget() const
{
    // No weight at all counts as complete, which also avoids dividing by zero.
    if (m_total <= 0)
        return 1.0f;
    float target = 0;
    for (const WaitDownloadModel* model : m_models)
        target += model->getNowPercentage() * static_cast<float>(model->getLarge()) / m_total;
    return target;
}

// Asks the models themselves instead of the weighted sum, so a model of weight 0 is waited for
// too.
bool WaitDownloadEx::allDone() const
{
    return std::all_of(
        m_models.begin(), m_models.end(), [](const WaitDownloadModel* model) { return model->getNowPercentage() >= 1.0f; });
}

void WaitDownloadEx::update(float seconds)
{
    // Once the end is queued, later ticks must not queue it again.
    if (m_endAction)
        return;
    const bool done = allDone();
    // A tick of 1/30 second adds about 0.0033 while work remains and about 0.033 afterwards. The
    // target is the upper limit, so the gauge never runs ahead of the work, and it falls back at
    // once if the target drops.
    m_shown = std::min(getTarget(), m_shown + (done ? 1.0f : 0.1f) * seconds);
    m_shown = std::min(m_shown, 1.0f);
    if (m_fill)
        m_fill->setTextureRect(engine::Rect(0, 0, m_fullWidth * std::max(m_shown, 0.0f), kGaugeSize.height));
    if (m_label) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(m_shown * 100));
        m_label->setString(text);
    }
    // Both conditions are needed: when the work finishes early the gauge still has to climb to the
    // end.
    if (done && m_shown >= 1.0f) {
        m_endAction = true;
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { onEnd(); })));
    }
}

void WaitDownloadEx::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // On the first entry the tick from init is still scheduled. After an exit it is gone and
    // starts again here, with half a second's delay.
    if (!isScheduled(kTickKey))
        schedule([this](float seconds) { update(seconds); }, kTickInterval, engine::Scheduler::REPEAT_FOREVER, 0.5f, kTickKey);
    keepAwake(true);
}

void WaitDownloadEx::onExitTransitionDidStart()
{
    Layer::onExitTransitionDidStart();
    // The gauge stands still while the screen is covered, so the end cannot be queued then.
    unschedule(kTickKey);
    keepAwake(false);
}

void WaitDownloadEx::keepAwake(bool on)
{
    // Passes on changes only, so the destructor sends nothing after an ordinary exit.
    if (m_keptAwake == on)
        return;
    m_keptAwake = on;
    device::KeepAwake::setKeepScreenOn(on);
}

// Stacks whichever of title, image and message the tip has, and wraps the stack in a popup without
// buttons. Null when either the stack or the popup cannot be made.
engine::Node* WaitDownloadEx::makeCard(const TipsData& tip)
{
    FlexibleLayer* stack = FlexibleLayer::create(FlexibleLayerData {});
    if (!stack)
        return nullptr;
    std::vector<engine::Node*> items;
    if (!tip.title.empty()) {
        engine::Label* title = engine::Label::createWithTTF(tip.title, kFont, 18);
        title->setLineHeight(23);
        items.push_back(title);
    }
    if (tip.imageId != 0) {
        const std::string id = std::to_string(tip.imageId);
        const std::string packaged = "Parts/Tips/" + id + ".png";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // A picture in the package wins over a downloaded one with the same id.
        const std::string path
            = files->isFileExist(packaged) ? packaged : files->getWritablePath() + "img/tips/" + id + ".png";
        // With no usable picture in either place the card goes without one.
        if (engine::Sprite* image = engine::Sprite::create(path))
            items.push_back(image);
    }
    if (!tip.message.empty()) {
        items.push_back(engine::Label::createWithTTF(
            tip.message, kFont, 12, engine::Size(250, 0), engine::TextHAlignment::Left));
    }
    // The widest item sets the length of the dashed lines, so it has to be known before the first
    // push.
    float width = 0;
    for (engine::Node* item : items)
        width = std::max(width, item->getContentSize().width);
    const engine::Color4F dash(0.6039216f, 0.5372549f, 0.4862745f, 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Lines go between items only: three items get two, a single item none.
        if (i > 0) {
            engine::DrawNode* line = engine::DrawNode::create();
            line->setContentSize(engine::Size(width, 1));
            line->drawDashedLine(engine::Vec2(0, 0), engine::Vec2(width, 0), 1.7f, 4, dash);
            line->setName("dash");
            stack->nodePush(line, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 5, 5, 0 });
        }
        stack->nodePush(items[i], FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 0, 0, 0 });
    }

    PopupBase* card = PopupBase::createWithNode(stack, "", "", nullptr, "", nullptr, "", nullptr);
    if (!card)
        return nullptr;
    const engine::Size size = card->getContentSize();
    const char* heading = m_tipsKind == TipsModel::kKindIntroduction ? "Parts/Tips/TipsCharaIntroductionText.png"
                                                                       : "Parts/Tips/TipsText.png";
    if (engine::Sprite* head = engine::Sprite::create(heading)) {
        head->setPosition(size.width / 2 - 15, size.height - 15);
        card->addChild(head);
    }
    return card;
}

void WaitDownloadEx::createAddChips(const TipsConnect& request)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float cardY = visible.height * kCardHeightRatio;
    for (const TipsConnect::TipsDownload& download : request.getDownloadVecror()) {
        // Filled by position, so the order must match the fields of TipsData; the node follows
        // once the card exists.
        TipsData tip { nullptr, download.title, download.message, download.imageId, download.infoId, download.kind,
            false };
        tip.node = makeCard(tip);
        // A tip without a card is left out, so each node in m_tips is non-null; slideTips relies
        // on that without checking.
        if (!tip.node)
            continue;
        tip.node->setVisible(false);
        tip.node->setPosition(visible.width / 2 + origin.x, cardY);
        addChild(tip.node, 2);
        m_tips.push_back(std::move(tip));
    }
    // With no cards there is no pop either, and onChipsPopEnd is not called.
    if (m_tips.empty())
        return;
    // A single card has nothing to slide to, so it gets neither arrows nor the flick area.
    if (m_tips.size() > 1) {
        const auto arrow = [this, cardY](float x, bool forward, bool flip) {
            engine::Sprite* button = engine::Sprite::create("Parts/General/FlickIcon.png");
            if (!button)
                return;
            button->setFlippedX(flip);
            button->setPosition(x, cardY);
            button->setName(forward ? "arrowForward" : "arrowBackward");
            addChild(button, 3);
            TouchNode::addTouchNode(
                button, [this, forward](engine::Ref*) { slideTips(forward); }, nullptr, nullptr, nullptr, nullptr,
                nullptr, TouchSe::Flick);
        };
        arrow(visible.width - 30, true, false);
        arrow(30, false, true);
        // Spans the whole visible area at z 1, beneath the cards at 2 and the arrows at 3. It has
        // no sound of its own; flickTips plays one when a flick counts.
        TouchNode* flick = TouchNode::create(
            engine::Size(visible.width, visible.height), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
        flick->setScaleFlg(false, 0, 0);
        flick->flickCallback = [this](engine::Ref*, std::int16_t angle) { flickTips(angle); };
        flick->setName("tipsFlick");
        addChild(flick, 1);
    }
    TipsData& first = m_tips.front();
    first.node->setVisible(true);
    first.node->setScale(0);
    first.node->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 1), engine::CallFunc::create([this] { onChipsPopEnd(); })));
    // The first card is recorded under the requested kind, the later ones under the kind each tip
    // carries.
    recordView(first, m_tipsKind);
}

void WaitDownloadEx::recordView(TipsData& tip, int kind)
{
    // Set even when no TipsModel is available, so slideTips does not try this card again.
    tip.viewed = true;
    if (TipsModel* views = TipsModel::create())
        views->addTipsViewData(kind, tip.infoId);
}

void WaitDownloadEx::slideTips(bool forward)
{
    // One slide at a time: a second one would move cards whose actions are still running.
    if (m_sliding || m_tips.size() < 2)
        return;
    m_sliding = true;
    // Forward sends the current card out to the left and brings the next in from the right;
    // backward mirrors both. On a screen 320 wide a card of 280 leaves to x -140, where its right
    // edge is at 0, and the next starts at 460, its left edge at 320.
    const float d = forward ? 1.0f : -1.0f;
    const float half = engine::Director::getInstance()->getVisibleSize().width / 2;
    engine::Node* current = m_tips[m_tipsIndex].node;
    const float y = current->getPositionY();
    current->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::MoveTo::create(kSlideSeconds,
                engine::Vec2(half - (half + current->getContentSize().width / 2) * d, y)),
            engine::FadeOut::create(kSlideSeconds)),
        engine::Hide::create()));

    const std::size_t count = m_tips.size();
    // The index is unsigned, so count is added before stepping back: with three cards, 0 goes back
    // to (0 + 3 - 1) % 3 = 2, and forward from 2 gives 0.
    m_tipsIndex = forward ? (m_tipsIndex + 1) % count : (m_tipsIndex + count - 1) % count;
    TipsData& next = m_tips[m_tipsIndex];
    // Actions left from the card's last slide, such as its final Hide, would work against the new
    // ones. The lines below then reset what those may have changed.
    next.node->stopAllActions();
    next.node->setVisible(true);
    next.node->setScale(1);
    next.node->setOpacity(0);
    next.node->setPosition(half + (half + next.node->getContentSize().width / 2) * d, y);
    // The incoming card's action clears the guard; if it were stopped early, no further slide
    // could start.
    next.node->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(half, y)),
            engine::FadeIn::create(kSlideSeconds)),
        engine::CallFunc::create([this] { m_sliding = false; })));
    if (!next.viewed)
        recordView(next, next.kind);
}

void WaitDownloadEx::flickTips(std::int16_t angle)
{
    // Leaves before the sound, so a flick during a slide is silent.
    if (m_sliding)
        return;
    // Mirrors the angle and brings it into 0..359: -90 becomes 90 and slides back, 90 becomes 270
    // and slides forward. The second remainder is for inputs above 720, where the first is
    // negative: 1000 gives -280, then 80.
    const int a = ((720 - angle) % 360 + 360) % 360;
    // Results within 30 degrees of 0 or 180 match neither branch and do nothing.
    if (a >= 30 && a <= 150) {
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Flick));
        slideTips(false);
    } else if (a >= 210 && a <= 330) {
        TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Flick));
        slideTips(true);
    }
}
