/*
 * Downloads what a story needs and then replaces itself with the story scene. nextSection is the
 * motor: it moves through script, resources, preload and done, and each section's finish callback
 * calls it again. The script section has two parts, the request itself and then the packs named in
 * its answer. Errors open a popup whose retry repeats either the failed model or the whole
 * section.
 */
#include "story/screens/AdvDownloadScene.h"

#include "story/screens/AdvScene.h"
#include "story/screens/AdvScreenScene.h"

#include "core/ServerResponse.h"
#include "data/DataAnswerFields.h"
#include "data/ResourceDownloadWait.h"
#include "data/ResourceManager.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupError.h"

#include "anim/AnimCache.h"
#include "engine/Director.h"

bool AdvPreload::init()
{
    if (!WaitDownloadWaterfallModel::init())
        return false;
    return getWaterfall()->pushFunction(
        [this](WaterfallFunction::Done next) { sectionCacheClear(std::move(next)); }, "");
}

void AdvPreload::sectionCacheClear(std::function<void()> next)
{
    // Both caches are emptied before the step reports its end, so whatever follows starts without
    // the old images and animations.
    ResourceManager::getInstance()->removeImageCache();
    anim::AnimCache::getInstance()->purge();
    makeEndCallback(std::move(next))();
}

MyScene* AdvDownloadScene::scene(
    std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind)
{
    return AdvScreenScene::hold(
        create(advKind, advId, questId, questKind), &MyScene::createWithDefaultBgmInherit, "AdvDownloadScene");
}

MyScene* AdvDownloadScene::scene(const std::string& script, const std::string& scriptPath)
{
    return AdvScreenScene::hold(create(script, scriptPath), &MyScene::createWithDefaultBgmInherit, "AdvDownloadScene");
}

AdvDownloadScene* AdvDownloadScene::create(
    std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind)
{
    auto* layer = new AdvDownloadScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(advKind, advId, questId, questKind));
}

AdvDownloadScene* AdvDownloadScene::create(const std::string& script, const std::string& scriptPath)
{
    auto* layer = new AdvDownloadScene();
    // Story id 0 marks a download by script text; nextSection tests for it when it chooses the
    // request.
    return engine::autoreleaseIfInitialised(layer, layer->init(0, 0, script, scriptPath));
}

bool AdvDownloadScene::init(
    std::uint8_t advKind, std::uint32_t advId, const std::string& script, const std::string& scriptPath)
{
    m_sectionModel = WaitDownloadModel::create();
    m_listModel = WaitDownloadModel::create();
    m_resources = ResourceDownloadWait::create();
    m_preload = AdvPreload::create();
    if (!m_sectionModel || !m_listModel || !m_resources || !m_preload)
        return false;
    ResourceDownloadWait* download = m_resources;
    // The retry goes to the resource model itself and not through retrySection, so the section is
    // not entered again.
    m_resources->setCallbackError([this, download](std::int16_t code) {
        showErrorPopup(code, [download] { download->retryResourceDownload(); });
    });
    m_resources->setCallbackFinish([this] { nextSection(false); });
    m_preload->setFinishCallback([this] { nextSection(false); });
    m_packs.setOnProgress([this](float fraction) {
        // Partial progress and completion use different calls: 0.5 goes to setPercentageProcess,
        // while 1 goes to setPercentage.
        if (fraction < 1)
            m_listModel->setPercentageProcess(fraction, "");
        else
            m_listModel->setPercentage(1, "");
    });
    m_packs.setOnFinished([this] { nextSection(false); });
    // A pack that cannot be loaded is offered again from itself.
    m_packs.setOnError([this] { showErrorPopup(-1, [this] { m_packs.start(this); }); });
    if (!WaitDownloadEx::init({ m_sectionModel, m_listModel, m_resources, m_preload }))
        return false;
    addChild(m_sectionModel);
    addChild(m_listModel);
    addChild(m_resources);
    addChild(m_preload);
    m_section = kStart;
    m_advKind = advKind;
    m_advId = advId;
    m_script = script;
    m_scriptPath = scriptPath;
    // Set only once the section, story id and script are stored, because nextSection reads them
    // all. An onNext that comes earlier is remembered in m_nextPending and made up for just below.
    m_built = true;
    // The tip request may have ended while the screen was being built.
    if (m_nextPending)
        onNext();
    return true;
}

bool AdvDownloadScene::init(std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind)
{
    m_questId = questId;
    m_questKind = questKind;
    return init(advKind, advId, std::string(), std::string());
}

void AdvDownloadScene::onNext()
{
    if (!m_built) {
        m_nextPending = true;
        return;
    }
    // Only the first call starts the chain; once a section is under way, further calls change
    // nothing.
    if (m_section == kStart)
        nextSection(false);
}

void AdvDownloadScene::nextSection(bool retry)
{
    // A retry keeps the section number and so runs the same case again. The number stops at kDone,
    // so an extra finish callback cannot push it further.
    if (!retry && m_section < kDone)
        ++m_section;
    // Each section is worth a quarter of the bar: section number 2 shows as 0.5.
    m_sectionModel->setPercentageProcess(static_cast<float>(m_section) * 0.25f, "");
    switch (m_section) {
    case kScript:
        // Given script text wins over the id, and id 0 takes this branch even with empty text.
        // Only a non-zero id without text asks by kind and id.
        if (!m_script.empty() || m_advId == 0)
            startAdvDownload(m_script, m_scriptPath);
        else
            startAdvDownload(m_advKind, m_advId);
        break;
    case kResources:
        m_resources->startResourceDownload();
        break;
    case kPreload:
        m_preload->start();
        break;
    case kDone:
        m_sectionModel->setPercentage(1, "");
        break;
    default:
        break;
    }
}

void AdvDownloadScene::nextSectionImmediate()
{
    // A delay of 0 lets the section change run from the scheduler instead of inside the caller's
    // own call.
    scheduleOnce([this](float) { nextSection(false); }, 0, "nextSection");
}

void AdvDownloadScene::onFinishedAdvDownload(const VariantMap& answer)
{
    // The script section is not over yet: the answer's packs are loaded first, and their finished
    // callback moves on to the next section.
    m_packs.setResources(ServerResponse::getMap(answer, DataAnswerFields::kResources));
    m_packs.start(this);
}

void AdvDownloadScene::onErrorAdvDownload(std::int16_t code)
{
    // No retry of its own, so the popup falls back to repeating the current section, which sends
    // the request again.
    showErrorPopup(code, nullptr);
}

void AdvDownloadScene::showErrorPopup(std::int16_t code, std::function<void()> retry)
{
    if (!retry)
        retry = [this] { retrySection(); };
    if (MyScene* popup = PopupError::scene(this, code, std::move(retry)))
        engine::Director::getInstance()->pushScene(popup);
}

void AdvDownloadScene::onEnd()
{
    nextScene(0);
}

void AdvDownloadScene::nextScene(float)
{
    // Copied into locals so that the lambda captures values and not this; it can then run after
    // this scene has been replaced. The script passed on is the one received from the server, even
    // when the download was started with script text.
    const std::string script = getReceivedScript();
    const std::uint8_t advKind = m_advKind;
    const std::uint32_t advId = m_advId;
    const std::uint32_t questId = m_questId;
    const std::uint8_t questKind = m_questKind;
    MyTransition::fadeReplace(
        [=]() -> engine::Scene* { return AdvScene::scene(script, advKind, advId, questId, questKind); });
}
