/*
 * Runs the screens after a raid battle as a chain of sections and then leaves. nextSection is the
 * driver: it chooses a section, may push one scene over the screen and books itself again, so
 * closing that scene moves the chain on until section 5 ends it in nextScene. The boss level-up,
 * one of those scenes, is driven by its animation instead: finished sections reported to
 * onAnimSectionEnd lead to the next step, and a tap starts the closing section, whose end pops the
 * scene.
 */
#include "battle/flow/BattleResultRaidScene.h"

#include "battle/flow/BattleResult.h"
#include "battle/flow/BattleResultGetBattlePointDetailPopup.h"
#include "battle/flow/BattleResultHooks.h"

#include "quest/data/QuestEntrySceneTable.h"
#include "quest/data/SpecialEventQuestData.h"

#include "core/SoundManager.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/ResourceManager.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/SceneTable.h"
#include "ui/TouchAnim.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <cstdio>

namespace {

engine::Vec2 visibleCentreOf()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    // The visible area need not start at (0, 0), so its origin is added.
    return director->getVisibleOrigin() + engine::Vec2(size.width / 2, size.height / 2);
}

void pushOver(MyScene* scene)
{
    // A null scene is skipped, and the section that asked for it passes with nothing shown.
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

} // namespace

// ---- BattleResultRaidScene ----

MyScene* BattleResultRaidScene::scene(engine::Sprite* background, BattleResult* result, NextScene next)
{
    BattleResultRaidScene* screen = create(result, next);
    MyScene* scene = screen ? MyScene::createWithDefaultBgmResult() : nullptr;
    if (!scene)
        return nullptr;
    if (background) {
        background->setPosition(visibleCentreOf());
        screen->addChild(background, -1);
    }
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    scene->setName("BattleResultRaidScene");
    scene->addChild(screen, 0, kSceneTag);
    return scene;
}

BattleResultRaidScene* BattleResultRaidScene::create(BattleResult* result, NextScene next)
{
    auto* screen = new BattleResultRaidScene();
    return engine::autoreleaseIfInitialised(screen, screen->init(result, next));
}

BattleResultRaidScene::~BattleResultRaidScene()
{
    // Ties the shared battle definitions to this screen, so they are not dropped while its
    // sections are still running.
    DefineBattleUtil::delInstance();
}

bool BattleResultRaidScene::init(BattleResult* result, NextScene next)
{
    if (!result || !PopupBaseScene::init(nullptr))
        return false;
    m_result = result;
    m_next = next;
    m_section = 0;
    // The screen is not in a running scene yet, so the first section waits for a timer and pushes
    // nothing from here.
    scheduleOnce([this](float) { nextSection(); }, 0, "init_section");
    return true;
}

void BattleResultRaidScene::nextSection()
{
    // With two rewards the calls go through 1, 2, 2, 3, 4, 5. With none, section 2 still comes
    // once and shows nothing.
    switch (m_section) {
    case 0:
        m_section = 1;
        break;
    case 2:
        m_section = m_result->isExistsEventPtRewardData() ? 2 : 3;
        break;
    case 5:
        // The chain has already left: a further call must not start a second transition.
        return;
    default:
        ++m_section;
        break;
    }
    const ResultEventDetailData detail = m_result->getEventPtDetailData();
    switch (m_section) {
    case 1:
        pushOver(BattleResultGetBattlePointDetailPopup::scene(detail, m_result->getQuestKind()));
        break;
    case 2:
        if (m_result->isExistsEventPtRewardData()) {
            // The scene is built from the front reward before the erase, and the erase is what
            // lets section 2 come to an end.
            pushOver(BattleResultHooks::makeRewardScene(kRewardKind, m_result->getEventPtRewardData().front().reward));
            m_result->eraseEventPtRewardData();
        }
        break;
    case 3:
        if (detail.boss_lv_up_flg != 0)
            pushOver(BattleResultBossLvUpAnim::scene(detail.now_subjugation_lv, detail.next_subjugation_lv));
        break;
    case 4:
        if (BattleResultHooks::checkFriendApply())
            pushOver(BattleResultHooks::makeFriendApplyScene(kFriendApplyKind));
        break;
    default:
        // Returns without booking another call, which ends the chain.
        nextScene();
        return;
    }
    // Waits while a pushed popup runs: the next section comes on the first frame after it closed.
    scheduleOnce([this](float) { nextSection(); }, 0, "nextSection" + std::to_string(m_scheduleCount++));
}

BattleResultRaidScene::Destination BattleResultRaidScene::chooseDestination() const
{
    const std::uint8_t special = DefineUtil::getDefine().DEF_QUEST_RETURN_SCENE_SPECIAL_EVENT_QUEST;
    // A special value of 0 counts as not set; without that test a return scene of 0 would match
    // it. m_next matters only once the return scene matches.
    if (special == 0 || m_result->getReturnScene() != special)
        return Destination::Lobby;
    return m_next == HelpList ? Destination::HelpList : Destination::QuestSelect;
}

void BattleResultRaidScene::nextScene()
{
    ResourceManager::getInstance()->removeImageCache();
    switch (chooseDestination()) {
    case Destination::HelpList:
        // Pushed, not replaced, so the result screen stays underneath. m_section stays at 5, so
        // nextSection does nothing if it is called again.
        pushOver(BattleResultHooks::makeHelpListScene());
        return;
    case Destination::QuestSelect:
        // The builder captures nothing, so it does not need this screen to be alive, and it reads
        // the open event and the last difficulty when it is called. With no open event the quest
        // kind is 0.
        MyTransition::openAndCloseReplace(
            []() -> engine::Scene* {
                const auto event = SpecialEventQuestData::getOpenEvent();
                return QuestEntrySceneTable::create(QuestEntrySceneTable::Screen::QuestSelectReadReward,
                    { .questKind = event ? event->questKind : std::uint8_t { 0 },
                        .difficulty = SpecialEventQuestData::getLastSelectDifficulty(),
                        .situation = 1 });
            },
            false);
        return;
    case Destination::Lobby:
        MyTransition::openAndCloseReplace([] { return SceneTable::create(SceneTable::Screen::Lobby); }, true);
        return;
    }
}

// ---- BattleResultBossLvUpAnim ----

MyScene* BattleResultBossLvUpAnim::scene(std::uint8_t currentLevel, std::uint8_t nextLevel)
{
    // Taken in a statement of its own because C++ leaves the order of arguments open: the picture
    // is fixed before create starts the animation and the jingle.
    engine::RenderTexture* snapshot = getNowSceneRender();
    return sceneOver(create(currentLevel, nextLevel), snapshot, kSceneTag);
}

BattleResultBossLvUpAnim* BattleResultBossLvUpAnim::create(std::uint8_t currentLevel, std::uint8_t nextLevel)
{
    auto* popup = new BattleResultBossLvUpAnim();
    return engine::autoreleaseIfInitialised(popup, popup->init(currentLevel, nextLevel));
}

std::string BattleResultBossLvUpAnim::levelText(std::uint8_t currentLevel, std::uint8_t nextLevel)
{
    char text[32];
    // Levels 3 and 4 give Lv3→Lv4. The longest text, Lv255→Lv255, takes 13 bytes in UTF-8 and
    // fits.
    std::snprintf(text, sizeof text, "Lv%d→Lv%d", currentLevel, nextLevel);
    return text;
}

bool BattleResultBossLvUpAnim::init(std::uint8_t currentLevel, std::uint8_t nextLevel)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_currentLevel = currentLevel;
    m_nextLevel = nextLevel;
    m_anim = anim::AnimNode::create(kFile, 0, this);
    if (!m_anim)
        return false;
    const engine::Vec2 centre = visibleCentreOf();
    m_anim->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_anim->setPosition(centre.x, centre.y + 50);
    addChild(m_anim);
    m_anim->replacePart("BossLvUp/BossLvUp_1024x1024.png", "Flash/General/Effect/Ripple/3.png");
    m_anim->replacePart("BossLvUp/BossLvUp_512x512.png", "Flash/General/Effect/Ripple/2.png");
    m_anim->replacePart("BossLvUp/BossLvUp_256x256.png", "Flash/General/Fireworks/1.png");
    // Picture 1 has no number in its part name and is replaced above; this covers 2 to 19.
    for (int number = 2; number <= 19; ++number) {
        m_anim->replacePart("BossLvUp/BossLvUp_256x256_" + std::to_string(number) + ".png",
            "Flash/General/Fireworks/" + std::to_string(number) + ".png");
    }
    m_anim->replacePart("BossLvUp/BossLvUp_86x11.png", "Flash/General/Shadow.png");
    m_anim->replacePart("BossLvUp/BossLvUp_80x70.png", "Flash/Guardian/EmoteLaugh.png");
    m_anim->replacePart("BossLvUp/BossLvUp_53x67.png", "Flash/General/Note/1.png");
    m_anim->replacePart("BossLvUp/BossLvUp_2x858.png", "Telescopic/Flash/GradationBlack.png");
    m_anim->replacePart("BossLvUp/BossLvUp_614x71.png", "Parts/Quest/QuestTitleTextBase.png");
    engine::Label* level = engine::Label::createWithTTF(levelText(currentLevel, nextLevel), "FOT-RodinPro-B.otf", 14);
    level->setLineHeight(level->getLineHeight() * 0.5f);
    // The part is replaced by a texture, so the label is rendered into one, after its line height
    // is set. If that gives nothing, the part is left as it was.
    if (engine::Sprite* rendered = Layout::makeRenderSprite(level))
        m_anim->replacePartWithTexture("BossLvUp/BossLvUp_239x34.png", rendered->getTexture(), "boss_lv_up_lv");
    m_anim->setVisible(true);
    m_anim->playSection("bosslvup", false);
    SoundManager::getInstance()->playSe(kJingle);
    return true;
}

// The order is bosslvup, then bosslvup_repeat over and over until a tap, then bosslvup_dis, which
// closes the popup.
void BattleResultBossLvUpAnim::onAnimSectionEnd(int, const std::string& label)
{
    if (label == "bosslvup") {
        m_anim->playSection("bosslvup_repeat", false);
    } else if (label == "bosslvup_repeat") {
        m_anim->playSection("bosslvup_repeat", false);
        // The repeat section ends many times, so the tag check keeps a single prompt. It first
        // appears when that section has played through once.
        if (!getChildByTag(kPromptTag)) {
            if (TouchAnim* prompt = TouchAnim::create([this](engine::Ref*) {
                    // The prompt goes on the next frame: it is still inside its own tap.
                    if (m_anim->getCurrentSection() == "bosslvup_dis")
                        return;
                    // The prompt is still there for the rest of this frame, so the check above
                    // ignores a second tap.
                    scheduleOnce([this](float) { removeChildByTag(kPromptTag); }, 0, "prompt_off");
                    m_anim->playSection("bosslvup_dis", false);
                })) {
                const engine::Vec2 centre = visibleCentreOf();
                prompt->setPosition(centre.x, centre.y + 15);
                addChild(prompt, 1, kPromptTag);
            }
        }
    } else if (label == "bosslvup_dis") {
        m_anim->setVisible(false);
        // Popping brings the result screen back, and its booked nextSection then runs.
        engine::Director::getInstance()->popScene();
    }
}
