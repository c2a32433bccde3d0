/*
 * Draws one guardian and turns battle events into motions, marks and numbers. init() builds the
 * figure first, then attaches listeners whose callbacks unpack a payload and pass it to the
 * matching listen method. Data flows from the character, player and group to child nodes, except
 * during a skill, when named sections of the attack motion call back into the skill and the
 * character. The view holds plain pointers to those three objects, so they must outlive it. The
 * figure is required, while the target marker and the other marks may be missing and are tested
 * for null.
 */
#include "guardian_battle/view/GuardianBattleCharView.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattleGroup.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/staging/GuardianBattleEffectAnimOperation.h"
#include "guardian_battle/view/GuardianBattleStagingEffectValue.h"

#include "battle/engine/BattleCommon.h"
#include "guardian/GuardianAnim.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "core/SoundManager.h"
#include "data/UserData.h"
#include "ui/AnimBase.h"
#include "ui/CommentBalloon.h"

#include <cmath>
#include <functional>

namespace {

constexpr float kStandBalloonScale = 1.2f;

} // namespace

GuardianBattleCharView* GuardianBattleCharView::create(GuardianBattleChar* character, GuardianBattlePlayer* player, GuardianBattleGroup* group)
{
    auto* view = new GuardianBattleCharView();
    if (view->init(character, player, group)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool GuardianBattleCharView::init(GuardianBattleChar* character, GuardianBattlePlayer* player, GuardianBattleGroup* group)
{
    if (!Node::init() || !character || !player || !group)
        return false;
    m_character = character;
    m_player = player;
    m_group = group;
    setPosition(character->getInitPos());

    m_figure = GuardianAnim::create(2, character->getImgId(), static_cast<std::int8_t>(character->getTribeId()));
    if (!m_figure)
        return false;
    setContentSize(m_figure->getContentSize());
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_figure->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The view takes the figure's size, and the figure is centred on its own middle in that frame,
    // so both share one bottom left corner. Points the figure reports, such as the tribe centre,
    // can therefore serve unchanged as positions of the view's own children.
    m_figure->setPosition(figureCentre());
    m_figure->setFlipX(character->getInitDirection() != 0);
    addChild(m_figure, 0);

    m_target = AnimBase::create(kTargetAnim, 2, 0, nullptr);
    if (m_target) {
        m_target->setCombolabel("combo_start", { "start", "repeat" });
        m_target->setCombolabel("combo_restart", { "end", "start", "repeat" });
        m_target->setMotionPath("Battle/Target/");
        bool localSide = false;
        const auto ownAvatar = static_cast<std::int32_t>(UserData::getInstance()->getAvatarId());
        // One member with the local avatar's id is enough to make the whole group an ally; the OR
        // keeps an earlier match when later members differ.
        group->loopGroupChar([&](GuardianBattleChar* member) { localSide = localSide || member->getAvatarId() == ownAvatar; });
        // Parts and pictures by their full names: the enemy pictures come with
        // their folder, the ally ones are found beside the file.
        const bool ally = localSide;
        m_target->replaceSprite("Battle/Target/Target_32x32.png", ally ? "Battle/Target/TargetAllyIn.png" : "Battle/Target/TargetEnemyIn.png", false);
        m_target->replaceSprite("Battle/Target/Target_64x63.png", ally ? "Battle/Target/TargetAllyOut.png" : "Battle/Target/TargetEnemyOut.png", false);
        // Starts hidden because setTargetIcon() compares the wanted state with the visibility and
        // would ignore a first call with true if the marker were already visible.
        m_target->setVisible(false);
        m_target->setPosition(m_figure->getContentSize().width / 2, m_figure->getContentSize().height / 2);
        m_figure->addChild(m_target);
    }

    // Called once by hand to set the first state, as the listener is only added further down. It
    // places the mark by the figure's body, so the figure must exist by now.
    listenPlayerFlgSet();
    m_figure->playMotion(character->getInitMotion(), AnimBase::RepeatLast, AnimBase::AnimCallback());

    namespace ev = GuardianBattleEvent;
    // Only the local player's guardian follows the group's tag flag. The listener is added even
    // when the animation could not be made, which is why listenTagFlgSet() checks m_tagChance
    // itself.
    if (character->getAvatarId() == static_cast<std::int32_t>(UserData::getInstance()->getAvatarId())) {
        m_tagChance = AnimBase::create(kTagChanceAnim, 2, 55, nullptr);
        if (m_tagChance) {
            m_tagChance->setVisible(false);
            m_tagChance->setPosition(m_figure->getTribeCenterPoint().x, getContentSize().height / 2 - 15);
            addChild(m_tagChance, 5, kTagChanceTag);
        }
        MyListener* groupListener = MyListener::create(group);
        groupListener->setCallBack(ev::kTagFlgSet, std::function<void(VariantMap)>([this](VariantMap payload) {
            listenTagFlgSet(ServerResponse::getIVal(payload, "flg", 0));
        }));
        addChild(groupListener);
    }

    MyListener* playerListener = MyListener::create(player);
    playerListener->setCallBack(ev::kPlayerFlgSet, std::function<void()>([this] { listenPlayerFlgSet(); }));
    addChild(playerListener);

    MyListener* charListener = MyListener::create(character);
    charListener->setCallBack(ev::kSetPos, std::function<void()>([this] {
        const engine::Vec2 pos = m_character->getPos();
        setPosition(pos);
        // Guardians lower on the field are drawn in front: y 120 gives order 9880 and y 300 gives
        // 9700. The cast drops the fraction, so 120.2 and 120.9 share an order.
        setLocalZOrder(10000 - static_cast<int>(pos.y));
    }));
    charListener->setCallBack(ev::kSetDirection, std::function<void()>([this] { m_figure->setFlipX(m_character->getDirection() != 0); }));
    charListener->setCallBack(ev::kSetMotion, std::function<void(VariantMap)>([this](VariantMap payload) {
        listenSetMotion(ServerResponse::getString(payload, "motion", ""), ServerResponse::getIVal(payload, "repeatType", 0));
    }));
    charListener->setCallBack(ev::kInvovationSkill, std::function<void(VariantMap)>([this](VariantMap payload) {
        // A cancelled activation starts no motion, so no hit and no walk back come from here.
        if (!ServerResponse::getBool(payload, "cancel", false))
            listenInvovationSkill();
    }));
    charListener->setCallBack(ev::kSetDamageHp, std::function<void(VariantMap)>([this](VariantMap payload) {
        listenSetDamageHp(ServerResponse::getBool(payload, "miss", false), ServerResponse::getIVal(payload, "damage", 0),
            static_cast<std::uint8_t>(ServerResponse::getIVal(payload, "attrId", 0)), ServerResponse::getBool(payload, "critical", false),
            ServerResponse::getBool(payload, "standFlg", false), ServerResponse::getBool(payload, "secret", false));
    }));
    charListener->setCallBack(ev::kSetDamageSp, std::function<void(VariantMap)>([this](VariantMap payload) {
        listenSetDamageSp(ServerResponse::getBool(payload, "miss", false), ServerResponse::getIVal(payload, "damage", 0));
    }));
    charListener->setCallBack(ev::kSetEffect, std::function<void(VariantMap)>([this](VariantMap payload) {
        listenSetEffect(ServerResponse::getIVal(payload, "key", 0), static_cast<std::uint8_t>(ServerResponse::getIVal(payload, "attrId", 0)));
    }));
    charListener->setCallBack(ev::kSetDead, std::function<void(VariantMap)>([this](VariantMap payload) {
        if (ServerResponse::getBool(payload, "flg", false))
            m_figure->playMotion(ev::kComboLabelDown, AnimBase::RepeatLast, AnimBase::AnimCallback());
    }));
    addChild(charListener);
    return true;
}

engine::Vec2 GuardianBattleCharView::figureCentre() const
{
    const engine::Size size = m_figure->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// The marks and numbers sit by the body, which a tribe may lift off the
// figure's frame (a bird's body floats above its feet).
float GuardianBattleCharView::bodyTop() const { return m_figure->getTribeRect().getMaxY(); }

void GuardianBattleCharView::setTargetIcon(bool flg)
{
    // Asking for the state already shown does nothing, so repeated calls neither restart the
    // animation nor replay the sound, which is heard only on a change from hidden to shown.
    if (!m_target || m_target->isVisible() == flg)
        return;
    if (flg) {
        m_target->playMotion("combo_start", AnimBase::RepeatLast, AnimBase::AnimCallback());
        SoundManager::getInstance()->playSe(kTargetSound);
    } else {
        m_target->pauseMotion();
    }
    m_target->setVisible(flg);
}

void GuardianBattleCharView::listenPlayerFlgSet()
{
    // The old mark goes before the owner is checked, so each event either rebuilds it or leaves
    // none, and two marks never stack. The pointer is cleared at once because the early returns
    // below would otherwise leave it aimed at a removed node.
    if (m_ownMark) {
        m_ownMark->removeFromParentAndCleanup(true);
        m_ownMark = nullptr;
    }
    if (m_player->getOwnId() != static_cast<std::int32_t>(UserData::getInstance()->getOwnId()))
        return;
    m_ownMark = AnimBase::create(kOwnIconAnim, 2, 0, nullptr);
    if (!m_ownMark)
        return;
    m_ownMark->playMotion("start", AnimBase::RepeatLast, AnimBase::AnimCallback());
    m_ownMark->setPosition(m_figure->getTribeCenterPoint().x, bodyTop() + 5);
    addChild(m_ownMark, 3);
}

void GuardianBattleCharView::listenTagFlgSet(std::int32_t flg)
{
    if (!m_tagChance)
        return;
    // All three conditions must hold: flag 2, a tag value above 99 and an enabled tag skill for
    // this entry. Flag 2 with a value of 99 hides the mark, just as another flag does.
    if (flg == 2 && m_group->getTagPtPar() > 99 && m_group->getEnableTagSkill(m_character->getEntryId())) {
        m_tagChance->playMotion("start", AnimBase::Once, AnimBase::AnimCallback());
        m_tagChance->setVisible(true);
    } else {
        m_tagChance->pauseMotion();
        m_tagChance->setVisible(false);
    }
}

void GuardianBattleCharView::listenSetMotion(const std::string& motion, std::int32_t repeatType)
{
    // A non-zero type is used directly as the figure's repeat mode, so it must be a value of
    // AnimBase::RepeatType. Zero plays the motion once and then returns to the character's initial
    // motion.
    if (repeatType != 0) {
        m_figure->playMotion(motion, static_cast<AnimBase::RepeatType>(repeatType), AnimBase::AnimCallback());
        return;
    }
    m_figure->playMotion(motion, AnimBase::Once, AnimBase::AnimCallback(), [this](engine::Node*, std::string) {
        m_figure->playMotion(m_character->getInitMotion(), AnimBase::RepeatLast, AnimBase::AnimCallback());
    });
}

void GuardianBattleCharView::skillHit()
{
    // The skill is looked up when the section fires, not captured when the motion starts, so the
    // hit is dropped if the character no longer has a running skill.
    if (GuardianBattleSkill* skill = m_character->getRunSkillData())
        skill->skillHit();
}

// Picks the attack motion by the skill's motion type and ties calls to its named sections. In type
// 1, atk_hit_eff lands the hit and atk_hit_dmg sends the character back; type 3 has two hit
// sections, so skillHit() runs twice before the return. Each branch leads to initActionInitPos(),
// and a new type needs that call too, or nothing here would send the character back.
void GuardianBattleCharView::listenInvovationSkill()
{
    GuardianBattleSkill* skill = m_character->getRunSkillData();
    // No running skill counts as type 0 and falls to the last branch, so the branches that read
    // the skill can rely on it being non-null.
    const std::int32_t type = skill ? skill->getMotionType() : 0;
    const AnimBase::AnimCallback hit = [this](engine::Node*, std::string) { skillHit(); };
    const AnimBase::AnimCallback back = [this](engine::Node*, std::string) { m_character->initActionInitPos(); };
    AnimBase::CallbackMap ends;
    std::string motion;
    if (type == 1) {
        m_figure->replaceAttackAttr(skill->getAttrId());
        motion = GuardianBattleEvent::kComboLabelAttack;
        ends = { { "atk_hit_eff", hit }, { "atk_hit_dmg", back } };
    } else if (type == 2) {
        motion = GuardianBattleEvent::kComboLabelAttack2;
        ends = { { "atk2_hit_eff", hit }, { "atk2_hit_dmg", back } };
    } else if (type == 3) {
        m_figure->replaceAttackAttr(skill->getAttrId());
        motion = GuardianBattleEvent::kComboLabelAttackChain;
        ends = { { "atk2chain", hit }, { "atk2chain_hit_eff", hit }, { "atk2chain_hit_dmg", back } };
    } else {
        // Without a motion there is no section to trigger the return, so it is made at once.
        m_character->initActionInitPos();
        return;
    }
    m_figure->setFlipX(m_character->getDirection() != 0);
    m_figure->playMotion(motion, AnimBase::Once, AnimBase::CallbackMap(), ends);
}

void GuardianBattleCharView::listenSetEffect(std::int32_t key, std::uint8_t attrId)
{
    if (key == 0)
        return;
    AnimBase* effect = GuardianBattleEffectAnimOperation::makeEffect(static_cast<std::uint8_t>(key), attrId);
    if (!effect)
        return;
    effect->setPosition(m_figure->getTribeCenterPoint());
    addChild(effect, kEffectZ);
}

void GuardianBattleCharView::listenSetDamageHp(bool miss, std::int32_t damage, std::uint8_t attrId, bool critical, bool stand, bool secret)
{
    // Tested before the secret flag, so a secret hit with the stand flag still opens the balloon,
    // though no number follows.
    if (stand) {
        CommentBalloon* balloon = CommentBalloon::createEmpty();
        if (balloon && balloon->init(CommentBalloon::Art, "がまん", kStandBalloonScale)) {
            balloon->setPosition(m_figure->getTribeCenterPoint().x, bodyTop());
            balloon->playOpen();
            addChild(balloon, 6);
            balloon->setGlobalZOrder(-1);
        }
    }
    // A secret hit shows no number, and neither does a secret miss.
    if (secret)
        return;
    GuardianBattleStagingEffectValue* value = GuardianBattleStagingEffectValue::create();
    if (!value)
        return;
    value->setPosition(m_figure->getTribeCenterPoint());
    addChild(value, 8);
    // The sign carries the meaning: 120 is shown as a heal of 120, -250 as damage of 250, and 0 as
    // a miss. The miss flag wins over any amount. The negation comes before the cast because the
    // display takes an unsigned number.
    if (damage == 0 || miss)
        value->playMiss();
    else if (damage > 0)
        value->playHeal(static_cast<std::uint32_t>(damage), false, 2);
    else
        value->playDamage(static_cast<std::uint32_t>(-damage), attrId, critical, BattleCommon::getAttrCompatibility(attrId, m_character->getAttrId()), 2);
}

void GuardianBattleCharView::listenSetDamageSp(bool miss, std::int32_t damage)
{
    // Only gains and misses are shown: 30 appears as a gain of 30, while 0 or -30 without the miss
    // flag shows nothing. This also keeps negative values out of the unsigned cast below.
    if (!miss && damage <= 0)
        return;
    GuardianBattleStagingEffectValue* value = GuardianBattleStagingEffectValue::create();
    if (!value)
        return;
    addChild(value, 8);
    if (miss)
        value->playMiss();
    else
        value->playHealSp(static_cast<std::uint32_t>(damage));
}
