/*
 * Runs the start download as a chain in which the end of one stage starts the next, and shows it
 * on a gauge with three parts. onNext starts the download once, onLoadedBattleData starts the
 * resources, their finish callback calls preload, and the end of the preload steps hands control
 * back to the controller's own preload. The three progress models are shared between these stages
 * and the WaitDownloadEx base. The flags m_built, m_nextPending and m_started keep the chain in
 * order when the tip request ends early or more than once.
 */
#include "guardian_battle/screens/GuardianBattleDownloadView.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/net/GuardianBattleDownloadModel.h"
#include "guardian_battle/net/GuardianBattleSockets.h"
#include "guardian_battle/screens/GuardianBattlePlayerLostNotice.h"

#include "battle/view/BattleStagingEffectHit.h"
#include "battle/view/BattleStagingEffectStatus.h"
#include "battle/view/BattleStagingEffectValue.h"
#include "battle/view/BattleStagingSummonEffect.h"
#include "guardian/GuardianAnimBase.h"

#include "anim/AnimCache.h"
#include "data/Define.h"
#include "data/ResourceDownloadWait.h"
#include "data/ResourceSimple.h"
#include "data/WaitDownloadModel.h"
#include "ui/MyScene.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <memory>

namespace {

using Done = std::function<void()>;
using Step = GuardianBattleDownloadView::Step;

// A step has to call done to report its end, even when it has no work.
Step nothing()
{
    return [](Done done) { done(); };
}

// The step keeps the bare pointer until it runs, so the path must be a string literal or live as
// long as the step list.
Step animationFile(const char* path)
{
    return [path](Done done) {
        anim::AnimCache::getInstance()->load(path);
        done();
    };
}

// Effect must offer a static preload taking the attribute and the done callback; plain below is
// for effects whose preload takes the callback alone.
template <class Effect> Step byAttribute(std::uint8_t attr)
{
    return [attr](Done done) { Effect::preload(attr, done); };
}

template <class Effect> Step plain()
{
    return [](Done done) { Effect::preload(done); };
}

Step releaseEffect(std::uint8_t kind)
{
    return [kind](Done done) { BattleStagingEffectRelease::preload(kind, done); };
}

Step battleImages(std::uint8_t attr)
{
    return [attr](Done done) { GuardianAnimBase::preloadBattle(static_cast<std::int8_t>(attr), done); };
}

} // namespace

MyScene* GuardianBattleDownloadView::scene(GuardianBattleSocket* socket, const GuardianBattleDownloadRoomMatchData& match)
{
    // A view that could not be built leaves scene null too, so the caller gets either a complete
    // scene or null.
    GuardianBattleDownloadView* view = create(socket, match);
    MyScene* scene = view ? MyScene::create() : nullptr;
    if (!scene)
        return nullptr;
    scene->setName("GuardianBattleDownloadView");
    scene->addChild(view);
    return scene;
}

GuardianBattleDownloadView* GuardianBattleDownloadView::create(
    GuardianBattleSocket* socket, const GuardianBattleDownloadRoomMatchData& match)
{
    auto* view = new GuardianBattleDownloadView();
    return engine::autoreleaseIfInitialised(view, view->init(socket, match));
}

GuardianBattleDownloadView::~GuardianBattleDownloadView() = default;

bool GuardianBattleDownloadView::init(GuardianBattleSocket* socket, const GuardianBattleDownloadRoomMatchData& match)
{
    m_started = false;
    // The logic first: the tip request may end inside the screen's own init.
    if (!GuardianBattleDownloadController::init(socket, match))
        return false;
    m_playersModel = WaitDownloadModel::create();
    m_resourceModel = ResourceDownloadWait::create();
    m_preloadModel = WaitDownloadModel::create();
    if (!m_playersModel || !m_resourceModel || !m_preloadModel)
        return false;
    // Set before any download can start, since a finish without this callback would not lead to
    // preload.
    m_resourceModel->setCallbackError([this](std::int16_t code) { onErrorUpdate(code); });
    m_resourceModel->setCallbackFinish([this] { preload(); });
    m_playersModel->setPercentage(0, "");
    m_preloadModel->setPercentage(0, "");
    if (!WaitDownloadEx::init({ m_playersModel, m_resourceModel, m_preloadModel }))
        return false;
    addChild(m_playersModel);
    addChild(m_resourceModel);
    addChild(m_preloadModel);
    // The socket holds one close callback, so this replaces whatever was set on it before.
    getSocket()->setCloseCallback([this](Socket*) { errDisConnect(nullptr); });
    getDownloadModel()->setProgressChanged([this] { updateDownloadView(); });
    // Shows the progress already known; the callback above covers later changes.
    updateDownloadView();
    // Must be set before the onNext call below, which would otherwise only mark itself pending
    // again.
    m_built = true;
    if (m_nextPending)
        onNext();
    return true;
}

// Handles three cases: before init is complete the call is remembered and init repeats it, the
// first call after that starts the download, and further calls do nothing. Starting earlier could
// reach m_resourceModel while it is still null.
void GuardianBattleDownloadView::onNext()
{
    if (!m_built) {
        m_nextPending = true;
        return;
    }
    if (m_started)
        return;
    m_started = true;
    startDownload();
}

void GuardianBattleDownloadView::onLoadedBattleData() { m_resourceModel->startResourceDownload(); }

void GuardianBattleDownloadView::preload()
{
    // A second finish of the resources must not run the steps again.
    if (m_run.isStarted())
        return;
    // The end callback names the base class because a plain preload() would come back to this
    // override and return at the isStarted check.
    m_run.start(this, m_preloadModel, makePreloadSteps(this, getMainModel()), [this] { GuardianBattleDownloadController::preload(); });
}

// Builds the list without running anything. The guardians' image paths are collected now, so the
// model's characters must exist before this call; the steps hold copies of the paths, not the
// characters.
GuardianBattleDownloadView::StepList GuardianBattleDownloadView::makePreloadSteps(
    engine::Node* owner, GuardianBattleMainModel* model)
{
    const Define d = DefineUtil::getDefine();
    std::vector<ResourceSimple::Item> images;
    // A null model or a null manager leaves images empty, and the last step then ends at once.
    if (GuardianBattleCharManager* chars = model ? model->getCharManager() : nullptr) {
        chars->loopChild([&images](GuardianBattleChar* character) {
            images.push_back(ResourceSimple::getGuardianUrlPath(character->getImgId(), character->getTribeId()));
        });
    }
    // owner is kept as a raw pointer, so it must still exist when this step runs.
    const Step guardianImages = [owner, images](Done done) {
        if (images.empty()) {
            done();
            return;
        }
        // A pack that fails leaves its figure without pictures; the battle goes on.
        ResourceSimple::getInstance()->loadSetAsync(owner, images, done);
    };
    // The names label the steps and do not sort them; the position in the list counts. The list
    // has 33 entries, and kStepCount is a separate constant that has to be changed along with it.
    return {
        { "start", nothing() },
        { "a", plain<BattleStagingEffectNormalHit>() },
        { "1", animationFile("Battle/Effect/Hit/Recovery/Recovery.sam") },
        { "b", byAttribute<BattleStagingEffectAttrHit>(d.DEF_ATTR_FIRE) },
        { "c", byAttribute<BattleStagingEffectAttrHit>(d.DEF_ATTR_WOOD) },
        { "8", animationFile("Battle/SkillEffectStatasDown/SkillEffectStatasDown.sam") },
        { "d", byAttribute<BattleStagingEffectAttrHit>(d.DEF_ATTR_WATER) },
        { "e", byAttribute<BattleStagingEffectAttrHit>(d.DEF_ATTR_SHINE) },
        { "f", byAttribute<BattleStagingEffectAttrHit>(d.DEF_ATTR_DARK) },
        { "2", animationFile("GuardianBattle/Guardian_CutIn/Guardian_CutIn.sam") },
        { "g", byAttribute<BattleStagingEffectSkillHit>(d.DEF_ATTR_FIRE) },
        { "h", byAttribute<BattleStagingEffectSkillHit>(d.DEF_ATTR_WOOD) },
        { "i", byAttribute<BattleStagingEffectSkillHit>(d.DEF_ATTR_WATER) },
        { "3", animationFile("GuardianBattle/Guardian_CutIn_Dim/Guardian_CutIn_Dim.sam") },
        { "j", byAttribute<BattleStagingEffectSkillHit>(d.DEF_ATTR_SHINE) },
        { "k", byAttribute<BattleStagingEffectSkillHit>(d.DEF_ATTR_DARK) },
        { "9",
            [](Done done) {
                // This preload takes no callback, so the step reports its own end.
                BattleStagingSummonEffectAll::preload();
                done();
            } },
        { "l", releaseEffect(1) },
        { "m", releaseEffect(2) },
        { "7", animationFile("Battle/Effect/Hit/AttributeHit/AttributeHit.sam") },
        { "n", plain<BattleStagingEffectStatusUp>() },
        { "o", plain<BattleStagingEffectStatusDown>() },
        { "p", plain<BattleStagingEffectStatusCharge>() },
        { "q", plain<BattleStagingEffectValue>() },
        { "5", animationFile("GuardianBattle/TagGauge/TagGauge.sam") },
        { "r", battleImages(d.DEF_ATTR_FIRE) },
        { "s", battleImages(d.DEF_ATTR_WOOD) },
        { "t", battleImages(d.DEF_ATTR_WATER) },
        { "6", animationFile("Battle/Effect/Hit/Release/Release.sam") },
        { "u", battleImages(d.DEF_ATTR_SHINE) },
        { "v", battleImages(d.DEF_ATTR_DARK) },
        { "4", animationFile("GuardianBattle/Guardian_CutIn_Text/Guardian_CutIn_Text.sam") },
        { "img...", guardianImages },
    };
}

// Passes the end of a step on to m_run, which holds the step list and the index.
void GuardianBattleDownloadView::preloadEnd() { m_run.stepEnd(); }

std::string GuardianBattleDownloadView::progressSectionName(int slot, int total)
{
    return std::to_string(slot) + ":" + std::to_string(total) + "%";
}

std::string GuardianBattleDownloadView::noticeName(std::int8_t entryId) { return "pop" + std::to_string(entryId); }

// Adds up the slots' percentages and reports the running total after each slot. With slot 0 at 100
// and slot 1 at 50, the second pass names the section "1:150%" and sets 150 / 400 = 0.375. The
// last slot's name and the full total are what remain after the loop.
void GuardianBattleDownloadView::updateDownloadView()
{
    int total = 0;
    for (std::int8_t slot = 0; slot < GuardianBattleDownloadModel::kSlots; ++slot) {
        total += getDownloadModel()->getDownloadNum(slot);
        m_playersModel->setSectionName(progressSectionName(slot, total));
        m_playersModel->setPercentageProcess(static_cast<float>(total) / 400.0f, "");
    }
    // The sum is an integer, so a total of exactly 400 meets this test without rounding trouble.
    if (total >= 400)
        m_playersModel->setPercentage(1.0f, "");
}

void GuardianBattleDownloadView::onChangePlayerToCpu(std::int8_t entryId)
{
    const auto& members = getDownloadModel()->getMembers();
    // Entry ids start at 1 while the members are keyed from 0: entry 3 is looked up under key 2.
    // An entry that is not found still gets its notice, with an empty name.
    const auto member = members.find(static_cast<std::int8_t>(entryId - 1));
    const std::string name = member != members.end() ? member->second.ownName : std::string();
    GuardianBattlePlayerLostNotice::add(this, noticeName(entryId), name);
}

void GuardianBattleDownloadView::onEnd() { endScreen(); }
