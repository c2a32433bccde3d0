/*
 * Lays out the battle's result and plays it as a sequence of steps, with m_progress as the
 * counter. init() builds the widgets and fills two tables keyed by step: m_starts holds what runs
 * when a step begins, m_taps what a tap does during it. progressUpdate() raises the counter and
 * runs the start entry; it is called by the widgets' end events, by taps and by viewPopup(). The
 * first call comes from the first onEnter(), when widgets and tables must already be in place.
 */
#include "guardian_battle/screens/GuardianBattleResultView.h"

#include "guardian_battle/data/GuardianBattleResultModel.h"
#include "guardian_battle/data/UserGuardianBattlePerf.h"
#include "guardian_battle/screens/GuardianBattleLayoutText.h"
#include "guardian_battle/screens/GuardianBattleMatchSelect.h"
#include "guardian_battle/screens/GuardianBattleResultRankupPopup.h"
#include "guardian_battle/screens/GuardianBattleResultStepRewardPopup.h"
#include "guardian_battle/staging/GuardianBattleResultRankExp.h"
#include "guardian_battle/staging/GuardianBattleResultTreasure.h"
#include "guardian_battle/staging/GuardianBattleResultValue.h"
#include "guardian_battle/staging/LvUpAnim.h"

#include "friend/data/FriendApply.h"
#include "friend/screens/FriendApplyScene.h"
#include "guardian/GuardianAnim.h"
#include "guardian/data/GuardianOperation.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/data/UserGuardianManager.h"

#include "core/MyListener.h"
#include "core/SoundManager.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"

#include <algorithm>
#include <string>

using guardian_battle_screens::setLayoutText;

namespace {

constexpr int kMain = 196;
constexpr int kGuardianPart = 193;
constexpr int kFigure = 516;
constexpr int kPeriodBase = 517;
constexpr int kPeriod = 520;
constexpr int kWinsBase = 518;
constexpr int kWinsHolder = 522;
constexpr int kNextTitle = 523;
constexpr int kNextWins = 524;
constexpr int kExpHolder = 526;
constexpr int kGaugeHolder = 206;
constexpr int kGoldBase = 530;
constexpr int kGoldHolder = 532;
constexpr int kTreasureHolder = 204;
constexpr int kMotivation = 747;
constexpr const char* kFont = "FOT-RodinPro-B.otf";

// A count-up value right-aligned at the middle of the holder's right edge.
void placeValue(engine::Node* holder, engine::Node* value)
{
    if (!holder || !value)
        return;
    value->setAnchorPoint(engine::Vec2(1, 0.5f));
    value->setPosition(holder->getContentSize().width, holder->getContentSize().height / 2);
    holder->addChild(value);
}

// Looked up anew at each use instead of being kept, so callers get the current record. It is null
// when there is no manager, and each caller has to allow for that.
UserGuardian* mainGuardian()
{
    MyUserGuardianManager* guardians = ShareMyUserGuardianManagerSingleton::getInstance()->getManager();
    return guardians ? guardians->getMainData() : nullptr;
}

} // namespace

MyScene* GuardianBattleResultView::scene(GuardianBattleResultModel* result)
{
    MyScene* scene = MyScene::createWithDefaultBgmResult();
    scene->setName("GuardianBattleResultView");
    SoundManager::getInstance()->playBgm(kMusic, true);
    if (GuardianBattleResultView* view = create(result))
        scene->addChild(view);
    return scene;
}

GuardianBattleResultView* GuardianBattleResultView::create(GuardianBattleResultModel* result)
{
    auto* view = new GuardianBattleResultView();
    return engine::autoreleaseIfInitialised(view, view->init(result));
}

bool GuardianBattleResultView::init(GuardianBattleResultModel* result)
{
    // A null result is refused at once, because the code that follows, including viewPopup() and
    // onRankUp(), reads it without a check.
    if (!engine::Layer::init() || !result)
        return false;
    m_progress = None;
    m_result = result;
    addChild(ShareMyUserGuardianManager::create());
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    UserGuardianBattlePerf* perf = result->getUserGuardianBattlePerf();
    UserGuardian* main = mainGuardian();

    engine::Node* layout = engine::layout::createNode(kLayout);
    if (!layout)
        return false;
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layout->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    m_layout = layout;
    engine::Node* panel = layout->getChildByTag(kMain);
    // Pieces of the layout are found by tag, and a lookup may give null. The content meant for
    // that piece is then left out while the rest of the screen is still built; only a missing
    // layout as a whole makes init() fail.
    engine::Node* part = panel ? panel->getChildByTag(kGuardianPart) : nullptr;

    if (engine::Node* figure = part ? part->getChildByTag(kFigure) : nullptr; figure && main) {
        if (GuardianAnim* anim = GuardianAnim::create(2, static_cast<std::int32_t>(main->getImgId()), static_cast<std::int8_t>(main->getTribeId()))) {
            anim->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            anim->setPosition(figure->getContentSize().width / 2, figure->getContentSize().height / 2);
            // Only a result flag of 1 makes the figure jump; every other value gets the "wait"
            // motion.
            anim->playMotion(result->getResultFlg() == 1 ? "jump" : "wait", true, AnimBase::AnimCallback {});
            figure->addChild(anim);
        }
    }
    if (part && perf)
        setLayoutText(part, { kPeriodBase, kPeriod }, perf->getLimitStartBuf() + "〜" + perf->getLimitEndBuf());

    engine::Node* winsBase = part ? part->getChildByTag(kWinsBase) : nullptr;
    m_wins = GuardianBattleResultValue::create(perf ? perf->getWinCntWeek() : 0);
    placeValue(winsBase ? winsBase->getChildByTag(kWinsHolder) : nullptr, m_wins);
    if (winsBase) {
        // With a next reward number of 5 the row reads "5勝". Without a record, or with 0, the
        // number and its caption are both blanked and the win count moves to the vertical middle
        // of its base to fill the gap.
        if (perf && perf->getNextRewardNum() != 0) {
            setLayoutText(winsBase, { kNextWins }, std::to_string(perf->getNextRewardNum()) + "勝");
        } else {
            setLayoutText(winsBase, { kNextWins }, "");
            setLayoutText(winsBase, { kNextTitle }, "");
            if (engine::Node* holder = winsBase->getChildByTag(kWinsHolder))
                holder->setPositionY(winsBase->getContentSize().height / 2);
        }
    }
    // The experience is signed but the counter takes an unsigned value. Clamping at 0 before the
    // cast keeps -1 from becoming 4294967295; the gold below is treated the same way.
    m_expValue = GuardianBattleResultValue::create(static_cast<std::uint32_t>(std::max(0, result->getExp())));
    placeValue(panel ? panel->getChildByTag(kExpHolder) : nullptr, m_expValue);

    // If two records share a level, the one met later replaces the earlier, and null records are
    // skipped. Each RefPtr holds a reference, so the records stay alive as long as this map or a
    // copy of it.
    GuardianBattleResultRankExp::Guardians gained;
    // By each record's own level, whatever the answer keyed it by.
    for (const auto& [key, guardian] : result->getLvupGuardian())
        if (guardian)
            gained[guardian->getLv()] = engine::RefPtr<UserGuardian>(guardian);
    UserGuardian* before = result->guardianBefore(main);
    m_gauge = GuardianBattleResultRankExp::create(main ? main->getExp() : 0, before, gained);
    if (engine::Node* holder = panel ? panel->getChildByTag(kGaugeHolder) : nullptr; holder && m_gauge) {
        m_gauge->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(m_gauge, 68);
    }
    m_gold = GuardianBattleResultValue::create(static_cast<std::uint32_t>(std::max(0, result->getGold())));
    placeValue(engine::layout::getChildByTagPath(panel, { kGoldBase, kGoldHolder }), m_gold);
    m_treasure = GuardianBattleResultTreasure::create(result->getResultTresure());
    if (engine::Node* holder = panel ? panel->getChildByTag(kTreasureHolder) : nullptr; holder && m_treasure) {
        m_treasure->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(m_treasure);
    }

    // Ties an emitter's event to a reaction. The listener becomes a child of the view, which keeps
    // it alive along with the view whose this pointer the reactions capture.
    const auto listen = [this](MyEmitter* emitter, const char* event, std::function<void()> reaction) {
        MyListener* listener = MyListener::create(emitter);
        listener->setCallBack(event, std::move(reaction));
        addChild(listener);
    };
    if (m_wins)
        listen(m_wins, GuardianBattleResultValue::kEnd, [this] {
            if (m_progress == Wins)
                progressUpdate();
        });
    if (m_gauge) {
        listen(m_gauge, GuardianBattleResultRankExp::kEnd, [this] {
            // A tap can leave this step while the gauge is still running, and its end event then
            // arrives during a later one. Without the check that late event would cut Gold short
            // as well; the wins and gold listeners guard themselves in the same way.
            if (m_progress == Exp)
                progressUpdate();
        });
        listen(m_gauge, GuardianBattleResultRankExp::kRankUp, [this] { onRankUp(); });
    }
    if (m_gold)
        listen(m_gold, GuardianBattleResultValue::kEnd, [this] {
            if (m_progress == Gold)
                progressUpdate();
        });

    m_starts[Wins] = [this] {
        if (m_wins)
            m_wins->playStart();
    };
    // The gauge and the number start together, but only the gauge's end is listened to, so it
    // alone decides when the step is over.
    m_starts[Exp] = [this] {
        if (m_gauge)
            m_gauge->playStartGauge();
        if (m_expValue)
            m_expValue->playStart();
    };
    m_starts[Gold] = [this] {
        if (m_gold)
            m_gold->playStart();
    };
    // No listener waits for the end of the chests, so this step lasts until a tap.
    m_starts[Treasure] = [this] {
        if (m_treasure)
            m_treasure->playOpen();
    };
    m_starts[Popups] = [this] { viewPopup(); };
    m_starts[Waiting] = [] {};
    // Wins and Popups get no entry, so taps during them do nothing and the win count plays to its
    // end. In the steps listed here a tap moves the counter on but does not stop a count that is
    // still running.
    for (std::uint8_t step : { Exp, Gold, Treasure })
        m_taps[step] = [this] { progressUpdate(); };
    m_taps[Waiting] = [this] { nextScene(); };

    if (part)
        addMotivationRow(part);
    TouchNode* tap = TouchNode::create(
        visible, [this](engine::Ref*) { onSingleTap(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None);
    // A tap anywhere moves the result on; it neither zooms nor lifts the screen.
    tap->setScaleFlg(false, 0, 0);
    tap->setZorderFlg(false);
    tap->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    // Order 2 places the tap node above the layout at order 1, and its size is the whole visible
    // area, so a tap on any part of the result reaches onSingleTap().
    addChild(tap, 2);
    addChild(layout, 1);
    return true;
}

// Shows the main guardian's motivation before and after the battle as two icons with an arrow
// between them. The frame is attached to part only in the last line, so an early return leaves
// nothing half-built on screen.
void GuardianBattleResultView::addMotivationRow(engine::Node* part)
{
    engine::Node* place = part->getChildByTag(kMotivation);
    engine::Sprite* text = engine::Sprite::create("Parts/Partner/TxetIntention.png");
    UserGuardian* main = mainGuardian();
    if (!place || !text || !main)
        return;
    // The picture serves only as a measure: its height sizes the frame and the base, while the
    // label below supplies the visible caption. A height of 12 gives a frame 22 high and a base 17
    // high.
    const float imageHeight = text->getContentSize().height;
    engine::Scale9Sprite* frame = Layout::makeScale9Sprite(engine::Size(105, imageHeight + 10), engine::Size(28, 28),
        engine::Vec2(13, 13), engine::Size(1, 1), "Telescopic/General/MountDarkBrown.png");
    engine::Node* base = Layout::makeSlantBase(engine::Size(100, imageHeight + 5));
    if (!frame || !base)
        return;
    frame->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The marker node only lends its position. The frame is added to the marker's own parent, so
    // the coordinates mean the same for both.
    frame->setPosition(place->getPosition());
    base->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    frame->addChild(base);
    const float middle = base->getContentSize().height / 2;
    if (engine::Label* title = engine::Label::createWithTTF("やる気", kFont, 9)) {
        title->enableOutline(engine::Color4B(64, 64, 64, 255), 1);
        title->setAnchorPoint(engine::Vec2(0, 0.5f));
        title->setPosition(8, middle - 5);
        base->addChild(title);
    }
    engine::Label* arrow = engine::Label::createWithTTF("→", kFont, 9);
    if (!arrow)
        return;
    arrow->setPosition(78, middle - 3);
    base->addChild(arrow);
    // The earlier motivation is kept as a value and has to be turned into an id and then an icon
    // file name, while the guardian makes the icon for its current state itself.
    const std::uint8_t beforeId = UserGuardianManager::motivationToId(ShareMyUserGuardianManagerSingleton::getInstance()->getMotivationBattleBef());
    engine::Sprite* beforeIcon = engine::Sprite::create(GuardianOperation::getConditionIconFileName(static_cast<std::int8_t>(beforeId)));
    engine::Sprite* nowIcon = main->createConditionIcon();
    // One formula serves both sides, with -1 for left and 1 for right. For an arrow 9 wide and
    // icons 40 wide, the distance is 4.5 + 40 * 0.55 / 2 = 15.5, so the icons centre on 62.5 and
    // 93.5 around the arrow at 78. The scale appears in the sum because the content size does not
    // include it.
    for (auto [icon, side] : { std::pair { beforeIcon, -1.0f }, std::pair { nowIcon, 1.0f } }) {
        if (!icon)
            continue;
        icon->setScale(0.55f);
        // Beside the arrow's ends, not over them: the arrow is what tells before from after.
        const float away = arrow->getContentSize().width / 2 + icon->getContentSize().width * 0.55f / 2;
        icon->setPosition(arrow->getPositionX() + side * away, middle + 2);
        base->addChild(icon);
    }
    part->addChild(frame);
}

void GuardianBattleResultView::onEnter()
{
    engine::Layer::onEnter();
    // The first step starts once, after the enter transition.
    if (m_entered)
        return;
    // Closing a popup pushed over this scene makes the view enter again; the flag keeps that
    // return from advancing the steps a second time.
    m_entered = true;
    onFirstEnter();
}

void GuardianBattleResultView::onFirstEnter()
{
    // Going through an action lets onEnter() finish before the first step begins.
    runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] { progressUpdate(); })));
}

// Moves to the next step and starts it. The counter only rises and stops at Waiting, so further
// calls there do nothing. It is raised before the start function runs because that function may
// call back at once: a tap in Treasure makes 4 into 5 and runs viewPopup(), whose own call makes 5
// into 6 and returns.
void GuardianBattleResultView::progressUpdate()
{
    if (m_progress >= Waiting)
        return;
    ++m_progress;
    if (m_progress == Waiting)
        return;
    const auto found = m_starts.find(m_progress);
    if (found == m_starts.end()) {
        nextScene();
        return;
    }
    found->second();
}

void GuardianBattleResultView::onSingleTap()
{
    const auto found = m_taps.find(m_progress);
    if (found != m_taps.end())
        found->second();
}

// A push only stacks a scene and does not wait for it to be closed. The closing progressUpdate()
// therefore sets Waiting while the popups still cover the screen, and once they are gone the next
// tap here leaves the result.
void GuardianBattleResultView::viewPopup()
{
    engine::Director* director = engine::Director::getInstance();
    UserGuardian* main = mainGuardian();
    UserGuardian* before = m_result->guardianBefore(main);
    // The level alone decides: a change in HP or grade at the same level opens no popup.
    if (main && before && main->getLv() != before->getLv()) {
        if (MyScene* popup = GuardianBattleResultRankupPopup::scene(before, main))
            director->pushScene(popup);
    }
    const RewardModel reward = m_result->getStepReward();
    // An id of 0 means there is no step reward to show.
    if (reward.reward_id != 0) {
        if (MyScene* popup = GuardianBattleResultStepRewardPopup::scene(reward))
            director->pushScene(popup);
    }
    if (FriendApply::getInstance()->checkApply()) {
        if (MyScene* popup = FriendApplyScene::scene(kFriendRequestKind))
            director->pushScene(popup);
    }
    progressUpdate();
}

// The flag starts true and the first event clears it, so a gauge that reports several levels in
// one run shows the banner and plays the jingle only once. The event is not tied to a step, so the
// banner also appears if a tap has already moved on to the gold.
void GuardianBattleResultView::onRankUp()
{
    if (!m_lvUpStagingFlg)
        return;
    m_lvUpStagingFlg = false;
    if (LvUpAnim* anim = LvUpAnim::create(2)) {
        if (m_layout) {
            anim->setPosition(m_layout->getPosition());
            // One above the layout's own order, so the banner is drawn over the result.
            addChild(anim, m_layout->getLocalZOrder() + 1, kLvUpName);
        } else {
            addChild(anim, 1, kLvUpName);
        }
        anim->playMotion(m_result->getGradeUpFlg() ? LvUpAnim::kComboGradeUp : LvUpAnim::kComboLvUp, AnimBase::Once,
            AnimBase::AnimCallback());
    }
    SoundManager::getInstance()->playSe(kRankUpJingle);
}

void GuardianBattleResultView::nextScene()
{
    // The change of scene runs as an action, outside the tap callback that asked for it. The match
    // select is handed over as a function, which leaves the moment of building it to
    // fadeReplace().
    runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([] {
        MyTransition::fadeReplace([] { return static_cast<engine::Scene*>(GuardianBattleMatchSelect::scene()); });
    })));
}
