/*
 * Runs the friend exchange's tutorial as a chain of sections. A static adder picks the first
 * section from the stored flags and attaches the tour with its overlay; nothing shows until start
 * is called, which fetches the texts if they are missing and enters playSection. From there a
 * section either opens a talk whose end plays the next one, or lifts a button, points the finger
 * at it and stops, so that the player's tap carries on outside the tour. The helpers check the
 * overlay's pointers before use, because closeOverlay clears them while the tour itself stays
 * attached.
 */
#include "friend/screens/FriendTradeTour.h"

#include "friend/requests/FriendTradeConnects.h"
#include "friend/screens/FriendScreenParts.h"
#include "friend/screens/FriendTradeInvestmentPopups.h"
#include "friend/screens/FriendTradeScene.h"

#include "data/Define.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

#include <climits>

namespace {

// Only 1 and 2 are told apart; any other number gives the third flag.
std::uint64_t key(int n)
{
    const Define d = DefineUtil::getDefine();
    return static_cast<std::uint64_t>(
        n == 1 ? d.DEF_TUTORIAL_EACH_FRIEND_TRADE1 : n == 2 ? d.DEF_TUTORIAL_EACH_FRIEND_TRADE2 : d.DEF_TUTORIAL_EACH_FRIEND_TRADE3);
}

bool done(int n) { return UserTutorialData::getEachFlgFromFile(static_cast<std::int64_t>(key(n))); }

void push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

} // namespace

bool FriendTradeTour::isDone() { return done(1) && done(2) && done(3); }

// The returned tour is held by the screen, not by the caller: autorelease drops the creating
// reference and addChild takes a new one. The targets and the first section are in place before
// the tour is attached, since start reads both.
FriendTradeTour* FriendTradeTour::make(engine::Node* screen, Section first, Targets targets)
{
    auto* tour = new FriendTradeTour();
    if (!tour->init()) {
        delete tour;
        return nullptr;
    }
    tour->autorelease();
    tour->m_targets = std::move(targets);
    tour->m_section = first;
    tour->m_overlay = NpcTourWindow::createOverlay();
    screen->addChild(tour);
    // The layer is the tour's sibling, not its child, so removing the tour alone would leave the
    // layer on the screen; closeOverlay has to take it off.
    if (tour->m_overlay.layer)
        screen->addChild(tour->m_overlay.layer, 4083);
    return tour;
}

FriendTradeTour* FriendTradeTour::addToExchange(engine::Node* screen, bool fromRewardList, Targets targets)
{
    if (!screen || isDone())
        return nullptr;
    // The first stretch not yet done wins. With key 1 done and key 2 open the tour starts at
    // GotoInvestment wherever the player came from; fromRewardList counts only when key 3 alone is
    // left.
    const Section first = !done(1) ? Section::Detail
        : !done(2)                 ? Section::GotoInvestment
        : fromRewardList           ? Section::EndMsg
                                   : Section::RewardListDetail;
    return make(screen, first, std::move(targets));
}

FriendTradeTour* FriendTradeTour::addToRewardList(engine::Node* screen, Targets targets)
{
    if (!screen || done(3))
        return nullptr;
    return make(screen, Section::ListDetail, std::move(targets));
}

FriendTradeTour* FriendTradeTour::addToSelectPopup(engine::Node* popup, Targets targets)
{
    if (!popup || done(2))
        return nullptr;
    return make(popup, Section::SelectDetail, std::move(targets));
}

FriendTradeTour* FriendTradeTour::addToCheckPopup(engine::Node* popup, Targets targets)
{
    if (!popup || done(2))
        return nullptr;
    return make(popup, Section::CheckInvestment, std::move(targets));
}

void FriendTradeTour::start()
{
    // One check covers the whole tour, as each talk is opened with key 1 whichever stretch it
    // belongs to.
    if (TutorialTextManager::getInstance()->isExistsEachText(key(1))) {
        playSection(m_section);
        return;
    }
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    if (!texts)
        return;
    texts->setEndRemoveFlg(true);
    texts->setTutorialFlg(key(1));
    // Both callbacks are set before connect, so that no result can arrive without a handler. The
    // section chosen in make waits in m_section until the texts are there.
    texts->setOnSuccessCallback([this] { playSection(m_section); });
    texts->setOnErr([] { FriendScreenParts::backToLobby(); });
    addChild(texts, INT_MAX);
    texts->connect();
}

void FriendTradeTour::pointArrow(engine::Node* node, float angle, float distance)
{
    if (m_overlay.arrow && node)
        m_overlay.arrow->setPointMove(node, angle, distance, false, 0.2f);
}

void FriendTradeTour::pointFinger(engine::Node* node, float angle, float distance)
{
    if (m_overlay.finger && node)
        m_overlay.finger->setPointMove(node, angle, distance, false, 0.2f);
}

// A null node is ignored here and in the pointing helpers, so a target that can't be found costs
// the highlight but not the talk.
void FriendTradeTour::lift(engine::Node* node)
{
    if (m_overlay.layer && node)
        m_overlay.layer->floatNode(node, 0);
}

// Runs between a talk and its next section. Ending every float puts back what the talk lifted, so
// the next section starts with only its own target raised.
void FriendTradeTour::hideArrowAndFreeze()
{
    if (m_overlay.arrow)
        m_overlay.arrow->setVisible(false);
    if (m_overlay.layer) {
        m_overlay.layer->removeTouchLayer();
        m_overlay.layer->endFloatNodeAll();
    }
}

// Opens the talk page and hooks the pointing to one of its messages. The skip callback replaces
// the normal path: the step to the next section belongs to the end callback alone. A point without
// a target, such as the empty one of GotoInvestment, installs no message hook.
void FriendTradeTour::talkPointing(std::uint32_t textId, NpcMessageWindow::Callback skip, const Point& point, Section next)
{
    NpcMessageWindow* talk = NpcTourWindow::openPage(m_overlay.layer, key(1), textId, std::move(skip), [this, next] {
        hideArrowAndFreeze();
        playSection(next);
    });
    if (talk && point.target)
        talk->setMsgFunc(point.message, [this, point] {
            // The target is looked up when its message is reached, not when the talk opens, so the
            // node is the one the screen has at that moment.
            engine::Node* node = point.target();
            lift(node);
            pointArrow(node, point.angle, point.distance);
        });
}

void FriendTradeTour::liftAndPointFinger(const std::function<engine::Node*()>& target, float distance)
{
    engine::Node* node = target ? target() : nullptr;
    lift(node);
    pointFinger(node, 225, distance);
}

// The first node is the button itself and decides everything: without it nothing is lifted or
// pointed at, while a null among the later parts is just passed over. For a button with one
// caption, the button floats at order 0, the caption at 1, and the finger points at the button.
void FriendTradeTour::liftAndPointFinger(const std::vector<engine::Node*>& nodes, float distance)
{
    if (nodes.empty() || !nodes.front())
        return;
    // The parts named after the target lie inside it (a button's caption):
    // floated at the same order they would count from the base again and sink
    // under the target's later nodes, so they float one order higher.
    lift(nodes.front());
    if (m_overlay.layer)
        for (std::size_t i = 1; i < nodes.size(); ++i)
            if (nodes[i])
                m_overlay.layer->floatNode(nodes[i], 1);
    pointFinger(nodes.front(), 225, distance);
}

// The dimming cut around the popup's body (3 points below the screen's
// centre, 10 points narrower, 120 high), the arrow pointing at it from below.
void FriendTradeTour::cutOutBody()
{
    engine::Node* body = m_targets.body ? m_targets.body() : nullptr;
    if (!m_overlay.layer || !body)
        return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    // The cut's place comes from the visible area, and the body gives only its width. With an
    // origin of (0, 0), a visible size of 640 x 960 and a body 500 wide, the point is (320, 477)
    // and the cut measures 490 x 120.
    const engine::Vec2 world = director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2 - 3);
    // The point is in world coordinates, while the cut and the arrow take the layer's own.
    const engine::Vec2 centre = m_overlay.layer->convertToNodeSpace(world);
    m_overlay.layer->setClippingBg(engine::Rect(centre, engine::Size(body->getContentSize().width - 10, 120)));
    if (m_overlay.arrow)
        m_overlay.arrow->setPointMove(centre, 180, 70, false, 0.2f);
}

// Can be called more than once: the first call clears the overlay and later ones return at the
// check. Floats are ended while the layer still exists, before it leaves its parent.
void FriendTradeTour::closeOverlay()
{
    if (!m_overlay.layer)
        return;
    if (m_overlay.finger)
        m_overlay.finger->setVisible(false);
    m_overlay.layer->removeTouchLayer();
    m_overlay.layer->endFloatNodeAll();
    m_overlay.layer->removeFromParent();
    // The arrow and finger pointers go together with the layer, so the later checks find null
    // instead of nodes that may be gone.
    m_overlay = {};
}

// Ends like FriendPtGet, with the reward popup pushed on success and the lobby on an error, but
// sends 0 in place of key 1. It leaves m_section as it is, so getSection still names the section
// that was skipped.
void FriendTradeTour::skipRequest()
{
    FriendTradeTutorialConnect* request = FriendTradeTutorialConnect::create();
    if (!request)
        return;
    request->setEndRemoveFlg(true);
    request->setFlgId(0);
    request->setOnFinishedUpdate([] { push(FriendTradeTutorialRewardPopup::scene()); });
    request->setOnErr([] { FriendScreenParts::backToLobby(); });
    addChild(request);
    request->connect();
}

void FriendTradeTour::playSection(Section section)
{
    // Recorded before the section runs, so getSection is right even when the section moves on to
    // another one from within.
    m_section = section;
    switch (section) {
    case Section::Detail:
        // Text 1 lifts the gauge at its message 3 and points the arrow at it; its end leads
        // through Wait to the request that sends key 1.
        talkPointing(1, [this] { skipRequest(); }, { 3, m_targets.gauge, 0, 40 }, Section::Wait);
        break;
    case Section::Wait:
        // A delay of 0 still goes through the scheduler, so the request starts on a later tick and
        // not inside the talk's own end callback.
        scheduleOnce([this](float) { playSection(Section::FriendPtGet); }, 0, "tutorial_friend_pt_get");
        break;
    case Section::FriendPtGet: {
        if (m_overlay.arrow)
            m_overlay.arrow->setVisible(false);
        FriendTradeTutorialConnect* request = FriendTradeTutorialConnect::create();
        if (!request)
            return;
        request->setEndRemoveFlg(true);
        request->setFlgId(key(1));
        request->setOnFinishedUpdate([] { push(FriendTradeTutorialRewardPopup::scene()); });
        request->setOnErr([] { FriendScreenParts::backToLobby(); });
        addChild(request);
        request->connect();
        break;
    }
    case Section::GotoInvestment:
        talkPointing(2, [this] { skipRequest(); }, {}, Section::Investment);
        break;
    case Section::Investment:
        // No next section is set from here: the tour rests until the player taps the lifted
        // button.
        liftAndPointFinger(m_targets.investButton, 10);
        break;
    case Section::RewardListDetail:
        // A skip here goes to End, which reports key 3, and doesn't send the tutorial request as
        // the earlier stretches do.
        talkPointing(4, [this] { playSection(Section::End); }, { 1, m_targets.rewardList, 270, 100 }, Section::RewardList);
        break;
    case Section::RewardList:
        liftAndPointFinger(m_targets.rewardList, 10);
        break;
    case Section::EndMsg:
        NpcTourWindow::openPage(m_overlay.layer, key(1), 6, [this] { playSection(Section::End); }, [this] { playSection(Section::End); });
        break;
    case Section::End:
        if (m_overlay.arrow)
            m_overlay.arrow->setVisible(false);
        // The overlay's layer is handed over still attached, and is closed only in the success
        // callback.
        NpcTourWindow::endAndReport(
            getParent() ? getParent()->getParent() : nullptr, m_overlay.layer, key(3),
            [this] {
                closeOverlay();
                // The friend button's caution stood for this tour.
                if (engine::Node* screen = getParent())
                    for (engine::Node* child : screen->getChildren())
                        if (auto* footer = dynamic_cast<Footer*>(child)) {
                            footer->reload();
                            break;
                        }
            },
            [] { FriendScreenParts::backToLobby(); });
        break;
    case Section::ListDetail:
        talkPointing(5, [this] {
            // Skipping on the reward list reports key 3 from here and not through End, since
            // success must also leave this screen: the stack is popped to its root, then the root
            // is replaced by a new exchange scene. If that scene can't be made, the old root
            // stays.
            NpcTourWindow::endAndReport(getParent() ? getParent()->getParent() : nullptr, m_overlay.layer, key(3),
                [] {
                    engine::Director::getInstance()->popToRootScene();
                    if (MyScene* exchange = FriendTradeScene::scene(false, true))
                        engine::Director::getInstance()->replaceRootScene(exchange);
                },
                [] { FriendScreenParts::backToLobby(); });
        }, { 1, m_targets.firstCard, 180, 50 }, Section::ListReturn);
        break;
    case Section::ListReturn:
        liftAndPointFinger(m_targets.backButton, 15);
        // Set once and not cleared again, so the back key stays open for the rest of this tour's
        // life.
        m_returnReached = true;
        break;
    case Section::SelectDetail:
        // Opens its page directly instead of through talkPointing, because message 1 cuts the
        // dimming around the body and lifts no node, and the end also refreshes the layer.
        if (NpcMessageWindow* talk = NpcTourWindow::openPage(m_overlay.layer, key(1), 3, [this] { skipRequest(); }, [this] {
                if (m_overlay.arrow)
                    m_overlay.arrow->setVisible(false);
                if (m_overlay.layer) {
                    m_overlay.layer->refresh();
                    m_overlay.layer->removeTouchLayer();
                    m_overlay.layer->endFloatNodeAll();
                }
                playSection(Section::SelectInvestment);
            }))
            talk->setMsgFunc(1, [this] { cutOutBody(); });
        break;
    case Section::SelectInvestment:
    case Section::CheckInvestment:
        // CheckInvestment is entered straight from its adder with no talk before it, so the layer
        // is made visible here.
        if (m_overlay.layer)
            m_overlay.layer->setVisible(true);
        liftAndPointFinger(m_targets.pressButton ? m_targets.pressButton() : std::vector<engine::Node*> {}, 0);
        break;
    }
}
