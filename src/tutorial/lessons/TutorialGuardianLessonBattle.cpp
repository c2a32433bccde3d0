/*
 * Plays the lessons of the guardian battle inside a real battle view. Count times, a loss of HP
 * and the fever event trigger a lesson, which is a list of section numbers run by m_sections. A
 * section talks, fades or waits for the player's input, and calls m_sections.next() when done.
 * Waiting callbacks go through guarded(), which ties them to m_generation, so a new lesson or a
 * skip makes the old ones harmless. Lessons pause the battle through the model and normally resume
 * it in their end action.
 */
#include "tutorial/lessons/TutorialGuardianLessonBattle.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleCharManager.h"
#include "guardian_battle/engine/GuardianBattleCheer.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleGroup.h"
#include "guardian_battle/engine/GuardianBattleGroupManager.h"
#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/engine/GuardianBattleSkillManager.h"
#include "guardian_battle/view/GuardianBattleChat.h"
#include "guardian_battle/view/GuardianBattleInputSkillButton.h"
#include "guardian_battle/view/GuardianBattleInputView.h"
#include "guardian_battle/view/GuardianBattleSelectTarget.h"
#include "guardian_battle/view/GuardianBattleTagSkillGageView.h"
#include "tutorial/lessons/TutorialGuardianLessonResult.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutReader.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

using namespace GuardianBattleEvent;

constexpr const char* kFeverImage = "Parts/Guardian/Battle/Fever.png";
constexpr const char* kFeverSe = "Se/General/Fever.ogg";
constexpr int kFeverSprites = 5;
// One value for each fever sprite. The first is fully opaque and the followers grow fainter, and
// as each starts 0.1 seconds after the one before, they trail behind the first.
constexpr std::uint8_t kFeverOpacity[kFeverSprites] = { 255, 130, 100, 80, 50 };
constexpr float kFingerSpeed = 0.2f;

// The player's side of the lesson battle.
GuardianBattleGroup* ownGroup(GuardianBattleMainModel* model)
{
    // Null without a group manager; callers pass it to listenOnce() or test it before use.
    return model->getGroupManager() ? model->getGroupManager()->getData(1) : nullptr;
}

} // namespace

MyScene* TutorialGuardianBattleMainView::scene(GuardianBattleMainModel* model)
{
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    MyScene* scene = MyScene::createWithDefaultBgmGuardian();
    TutorialGuardianBattleMainView* view = create();
    if (!scene || !view)
        return nullptr;
    scene->setName("TutorialGuardianBattleMainView");
    KeyBoardBase* lock = KeyBoardBase::create(99);
    // An empty handler takes the Android back key, so pressing it does nothing during the lesson
    // battle.
    lock->setCallBackAndroidBackKey([] {});
    scene->addChild(lock);
    // The view gets its scene before init() so that the setup can already reach it, and is added
    // to the scene only once init() has succeeded.
    view->setMyScene(scene);
    if (!view->init(model))
        return nullptr;
    scene->addChild(view);
    return scene;
}

bool TutorialGuardianBattleMainView::init(GuardianBattleMainModel* model)
{
    // The overlay is made before the base init because overrides such as Ready() use it unchecked
    // and must find it whenever the base calls them.
    m_overlay = NpcTourWindow::createOverlay();
    m_arrow2 = BarPointedArrow::create(135, 5);
    if (!m_overlay.layer || !m_arrow2)
        return false;
    m_arrow2->setVisible(false);
    m_overlay.layer->addChild(m_arrow2);
    // The battle takes its touches between the lessons; a waiting section
    // blocks them outside what it lifts.
    m_overlay.layer->setTouchEnabled(false);
    if (!GuardianBattleMainView::init(model))
        return false;
    // Placed at the very top, one step above the guard that is laid over the chat further down.
    addChild(m_overlay.layer, INT_MAX - 1);

    MyListener* count = MyListener::create(getModel());
    count->setCallBack(kCountTimeSet, std::function<void(VariantMap)>([this](VariantMap payload) {
        // The count is limited to the int8_t range before the cast. A plain cast would wrap: 300
        // would become 44 and could hit the trigger of another count, while here it becomes 127. A
        // payload without the value counts as 0.
        countProc(static_cast<std::int8_t>(std::clamp<std::int64_t>(ServerResponse::getIVal(payload, "countTime", 0), INT8_MIN, INT8_MAX)));
    }));
    addChild(count);
    // The attack lesson lets startLesson() do the pausing. The two triggers after it pause on
    // their own first, since they put off the start by one more step and the battle must not run
    // on in between.
    m_triggers[kAttackCount] = [this] { startLesson({ StateReset, FadeOut, InputComment, InputWaitAtack, FadeIn }, [this] { resume(); }, true); };
    m_triggers[kFlickCount] = [this] {
        if (GuardianBattleCheer* cheer = getModel()->getCheer())
            cheer->setCheer(kCheerDirection, false);
        pause();
        later(0, [this] {
            startLesson({ StateReset, FadeOut, FrickBonusComment, InputWaitFrickBonus, FrickBonusEndComment, FadeIn },
                [this] { resume(); }, false);
        });
    };
    // There is no end action because the closing talk resumes the battle itself, before the final
    // fade.
    m_triggers[kTagSkillCount] = [this] {
        pause();
        later(0, [this] { startLesson({ StateReset, FadeOut, TagSkillComment, InputWaitTagSkill, TagSkillEndComment, FadeIn }, nullptr, false); });
    };
    armRecovery();
    MyListener* fever = MyListener::create(getModel());
    fever->setCallBack(kFeaver, std::function<void()>([this] {
        // After a skip the fever still comes, but brings no talk and no pause.
        if (m_skipped)
            return;
        pause();
        later(0, [this] { startLesson({ StateReset, FadeOut, FeaverComment, FadeIn }, [this] { resume(); }, false); });
    }));
    addChild(fever);

    // Slots 1 and 2 and the tag gauge start locked. Each is opened by the talk that explains it,
    // so the player cannot use a skill ahead of its lesson.
    lockSkill(1);
    lockSkill(2);
    if (auto* gauge = dynamic_cast<GuardianBattleTagSkillGageView*>(getChildByName("TagSkillGage")))
        gauge->setLock(true);
    // The chat joins no room and takes no touch in the lesson.
    if (GuardianBattleChat* chat = getChat()) {
        chat->setOffline(true);
        engine::Node* guard = engine::Node::create();
        guard->setContentSize(chat->getContentSize());
        // The guard copies the chat's size, anchor and position, and must honour its anchor to
        // cover the same area. Its empty touch handler then takes the taps.
        guard->setIgnoreAnchorPointForPosition(false);
        guard->setAnchorPoint(chat->getAnchorPoint());
        guard->setPosition(chat->getPosition());
        addChild(guard, INT_MAX - 2, kChatGuardName);
        TouchNode::addTouchNode(guard, [](engine::Ref*) {}, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    }
    return true;
}

// Arms the recovery lesson on the HP of the player's own character. Nothing is armed if the
// character cannot be found.
void TutorialGuardianBattleMainView::armRecovery()
{
    GuardianBattleChar* own = getModel()->getCharManager() ? getModel()->getCharManager()->getData(getModel()->getEntryId()) : nullptr;
    if (!own)
        return;
    m_recoveryArmed = true;
    MyListener* listener = MyListener::create(own);
    listener->setCallBack(kSetHp, std::function<void()>([this, own] {
        // An HP change that leaves the character at full health is passed over, so the lesson
        // waits for a real loss. The flag then drops, and later hits do not start it again.
        if (!m_recoveryArmed || m_skipped || own->getHp() >= own->getHpMax())
            return;
        m_recoveryArmed = false;
        if (!own->getMoveFlg() && !own->getRunSkillFlg()) {
            setRecoveryTutorial();
            return;
        }
        // A character that is moving or using a skill is first allowed to return to its place.
        // Starting at once would cut into the action under way.
        listenOnce(own, kActionInitPosEnd, [this] { setRecoveryTutorial(); });
    }));
    addChild(listener);
}

void TutorialGuardianBattleMainView::lockSkill(std::int8_t slot)
{
    auto* input = dynamic_cast<GuardianBattleInputView*>(getChildByName("InputView"));
    if (GuardianBattleInputSkillButton* button = input ? input->getButton(slot) : nullptr)
        button->setLockFlg(true);
}

void TutorialGuardianBattleMainView::unLockSkill(std::int8_t slot)
{
    auto* input = dynamic_cast<GuardianBattleInputView*>(getChildByName("InputView"));
    if (GuardianBattleInputSkillButton* button = input ? input->getButton(slot) : nullptr)
        button->setLockFlg(false);
}

// Even with 0 seconds the action does not run inside this call but from the action manager, so the
// event or trigger that asked for it can finish first. The wait belongs to this view and ends with
// it.
void TutorialGuardianBattleMainView::later(float seconds, std::function<void()> action)
{
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(action))));
}

// Remembers the generation in force when the callback is made. If a callback was made in
// generation 3 and another lesson has since raised the number to 4, calling it does nothing. The
// same holds after a skip.
std::function<void()> TutorialGuardianBattleMainView::guarded(std::function<void()> action)
{
    const std::uint32_t generation = m_generation;
    return [this, generation, action = std::move(action)] {
        if (generation == m_generation && !m_skipped)
            action();
    };
}

// With a null target nothing is registered and the action does not run.
void TutorialGuardianBattleMainView::listenOnce(MyEmitter* target, const char* event, std::function<void()> action)
{
    if (!target)
        return;
    // The emitter's own once flag ends a listener at the first event of any
    // name; this one waits for its event.
    MyListener* listener = MyListener::create(target);
    // The name is copied into a string because the callback outlives this call.
    const std::string name = event;
    listener->setCallBack(name, std::function<void()>([listener, name, action = std::move(action)] {
        listener->delCallBack(name);
        action();
    }));
    addChild(listener);
}

void TutorialGuardianBattleMainView::pause() { getModel()->setStopFlg(GuardianBattleMainModel::kStopInput, false); }

void TutorialGuardianBattleMainView::resume() { getModel()->setStopFlg(GuardianBattleMainModel::kStopNone, false); }

// The generation has to rise before the sections start, since their callbacks take the number from
// it. Pass doPause as false when the battle is already paused or, as in the introduction, should
// not be paused here.
void TutorialGuardianBattleMainView::startLesson(std::vector<int> list, std::function<void()> endAction, bool doPause)
{
    if (m_skipped)
        return;
    // A lesson that starts while another runs replaces it: what the other
    // still waits for leads nowhere.
    ++m_generation;
    if (doPause)
        pause();
    m_sections.start(std::move(list), std::move(endAction));
}

void TutorialGuardianBattleMainView::countProc(std::int8_t count)
{
    const auto found = m_triggers.find(count);
    if (found == m_triggers.end() || m_skipped)
        return;
    // Each count time teaches once, even when the count is told again.
    std::function<void()> trigger = std::move(found->second);
    // The trigger was moved out first, as erasing the entry destroys what is stored in it.
    m_triggers.erase(found);
    later(0, std::move(trigger));
}

// Has two talks around one wait: the player heals once, then is told that the battle is free.
void TutorialGuardianBattleMainView::setRecoveryTutorial()
{
    startLesson({ StateReset, FadeOut, RecoveryComment, InputWaitRecovery, FreeBattleComment, FadeIn }, [this] { resume(); }, true);
}

// Puts the introduction in front of the battle's own start, which runs as the lesson's end action.
// A skipped introduction does not get that far, which is why talk() reports the start staging as
// done in that case.
void TutorialGuardianBattleMainView::Ready()
{
    startLesson({ FadeOut, RedayComment, FadeIn }, [this] { GuardianBattleMainView::Ready(); }, false);
}

// A section has to call m_sections.next() itself once it is finished. A number without a case does
// not, so the lesson would stand still there; a new section needs a case here.
void TutorialGuardianBattleMainView::playSection(int section)
{
    switch (section) {
    case FadeOut: sectionFadeOut(); break;
    case FadeIn: sectionFadeIn(); break;
    case RedayComment: sectionRedayComment(); break;
    case InputComment: sectioninputComment(); break;
    case InputWaitAtack: sectionInputWaitAtack(); break;
    case RecoveryComment: sectionRecoveryComment(); break;
    case InputWaitRecovery: sectionInputWaitRecovery(); break;
    case FreeBattleComment: sectionFreeBattleComment(); break;
    case FrickBonusComment: sectionFrickBonusComment(); break;
    case InputWaitFrickBonus: sectionInputWaitFrickBonus(); break;
    case FeaverComment: sectionFeaverComment(); break;
    case FrickBonusEndComment: sectionFrickBonusEndComment(); break;
    case TagSkillComment: sectionTagSkillComment(); break;
    case TagSkillEndComment: sectionTagSkillEndComment(); break;
    case InputWaitTagSkill: sectionInputWaitTagSkill(); break;
    case StateReset: sectionStateReset(); break;
    default: break;
    }
}

// Opens a talk whose end first tidies the overlay and then runs onEnd, so that the next section
// begins with nothing lifted or pointed at. The window can be null, which callers check before
// adding message hooks.
NpcMessageWindow* TutorialGuardianBattleMainView::talk(std::uint32_t page, std::function<void()> onEnd)
{
    NpcMessageWindow::Callback skip = [this] { skipEnd(); };
    if (page == 5) {
        // The introduction's skip marks the start staging as done first.
        skip = [this] {
            getModel()->setProcId(getModel()->getEntryId(), GuardianBattleMainModel::kProcStartEnd, false);
            skipEnd();
        };
    }
    return TutorialGuardianLessonParts::talk(m_overlay, page, std::move(skip), guarded([this, onEnd = std::move(onEnd)] {
        endTalk();
        if (onEnd)
            onEnd();
    }));
}

// Hides all three pointers and returns the lifted nodes, whichever of them the talk used. The
// overlay's own touch setting is left alone, as the waiting sections manage it.
void TutorialGuardianBattleMainView::endTalk()
{
    for (engine::Node* pointer : { static_cast<engine::Node*>(m_overlay.finger), static_cast<engine::Node*>(m_overlay.arrow),
             static_cast<engine::Node*>(m_arrow2) })
        if (pointer)
            pointer->setVisible(false);
    m_overlay.layer->removeTouchLayer();
    m_overlay.layer->endFloatNodeAll();
}

// Despite the names, fadeOut brings the dimming up at the start of a lesson and fadeIn takes it
// away at the end. The overlay is made visible first, and the next section waits for the fade to
// finish.
void TutorialGuardianBattleMainView::sectionFadeOut()
{
    m_overlay.layer->setVisible(true);
    m_overlay.layer->fadeOut(guarded([this] { m_sections.next(); }));
}

void TutorialGuardianBattleMainView::sectionFadeIn()
{
    m_overlay.layer->fadeIn(guarded([this] { m_sections.next(); }));
}

void TutorialGuardianBattleMainView::liftPlayerViews(std::int8_t entry)
{
    // std::to_string turns the small integer into its digits, so entry 3 gives the names CharView3
    // and CharStatus3. A view that does not exist is left out.
    const std::string id = std::to_string(entry);
    for (const std::string& name : { "CharView" + id, "CharStatus" + id })
        if (engine::Node* node = getChildByName(name))
            m_overlay.layer->floatNode(node, 0);
}

// The numbers given to setMsgFunc are positions in the talk. Nodes lifted for one message are put
// back before the next group is lifted, so only what is being explained stands out.
void TutorialGuardianBattleMainView::sectionRedayComment()
{
    NpcMessageWindow* window = talk(5, [this] { m_sections.next(); });
    if (!window)
        return;
    engine::Node* layout = getLayout();
    engine::Node* count = layout ? layout->getChildByTag(kCountHolderTag) : nullptr;
    engine::Node* hp1 = layout ? layout->getChildByTag(kGroup1HpTag) : nullptr;
    engine::Node* hp2 = layout ? layout->getChildByTag(kGroup2HpTag) : nullptr;
    window->setMsgFunc(2, guarded([this, count] {
        if (count)
            m_overlay.layer->floatNode(count, 0);
        TutorialGuardianLessonParts::point(m_overlay.arrow, count, 180, 30, true);
    }));
    window->setMsgFunc(3, guarded([this, hp1, hp2] {
        m_overlay.layer->endFloatNodeAll();
        for (engine::Node* gauge : { hp1, hp2 })
            if (gauge)
                m_overlay.layer->floatNode(gauge, 0);
        TutorialGuardianLessonParts::point(m_overlay.arrow, hp1, 180, 30, true);
        // Both HP gauges are pointed at together, which is what the second arrow is for.
        TutorialGuardianLessonParts::point(m_arrow2, hp2, 180, 30, true);
    }));
    window->setMsgFunc(6, guarded([this] {
        m_overlay.layer->endFloatNodeAll();
        const std::int8_t own = getModel()->getEntryId();
        liftPlayerViews(own);
        TutorialGuardianLessonParts::point(m_overlay.arrow, getChildByName("CharView" + std::to_string(own)), 0, 80, false);
        m_arrow2->setVisible(false);
    }));
    window->setMsgFunc(7, guarded([this] {
        m_overlay.arrow->setVisible(false);
        m_overlay.layer->endFloatNodeAll();
    }));
}

void TutorialGuardianBattleMainView::sectioninputComment()
{
    NpcMessageWindow* window = talk(6, [this] { m_sections.next(); });
    if (!window)
        return;
    auto* input = dynamic_cast<GuardianBattleInputView*>(getChildByName("InputView"));
    window->setMsgFunc(2, guarded([this, input] {
        if (engine::Node* gauge = getChildByName("TagSkillGage"))
            m_overlay.layer->floatNode(gauge, 1);
        if (input && input->getPlate())
            m_overlay.layer->floatNode(input->getPlate(), 0);
    }));
    window->setMsgFunc(7, guarded([this, input] {
        m_overlay.layer->endFloatNodeAll();
        // The attack skill is opened while the talk is still on, so it is ready when the next
        // section waits for its use.
        unLockSkill(1);
        if (GuardianBattleInputSkillButton* button = input ? input->getButton(1) : nullptr) {
            m_overlay.layer->floatNode(button, 0);
            TutorialGuardianLessonParts::point(m_overlay.arrow, button, 0, 50, true);
        }
    }));
}

// Lets the player do one thing: use the skill in the given slot on the given entry. The overlay
// blocks touches outside the lifted nodes, and the selector accepts that entry alone. On success
// the limit, the finger and the lifted nodes are undone, but the touch block stays on, so the
// caller's follow-up has to lift it.
void TutorialGuardianBattleMainView::waitForTarget(std::int8_t entry, std::int8_t slot, std::function<void()> then)
{
    auto* input = dynamic_cast<GuardianBattleInputView*>(getChildByName("InputView"));
    auto* selector = dynamic_cast<GuardianBattleSelectTarget*>(getChildByName("SelectTarget"));
    GuardianBattleInputSkillButton* button = input ? input->getButton(slot) : nullptr;
    engine::Node* target = getChildByName("CharView" + std::to_string(entry));
    m_overlay.layer->setTouchEnabled(true);
    liftPlayerViews(entry);
    if (selector) {
        // A choice already begun is dropped before the limit is set, so it cannot carry over to
        // another target.
        selector->targetSelectCancel();
        selector->targetLimitOn(entry);
        m_overlay.layer->floatNode(selector, 1);
    }
    if (button) {
        m_overlay.layer->floatNode(button, 0);
        if (m_overlay.finger) {
            TutorialGuardianLessonParts::point(m_overlay.finger, button, 45, 20, false);
            // The finger travels from the skill button to the target, showing the move the player
            // has to make.
            if (target)
                m_overlay.finger->moveActionSpeed(target, kFingerSpeed);
        }
    }
    listenOnce(selector, GuardianBattleSelectTarget::kTargetSuccess, guarded([this, selector, then = std::move(then)] {
        selector->targetLimitOff();
        if (m_overlay.finger) {
            m_overlay.finger->stopAllActions();
            m_overlay.finger->setVisible(false);
        }
        m_overlay.layer->endFloatNodeAll();
        then();
    }));
}

void TutorialGuardianBattleMainView::sectionInputWaitAtack()
{
    waitForTarget(kEnemyEntry, 1, [this] {
        m_overlay.layer->setTouchEnabled(false);
        m_sections.next();
    });
}

void TutorialGuardianBattleMainView::sectionRecoveryComment()
{
    GuardianBattleChar* own = getModel()->getCharManager() ? getModel()->getCharManager()->getData(getModel()->getEntryId()) : nullptr;
    GuardianBattleSkill* heal = own && own->getSkillManager() ? own->getSkillManager()->getData(2) : nullptr;
    // Makes sure the player can pay for the heal. With 10 SP and a cost of 30 the value is set to
    // 30, while 50 SP stay untouched. The cost is limited to what an int16_t can hold.
    if (own && heal && own->getSp() <= heal->getSp())
        own->setSp(static_cast<std::int16_t>(std::clamp<std::int32_t>(heal->getSp(), 0, INT16_MAX)));
    NpcMessageWindow* window = talk(7, [this] { m_sections.next(); });
    if (!window)
        return;
    window->setMsgFunc(2, guarded([this] {
        engine::Node* status = getChildByName("CharStatus" + std::to_string(kRecoveryEntry));
        if (status)
            m_overlay.layer->floatNode(status, 0);
        TutorialGuardianLessonParts::point(m_overlay.arrow, status, 0, 5, true);
    }));
    window->setMsgFunc(3, guarded([this] {
        m_overlay.layer->endFloatNodeAll();
        // Opens the healing skill just as the talk comes to its button.
        unLockSkill(2);
        auto* input = dynamic_cast<GuardianBattleInputView*>(getChildByName("InputView"));
        if (GuardianBattleInputSkillButton* button = input ? input->getButton(2) : nullptr) {
            m_overlay.layer->floatNode(button, 0);
            TutorialGuardianLessonParts::point(m_overlay.arrow, button, 0, 30, true);
        }
    }));
}

void TutorialGuardianBattleMainView::sectionInputWaitRecovery()
{
    GuardianBattleChar* own = getModel()->getCharManager() ? getModel()->getCharManager()->getData(getModel()->getEntryId()) : nullptr;
    if (own) {
        // The character's skill and move states are reset first, so that the heal asked for next
        // does not meet an unfinished action.
        own->initSkillRun();
        own->initMove();
    }
    // Choosing the target is not the end here. The dimming goes so that the heal can be seen, and
    // the next section waits for the character's kInitSkill event. Touches stay blocked until
    // then. Without a character there is no such event, so the lesson goes straight on.
    waitForTarget(kRecoveryEntry, 2, [this, own] {
        m_overlay.layer->fadeIn(nullptr);
        if (!own) {
            m_overlay.layer->setTouchEnabled(false);
            m_sections.next();
            return;
        }
        listenOnce(own, kInitSkill, guarded([this] {
            m_overlay.layer->setTouchEnabled(false);
            m_sections.next();
        }));
    });
}

void TutorialGuardianBattleMainView::sectionFreeBattleComment() { talk(8, [this] { m_sections.next(); }); }

void TutorialGuardianBattleMainView::sectionFrickBonusComment()
{
    NpcMessageWindow* window = talk(9, [this] { m_sections.next(); });
    if (!window)
        return;
    window->setMsgFunc(1, guarded([this] {
        if (engine::Node* panel = getChildByName("CheerInput"))
            m_overlay.layer->floatNode(panel, 0);
    }));
    window->setMsgFunc(2, guarded([this] {
        TutorialGuardianLessonParts::point(m_overlay.arrow, getChildByName("CheerInput"), 180, 100, false);
    }));
}

void TutorialGuardianBattleMainView::sectionInputWaitFrickBonus()
{
    engine::Node* panel = getChildByName("CheerInput");
    m_overlay.layer->setTouchEnabled(true);
    if (engine::Node* layer = getChildByName("CheerInputLayer"))
        m_overlay.layer->floatNode(layer, 0);
    if (panel) {
        m_overlay.layer->floatNode(panel, 0);
        if (m_overlay.finger) {
            // Positions are in world space, measured from the panel's origin. The finger starts 50
            // to the right of it and glides to 100 left of it at the same height, a stroke of 150,
            // fading on the way.
            const engine::Vec2 at = panel->convertToWorldSpace(engine::Vec2::ZERO);
            m_overlay.finger->setPointMove(at + engine::Vec2(50, 15), 120, 0, false, BarPointedBase::kNodeMoveTime);
            m_overlay.finger->setVisible(true);
            m_overlay.finger->moveActionFadeOut(at + engine::Vec2(-100, 15), 0.7f);
        }
    }
    // Waits for the cheer time to run out, not for a single flick, so the player can go on
    // flicking until then.
    listenOnce(getModel()->getCheer(), kEndCheerTime, guarded([this] {
        if (m_overlay.finger) {
            m_overlay.finger->stopAllActions();
            m_overlay.finger->setVisible(false);
        }
        m_overlay.layer->fadeIn(nullptr);
        // Leaves 1.5 seconds of undimmed view before the closing talk. Both callbacks are guarded,
        // so a skip in either wait stops the sequence.
        later(1.5f, guarded([this] {
            m_overlay.layer->setTouchEnabled(false);
            m_sections.next();
        }));
    }));
}

void TutorialGuardianBattleMainView::sectionFeaverComment()
{
    NpcMessageWindow* window = talk(10, [this] {
        // Runs after endTalk() has put the lifted title back, so the title moves on from its
        // normal place in the view.
        continueFeaver();
        m_sections.next();
    });
    if (!window)
        return;
    window->setMsgFunc(1, guarded([this] {
        // This is the first sprite made by onSetFeaver(), so the two spellings of the name must
        // stay the same.
        engine::Node* title = getChildByName("FeaverLavel0");
        if (title)
            m_overlay.layer->floatNode(title, 0);
        TutorialGuardianLessonParts::point(m_overlay.arrow, title, 180, 35, false);
    }));
}

void TutorialGuardianBattleMainView::sectionFrickBonusEndComment()
{
    // The wait before this talk took the dimming away, so it is brought back here. The talk opens
    // without waiting for the fade.
    m_overlay.layer->fadeOut(nullptr);
    talk(16, [this] { m_sections.next(); });
}

void TutorialGuardianBattleMainView::sectionTagSkillComment()
{
    // The points are set by hand, so the lesson does not depend on how many the battle has earned
    // by now.
    if (GuardianBattleGroup* group = ownGroup(getModel()))
        group->setTagPt(kTagPoints);
    NpcMessageWindow* window = talk(11, [this] { m_sections.next(); });
    if (!window)
        return;
    window->setMsgFunc(1, guarded([this] {
        auto* gauge = dynamic_cast<GuardianBattleTagSkillGageView*>(getChildByName("TagSkillGage"));
        if (!gauge)
            return;
        gauge->setLock(false);
        m_overlay.layer->floatNode(gauge, 0);
        TutorialGuardianLessonParts::point(m_overlay.arrow, gauge, 0, 30, false);
    }));
}

void TutorialGuardianBattleMainView::sectionInputWaitTagSkill()
{
    auto* gauge = dynamic_cast<GuardianBattleTagSkillGageView*>(getChildByName("TagSkillGage"));
    m_overlay.layer->setTouchEnabled(true);
    if (gauge) {
        // Unlocked again here, so the wait does not depend on the talk's message hook having run.
        gauge->setLock(false);
        m_overlay.layer->floatNode(gauge, 0);
        if (m_overlay.finger) {
            m_overlay.finger->playAnim();
            TutorialGuardianLessonParts::point(m_overlay.finger, gauge, 45, 5, false);
        }
    }
    listenOnce(ownGroup(getModel()), kRunTagSkill, guarded([this] {
        m_overlay.layer->fadeIn(nullptr);
        if (m_overlay.finger) {
            m_overlay.finger->stopAllActions();
            m_overlay.finger->setVisible(false);
        }
        m_overlay.layer->endFloatNodeAll();
        // Pairs with the setResultStop(false) at the end of the closing talk, keeping the stop in
        // force while that talk is still to come.
        getModel()->setResultStop(true);
        // Gives the skill's staging 3.5 seconds in view before the battle is paused again and the
        // talk begins.
        later(3.5f, guarded([this] {
            pause();
            m_overlay.layer->setTouchEnabled(false);
            m_sections.next();
        }));
    }));
}

void TutorialGuardianBattleMainView::sectionTagSkillEndComment()
{
    m_overlay.layer->fadeOut(nullptr);
    // The battle resumes first, then the result stop is released and the lesson fades out of the
    // way.
    talk(17, [this] {
        resume();
        getModel()->setResultStop(false);
        m_sections.next();
    });
}

// Clears a half-made target choice and sends a character in the middle of a skill back to its
// place, so a lesson starts from a known state. It waits for nothing and goes on at once.
void TutorialGuardianBattleMainView::sectionStateReset()
{
    if (auto* selector = dynamic_cast<GuardianBattleSelectTarget*>(getChildByName("SelectTarget")))
        if (selector->getCurrentSkill())
            selector->targetSelectCancel();
    GuardianBattleChar* own = getModel()->getCharManager() ? getModel()->getCharManager()->getData(getModel()->getEntryId()) : nullptr;
    if (own && own->getRunSkillFlg())
        own->initActionInitPos();
    m_sections.next();
}

// Ends all teaching for good. The flag and the new generation disable the waiting callbacks, and
// clearing the triggers drops the lessons still to come. A second call returns at once.
void TutorialGuardianBattleMainView::skipEnd()
{
    if (m_skipped)
        return;
    m_skipped = true;
    ++m_generation;
    m_triggers.clear();
    endTalk();
    m_overlay.layer->setTouchEnabled(false);
    // Done again one step later, after the talk window's own callback has returned, and then the
    // overlay is hidden. The lambda must not go through guarded(), which refuses to run once
    // m_skipped is set.
    later(0, [this] {
        endTalk();
        m_overlay.layer->setVisible(false);
    });
    // The lesson ends as a win of the player's side.
    getModel()->setResult(1, false);
}

void TutorialGuardianBattleMainView::onSetFeaver()
{
    SoundManager::getInstance()->playSe(kFeverSe);
    const engine::Size size = getContentSize();
    // Forgets the sprites of an earlier fever, so continueFeaver() moves just the ones made below.
    m_feverSprites.clear();
    for (int i = 0; i < kFeverSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::create(kFeverImage);
        if (!sprite)
            return;
        sprite->setName("FeaverLavel" + std::to_string(i));
        sprite->setScale(2);
        sprite->setOpacity(kFeverOpacity[i]);
        sprite->setColor(engine::Color3B(255, 30, 0));
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Starts 50 below the bottom edge, centred, and rises from there to a little above the
        // middle.
        sprite->setPosition(size.width / 2, -50);
        addChild(sprite, 40011);
        m_feverSprites.push_back(sprite);
        // Unlike the battle's own title it stays in the middle until the fever's talk ends.
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f * static_cast<float>(i)),
            engine::Spawn::create(engine::MoveTo::create(0.3f, engine::Vec2(size.width / 2, size.height / 2 + 80)),
                engine::ScaleTo::create(0.3f, 1.0f)),
            engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.5f, 1.4f), engine::ScaleTo::create(0.5f, 1.0f)));
        // The colour flicker is a separate action because it repeats without end and could not be
        // a step of the sequence above. That sequence takes 1.5 seconds after its delay, so the
        // last sprite, delayed by 0.4, settles after 1.9 seconds.
        sprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::TintTo::create(0.1f, 255, 255, 0), engine::TintTo::create(0.1f, 255, 0, 0))));
    }
}

// Sends the waiting title up to 80 below the top edge and shrinks it to 0.3, on a lower layer than
// before. The move takes 0.3 seconds and the shrinking 0.5, both starting together.
void TutorialGuardianBattleMainView::continueFeaver()
{
    const engine::Size size = getContentSize();
    for (engine::Node* sprite : m_feverSprites) {
        sprite->setLocalZOrder(20001);
        sprite->runAction(engine::Spawn::create(
            engine::MoveTo::create(0.3f, engine::Vec2(size.width / 2, size.height - 80)), engine::ScaleTo::create(0.5f, 0.3f)));
    }
}

void TutorialGuardianBattleMainView::nextScene()
{
    // Pushed over the battle at once; the lesson's screens come back by replacing.
    if (m_resultOpened)
        return;
    // Set before the result scene is made, so repeated calls cannot push two results, and a scene
    // that could not be built is not tried again.
    m_resultOpened = true;
    if (MyScene* result = TutorialGuardianBattleResultDownloadView::scene(resultArgs()))
        engine::Director::getInstance()->pushScene(result);
}
