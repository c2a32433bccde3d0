/*
 * Shows what a guardian's owner says: a round portrait appears beside a balloon with a message, a
 * stamp or the shouted name of a skill. Messages and stamps come in through setComment(), while
 * skill shouts start from the character's skill event. All of them end in show(), which places the
 * balloon according to the guardian's side and lights the portrait until it fades.
 */
#include "guardian_battle/view/GuardianBattleChatBalloon.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"
#include "guardian_battle/engine/GuardianBattleSkill.h"
#include "guardian_battle/engine/GuardianBattleSkillManager.h"

#include "avatar/AvatarThum.h"
#include "avatar/data/AvatarAppear.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "ui/CommentBalloon.h"

#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

GuardianBattleChatBalloon* GuardianBattleChatBalloon::create(GuardianBattlePlayer* player, GuardianBattleChar* character)
{
    auto* balloon = new GuardianBattleChatBalloon();
    if (balloon->init(player, character)) {
        balloon->autorelease();
        return balloon;
    }
    delete balloon;
    return nullptr;
}

bool GuardianBattleChatBalloon::init(GuardianBattlePlayer* player, GuardianBattleChar* character)
{
    if (!Node::init() || !player || !character)
        return false;
    m_player = player;
    m_character = character;
    m_mount = engine::Sprite::create(kMountImage);
    if (!m_mount)
        return false;
    const engine::Size size = m_mount->getContentSize();
    const AvatarAppear* appear = player->getAvatarAppear();
    engine::Sprite* thumbnail = AvatarThum::makeThumCircle(
        static_cast<std::uint32_t>(player->getAvatarId()), appear ? appear->getAvatarAppearanceData() : AvatarAppearanceData {});
    if (thumbnail) {
        thumbnail->setScale(0.9f);
        thumbnail->setPosition(size.width / 2, size.height / 2);
        thumbnail->setFlippedX(!leftSide());
        m_mount->addChild(thumbnail);
    }
    if (engine::Sprite* frame = engine::Sprite::create(kFrameImage)) {
        frame->setPosition(size.width / 2, size.height / 2);
        m_mount->addChild(frame);
    }
    // The portrait starts at x 0 and extends to the right for a guardian on the left, to the left
    // for one on the right. show() relies on this when it places a balloon one portrait width
    // away.
    m_mount->setAnchorPoint(leftSide() ? engine::Vec2(0, 0.5f) : engine::Vec2(1, 0.5f));
    m_mount->setPosition(0, 50);
    // The thumbnail and frame are children of the mount, so cascading lets one opacity hide and
    // fade them all. It starts at 0, unseen until the first balloon.
    m_mount->setCascadeOpacityEnabled(true);
    m_mount->setOpacity(0);
    addChild(m_mount);

    MyListener* listener = MyListener::create(character);
    listener->setCallBack(GuardianBattleEvent::kSetSkill, std::function<void(VariantMap)>([this](VariantMap payload) {
        listenSetSkill(ServerResponse::getIVal(payload, "skillSetId", 0));
    }));
    addChild(listener);
    return true;
}

std::string GuardianBattleChatBalloon::shoutText(const std::string& guardianName, const std::string& skillName, std::int32_t random)
{
    const std::string shouts[] = { guardianName + "､" + skillName + "!", skillName + "!" };
    // The remainder is made non-negative so that any random value is a legal index: -3 % 2 is -1,
    // which becomes 1 and picks the shout without the guardian's name, while 4 gives 0 and the
    // longer one.
    return shouts[((random % 2) + 2) % 2];
}

bool GuardianBattleChatBalloon::leftSide() const { return m_character->getInitDirection() != 0; }

std::uint8_t GuardianBattleChatBalloon::messageKind() const
{
    const bool own = m_character->getAvatarId() == static_cast<std::int32_t>(UserData::getInstance()->getAvatarId());
    // Both kinds have their tip on the left; show() flips them for guardians on the right.
    return own ? CommentBalloon::OrangeTipLeft : CommentBalloon::WhiteTipLeft;
}

void GuardianBattleChatBalloon::setComment(const std::string& text, bool skill)
{
    CommentBalloon* balloon = CommentBalloon::createEmpty();
    if (!balloon || !balloon->init(skill ? std::uint8_t { CommentBalloon::Art } : messageKind(), text, kTextScale))
        return;
    show(balloon, !skill);
}

void GuardianBattleChatBalloon::setComment(std::uint32_t stampId)
{
    // A stamp line without a picture has nothing to show.
    if (stampId == 0)
        return;
    CommentBalloon* balloon = CommentBalloon::createEmpty();
    if (!balloon || !balloon->init(messageKind(), stampId, kStampScale))
        return;
    show(balloon, true);
}

void GuardianBattleChatBalloon::show(CommentBalloon* balloon, bool mirror)
{
    // With a portrait 80 wide, the balloon's left edge goes to x 80 on the left side, and its
    // right edge to -80 on the other. Skill shouts arrive with mirror false and are never flipped.
    const float width = m_mount->getContentSize().width;
    if (leftSide()) {
        balloon->setAnchorPoint(engine::Vec2(0, 0.5f));
        balloon->setPosition(width, 50);
    } else {
        if (mirror)
            balloon->setFlipX(true);
        balloon->setAnchorPoint(engine::Vec2(1, 0.5f));
        balloon->setPosition(-width, 50);
    }
    balloon->playOpen();
    addChild(balloon, 1);
    m_lastBalloon = balloon;
    // An earlier fade may still be waiting or running, and without the stop it would hide the
    // portrait beside the new balloon. Each call therefore restarts the full stay.
    m_mount->stopAllActions();
    m_mount->setOpacity(255);
    m_mount->runAction(engine::Sequence::create(engine::DelayTime::create(kMountStay), engine::FadeOut::create(0.1f)));
    setLocalZOrder(getLocalZOrder() + 1);
}

void GuardianBattleChatBalloon::listenSetSkill(std::int32_t skillSetId)
{
    // Id 0 brings no shout, and an id the skill manager has no data for is passed over silently.
    if (skillSetId == 0)
        return;
    GuardianBattleSkillManager* skills = m_character->getSkillManager();
    GuardianBattleSkill* skill = skills ? skills->getData(static_cast<std::int8_t>(skillSetId)) : nullptr;
    if (!skill)
        return;
    setComment(shoutText(m_character->getGuardianName(), skill->getSkillName(), m_character->getRunSkillRandManual(0)), true);
}
