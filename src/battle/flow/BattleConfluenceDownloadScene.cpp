/*
 * Runs the joining download as a chain of sections, each started by runSection and ended by a
 * callback that asks for the next. The request is only noted, and update carries it out on a later
 * frame, so a section that finishes at once does not start the next from inside itself. Errors
 * open a popup whose retry runs the current section again. At the end the room, preload and
 * presence manager pass to the battle scene.
 */
#include "battle/flow/BattleConfluenceDownloadScene.h"

#include "battle/flow/BattlePreload.h"
#include "battle/flow/BattleScene.h"

#include "battle/engine/BattlePlayerCheckManager.h"
#include "battle/engine/BattleRoom.h"

#include "core/DebugView.h"
#include "data/Define.h"
#include "data/ResourceDownloadWait.h"
#include "data/WaitDownloadModel.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <cstdio>

namespace {

// A static inside the function exists from its first use, and the returned reference lets the
// setter replace it in place. An empty builder counts as unset and brings back the battle scene
// itself.
BattleConfluenceDownloadScene::BattleSceneBuilder& battleSceneBuilder()
{
    static BattleConfluenceDownloadScene::BattleSceneBuilder builder;
    return builder;
}

engine::Scene* buildBattleScene(BattleRoom* room, BattlePreload* preload, BattlePlayerCheckManager* manager, bool confluence)
{
    if (battleSceneBuilder())
        return battleSceneBuilder()(room, preload, manager, confluence);
    return confluence ? BattleScene::sceneConfluence(room, preload, manager) : BattleScene::scene(room, preload, manager);
}

} // namespace

void BattleConfluenceDownloadScene::setBattleSceneBuilder(BattleSceneBuilder builder)
{
    battleSceneBuilder() = std::move(builder);
}

MyScene* BattleConfluenceDownloadScene::scene(std::uint32_t organizerAvatarId)
{
    BattleConfluenceDownloadScene* layer = create(organizerAvatarId);
    MyScene* scene = layer ? MyScene::createWithDefaultBgmInherit() : nullptr;
    if (scene)
        scene->addChild(layer);
    return scene;
}

BattleConfluenceDownloadScene* BattleConfluenceDownloadScene::create(std::uint32_t organizerAvatarId)
{
    auto* layer = new BattleConfluenceDownloadScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(organizerAvatarId));
}

bool BattleConfluenceDownloadScene::init(std::uint32_t organizerAvatarId)
{
    // The gauge's two callbacks lead into the same advance and error paths as the requests, so
    // resources and preload behave like any other section.
    if (!m_gauge.build(
            this, [this] { nextSectionImmediate(); },
            [this](std::int16_t code, std::function<void()> retry) { showErrorPopup(code, std::move(retry)); })
        || !BattlePlayerCheckListener::init(nullptr))
        return false;
    m_section = kStart;
    m_organizerAvatarId = organizerAvatarId;
    // From here onNext may act at once; an earlier call was only remembered and is made up for
    // below.
    m_built = true;
    // The tip request may have ended while the screen was being built.
    if (m_nextPending)
        onNext();
    return true;
}

void BattleConfluenceDownloadScene::onNext()
{
    if (!m_built) {
        m_nextPending = true;
        return;
    }
    // Only the first call starts the chain. Once the section is deferred or further on, another
    // one is ignored.
    if (m_section == kStart)
        nextSectionImmediate();
}

// Parks the current section and marks it deferred. Advances asked for while one is already waiting
// are counted instead of lost, and the count stops at 255 rather than wrap to 0.
void BattleConfluenceDownloadScene::nextSectionImmediate()
{
    if (m_section != kDeferred) {
        m_savedSection = m_section;
        m_section = kDeferred;
    } else if (m_extraAdvances < UINT8_MAX) {
        ++m_extraAdvances;
    }
}

void BattleConfluenceDownloadScene::update(float seconds)
{
    WaitDownloadEx::update(seconds);
    if (m_section == kDeferred) {
        // The real section must be back before nextSection runs, since the next one is worked out
        // from it.
        m_section = m_savedSection;
        nextSection(false);
    }
}

// Moves one section on, or stays for a retry, and runs it. After the join (3) the finished bar
// stands at 3/7, the section becomes 4 and the running bar aims at 4/7; a retry of 4 uses 4/7 for
// both.
void BattleConfluenceDownloadScene::nextSection(bool retry)
{
    m_gauge.section->setPercentage(static_cast<float>(m_section) / kSectionCount, "");
    // A further advance stays at the end.
    if (!retry && m_section < kDone)
        m_section = m_section == kStart ? std::uint8_t { kDefine } : static_cast<std::uint8_t>(m_section + 1);
    char line[32];
    std::snprintf(line, sizeof line, "---> %d", m_section);
    DebugView::getInstance()->setLog(line);
    m_gauge.section->setPercentageProcess(static_cast<float>(m_section) / kSectionCount, "");
    runSection(m_section);
    // Takes one counted advance and queues it for a following frame. If the section just run has
    // already asked for its own, the call counts this one back up, so none is dropped.
    if (m_extraAdvances > 0) {
        --m_extraAdvances;
        nextSectionImmediate();
    }
}

void BattleConfluenceDownloadScene::runSection(std::uint8_t section)
{
    switch (section) {
    case kDefine:
        startDefineDownload(DefineDownload::Battle);
        break;
    case kConfluence:
        startConfluence(m_organizerAvatarId);
        break;
    case kBattleData:
        // The same flag later picks the battle scene's form in nextScene, so data and scene agree
        // on guest or host.
        if (getConfluenceFlg())
            startBattleDownloadGuest(m_organizerAvatarId, 0, DefineUtil::getDefine().DEF_QUEST_FLG_RAID);
        else
            startBattleDownloadHost(getBattleRoom());
        break;
    case kResources:
        m_gauge.resources->startResourceDownload();
        break;
    case kPreload:
        m_gauge.preload->start(getBattleRoom());
        break;
    case kDone:
        m_gauge.section->setPercentage(1.0f, "");
        break;
    default:
        break;
    }
}

void BattleConfluenceDownloadScene::onFinishedConfluence()
{
    BattleRoom* room = getBattleRoom();
    if (!room || room->getRoomName().empty()) {
        // The section is still the join here, so the popup's retry sends the join request again.
        onErrorConfluence(-1);
        return;
    }
    BattlePlayerCheckManager* manager = BattlePlayerCheckManager::create(room);
    setPlayerCheckManager(manager);
    if (manager) {
        // Connected first, as the join is announced over that connection. Without a manager the
        // chain goes on all the same.
        manager->connect();
        manager->emitJoin();
    }
    nextSectionImmediate();
}

void BattleConfluenceDownloadScene::onFinishedDefine() { nextSectionImmediate(); }

void BattleConfluenceDownloadScene::onFinishBattleDownload() { nextSectionImmediate(); }

void BattleConfluenceDownloadScene::onErrorDefine(std::int16_t& code) { showErrorPopup(code, nullptr); }

void BattleConfluenceDownloadScene::onErrorBattleDownload(std::int16_t code) { showErrorPopup(code, nullptr); }

void BattleConfluenceDownloadScene::onErrorConfluence(std::int16_t code) { showErrorPopup(code, nullptr); }

void BattleConfluenceDownloadScene::showErrorPopup(std::int16_t code, std::function<void()> retry)
{
    // An empty retry is replaced by one that repeats the section current when the player chooses
    // it, not when the popup opened.
    if (!retry)
        retry = [this] { retrySection(); };
    if (MyScene* popup = PopupError::scene(this, code, std::move(retry)))
        engine::Director::getInstance()->pushScene(popup);
}

void BattleConfluenceDownloadScene::onEnd() { nextScene(); }

void BattleConfluenceDownloadScene::nextScene()
{
    // The battle scene listens to the manager from here on.
    resetPlayerCheckListener();
    // Everything the battle scene needs is copied into counted references and a flag, so the
    // lambda does not touch this screen, which the transition replaces. The references keep the
    // three objects alive until the scene has been built.
    engine::RefPtr<BattleRoom> room = getBattleRoom();
    engine::RefPtr<BattlePreload> preload = m_gauge.preload;
    engine::RefPtr<BattlePlayerCheckManager> manager = getPlayerCheckManager();
    const bool confluence = getConfluenceFlg();
    MyTransition::fadeReplace([room, preload, manager, confluence]() -> engine::Scene* {
        return buildBattleScene(room.get(), preload.get(), manager.get(), confluence);
    });
}
