/*
 * Walks a new avatar through the tutorial with two positions: the current step in a chain of ids,
 * and a load pointer in a separate load order. A step may show once its id is below the pointer
 * and the report of the step before it is done; until then createNowScene answers with the waiting
 * screen. Behind that screen download, loadedSection and loadSectionToNowScene call one another
 * until the pointer has passed the current step, then emit the end event. A run calls initSet
 * first, then createNextScene for each screen. The end step deletes the machine while building the
 * lobby.
 */
#include "tutorial/TutorialController.h"

#include "data/Define.h"
#include "data/ResourceManager.h"
#include "tutorial/data/TutorialModel.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/requests/TutorialBeginUpdate.h"
#include "tutorial/screens/TutorialDownloadWaitScene.h"
#include "tutorial/screens/TutorialPlaceholderScene.h"
#include "ui/MySceneManager.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>
#include <utility>

namespace {

using Step = TutorialStepTable::Step;

// Handed out by reference, so getInstance can fill the pointer and delInstance can exchange it for
// null.
TutorialController*& instance()
{
    static TutorialController* controller = nullptr;
    return controller;
}

// A function static rather than a member: a sink can be set before a machine exists and stays
// after delInstance.
TutorialController::LogSink& logSink()
{
    static TutorialController::LogSink sink;
    return sink;
}

// In key order, as the step enumeration.
constexpr std::uint8_t Define::* kIdFields[] = { &Define::DEF_TUTORIAL_BEGIN_INIT_DOWNLOAD,
    &Define::DEF_TUTORIAL_BEGIN_SKIP_SELECT, &Define::DEF_TUTORIAL_BEGIN_RULE, &Define::DEF_TUTORIAL_BEGIN_ADV1,
    &Define::DEF_TUTORIAL_BEGIN_FIRST_BATTLE, &Define::DEF_TUTORIAL_BEGIN_ADV2,
    &Define::DEF_TUTORIAL_BEGIN_MAKE_AVATAR, &Define::DEF_TUTORIAL_BEGIN_MAKE_AVATAR_SKIP,
    &Define::DEF_TUTORIAL_BEGIN_ADV3, &Define::DEF_TUTORIAL_BEGIN_MAIN_QUEST_SCENARIO,
    &Define::DEF_TUTORIAL_BEGIN_MAIN_QUEST_BATTLE, &Define::DEF_TUTORIAL_BEGIN_MAIN_QUEST_BATTLE_END,
    &Define::DEF_TUTORIAL_BEGIN_ADV4, &Define::DEF_TUTORIAL_BEGIN_GACHA, &Define::DEF_TUTORIAL_BEGIN_GACHA_SKIP,
    &Define::DEF_TUTORIAL_BEGIN_GACHA_END, &Define::DEF_TUTORIAL_BEGIN_SETTING,
    &Define::DEF_TUTORIAL_BEGIN_SETTING_SKIP, &Define::DEF_TUTORIAL_BEGIN_END_LOGIN,
    &Define::DEF_TUTORIAL_BEGIN_END_LOGIN_SKIP, &Define::DEF_TUTORIAL_BEGIN_END };
// Catches a missing or extra entry but not a swapped one: getStepId indexes this table by the
// step's enumeration value.
static_assert(std::size(kIdFields) == static_cast<std::size_t>(Step::Count));

// The chains and load orders after their leading 0.
const std::vector<Step> kFullChain { Step::SkipSelect, Step::Rule, Step::Adv1, Step::FirstBattle, Step::Adv2,
    Step::MakeAvatar, Step::Adv3, Step::MainQuestScenario, Step::MainQuestBattle, Step::MainQuestBattleEnd,
    Step::Adv4, Step::Gacha, Step::GachaEnd, Step::Setting, Step::EndLogin, Step::End };
// Steps missing here need no load entry. Once Setting is loaded the pointer becomes kAllLoaded,
// which is above the ids of EndLogin and End, so both count as ready.
const std::vector<Step> kFullLoads { Step::InitDownload, Step::Rule, Step::Adv1, Step::FirstBattle, Step::Adv2,
    Step::MakeAvatar, Step::Adv3, Step::MainQuestScenario, Step::MainQuestBattle, Step::MainQuestBattleEnd,
    Step::Adv4, Step::Gacha, Step::GachaEnd, Step::Setting };
const std::vector<Step> kSkipChain { Step::SkipSelect, Step::MakeAvatarSkip, Step::GachaSkip, Step::SettingSkip,
    Step::EndLoginSkip, Step::End };
// Rule stays in this order because the pointer rests on it while the skip selection is shown, and
// setSectionSkip must find it here to go on. MakeAvatar stands for MakeAvatarSkip: with ids 7, 8
// and 15 for MakeAvatar, MakeAvatarSkip and GachaSkip, loading 7 moves the pointer to 15, and 8 is
// then ready.
const std::vector<Step> kSkipLoads { Step::InitDownload, Step::Rule, Step::MakeAvatar, Step::GachaSkip,
    Step::Setting };

// The leading 0 stands for no finished step: a run entered with 0 finds it in the chain and goes
// on to the first real step.
std::vector<std::uint8_t> idsOf(const std::vector<Step>& steps)
{
    std::vector<std::uint8_t> ids { 0 };
    for (Step step : steps)
        ids.push_back(TutorialController::getStepId(step));
    return ids;
}

// The entry after the first one equal to id; the load pointer's end when
// there is none.
std::uint8_t following(const std::vector<std::uint8_t>& ids, std::uint8_t id)
{
    // A missing id and the last id give the same answer. In 0, 1, 3, 4 the id 1 leads to 3, while
    // 4 and 9 both lead to kAllLoaded.
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end() || found + 1 == ids.end())
        return TutorialController::kAllLoaded;
    return *(found + 1);
}

std::string stepName(Step step)
{
    return std::string(TutorialStepTable::getKey(step)) + " (id "
        + std::to_string(TutorialController::getStepId(step)) + ")";
}

} // namespace

// The pointer is stored before init runs, so a nested call from there would get this machine
// instead of creating a second one.
TutorialController* TutorialController::getInstance()
{
    if (!instance()) {
        instance() = new TutorialController();
        instance()->init();
    }
    return instance();
}

bool TutorialController::hasInstance()
{
    return instance() != nullptr;
}

void TutorialController::delInstance()
{
    // The pointer is nulled before the release, so hasInstance is already false for whatever runs
    // while the machine goes. Without a machine the key lock is left as it is, but the text
    // manager is still torn down.
    if (TutorialController* controller = std::exchange(instance(), nullptr)) {
        controller->release();
        // The lock belongs to the run: a run that ends elsewhere than at its
        // end step (back on the title) must not leave every later screen
        // without keys.
        MySceneManager::getInstance()->setKeyLockFlg(false);
    }
    TutorialTextManager::delInstance();
}

// The id is read from the current record at each call, while m_sections keeps the ids it was built
// with, so both must come from the same record. A value outside the enumeration gives 0, which is
// no step's id.
std::uint8_t TutorialController::getStepId(Step step)
{
    const auto index = static_cast<std::size_t>(step);
    return index < std::size(kIdFields) ? DefineUtil::getDefine().*kIdFields[index] : 0;
}

void TutorialController::setLogSink(LogSink sink)
{
    logSink() = std::move(sink);
}

void TutorialController::log(const std::string& line)
{
    if (logSink()) {
        logSink()(line);
        return;
    }
    std::printf("[tutorial] %s\n", line.c_str());
    std::fflush(stdout);
}

bool TutorialController::init()
{
    if (!Node::init() || !MyEmitter::init())
        return false;
    m_prevTutorialId = 0;
    // Every run starts loading at the first download.
    m_nowLoadId = getStepId(Step::InitDownload);
    // Only a starting value: initSet replaces it with the finished step.
    m_nowTutorialId = getStepId(Step::Rule);
    buildSections();
    m_battleTutorialSectionNum = 0;
    setModel(TutorialModel::create());

    std::set<std::uint8_t> seen;
    for (std::size_t index = 0; index < std::size(kIdFields); ++index) {
        const std::uint8_t id = getStepId(static_cast<Step>(index));
        // The set's insert reports false for an id met before, so two steps sharing an id are
        // logged at the second one.
        if (id == 0 || id == kAllLoaded || !seen.insert(id).second) {
            log("the step ids are not distinct ids from 1 to 254: " + stepName(static_cast<Step>(index)));
            m_validOrder = false;
        }
    }
    for (const auto* steps : { &kFullChain, &kFullLoads, &kSkipChain, &kSkipLoads }) {
        const std::vector<std::uint8_t> ids = idsOf(*steps);
        // is_sorted lets equal neighbours pass; the loop above has already refused them, so
        // together the checks demand strictly rising ids.
        if (!std::is_sorted(ids.begin(), ids.end())) {
            log("the step ids do not ascend along the tutorial's order");
            m_validOrder = false;
        }
    }
    // A broken order does not fail the creation; createNowScene reads m_validOrder and goes to the
    // title.
    return true;
}

// The stored functions capture this, which holds because the table belongs to the machine. A step
// without a download function counts as loaded when the loader reaches it, and one without a leave
// function reports nothing through the machine.
void TutorialController::buildSections()
{
    m_sections.clear();
    const auto leave = [this](Completion completion) { updateNextTutorialFlg(std::move(completion)); };
    const auto screen = [this](Step step) { return [this, step] { return buildStepScene(step); }; };
    // The returned reference stays valid while later steps are added, since inserting into a map
    // does not move its entries.
    const auto add = [this](Step step) -> TutorialSection& {
        TutorialSection& section = m_sections[getStepId(step)];
        section = TutorialSection {};
        return section;
    };
    // Any negative value turns off the test in downloadOf that leaves out steps already passed.
    constexpr int kAlways = -1;

    add(Step::InitDownload).downloadFunc = downloadOf(Step::InitDownload, kAlways);

    TutorialSection& skipSelect = add(Step::SkipSelect);
    skipSelect.sceneFunc = screen(Step::SkipSelect);
    // With the multi flag off, a run from 0 passes over this step to Rule. With it on, the
    // selection is shown and Rule is passed over instead.
    skipSelect.skipFlg = { true, false };

    TutorialSection& rule = add(Step::Rule);
    rule.sceneFunc = screen(Step::Rule);
    rule.downloadFunc = downloadOf(Step::Rule, static_cast<int>(Step::Rule));
    rule.leaveFunc = leave;
    rule.skipFlg = { false, true };

    for (Step story : { Step::Adv1, Step::Adv2, Step::Adv3, Step::Adv4 }) {
        TutorialSection& section = add(story);
        section.sceneFunc = screen(story);
        section.downloadFunc = downloadOf(story, static_cast<int>(story));
        section.leaveFunc = leave;
    }

    // Its data comes with its screen: loaded at once.
    TutorialSection& firstBattle = add(Step::FirstBattle);
    firstBattle.sceneFunc = screen(Step::FirstBattle);
    firstBattle.leaveFunc = leave;

    TutorialSection& makeAvatar = add(Step::MakeAvatar);
    makeAvatar.sceneFunc = screen(Step::MakeAvatar);
    makeAvatar.downloadFunc = downloadOf(Step::MakeAvatar, kAlways);
    makeAvatar.leaveFunc = leave;

    // The skip path shows the avatar creation of the full chain.
    add(Step::MakeAvatarSkip).sceneFunc = makeAvatar.sceneFunc;

    TutorialSection& scenario = add(Step::MainQuestScenario);
    scenario.sceneFunc = screen(Step::MainQuestScenario);
    // The limit is the battle, not the scenario itself: a run resumed at the battle still loads
    // this data. With ids 10 and 11 for the two, a current step of 11 is not past 11 and loads;
    // from 12 on it is left out.
    scenario.downloadFunc = downloadOf(Step::MainQuestScenario, static_cast<int>(Step::MainQuestBattle));
    scenario.leaveFunc = leave;

    add(Step::MainQuestBattle).sceneFunc = screen(Step::MainQuestBattle);

    TutorialSection& battleEnd = add(Step::MainQuestBattleEnd);
    battleEnd.sceneFunc = screen(Step::MainQuestBattleEnd);
    battleEnd.downloadFunc = downloadOf(Step::MainQuestBattleEnd, static_cast<int>(Step::MainQuestBattleEnd));

    TutorialSection& gacha = add(Step::Gacha);
    gacha.sceneFunc = screen(Step::Gacha);
    gacha.downloadFunc = downloadOf(Step::Gacha, kAlways);

    add(Step::GachaSkip).sceneFunc = screen(Step::GachaSkip);

    // The same texts as the lobby tour before it.
    TutorialSection& gachaEnd = add(Step::GachaEnd);
    gachaEnd.sceneFunc = screen(Step::GachaEnd);
    gachaEnd.downloadFunc = downloadOf(Step::Gacha, kAlways);
    gachaEnd.leaveFunc = leave;

    for (Step step : { Step::Setting, Step::SettingSkip, Step::EndLogin, Step::EndLoginSkip })
        add(step).sceneFunc = screen(step);

    // Captures nothing, because the machine that holds this function is deleted before it returns.
    add(Step::End).sceneFunc = [] {
        MySceneManager::getInstance()->setKeyLockFlg(false);
        // Ends this machine: nothing of it may be touched after this.
        delInstance();
        return SceneTable::create(SceneTable::Screen::Lobby);
    };
}

// pastStep is a step's enumeration value, not its id; it is turned into an id when the function
// runs.
std::function<void()> TutorialController::downloadOf(Step step, int pastStep)
{
    return [this, step, pastStep] {
        // A resumed run starts loading from the beginning, so data of steps behind it is passed
        // over. With Adv1 as 4, a current step of 9 only moves the pointer on, while a current
        // step of 4 downloads.
        if (pastStep >= 0 && getStepId(static_cast<Step>(pastStep)) < m_nowTutorialId) {
            loadedSection();
            return;
        }
        // Looked up when the load runs, so a download installed after the machine's creation is
        // still found.
        const TutorialStepTable::Download download = TutorialStepTable::getDownload(step);
        if (!download) {
            log("no download for " + stepName(step) + " yet: counted as loaded");
            loadedSection();
            return;
        }
        // From here the download must call loadedSection when it succeeds, else the pointer stays
        // and the waiting screen gets no end event.
        download(*this);
    };
}

engine::Scene* TutorialController::buildStepScene(Step step)
{
    const TutorialStepTable::SceneBuilder builder = TutorialStepTable::getScene(step);
    if (engine::Scene* scene = builder ? builder() : nullptr)
        return scene;
    log("no screen for " + stepName(step) + " yet: a placeholder stands in");
    return TutorialPlaceholderScene::scene(TutorialStepTable::getKey(step), getStepId(step));
}

// The current step becomes the finished one, so createNextScene must follow to reach the step
// after it. The load pointer is not moved: the loader catches up from where it stands.
void TutorialController::initSet(std::uint8_t finishedStep)
{
    // The run's entry locks the keys, not the machine's creation: a screen
    // after the tutorial that creates the machine for its model alone (the
    // equipment lesson) must not leave every later screen without keys.
    MySceneManager::getInstance()->setKeyLockFlg(true);
    m_nowTutorialId = finishedStep;
    // SkipSelect is in both chains, so its id cannot tell the path: finished there, a run gets the
    // full chain unless setSectionSkip is called.
    for (Step skip : { Step::MakeAvatarSkip, Step::GachaSkip, Step::SettingSkip, Step::EndLoginSkip }) {
        if (finishedStep == getStepId(skip)) {
            setSectionSkip();
            return;
        }
    }
    setSection();
}

void TutorialController::setSection()
{
    m_sectionIds = idsOf(kFullChain);
    m_loadIds = idsOf(kFullLoads);
}

// Both lists change together while the current step and the load pointer stay, so those must exist
// in the new lists too. At the selection they do: the step is SkipSelect and the pointer is at
// Rule.
void TutorialController::setSectionSkip()
{
    m_sectionIds = idsOf(kSkipChain);
    m_loadIds = idsOf(kSkipLoads);
}

bool TutorialController::isSkipped(std::uint8_t id) const
{
    const auto found = m_sections.find(id);
    return found != m_sections.end() && found->second.skipFlg[m_multiFlg ? 1 : 0];
}

engine::Scene* TutorialController::createNextScene()
{
    // Kept before the step moves on, since updateNextTutorialFlg reports this id later, from the
    // waiting screen.
    m_prevTutorialId = m_nowTutorialId;
    const auto section = m_sections.find(m_nowTutorialId);
    // An id without a section, such as the 0 of a fresh run, has nothing to report and clears what
    // was pending. A known step without a leave function keeps a pending one.
    if (section == m_sections.end())
        m_pendingLeaveFunc = nullptr;
    else if (section->second.leaveFunc)
        m_pendingLeaveFunc = section->second.leaveFunc;
    const auto current = std::find(m_sectionIds.begin(), m_sectionIds.end(), m_nowTutorialId);
    if (current != m_sectionIds.end()) {
        // Looks past skipped steps. At the end of the chain, or with an id not in it, the current
        // step stays and its screen is built again.
        const auto next = std::find_if(current + 1, m_sectionIds.end(), [this](std::uint8_t id) { return !isSkipped(id); });
        if (next != m_sectionIds.end())
            m_nowTutorialId = *next;
    }
    return createNowScene();
}

engine::Scene* TutorialController::createNowScene()
{
    if (!m_validOrder) {
        log("the step ids cannot be walked: back to the title");
        return SceneTable::create(SceneTable::Screen::Title);
    }
    // A pending report leads to the waiting screen even when the step's data is loaded, because
    // download runs the leave function there.
    if (m_nowTutorialId >= m_nowLoadId || m_pendingLeaveFunc) {
        ResourceManager::getInstance()->removeImageCache();
        // The waiting screen starts the loading once it is in front.
        return TutorialDownloadWaitScene::scene(m_nowTutorialId);
    }
    const auto section = m_sections.find(m_nowTutorialId);
    // A copy: the end step's function ends this machine, and with it the table.
    const std::function<engine::Scene*()> build = section != m_sections.end() ? section->second.sceneFunc : nullptr;
    if (!build) {
        log("no screen for step id " + std::to_string(m_nowTutorialId) + ": a placeholder stands in");
        return TutorialPlaceholderScene::scene("", m_nowTutorialId);
    }
    return build();
}

void TutorialController::setModel(TutorialModel* model)
{
    // Without this, setting the same model again would take it out of the tree before adding it
    // back.
    if (model == m_model)
        return;
    if (m_model)
        m_model->removeFromParent();
    m_model = model;
    if (m_model)
        addChild(m_model);
}

std::uint8_t TutorialController::getNextTutorialId() const
{
    const std::uint8_t next = following(m_sectionIds, m_nowTutorialId);
    return next == kAllLoaded ? 0 : next;
}

void TutorialController::download()
{
    if (m_pendingLeaveFunc) {
        // Cleared before the call: a leave function that completes at once
        // would otherwise run again from its own completion.
        const std::function<void(Completion)> leave = std::exchange(m_pendingLeaveFunc, nullptr);
        // Once the report is answered, download runs again, now without a leave function, and goes
        // on to the load pointer's step.
        leave([this] { download(); });
        return;
    }
    const auto section = m_sections.find(m_nowLoadId);
    // The load order still holds steps the multi flag skips, so the flag is tested here as well
    // and the pointer moves on without a request.
    if (section == m_sections.end() || !section->second.downloadFunc || section->second.skipFlg[m_multiFlg ? 1 : 0]) {
        loadedSection();
        return;
    }
    const std::function<void()> load = section->second.downloadFunc;
    load();
}

void TutorialController::loadedSection()
{
    // A late completion after the last load stops here; otherwise it would emit the end event
    // again.
    if (m_nowLoadId == kAllLoaded)
        return;
    m_nowLoadId = following(m_loadIds, m_nowLoadId);
    loadSectionToNowScene();
}

// Loops through download until the pointer has passed the current step. With ids 1 to 21 in key
// order, a run resumed after 6 is at 7 with the pointer at 1: the initial download runs, 3 to 6
// bring no request, 7 loads, and the pointer reaches 9, so the event goes out.
void TutorialController::loadSectionToNowScene()
{
    if ((m_nowTutorialId >= m_nowLoadId && m_nowLoadId != kAllLoaded) || m_pendingLeaveFunc)
        download();
    else
        emitListener(kEndSectionEvent);
}

// Moves the pointer without waiting for a download and emits the event before the next load
// starts. At the end of the order it only marks everything loaded, with no event.
void TutorialController::nextLoadSection()
{
    const std::uint8_t next = following(m_loadIds, m_nowLoadId);
    if (next == kAllLoaded) {
        m_nowLoadId = kAllLoaded;
        return;
    }
    m_nowLoadId = next;
    emitListener(kEndSectionEvent);
    download();
}

void TutorialController::downloadStart()
{
    // Lets the loading start once per machine: nothing in this class clears the flag.
    if (m_downloadStartFlg)
        return;
    m_downloadStartFlg = true;
    download();
}

void TutorialController::updateNextTutorialFlg(Completion completion)
{
    TutorialBeginUpdate* update = TutorialBeginUpdate::create();
    if (!update)
        return;
    // The step just left, since m_nowTutorialId already names the one about to be shown.
    update->setUpdateId(m_prevTutorialId);
    update->setConnectLayerFlg(0);
    update->setEndRemoveFlg(true);
    update->setOnSuccessCallback(std::move(completion));
    // As a child the request belongs to the machine, so it goes with it if the run ends first.
    addChild(update);
    update->connect();
}

std::string TutorialController::getBattleTutorialSectionPath()
{
    return engine::FileUtils::getInstance()->getWritablePath() + kBattleSectionFile;
}

bool TutorialController::writeBattleTutorialSection(std::uint8_t section)
{
    return engine::FileUtils::getInstance()->writeStringToFile(std::to_string(section), getBattleTutorialSectionPath());
}

bool TutorialController::readBattleTutorialSection()
{
    const std::string path = getBattleTutorialSectionPath();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path))
        return false;
    const std::string text = files->getStringFromFile(path);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A damaged file resumes nothing rather than a section that never was.
    if (error != std::errc {} || end != text.data() + text.size() || value > 0xFF)
        return false;
    m_battleTutorialSectionNum = static_cast<std::uint8_t>(value);
    return true;
}

bool TutorialController::removeBattleTutorialSection()
{
    const std::string path = getBattleTutorialSectionPath();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return !files->isFileExist(path) || files->removeFile(path);
}

void TutorialController::TutorialSkipDebug()
{
    // With both positions on the same id the step counts as not loaded, so the waiting screen
    // comes first. EndLogin has no download and is in neither load order, so the pointer then
    // jumps to kAllLoaded and the login is ready.
    m_nowLoadId = getStepId(Step::EndLogin);
    m_nowTutorialId = m_nowLoadId;
    engine::Director::getInstance()->replaceScene(createNowScene());
}
