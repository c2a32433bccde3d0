/*
 * Wraps animation files in nodes that swap pictures into them and react when a section ends. Each
 * init adds its animation through addAnimation and fails without one, so create then gives no
 * node. The boost and the slot stay hidden until playAnim, move on in onAnimSectionEnd and finally
 * call back with themselves as sender. The invitation balloon loops from init, while the event
 * icon waits for playAnim. The m_anim pointers are plain pointers to child nodes, so they hold
 * only while the animation stays a child.
 */
#include "quest/anims/QuestAnimNodes.h"

#include "data/Define.h"
#include "ui/TouchSe.h"

#include "anim/AnimNode.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <utility>
#include <vector>

namespace {

// The animation as the node's child, the node taking its size with the
// anchor in the middle; centred in the node unless it stays at the origin.
anim::AnimNode* addAnimation(engine::Node* owner, const char* file, anim::AnimListener* listener, bool centre)
{
    anim::AnimNode* anim = anim::AnimNode::create(file, 0, listener);
    if (!anim)
        return nullptr;
    owner->addChild(anim);
    // The size has to be set before the centring below, which reads it back: an animation of 200
    // by 80 is placed at 100, 40.
    owner->setContentSize(anim->getContentSize());
    owner->setIgnoreAnchorPointForPosition(false);
    owner->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    if (centre) {
        anim->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        anim->setPosition(owner->getContentSize().width * 0.5f, owner->getContentSize().height * 0.5f);
    }
    return anim;
}

// The first entry whose constant equals the value; empty when none does.
std::string pictureOf(std::uint8_t value, const std::vector<std::pair<std::uint8_t, const char*>>& table)
{
    for (const auto& [constant, picture] : table) {
        if (constant == value)
            return picture;
    }
    return {};
}

void runNextFrame(engine::Node* node, const std::function<void()>& step)
{
    // Handing the step to an action lets onAnimSectionEnd return to the animation before the
    // owner's callback runs, which may take this node off the stage.
    node->runAction(engine::CallFunc::create(step));
}

} // namespace

// ---- RandomBoostAnim ----

RandomBoostAnim* RandomBoostAnim::create(std::uint8_t boostKind, const Callback& onEnd)
{
    auto* node = new RandomBoostAnim();
    return engine::autoreleaseIfInitialised(node, node->init(boostKind, onEnd));
}

std::string RandomBoostAnim::getBoostImage(std::uint8_t boostKind)
{
    const Define define = DefineUtil::getDefine();
    return pictureOf(boostKind,
        { { define.DEF_RANDOM_BOOST_EFFECT_FRIEND_COIN, "Parts/Quest/RundomBoostFriendCoin.png" },
            { define.DEF_RANDOM_BOOST_EFFECT_DROP, "Parts/Quest/RundomBoostDrop.png" },
            { define.DEF_RANDOM_BOOST_EFFECT_EXP, "Parts/Quest/RundomBoostExp.png" },
            { define.DEF_RANDOM_BOOST_EFFECT_GOLD, "Parts/Quest/RundomBoostGold.png" },
            { define.DEF_RANDOM_BOOST_EFFECT_GUILD_COIN, "Parts/Quest/RundomBoostGuildCoin.png" },
            { define.DEF_RANDOM_BOOST_EFFECT_PARTNER_COIN, "Parts/Quest/RundomBoostPartnerCoin.png" } });
}

bool RandomBoostAnim::init(std::uint8_t boostKind, const Callback& onEnd)
{
    if (!Node::init())
        return false;
    m_boostKind = boostKind;
    m_onEnd = onEnd;
    m_anim = addAnimation(this, kFile, this, true);
    if (!m_anim)
        return false;
    // The first name is the part inside the animation file, the second the picture that takes its
    // place.
    m_anim->replacePart("Quest/RandomBonus/RandomBonus_2x858.png", "Telescopic/Flash/GradationBlack.png");
    m_anim->replacePart("Quest/RandomBonus/RandomBonus_1024x1024.png", "Flash/General/Effect/Ripple/3.png");
    m_anim->replacePart("Quest/RandomBonus/RandomBonus_512x512.png", "Flash/General/Effect/Ripple/2.png");
    m_anim->replacePart("Quest/RandomBonus/RandomBonus_523x79.png", "Parts/Quest/RundomBoostOn.png");
    const std::string kindImage = getBoostImage(boostKind);
    // Without a picture for the kind, the part of the animation file stays as it is.
    if (!kindImage.empty())
        m_anim->replacePart("Quest/RandomBonus/RandomBonus_523x79_2.png", kindImage);
    m_anim->setVisible(false);
    return true;
}

void RandomBoostAnim::playAnim()
{
    // Returns before the sound too. No section starts, so none ends, and an owner that waits for
    // the callback must handle kind 0 itself.
    if (m_boostKind == 0)
        return;
    TouchSePlayer::playSe(kSound);
    m_anim->setVisible(true);
    m_anim->playSection("start", false);
}

void RandomBoostAnim::onAnimSectionEnd(int, const std::string&)
{
    // The label is not tested: playAnim starts a single section without looping, so its end is the
    // end of the whole animation.
    m_anim->pauseAnimation();
    m_anim->setVisible(false);
    runNextFrame(this, [this] {
        // Calling an empty std::function throws, so an owner without a callback is passed over.
        if (m_onEnd)
            m_onEnd(this);
    });
}

// ---- SlotAnim ----

SlotAnim* SlotAnim::create(std::uint8_t questRule, const Callback& onEnd)
{
    auto* node = new SlotAnim();
    return engine::autoreleaseIfInitialised(node, node->init(questRule, onEnd));
}

std::string SlotAnim::getRuleImage(std::uint8_t questRule)
{
    const Define define = DefineUtil::getDefine();
    return pictureOf(questRule,
        { { define.DEF_QUEST_RULE_KIND_ANOTHER_TAG, "Parts/Quest/TextAnotherTagBattle.png" },
            { define.DEF_QUEST_RULE_KIND_CHANGE, "Parts/Quest/TextChangeBattle.png" },
            { define.DEF_QUEST_RULE_KIND_COOPERATION, "Parts/Quest/TextCooperationBattle.png" } });
}

bool SlotAnim::init(std::uint8_t questRule, const Callback& onEnd)
{
    if (!Node::init())
        return false;
    m_questRule = questRule;
    m_onEnd = onEnd;
    m_anim = addAnimation(this, kFile, this, true);
    if (!m_anim)
        return false;
    m_anim->replacePart("Quest/Slot/Slot_2x858.png", "Telescopic/Flash/GradationBlack.png");
    const std::string ruleImage = getRuleImage(questRule);
    // An unknown rule keeps the file's own text part, and the animation still plays for it.
    if (!ruleImage.empty())
        m_anim->replacePart("Quest/Slot/Slot_280x80.png", ruleImage);
    m_anim->setVisible(false);
    return true;
}

void SlotAnim::playAnim()
{
    if (m_questRule == 0)
        return;
    m_anim->setVisible(true);
    m_anim->playSection("start", false);
}

void SlotAnim::onAnimSectionEnd(int, const std::string& label)
{
    if (label == "start") {
        // The chain of sections is start, repeat in a loop, then end; each label that arrives
        // decides the next step.
        m_anim->playSection("repeat", true);
    } else if (label == "repeat") {
        // Each pass of the loop ends here. With a limit of 10, passes 1 to 10 let it go on; at the
        // 11th, 11 > 10 holds and the end section replaces the loop.
        ++m_repeatCount;
        if (m_repeatCount > m_repeatLimit)
            m_anim->playSection("end", false);
    } else if (label == "end") {
        // The paused last frame stays in view for kEndDelay, half a second, before the method end
        // hides it.
        m_anim->pauseAnimation();
        scheduleOnce([this](float dt) { end(dt); }, kEndDelay, "end");
    }
}

void SlotAnim::end(float)
{
    // Once: the waiting room leaves for the battle download on it.
    if (m_ended)
        return;
    // Set before the callback, so a call of end from inside the callback returns at the test
    // above.
    m_ended = true;
    m_anim->setVisible(false);
    if (m_onEnd)
        m_onEnd(this);
}

// ---- QuestBalloonInviteAnim ----

QuestBalloonInviteAnim* QuestBalloonInviteAnim::create()
{
    auto* node = new QuestBalloonInviteAnim();
    return engine::autoreleaseIfInitialised(node, node->init());
}

bool QuestBalloonInviteAnim::init()
{
    if (!Node::init())
        return false;
    // Not centred: the animation stays at the node's origin.
    m_anim = addAnimation(this, kFile, this, false);
    if (!m_anim)
        return false;
    m_anim->setVisible(true);
    // Looped, so its section ends need no answer and there is no play method.
    m_anim->playSection("ballooninvite", true);
    return true;
}

// ---- EventIconAnim ----

EventIconAnim* EventIconAnim::create()
{
    auto* node = new EventIconAnim();
    return engine::autoreleaseIfInitialised(node, node->init());
}

bool EventIconAnim::init()
{
    if (!Node::init())
        return false;
    // Neither hidden nor started here; the owner calls playAnim when the badge is wanted.
    m_anim = addAnimation(this, kFile, this, true);
    return m_anim != nullptr;
}

void EventIconAnim::playAnim()
{
    // Shows the badge again in case the owner hid it through getAnim.
    m_anim->setVisible(true);
    m_anim->playSection("eventicon", true);
}
