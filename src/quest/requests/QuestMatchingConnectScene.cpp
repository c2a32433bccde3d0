/*
 * Drives a connect screen through its sections. The end of the transition starts the first one,
 * runSection picks the work from the step list, and the finished hooks of the downloads call
 * nextSection(false) to go on. An error hook leaves the section number alone and opens a popup,
 * whose answer either runs that section again or pops the screen. The last step swaps the root
 * scene for the waiting room.
 */
#include "quest/requests/QuestMatchingConnectScene.h"

#include "battle/engine/BattleRoom.h"
#include "quest/screens/QuestMatchingErrorPopup.h"
#include "quest/screens/QuestStartingWaitScene.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"
#include "ui/ScreenImageWait.h"
#include "ui/WaitConnect.h"

#include "anim/AnimCache.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"

bool QuestMatchingConnectScene::init()
{
    if (!RenderSceneBase::init())
        return false;
    m_wait = WaitConnect::create();
    if (m_wait)
        addChild(m_wait, 1);
    return true;
}

void QuestMatchingConnectScene::nextSection(bool retry)
{
    // With five steps the last section is 4: from 3 the call moves to 4, and from 4 it stays and
    // runs 4 again.
    if (!retry && m_section < getLastSection())
        ++m_section;
    runSection(m_section);
}

void QuestMatchingConnectScene::nextSectionImmidiate()
{
    // Dropping the pending call first means two calls within one frame advance one section, not
    // two.
    unschedule(kNextSectionKey);
    scheduleOnce([this](float) { nextSection(false); }, 0, kNextSectionKey);
}

void QuestMatchingConnectScene::returnScene() { engine::Director::getInstance()->popScene(); }

void QuestMatchingConnectScene::onEnterTransitionDidFinish()
{
    RenderSceneBase::onEnterTransitionDidFinish();
    if (m_section == 0)
        nextSection(false);
}

void QuestMatchingConnectScene::showErrorPopup(std::int16_t code)
{
    // Both closures copy this reference, so the screen stays alive for as long as the popup can
    // still call it.
    const engine::RefPtr<QuestMatchingConnectScene> self(this);
    engine::Director::getInstance()->pushScene(
        PopupError::scene(code, [self] { self->retrySection(); }, [self] { self->returnScene(); }));
}

void QuestMatchingConnectScene::showMatchingErrorPopup(std::int16_t code)
{
    const engine::RefPtr<QuestMatchingConnectScene> self(this);
    engine::Director::getInstance()->pushScene(QuestMatchingErrorPopup::scene(
        code, [self] { self->retrySection(); }, [self] { self->returnScene(); }));
}

void QuestMatchingConnectScene::replaceWithLobby()
{
    if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
        engine::Director::getInstance()->replaceRootScene(lobby);
}

bool QuestMatchingRoomConnectScene::initSteps(std::vector<Step> steps)
{
    // With no steps, getLastSection would wrap from -1 to 255; the upper limit keeps section
    // numbers within their 8 bits.
    if (steps.empty() || steps.size() > 255 || !QuestMatchingConnectScene::init())
        return false;
    m_steps = std::move(steps);
    return true;
}

void QuestMatchingRoomConnectScene::runSection(std::uint8_t section)
{
    // None neither works nor advances, so it suits section 0, which the first nextSection(false)
    // steps past.
    switch (section < m_steps.size() ? m_steps[section] : Step::None) {
    case Step::Constants:
        startDefineDownload(DefineDownload::Battle);
        break;
    case Step::Room:
        startRoom();
        break;
    case Step::KindData:
        startKindData();
        break;
    case Step::Resources:
        startResourceDownload();
        break;
    case Step::Leave:
        nextScene();
        break;
    case Step::None:
        break;
    }
}

void QuestMatchingRoomConnectScene::openWaitingRoom(BattleRoom* room, bool transition)
{
    // The caches are emptied before the waiting room's pictures are requested, so the purge cannot
    // throw those away.
    anim::AnimCache::getInstance()->purge();
    engine::Director::getInstance()->purgeCachedData();
    // The closures below may run after this function has returned, so they share ownership of the
    // room instead of relying on the connect screen.
    const engine::RefPtr<BattleRoom> kept(room);
    if (transition) {
        // The room is built at the transition's middle; these decode meanwhile.
        QuestStartingWaitScene::loadImagesAhead(room);
        MyTransition::openAndCloseReplace([kept]() -> engine::Scene* { return QuestStartingWaitScene::scene(kept.get()); }, false);
        return;
    }
    // Built once its pictures are in, behind the connect screen's loading
    // animation, so its first frame decodes none of them.
    ScreenImageWait::buildWhenIn(QuestStartingWaitScene::getImageFiles(room), [kept] {
        if (MyScene* waiting = QuestStartingWaitScene::scene(kept.get()))
            engine::Director::getInstance()->replaceRootScene(waiting);
    });
}
