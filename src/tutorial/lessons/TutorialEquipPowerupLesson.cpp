#include "tutorial/lessons/TutorialEquipPowerupLesson.h"

#include "tutorial/lessons/TutorialEquipLessonTop.h"
#include "tutorial/requests/TutorialEquipLessonConnects.h"

#include "equip/data/UserEquipmentManager.h"
#include "equip/screens/EquipPowerupAnim.h"
#include "equip/screens/EquipPowerupAnimPlayScene.h"

#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/HeaderEx.h"
#include "ui/HeaderTitle.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"

MyScene* TutorialEquipPowerupScene::scene(SectionType type, TutorialEquipChangeModel* model)
{
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("TutorialEquipPowerupScene");
    scene->setKeyEnabled(false);
    if (TutorialEquipPowerupScene* layer = create(type, model))
        scene->addChild(layer);
    return scene;
}

TutorialEquipPowerupScene* TutorialEquipPowerupScene::create(SectionType type, TutorialEquipChangeModel* model)
{
    auto* layer = new TutorialEquipPowerupScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(type, model));
}

bool TutorialEquipPowerupScene::init(SectionType type, TutorialEquipChangeModel* model)
{
    m_model = model;
    m_overlay = NpcTourWindow::createOverlay();
    if (!EquipPowerupScene::init())
        return false;
    addChild(m_overlay.layer, 0xffff);
    m_overlay.layer->setVisible(true);
    resetBaseSelet();
    m_sections = type == Closing ? std::vector<Section> { AnimeEnd } : std::vector<Section> { ConnectOnly };
    m_index = 0;
    m_section = m_sections.front();
    m_startPending = true;
    if (auto* header = dynamic_cast<HeaderEx*>(getChildByTag(kHeaderTag)))
        if (HeaderTitle* title = header->getHeaderTitle())
            title->setCallback([this] { toClosingTalk(); });
    return true;
}

void TutorialEquipPowerupScene::onEnterTransitionDidFinish()
{
    EquipPowerupScene::onEnterTransitionDidFinish();
    if (!m_startPending)
        return;
    m_startPending = false;
    playSection();
}

void TutorialEquipPowerupScene::playSection()
{
    switch (m_section) {
    case ConnectOnly:
        connectOnly();
        break;
    case AnimeEnd:
        animeEnd();
        break;
    default:
        break;
    }
}

void TutorialEquipPowerupScene::nextPlaySectionLine()
{
    if (m_index + 1 >= m_sections.size())
        return;
    ++m_index;
    m_section = m_sections[m_index];
    playSection();
}

namespace {

void fadeToClosing()
{
    MyTransition::fadeReplace([] {
        return static_cast<engine::Scene*>(TutorialEquipPowerupScene::scene(TutorialEquipPowerupScene::Closing, nullptr));
    });
}

} // namespace

void TutorialEquipPowerupScene::connectOnly()
{
    if (m_sent || !m_model)
        return;
    // The lesson's power-up is asked for once; its retry is the request's own.
    m_sent = true;
    scheduleOnce(
        [this](float) {
            const engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::createWithNowAvatar());
            m_beforeBase = owned ? owned->getData(m_model->getBaseEquipUid()) : nullptr;
            m_materialImages = materialImages(owned.get(), { m_model->getMaterialEquipUid() });
            auto* request = TutorialEquipPowerupConnect::create();
            if (!request)
                return;
            request->setBaseId(m_model->getBaseEquipUid());
            request->setMaterial({ m_model->getMaterialEquipUid() });
            request->setEndRemoveFlg(true);
            request->setOnFinishedUpdate([this, request] { playStaging(request->getEquipPowerupResultInfo()); });
            request->setOnErr(
                [] { engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby)); });
            addChild(request);
            request->connect();
        },
        0, "connectTransition");
}

void TutorialEquipPowerupScene::playStaging(const EquipPowerupResultInfo& result)
{
    EquipPowerupAnim* anim = EquipPowerupAnim::create(
        result.bigSuccess, m_model->getBaseEquipUid(), m_materialImages, result.addEffects, nullptr, m_beforeBase);
    MyScene* staging = EquipPowerupAnimPlayScene::scene(
        anim, m_beforeBase, [](engine::Node* below, const EquipPowerupBeforeBaseData& before) {
            if (MyScene* shown = TutorialEquipPowerupResult::scene(below, before))
                engine::Director::getInstance()->pushScene(shown);
            else
                fadeToClosing();
        });
    // Without a staging (no record of the base) the lesson still closes.
    if (!staging) {
        fadeToClosing();
        return;
    }
    staging->setKeyEnabled(false);
    engine::Director::getInstance()->pushScene(staging);
}

engine::Node* TutorialEquipPowerupScene::headerReturn() const
{
    auto* header = dynamic_cast<HeaderEx*>(getChildByTag(kHeaderTag));
    HeaderTitle* title = header ? header->getHeaderTitle() : nullptr;
    return title ? title->getReturn() : nullptr;
}

void TutorialEquipPowerupScene::animeEnd()
{
    m_overlay.layer->endFloatNodeAll();
    NpcTourWindow::openPage(m_overlay.layer, TutorialEquipTopScene::lessonKey(), 4, [this] { toClosingTalk(); },
        [this] {
            engine::Node* button = headerReturn();
            if (!button)
                return;
            m_overlay.layer->floatNode(button, 0);
            if (m_overlay.finger) {
                m_overlay.finger->setVisible(true);
                m_overlay.finger->setPointMove(button, 245, 10, false, 0.2f);
            }
        });
}

void TutorialEquipPowerupScene::toClosingTalk()
{
    if (m_left)
        return;
    m_left = true;
    if (MyScene* hub = TutorialEquipTopScene::scene(TutorialEquipTopScene::Closing))
        engine::Director::getInstance()->replaceScene(hub);
}

MyScene* TutorialEquipPowerupResult::scene(engine::Node* below, const EquipPowerupBeforeBaseData& before)
{
    engine::RenderTexture* backdrop = below ? getSceneRender(below) : nullptr;
    auto* layer = new TutorialEquipPowerupResult();
    const bool ready = layer->init(before);
    MyScene* scene = sceneOver(engine::autoreleaseIfInitialised(layer, ready), backdrop, kSceneTag);
    if (!scene)
        return nullptr;
    scene->setName("TutorialEquipPowerupResult");
    scene->setKeyEnabled(false);
    return scene;
}

void TutorialEquipPowerupResult::selectConfirm(engine::Ref*)
{
    if (m_closed)
        return;
    m_closed = true;
    fadeToClosing();
}
