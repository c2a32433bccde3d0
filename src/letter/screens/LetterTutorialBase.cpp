/*
 * Puts up the letter tutorial's overlay once, opens talk pages and points at nodes on it, and
 * sends the report that ends the tutorial. tutorialInitiraize comes first, since pages and
 * pointers work on the layer it creates. Ending adds a request node to the scene tree and connects
 * it: success makes a fresh letter top the root, an error goes to the lobby. Its callbacks capture
 * nothing, so they do not depend on the screen that started them.
 */
#include "letter/screens/LetterTutorialBase.h"

#include "letter/screens/LetterLimitationPopup.h"
#include "letter/screens/LetterScreenParts.h"
#include "letter/screens/LetterTopScene.h"

#include "data/UserData.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"

#include "engine/Director.h"

#include <utility>

void LetterTutorialBase::endTutorialConnect()
{
    // The parent carries the request where there is one, so the report is not a child of the
    // screen being left.
    noLayerUseEndTutorialConnect(getParent() ? getParent() : this);
}

void LetterTutorialBase::noLayerUseEndTutorialConnect(engine::Node* node)
{
    TutorialEachUpdate* request = TutorialEachUpdate::create();
    if (!request || !node)
        return;
    node->addChild(request);
    tutorialEndConnectBaseSetting(request);
}

void LetterTutorialBase::tutorialEndConnectBaseSetting(TutorialEachUpdate* request)
{
    request->setEndRemoveFlg(true);
    request->setUpdateEachId(LetterScreenParts::tutorialFlag());
    request->setOnSuccessCallback([] {
        MyScene* top = LetterTopScene::scene(false);
        if (!top)
            return;
        // The root is replaced before the notice is pushed, so the notice stands on the new top.
        LetterScreenParts::replaceRoot(top);
        if (UserData::getInstance()->isChatLimit())
            if (MyScene* notice = LetterLimitationPopup::scene(top, 0))
                engine::Director::getInstance()->pushScene(notice);
    });
    request->setOnErr([] { LetterScreenParts::backToLobby(); });
    // Connecting comes last, when the id and both callbacks are in place for any outcome.
    request->connect();
}

void LetterTutorialBase::tutorialInitiraize()
{
    if (m_overlay.layer)
        return;
    m_tutorialRunning = true;
    m_overlay = NpcTourWindow::addLockedOverlay(this, kLockName);
    for (engine::Node* pointer :
        { static_cast<engine::Node*>(m_overlay.finger), static_cast<engine::Node*>(m_overlay.arrow) })
        if (pointer)
            pointer->setGlobalZOrder(kPointerGlobalZ);
}

NpcMessageWindow* LetterTutorialBase::openSection(std::uint32_t textId, std::function<void()> next)
{
    m_talk = NpcTourWindow::openPage(m_overlay.layer, LetterScreenParts::tutorialFlag(), textId,
        [this] { endTutorialConnect(); }, std::move(next));
    return m_talk;
}

void LetterTutorialBase::pointFinger(engine::Node* node)
{
    // The arrow is hidden even when the node is null and no finger follows.
    if (m_overlay.arrow)
        m_overlay.arrow->setVisible(false);
    if (!node || !m_overlay.layer)
        return;
    m_overlay.layer->floatNode(node, 0);
    if (m_overlay.finger) {
        m_overlay.finger->setVisible(true);
        m_overlay.finger->setPointMove(node, 225, 10, false, 0);
    }
}

void LetterTutorialBase::pointArrow(engine::Node* node, float angle, float dy, bool lowerOthers)
{
    if (!node || !m_overlay.layer)
        return;
    if (lowerOthers)
        m_overlay.layer->endFloatNodeAll();
    m_overlay.layer->floatNode(node, 0);
    if (m_overlay.arrow) {
        m_overlay.arrow->setVisible(true);
        m_overlay.arrow->setPointMove(node, angle, 20, false, 0);
        // The shift is added to the height left by setPointMove: at 300 with dy -20 the arrow ends
        // at 280.
        m_overlay.arrow->setPositionY(m_overlay.arrow->getPositionY() + dy);
    }
}
