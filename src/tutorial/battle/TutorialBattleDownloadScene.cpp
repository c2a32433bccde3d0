/*
 * Runs the downloads and the preload before a tutorial battle as a chain of numbered sections,
 * then fades to the battle screen registered for the tutorial kind. nextSection raises the number
 * and runSection starts that section's work. The work's end calls nextSection again, either
 * directly or through nextSectionImmediate, which waits for the next update. An error keeps the
 * number, so a retry repeats the same section. The data answer must be stored before the room and
 * the preload are made, as both are built from it.
 */
#include "tutorial/battle/TutorialBattleDownloadScene.h"

#include "tutorial/battle/BattleTutorialPreload.h"

#include "battle/engine/BattleRoom.h"
#include "battle/flow/BattleDownloadGauge.h"
#include "battle/requests/BattleRequestPost.h"
#include "battle/requests/BattleUtil.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/ResourceDownloadWait.h"
#include "data/UserData.h"
#include "data/WaitDownloadModel.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"

#include "engine/Director.h"

#include <map>
#include <string>

namespace {

std::map<std::uint8_t, TutorialBattleDownloadScene::BattleSceneBuilder>& builders()
{
    static std::map<std::uint8_t, TutorialBattleDownloadScene::BattleSceneBuilder> table;
    return table;
}

} // namespace

void TutorialBattleDownloadScene::setBattleSceneBuilder(std::uint8_t tutorialKind, BattleSceneBuilder builder)
{
    // An empty function removes the entry, so nextScene finds nothing instead of calling an empty
    // builder.
    if (builder)
        builders()[tutorialKind] = std::move(builder);
    else
        builders().erase(tutorialKind);
}

MyScene* TutorialBattleDownloadScene::scene(std::uint8_t tutorialKind)
{
    auto* layer = new TutorialBattleDownloadScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->init(tutorialKind)))
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    if (scene == nullptr)
        return nullptr;
    scene->setName(kSceneName);
    scene->setKeyEnabled(false);
    scene->addChild(layer);
    return scene;
}

VariantMap TutorialBattleDownloadScene::firstBattleRoomData(std::uint32_t ownAvatarId)
{
    return VariantMap {
        { "bg_id", 0 },
        { "quest_kind", 1 },
        { "quest_id", 2 },
        { "difficulty", static_cast<int>(DefineUtil::getDefine().DEF_QUEST_DIFFICULTY_NORMAL) },
        { "room_name", "tutorial" },
        { "host_id", std::to_string(ownAvatarId) },
    };
}

// Defined here, where BattleRoom is complete: the header only declares it, and m_room has to
// release it.
TutorialBattleDownloadScene::~TutorialBattleDownloadScene() = default;

bool TutorialBattleDownloadScene::init(std::uint8_t tutorialKind)
{
    BattleTutorialPreload* preload = BattleTutorialPreload::create();
    if (preload == nullptr)
        return false;
    // Only carries the results out of build. The models are children of this screen, so the plain
    // pointers copied below stay valid after the gauge is gone.
    BattleDownloadGauge gauge;
    if (!gauge.build(
            this, [this] { nextSectionImmediate(); },
            [this](std::int16_t code, std::function<void()> retry) { showErrorPopup(code, std::move(retry)); },
            preload))
        return false;
    m_sectionModel = gauge.section;
    m_resourceModel = gauge.resources;
    m_preload = preload;
    m_section = 0;
    m_room = nullptr;
    m_tutorialKind = tutorialKind;
    // Set only once the models and the preload are in place, because onNext starts section 1,
    // which uses them. An earlier call is remembered in m_nextPending and made up for below.
    m_built = true;
    // The tip request may have ended while the screen was being built.
    if (m_nextPending)
        onNext();
    return true;
}

void TutorialBattleDownloadScene::onNext()
{
    if (!m_built) {
        m_nextPending = true;
        return;
    }
    // Starts the chain once. In a later section the call is ignored, as it would otherwise skip
    // work still running.
    if (m_section == 0)
        nextSection(false);
}

void TutorialBattleDownloadScene::nextSection(bool retry)
{
    if (!retry && m_section < kLastSection)
        ++m_section;
    // The bar shows the section being started: section 3 gives 3 / 6 = 0.5. The cast keeps this
    // from being an integer division, which would give 0 up to the last section.
    m_sectionModel->setPercentageProcess(static_cast<float>(m_section) / kLastSection, "");
    runSection(m_section);
}

void TutorialBattleDownloadScene::runSection(std::uint8_t section)
{
    switch (section) {
    case 1:
        startDefineDownload(DefineDownload::Battle);
        break;
    case 2:
        startBattleDownloadSetting();
        break;
    case 3:
        connectTutorialBattleDownload();
        break;
    case 4:
        m_resourceModel->startResourceDownload();
        break;
    case 5:
        // When no room can be made, the popup is already open and the preload stays unstarted; the
        // retry comes back to this section and tries both again.
        if (makeRoom())
            m_preload->start(m_room.get());
        break;
    case kLastSection:
        m_sectionModel->setPercentage(1.0f, "");
        break;
    default:
        break;
    }
}

bool TutorialBattleDownloadScene::makeRoom()
{
    if (m_tutorialKind == kFirstBattle) {
        const std::uint32_t own = UserData::getInstance()->getAvatarId();
        m_room = BattleRoom::create(firstBattleRoomData(own));
        // The device-made room has no entrants yet, so the own avatar is added by hand.
        if (m_room)
            m_room->joinEntrant(1, own);
    } else {
        m_room = BattleRoom::create(ServerResponse::getMap(BattleUtil::getInstance()->getTutorialMap(), "room_data"));
    }
    if (!m_room) {
        showErrorPopup(BattleRequestPost::kCodeFailed, nullptr);
        return false;
    }
    return true;
}

void TutorialBattleDownloadScene::nextSectionImmediate()
{
    // A second end before the next update is dropped. Otherwise 7 would be saved as the section to
    // return to and the real one lost.
    if (m_section == kDeferred)
        return;
    m_savedSection = m_section;
    m_section = kDeferred;
}

void TutorialBattleDownloadScene::update(float seconds)
{
    WaitDownloadEx::update(seconds);
    if (m_section != kDeferred)
        return;
    // For example, work ending in section 4 saves 4 and sets 7; here 4 is restored and nextSection
    // moves on to 5.
    m_section = m_savedSection;
    nextSection(false);
}

void TutorialBattleDownloadScene::connectTutorialBattleDownload()
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["tutorial_kind"] = std::to_string(m_tutorialKind);
    // Both callbacks hold a bare pointer to this screen, so m_alive goes along with the request.
    BattleRequestPost::post(
        kPath, params, m_alive, [this](const VariantMap& answer) { callbackTutorialBattleDownload(answer); },
        [this](std::int16_t code) { showErrorPopup(code, nullptr); });
}

void TutorialBattleDownloadScene::callbackTutorialBattleDownload(const VariantMap& answer)
{
    // A success without the battle's maps would leave the preload nothing
    // to build: it is an error the player can retry.
    if (!BattleUtil::hasBattleMaps(answer)) {
        showErrorPopup(BattleRequestPost::kCodeFailed, nullptr);
        return;
    }
    // Stored before moving on: section 4 downloads the resources and section 5 builds the room and
    // the preload from these maps.
    BattleUtil::getInstance()->setBattleMap(answer);
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    nextSection(false);
}

void TutorialBattleDownloadScene::showErrorPopup(std::int16_t code, std::function<void()> retry)
{
    if (!retry)
        retry = [this] { retrySection(); };
    if (MyScene* popup = PopupError::scene(this, code, std::move(retry)))
        engine::Director::getInstance()->pushScene(popup);
}

void TutorialBattleDownloadScene::onErrorDefine(std::int16_t& code)
{
    showErrorPopup(code, nullptr);
}

void TutorialBattleDownloadScene::onFinishedDefine()
{
    nextSection(false);
}

void TutorialBattleDownloadScene::onErrorBattleDownloadSetting(std::int16_t code)
{
    showErrorPopup(code, nullptr);
}

void TutorialBattleDownloadScene::onFinishedBattleDownloadSetting()
{
    nextSection(false);
}

void TutorialBattleDownloadScene::onEnd()
{
    nextScene();
}

void TutorialBattleDownloadScene::nextScene()
{
    if (m_leaving)
        return;
    // A kind without a registered builder stays on this screen. m_leaving is still false then, so
    // a later call can try again.
    const auto found = builders().find(m_tutorialKind);
    if (found == builders().end())
        return;
    m_leaving = true;
    // The fade may run its builder after this screen is gone, so the lambda holds its own
    // references and its own copy of the builder, and never touches this.
    engine::RefPtr<BattleRoom> room = m_room;
    engine::RefPtr<BattleTutorialPreload> preload = m_preload;
    BattleSceneBuilder builder = found->second;
    MyTransition::fadeReplace(
        [room, preload, builder]() -> engine::Scene* { return builder(room.get(), preload.get()); });
}
