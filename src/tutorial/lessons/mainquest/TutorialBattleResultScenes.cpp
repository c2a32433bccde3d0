/*
 * Runs the lesson's path out of a won battle: download, result, the guide's closing talk, then the
 * scene of the next tutorial step, with the clear rewards as a separate screen. The download hands
 * the ordinary flow a builder for the lesson's result, which walks the base's numbered sections
 * along its own order until section 19. From there the talk's end and its skip both go through one
 * guarded exit. The reward screen has a guard of its own and picks its destination from the
 * progress stored on file.
 */
#include "tutorial/lessons/mainquest/TutorialBattleResultScenes.h"

#include "tutorial/TutorialController.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/lessons/mainquest/TutorialMainQuestParts.h"
#include "tutorial/lessons/mainquest/TutorialQuestSelectScenes.h"

#include "battle/flow/BattleResult.h"
#include "battle/flow/BattleResultDownloadScene.h"
#include "letter/data/UserLetterBg.h"
#include "quest/screens/QuestPushScene.h"

#include "data/Define.h"
#include "data/ResourceManager.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

namespace {

// Gives null when no controller exists; leave() then replaces nothing and the result screen stays
// up.
engine::Scene* nextStepScene()
{
    return TutorialController::hasInstance() ? TutorialController::getInstance()->createNextScene() : nullptr;
}

} // namespace

MyScene* TutorialBattleResultDownloadScene::scene(engine::Node* battle, std::uint8_t questKind, BattleEvaluation* evaluation)
{
    // The last argument is what ties this download to the lesson: the base calls it to build the
    // result screen, so TutorialBattleResultScene takes the place of the ordinary one.
    MyScene* scene = BattleResultDownloadScene::scene(battle, questKind, evaluation,
        [](engine::Sprite* background, BattleResult* result) { return TutorialBattleResultScene::scene(background, result); });
    if (scene)
        scene->setKeyEnabled(false);
    return scene;
}

std::uint8_t TutorialBattleResultScene::followingOf(std::uint8_t section, std::uint8_t questKind, bool eventReward)
{
    // For a quest kind that none of the constants below names, the order from 11 is 18, 19. A raid
    // goes 11, 15, 14, 18; a multi-difficulty event goes 11, 13, 15, 16, 18; the two pair battles
    // go 11, 15, 18. The sections 1, 12 and 17 are never a result of this function when it starts
    // from 0.
    const Define define = DefineUtil::getDefine();
    const bool pairBattle = questKind == define.DEF_QUEST_KIND_GUILD_BATTLE || questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE;
    switch (section) {
    case 0:
        return 2;
    case 11:
        if (pairBattle || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
            || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
            || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID)
            return 15;
        return questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI ? 13 : 18;
    case 13:
        return 15;
    case 14:
        return 18;
    case 15:
        if (pairBattle)
            return 18;
        return questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID ? 14 : 16;
    case 16:
        // Section 16 follows itself as long as event-point reward data is left, so each pass has
        // to use some up for the chain to reach 18.
        return eventReward ? 16 : 18;
    case 18:
        return 19;
    default:
        return static_cast<std::uint8_t>(section + 1);
    }
}

MyScene* TutorialBattleResultScene::scene(engine::Sprite* background, BattleResult* result)
{
    MyScene* scene = wrap(create(result), background, "TutorialBattleResultScene");
    if (scene)
        scene->setKeyEnabled(false);
    return scene;
}

TutorialBattleResultScene* TutorialBattleResultScene::create(BattleResult* result)
{
    auto* screen = new TutorialBattleResultScene();
    return engine::autoreleaseIfInitialised(screen, screen->init(result));
}

std::uint8_t TutorialBattleResultScene::followingSection() const
{
    BattleResult* result = getResult();
    // The reward state is read afresh on each call, which is what lets section 16 repeat and then
    // end.
    return followingOf(getSection(), result->getQuestKind(), result->isExistsEventPtRewardData());
}

void TutorialBattleResultScene::act(std::uint8_t section)
{
    switch (section) {
    case 9:
        // The tap that moves on is the one the screen already waits for.
        return;
    // Section 18 does no work of its own here and passes straight on to 19, where the guide talks.
    case 18:
        nextSectionImmediate();
        return;
    case 19:
        tutorialSectionInit();
        return;
    default:
        BattleResultScene::act(section);
    }
}

void TutorialBattleResultScene::tutorialSectionInit()
{
    // The overlay doubles as the mark that the talk has begun: a second entry into section 19 adds
    // no second layer or window.
    if (m_overlay)
        return;
    m_overlay = BubbleNodeLayer::create();
    // Without an overlay there is nothing to talk on, so the lesson moves on instead of stopping
    // here.
    if (!m_overlay) {
        nextScene();
        return;
    }
    addChild(m_overlay, BubbleNodeLayer::kChildZ);
    // The talk opens from the fade's callback, so the window comes up only once the screen has
    // dimmed. No arrow is passed, as this page points at nothing.
    m_overlay->fadeOut([this] {
        TutorialMainQuestParts::talk(
            m_overlay, nullptr, kCommentText, [this] { leave(false); }, [this] { nextScene(); });
    });
}

void TutorialBattleResultScene::nextScene() { leave(true); }

void TutorialBattleResultScene::leave(bool clearCache)
{
    // Skip and normal end can both arrive here; the first one decides whether the image cache is
    // cleared, and replaceScene runs at most once.
    if (m_left)
        return;
    m_left = true;
    if (clearCache)
        ResourceManager::getInstance()->removeImageCache();
    if (engine::Scene* next = nextStepScene())
        engine::Director::getInstance()->replaceScene(next);
}

MyScene* TutorialQuestClearRewardScene::scene(
    engine::Node* /*layer*/, const QuestSelectScene::Rewards& rewards, std::uint8_t questKind)
{
    TutorialQuestClearRewardScene* screen = create(rewards, questKind);
    MyScene* scene = screen ? QuestPushScene::wrap(screen) : nullptr;
    if (scene)
        scene->setKeyEnabled(false);
    return scene;
}

TutorialQuestClearRewardScene* TutorialQuestClearRewardScene::create(
    const QuestSelectScene::Rewards& rewards, std::uint8_t questKind)
{
    auto* screen = new TutorialQuestClearRewardScene();
    // The rewards are copied only after a successful init, since on failure there is no screen to
    // hold them.
    if (!engine::autoreleaseIfInitialised(screen, screen->init(rewards, questKind)))
        return nullptr;
    screen->m_lessonRewards = rewards;
    return screen;
}

// Overrides the base's popup step: the unlock record is deleted with nothing shown. nextScene()
// calls it too, so the record is gone on either way out.
void TutorialQuestClearRewardScene::letterPopScene() { UserLetterBg::deleteUnlockData(); }

void TutorialQuestClearRewardScene::otherScene() { nextScene(); }

void TutorialQuestClearRewardScene::nextScene()
{
    if (m_left)
        return;
    m_left = true;
    letterPopScene();
    // The progress is read from the file at this moment, not taken from the controller, and may be
    // null; null takes the stage map branch below.
    const engine::RefPtr<UserTutorialData> progress(UserTutorialData::createWithFile());
    const auto scenario = static_cast<std::int32_t>(
        TutorialController::getStepId(TutorialStepTable::Step::MainQuestScenario));
    // Popping relies on the quest list lying under this screen in the scene stack.
    if (progress && progress->getBeginFlg() == scenario) {
        engine::Director::getInstance()->popScene();
        return;
    }
    // The map's first entry is the one with the smallest key; an empty map gives a default
    // RewardModel, so the stage map can still be built.
    const RewardModel first = m_lessonRewards.empty() ? RewardModel() : m_lessonRewards.begin()->second;
    if (MyScene* map = TutorialQuestStageSelectScene::scene(TutorialQuestStageSelectScene::QuestEndAfterReward, first, false))
        engine::Director::getInstance()->replaceScene(map);
}
