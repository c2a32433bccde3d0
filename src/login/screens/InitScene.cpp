/*
 * Builds the logo splash, plays its motions one after another and fades to the title. m_section
 * drives it: onEnterTransitionDidFinish starts the first section, then the end of a motion or a
 * tap advances it through nextSection, and the last section hands over to nextScene. The start-up
 * work runs inside init, before the first motion plays.
 */
#include "login/screens/InitScene.h"

#include "avatar/AvatarAnimPartsManager.h"
#include "core/SoundManager.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "letter/data/UserLetterBg.h"
#include "login/screens/TitleAnim.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestRoomInviteDataBase.h"
#include "ui/AnimBase.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Random.h"

void InitGame::FirstBootInit()
{
    ResourceManager::getInstance()->startReadBackground();
    UserData::getInstance()->roomInitiraize();
    // Called for its side effect: the first access constructs the manager, so its table exists
    // before a later screen needs it.
    AvatarAnimPartsManager::getInstance();
    // The letter feature's unlock list is rebuilt from the server every start.
    UserLetterBg::deleteUnlockData();
    BaseQuestData::dropQuestRewardAnimationData();
    BaseQuestData::dropEntrySceneData();
}

MyScene* InitScene::scene()
{
    MyScene* scene = MyScene::createWithDefaultBgmNone();
    scene->setName(kLayerName);
    if (InitScene* layer = create())
        scene->addChild(layer);
    return scene;
}

InitScene* InitScene::create()
{
    auto* layer = new InitScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool InitScene::init()
{
    if (!Layer::init())
        return false;
    setName(kLayerName);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    m_section = 0;
    m_logo = AnimBase::create(kLogoFile, director->getContentScaleFactor(), 0, nullptr);
    if (m_logo) {
        m_logo->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(m_logo);
    }

    FirstBootInit();

    // The remainder keeps the index inside the list: a draw of 12 with five voices gives 12 % 5 =
    // 2, the third file.
    m_voice = kVoices[static_cast<std::size_t>(engine::Random::shared().next31()) % kVoices.size()];
    SoundManager::getInstance()->loadVoice(m_voice);

    m_touchNode = TouchNode::create(
        visible, [this](engine::Ref*) { callbackTouch(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    m_touchNode->setScaleFlg(false, 0, 0);
    m_touchNode->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    m_touchNode->setEnabled(false);
    addChild(m_touchNode);

    TitleAnim::preload();

    // An invitation whose entry was already taken up is spent; one still
    // waiting for its entry is kept for the next login.
    if (QuestRoomInviteDataBase::isRoomInviteData() && QuestRoomInviteDataBase::isRoomInviteEntryData()) {
        QuestRoomInviteDataBase::dropRoomInviteData();
        QuestRoomInviteDataBase::dropRoomInviteEntryData();
    }
    return true;
}

InitScene::~InitScene()
{
    // The name is still empty when init failed before picking a voice, and then there is nothing
    // to unload.
    if (!m_voice.empty())
        SoundManager::getInstance()->unloadVoice(m_voice);
}

void InitScene::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // Entering again must not advance a splash that is already running, so only section 0 starts
    // it.
    if (m_section != 0)
        return;
    m_touchNode->setEnabled(true);
    nextSection(0);
}

void InitScene::nextSection(float)
{
    if (m_section < kLastSection)
        ++m_section;
    if (m_section == kLastSection) {
        nextScene(0);
        return;
    }
    if (!m_logo) {
        // Without its animation the splash has nothing to wait for.
        m_section = kLastSection;
        nextScene(0);
        return;
    }
    // Sections count from 1 and labels from 0: section 2 plays kSections[1], "sound_voice", and
    // section 6 plays the last label. Section 7 has none and must have returned above.
    const char* label = kSections[static_cast<std::size_t>(m_section - 1)];
    AnimBase::AnimCallback start;
    if (m_section == 2)
        start = [this](engine::Node*, std::string) { callbackVoice(); };
    m_logo->playMotion(label, AnimBase::Once, start, [this](engine::Node*, std::string) { callbackNextSection(); });
}

void InitScene::nextScene(float)
{
    m_touchNode->setEnabled(false);
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Title); });
}

void InitScene::callbackTouch()
{
    if (m_section == 3 || m_section == 6)
        nextSection(0);
}

void InitScene::callbackNextSection()
{
    // After section 6 no further motion is started, so the logo stays paused during the fade.
    m_logo->pauseMotion();
    nextSection(0);
}

void InitScene::callbackVoice()
{
    // The task captures a copy of the name instead of the layer, and the delay of 0 moves playback
    // out of the motion callback into the scheduler.
    const std::string voice = m_voice;
    m_logo->scheduleOnce([voice](float) { SoundManager::getInstance()->playVoice(voice); }, 0, kVoiceKey);
}
