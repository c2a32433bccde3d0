/*
 * Runs the gacha lesson as a script of sections laid over the ordinary gacha screens. The gacha
 * top takes a list of sections from its form, waits for its start request, then plays one section
 * at a time, a finished one calling nextPlaySectionLine(). The draw's result travels by value from
 * runDraw() to the staging and on to the result screen, inside the lambdas given to the fades. The
 * overlay carries the dimming, the pointers and the nodes lifted out of the page, which
 * endFloatNodeAll() puts back. Flags guard the exits, since taps, talk skips and request callbacks
 * can reach the same one.
 */
#include "tutorial/lessons/TutorialGachaScenes.h"

#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/TutorialController.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/lessons/TutorialFooter.h"
#include "tutorial/lessons/TutorialGachaConfirmPopScene.h"
#include "tutorial/requests/TutorialGachaConnects.h"

#include "avatar/NpcMessageWindow.h"
#include "data/Define.h"
#include "equip/data/UserEquipmentManager.h"
#include "gacha/screens/GachaListView.h"
#include "reward/data/RewardDownload.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"

namespace {

// Used by both ways into the gacha top: the automatic form's own init and the base screen's
// download entry. May return null, which the automatic form turns into a failed init.
TutorialGachaStartConnect* startConnect()
{
    TutorialGachaStartConnect* request = TutorialGachaStartConnect::create();
    if (request)
        request->setEndRemoveFlg(true);
    return request;
}

// The step machine's next screen, only while a run is on: a lesson screen
// reached otherwise must not start one.
engine::Scene* nextTutorialScene()
{
    return TutorialController::hasInstance() ? TutorialController::getInstance()->createNextScene() : nullptr;
}

// Reads as 0 when no run is on, so the result screen can compare it with a step number without
// checking for the controller first.
std::uint8_t nowStep()
{
    return TutorialController::hasInstance() ? TutorialController::getInstance()->getNowTutorialId() : 0;
}

} // namespace

// --- The gacha top ---

MyScene* TutorialGachaScene::scene(SectionType type)
{
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    TutorialGachaScene* layer = create(type);
    if (!layer)
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmGacha();
    scene->setName("TutorialGachaScene");
    scene->setKeyEnabled(false);
    scene->addChild(layer);
    return scene;
}

TutorialGachaScene* TutorialGachaScene::create(SectionType type)
{
    auto* layer = new TutorialGachaScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(type));
}

// The order here is the order of play, and init() starts with the first entry. A value outside the
// enum gives an empty list, which init() cannot take because it reads front() unchecked.
std::vector<TutorialGachaScene::Section> TutorialGachaScene::sectionsOf(SectionType type)
{
    switch (type) {
    case SectionType::Guided:
        return { Section::Fadeout, Section::SingleMsg, Section::SingleTap };
    case SectionType::Automatic:
        return { Section::SkipGacha };
    case SectionType::OtherGachas:
        return { Section::Fadeout, Section::OtherGachaComment, Section::EndTap };
    }
    return {};
}

// Two paths leave here. The forms with a screen build the page through both base inits and swap
// the footer. The automatic form stops after the first base init and goes on when its start
// request succeeds.
bool TutorialGachaScene::init(SectionType type)
{
    m_type = type;
    m_sections = sectionsOf(type);
    m_index = 0;
    m_section = m_sections.front();
    // The layer's own size first: the page area takes its width.
    if (!GachaScene::init())
        return false;
    if (type != SectionType::Automatic) {
        if (!GachaScene::init(GachaKind::Standard, true, 0))
            return false;
        TutorialFooter* footer = TutorialFooter::create(false);
        if (!footer)
            return false;
        replaceFooter(footer);
        return true;
    }
    TutorialGachaStartConnect* request = startConnect();
    if (!request)
        return false;
    // The callback is set and the request attached before connect(), so that an early answer
    // already finds both in place.
    request->setOnSuccessCallback([this] { onLoadInit(); });
    addChild(request);
    request->connect();
    return true;
}

engine::Node* TutorialGachaScene::createDownloadConnectBase()
{
    // The gacha top's own entry hands its end to onLoadInit.
    return startConnect();
}

void TutorialGachaScene::onLoadInit()
{
    // The automatic form turns off before the base's onLoadInit() because it has built no page.
    // Its overlay and pointers therefore stay null, and code shared with the other forms has to
    // allow for that.
    if (m_section == Section::SkipGacha) {
        playSection();
        return;
    }
    GachaScene::onLoadInit();
    m_finger = BarPointedFinger::create(135, 5);
    m_arrow = BarPointedArrow::create(135, 5);
    m_overlay = BubbleNodeLayer::create();
    // The sections of the visible forms use the overlay unchecked, so none is started without it.
    // A missing finger or arrow is tolerated, and the sections test for those themselves.
    if (!m_overlay)
        return;
    addChild(m_overlay, kOverlayZ);
    for (engine::Node* pointer : { static_cast<engine::Node*>(m_finger), static_cast<engine::Node*>(m_arrow) }) {
        if (!pointer)
            continue;
        // Pointers start hidden and are shown by the section that has placed them on a target.
        pointer->setVisible(false);
        m_overlay->addChild(pointer);
    }
    playSection();
}

void TutorialGachaScene::playSection()
{
    switch (m_section) {
    case Section::Fadeout:
        sectionFadeout();
        break;
    case Section::OtherGachaComment:
        sectionOtherGachaComment();
        break;
    case Section::EndTap:
        sectionEndTap();
        break;
    case Section::SkipGacha:
        sectionSkipGacha();
        break;
    case Section::SingleMsg:
        sectionSingleMsg();
        break;
    case Section::SingleTap:
        sectionSingleTap();
        break;
    }
}

// Moves one entry on and plays it; at the last entry it does nothing. The guided form has three
// sections, so the index goes 0, 1, 2, and a further call stops at 2 + 1 >= 3.
void TutorialGachaScene::nextPlaySectionLine()
{
    if (m_index + 1 >= m_sections.size())
        return;
    m_section = m_sections[++m_index];
    playSection();
}

void TutorialGachaScene::sectionFadeout()
{
    m_overlay->fadeOut([this] { nextPlaySectionLine(); });
}

// Walks from the page to the list, the panel, its price area and the button, passing null along as
// soon as one of them is missing. The section that needs the button then simply lifts nothing.
engine::Node* TutorialGachaScene::getMultiDrawButton() const
{
    const auto* list = dynamic_cast<const GachaListView*>(getPage());
    const engine::Node* panel = list ? list->getGachaView(GachaListView::kPanelTagBase) : nullptr;
    const engine::Node* area = panel ? engine::layout::findNodeByTag(panel, GachaListView::kPriceArea) : nullptr;
    return area ? engine::layout::findNodeByTag(area, GachaListView::kMultiPanel) : nullptr;
}

// The skip callback replaces the end callback's work: a skipped talk does not advance to the next
// section, so the caller's skip has to lead somewhere itself. When the text is missing, null is
// passed to the window, and callers must be ready for a null window.
NpcMessageWindow* TutorialGachaScene::talkPage(std::uint32_t page, NpcMessageWindow::Callback skip)
{
    TutorialTextManager* texts = TutorialTextManager::getInstance();
    const std::uint64_t key = DefineUtil::getDefine().DEF_TUTORIAL_BEGIN_GACHA;
    return NpcTourWindow::openPage(m_overlay, texts->isExistsBeginText(key) ? texts->getBeginText(key) : nullptr,
        page, std::move(skip), [this] {
            if (m_arrow)
                m_arrow->setVisible(false);
            m_overlay->endFloatNodeAll();
            nextPlaySectionLine();
        });
}

void TutorialGachaScene::sectionSingleMsg()
{
    NpcMessageWindow* talk = talkPage(2, [this] { sectionSkipGacha(); });
    if (!talk)
        return;
    talk->setMsgFunc(1, [this] {
        engine::Node* button = getMultiDrawButton();
        if (!button || !m_arrow)
            return;
        m_overlay->floatNode(button, 0);
        m_arrow->setPointMove(button, 270, 80, false, 0.2f);
        m_arrow->setVisible(true);
    });
}

void TutorialGachaScene::sectionSingleTap()
{
    engine::Node* button = getMultiDrawButton();
    // The tap is taken over on the button's own touch node, so that it opens the lesson's
    // confirmation. Without that node nothing is lifted.
    auto* touch = button ? dynamic_cast<TouchNode*>(button->getChildByName(TouchNode::kName)) : nullptr;
    if (!touch)
        return;
    m_overlay->floatNode(button, 0);
    if (m_finger) {
        m_finger->setPointMove(button, 225, 5, false, 0.2f);
        m_finger->setVisible(true);
    }
    touch->setSingleTouchCallback([this](engine::Ref*) { openConfirmation(); });
}

void TutorialGachaScene::openConfirmation()
{
    // m_confirming stops a second tap from pushing a second popup during the wait below, and
    // m_drawing keeps the popup away while a skipped talk's draw is running.
    if (m_confirming || m_drawing)
        return;
    m_confirming = true;
    // The popup's picture of this screen shows it undimmed, without the finger.
    if (engine::Node* dimming = m_overlay->getDimming())
        dimming->setOpacity(0);
    if (m_finger)
        m_finger->setVisible(false);
    m_overlay->endFloatNodeAll();
    // The push is left to the scheduler, so the dimming, the finger and the lifted button are
    // already dealt with when the popup is built.
    scheduleOnce(
        [this](float) {
            if (MyScene* popup = TutorialGachaConfirmPopScene::scene())
                engine::Director::getInstance()->pushScene(popup);
        },
        0, "tutorial_gacha_confirm");
}

void TutorialGachaScene::sectionOtherGachaComment()
{
    NpcMessageWindow* talk = talkPage(4, [this] { leaveForNextStep(); });
    if (!talk)
        return;
    talk->setMsgFunc(1, [this] {
        m_overlay->endFloatNodeAll();
        // A page without the exchange tab leaves the talk running with nothing lifted or pointed
        // at.
        const auto tab = getTabs().find(GachaKind::RecycleTrade);
        if (tab == getTabs().end() || !m_arrow)
            return;
        m_overlay->floatNode(tab->second, 0);
        m_arrow->setPointMove(tab->second, 180, 20, false, 0.2f);
        m_arrow->setVisible(true);
    });
    // From this message on the talk is no longer about the tab, so it goes back under the dimming.
    talk->setMsgFunc(3, [this] {
        m_overlay->endFloatNodeAll();
        if (m_arrow)
            m_arrow->setVisible(false);
    });
}

void TutorialGachaScene::sectionEndTap()
{
    Footer* footer = getFooter();
    engine::Node* lobby = footer ? footer->getButtonNode(kLobbyButton) : nullptr;
    if (!lobby)
        return;
    m_overlay->floatNode(lobby, 0);
    if (m_finger) {
        m_finger->setPointMove(lobby, 45, 20, false, 0.2f);
        m_finger->setVisible(true);
    }
    // The lobby button's tap is redirected to the lesson's next step, using the same exit as a
    // skipped talk.
    if (TouchNode* touch = footer->getButtonTouchNode(kLobbyButton))
        touch->setSingleTouchCallback([this](engine::Ref*) { leaveForNextStep(); });
}

// m_left is set after the next scene has been made. If there is none, the screen stays as it is
// and a later tap can try again.
void TutorialGachaScene::leaveForNextStep()
{
    if (m_left)
        return;
    engine::Scene* next = nextTutorialScene();
    if (!next)
        return;
    m_left = true;
    if (m_overlay)
        m_overlay->endFloatNodeAll();
    engine::Director::getInstance()->replaceRootScene(next);
}

// Reached as the automatic form's single section and as the skip of the guided talk. The order is
// worked out now, but the draw starts from the scheduler, outside the callback that led here.
void TutorialGachaScene::sectionSkipGacha()
{
    const GachaConnectData data = TutorialGachaConfirmPopScene::lessonOrder();
    scheduleOnce([this, data](float) { runDraw(data); }, 0, "tutorial_gacha_run");
}

void TutorialGachaScene::runDraw(const GachaConnectData& data)
{
    // One draw per screen: its retries go through the request's own popup.
    if (m_drawing)
        return;
    m_drawing = true;
    TutorialGachaRunConnect* request = TutorialGachaRunConnect::create();
    request->setGachaConnectData(data);
    // Keeps the request alive until this method returns, even if connect() ends at once and a
    // callback takes the request off the screen.
    const engine::RefPtr<TutorialGachaRunConnect> held(request);
    // The guided draw's skip, its retry declined: back to the lifted button.
    // The automatic draw has no screen to go back to: the title, whose login
    // resumes the lesson (next frame, once the popup's pop has taken effect).
    request->setOnErr([this] {
        // Cleared first, as the guard at the top would otherwise turn down another draw on this
        // screen.
        m_drawing = false;
        if (m_type == SectionType::Automatic) {
            scheduleOnce([](float) { PopupError::returnTitle(); }, 0, "tutorial_gacha_title");
            return;
        }
        // Once the confirmation has been opened, the button is not lifted again from here.
        if (m_type != SectionType::Guided || m_confirming)
            return;
        // The skipped talk did not pass through its normal end, so the overlay is tidied here
        // before the button is lifted anew.
        m_overlay->removeTouchLayer();
        m_overlay->endFloatNodeAll();
        m_section = Section::SingleTap;
        sectionSingleTap();
    });
    request->setOnSuccessCallback([this, request] {
        // The result is copied out before the request is removed, since the removal can drop a
        // reference that keeps it alive.
        const GachaRunResult result = request->getGachaRunResult();
        request->removeFromParent();
        RewardDownload::rewardDownloadAllCallback(result.hitItems, this, [result] {
            MyTransition::fadeReplace([result] { return TutorialGachaAnimScene::scene(result); });
        });
    });
    addChild(request);
    request->connect();
}

// --- The staging ---

MyScene* TutorialGachaAnimScene::scene(const GachaRunResult& result)
{
    MyScene* scene = MyScene::createWithDefaultBgmNone();
    scene->setName("TutorialGachaAnimScene");
    scene->setKeyEnabled(false);
    // The scene is returned even when the layer could not be built, so the caller gets a scene to
    // fade to.
    if (TutorialGachaAnimScene* layer = create(result))
        scene->addChild(layer);
    return scene;
}

TutorialGachaAnimScene* TutorialGachaAnimScene::create(const GachaRunResult& result)
{
    auto* layer = new TutorialGachaAnimScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(result));
}

bool TutorialGachaAnimScene::init(const GachaRunResult& result)
{
    // The lesson always stages the multi draw's opening.
    GachaRunResult multi = result;
    multi.multiFlg = 1;
    return GachaAnimScene::init(multi);
}

// A second call during the fade does nothing. The result is copied into the lambda, which may run
// after this layer has gone.
void TutorialGachaAnimScene::finish()
{
    if (m_left)
        return;
    m_left = true;
    const GachaRunResult result = getResult();
    MyTransition::fadeReplace([result] { return TutorialGachaResultScene::scene(result); });
}

// --- The result ---

MyScene* TutorialGachaResultScene::scene(const GachaRunResult& result)
{
    MyScene* scene = MyScene::createWithDefaultBgmGacha();
    scene->setName("TutorialGachaResultScene");
    scene->setKeyEnabled(false);
    if (TutorialGachaResultScene* layer = create(result))
        scene->addChild(layer);
    return scene;
}

TutorialGachaResultScene* TutorialGachaResultScene::create(const GachaRunResult& result)
{
    auto* layer = new TutorialGachaResultScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(result));
}

bool TutorialGachaResultScene::init(const GachaRunResult& result)
{
    // The skip path's step starts at the back button, without the fade and the talk. Any other
    // step, or no run at all, normally starts at the first section.
    m_section = nowStep() == DefineUtil::getDefine().DEF_TUTORIAL_BEGIN_GACHA_SKIP ? EndTouch : First;
    m_finger = BarPointedFinger::create(135, 5);
    m_arrow = BarPointedArrow::create(135, 5);
    m_overlay = BubbleNodeLayer::create();
    // Finger, arrow and overlay are all required here, so later sections can use them unchecked.
    // The base init comes last in the test and is not run when one of them is missing.
    if (!m_finger || !m_arrow || !m_overlay || !GachaResultScene::init(result))
        return false;
    m_finger->setVisible(false);
    m_arrow->setVisible(false);
    addChild(m_overlay, kOverlayZ);
    m_overlay->addChild(m_finger);
    m_overlay->addChild(m_arrow);
    // Comes last because the first section already works on the overlay and, on the skip path, on
    // the base screen's back button.
    playSection();
    return true;
}

void TutorialGachaResultScene::playSection()
{
    switch (m_section) {
    case First:
        sectionFirst();
        break;
    case Comment:
        sectionComment();
        break;
    default:
        sectionEndTouch();
        break;
    }
}

void TutorialGachaResultScene::sectionFirst()
{
    m_overlay->fadeOut([this] {
        m_section = Comment;
        playSection();
    });
}

void TutorialGachaResultScene::sectionComment()
{
    const std::uint64_t key = DefineUtil::getDefine().DEF_TUTORIAL_BEGIN_GACHA;
    TutorialText* text = TutorialTextManager::getInstance()->getBeginText(key);
    m_overlay->addTouchLayer();
    NpcMessageWindow* talk
        = NpcMessageWindow::create(text ? text->getTextData(3) : nullptr, m_overlay, true, [this] { leave(false); });
    // Shared by the talk's normal end and by the case of no talk window, so the player reaches the
    // back button either way. The touch layer goes first, because it would take the taps meant for
    // the button.
    const auto toEnd = [this] {
        m_overlay->removeTouchLayer();
        m_section = EndTouch;
        playSection();
    };
    if (!talk) {
        toEnd();
        return;
    }
    talk->setOnMsgEnd(toEnd);
    m_overlay->addChild(talk);
    // Raises the talk one step above the touch layer that covers the screen. A tap on that layer
    // turns to the next message.
    Layout::setGlobalZorderAllChildren(talk, BubbleOnTouchLayer::kGlobalZ + 1);
    if (engine::Node* taps = m_overlay->getTouchLayer()) {
        TouchNode* touch = TouchNode::addTouchNode(
            taps, [talk](engine::Ref*) { talk->nextMsg(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
        if (touch)
            touch->setScaleFlg(false, 0, 1.2f);
    }
}

void TutorialGachaResultScene::sectionEndTouch()
{
    engine::Node* back = getBackButton();
    if (!back)
        return;
    m_overlay->floatNode(back, 0);
    m_finger->setPointMove(back, 315, 10, false, 0.2f);
    m_finger->setVisible(true);
}

// Replaces the base screen's way back: whatever kind is passed, the lesson goes on to its next
// step.
void TutorialGachaResultScene::retScene(GachaKind)
{
    leave(true);
}

// The talk's skip replaces the scene at once, while the back button fades. In the fade the next
// scene is made by the lambda, not here. m_left is set before the controller is checked, so the
// first call is the one that counts.
void TutorialGachaResultScene::leave(bool fade)
{
    if (m_left)
        return;
    m_left = true;
    m_overlay->endFloatNodeAll();
    if (!TutorialController::hasInstance())
        return;
    if (fade) {
        MyTransition::fadeReplace([] { return nextTutorialScene(); });
        return;
    }
    if (engine::Scene* next = nextTutorialScene())
        engine::Director::getInstance()->replaceRootScene(next);
}
