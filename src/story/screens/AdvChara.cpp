/*
 * Builds the four kinds of story character and turns their animated figures into still pictures.
 * Each init sets up the common node first, then creates its figure and hands it to addFigure. A
 * change of picture takes two calls: setMotion poses the live figure and pauses it, then setView
 * renders that pose through renderView and hides the figure again. An emote hangs on the character
 * as a further child and takes its facing from the figure.
 */
#include "story/screens/AdvChara.h"

#include "story/data/AdvObjectNode.h"
#include "story/screens/AdvEmotes.h"

#include "avatar/AvatarAnim.h"
#include "avatar/AvatarAnimLobby.h"
#include "avatar/AvatarAnimWeapon.h"
#include "avatar/NpcBase.h"
#include "avatar/data/AvatarAppear.h"
#include "battle/data/EnemyBase.h"
#include "battle/view/EnemyAnim.h"
#include "guardian/GuardianAnim.h"
#include "guardian/data/BaseGuardian.h"
#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <array>
#include <functional>
#include <map>

namespace {

constexpr float kFigureScale = 2.0f;

} // namespace

AdvChara::~AdvChara() = default;

std::uint8_t AdvChara::checkKind(const std::string& kind)
{
    return static_cast<std::uint8_t>(AdvObjectNode::checkCharaKind(kind.c_str()));
}

bool AdvChara::init(const std::string& tag)
{
    if (!engine::Node::init())
        return false;
    m_tag = tag;
    m_emote = nullptr;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void AdvChara::addFigure(engine::Node* figure, bool visible)
{
    // The node takes over the figure's size and puts the figure in its middle: a 200 by 300 figure
    // stands at (100, 150) in a 200 by 300 node. With the anchor at the centre, the position given
    // to the character is then the figure's centre.
    const engine::Size size = figure->getContentSize();
    figure->setPosition(size.width / 2, size.height / 2);
    figure->setVisible(visible);
    addChild(figure);
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
}

void AdvChara::renderView(engine::Node* figure, float divisor)
{
    // The figure is normally hidden from an earlier call, so it is shown for the rendering and
    // hidden again at the end.
    figure->setVisible(true);
    // Removing the old picture first keeps a single child under this tag.
    removeChildByTag(kViewTag);
    const engine::Size size = figure->getContentSize();
    // The extra half width applies to the picture only, not to the node. A 200 by 300 figure gives
    // a 300 by 300 picture with divisor 1, and 150 by 150 with divisor 2.
    engine::Sprite* view
        = Layout::makeRenderSprite(figure, engine::Size(size.width * 1.5f / divisor, size.height / divisor));
    view->setPosition(figure->getPosition());
    addChild(view, kViewZ, kViewTag);
    figure->setVisible(false);
}

void AdvChara::setEmote(AdvEmotes* emote)
{
    // Null is ignored and does not clear the current emote; removeEmote does that.
    if (emote == nullptr)
        return;
    m_emote = emote;
    // isFlipX is virtual, so the emote starts with the facing of whichever figure this character
    // has.
    emote->setFlipX(isFlipX());
    addChild(emote, kEmoteZ);
}

void AdvChara::removeEmote()
{
    if (m_emote == nullptr)
        return;
    // The pool keeps it; leaving the scene frees it there.
    m_emote->removeFromParent();
    m_emote = nullptr;
}

// --- NPC ---

AdvCharaNpc* AdvCharaNpc::create(const std::string& tag, std::uint8_t npcId)
{
    auto* chara = new AdvCharaNpc();
    return engine::autoreleaseIfInitialised(chara, chara->init(tag, npcId));
}

bool AdvCharaNpc::init(const std::string& tag, std::uint8_t npcId)
{
    if (!AdvChara::init(tag))
        return false;
    m_figure = NpcBase::create(npcId, 1.0f);
    if (m_figure == nullptr)
        return false;
    // Added hidden: an NPC is not seen until setView has rendered its first picture.
    addFigure(m_figure, false);
    return true;
}

void AdvCharaNpc::setMotion(const std::string& motion)
{
    // m_figure is used unchecked in this class because init fails without one.
    m_figure->playMotionLabel(motion);
}

bool AdvCharaNpc::isFlipX() const
{
    return m_figure->isFlipX();
}

void AdvCharaNpc::setFlipX(bool flip)
{
    m_figure->setFlipX(flip);
}

void AdvCharaNpc::setView()
{
    // The NPC is the one kind whose picture size is divided by the content scale factor; the
    // others pass 1.
    renderView(m_figure, engine::Director::getInstance()->getContentScaleFactor());
}

// --- Avatar ---

AdvCharaAvatar* AdvCharaAvatar::create(const std::string& tag, AvatarAppear* appear)
{
    auto* chara = new AdvCharaAvatar();
    return engine::autoreleaseIfInitialised(chara, chara->init(tag, appear));
}

bool AdvCharaAvatar::init(const std::string& tag, AvatarAppear* appear)
{
    // The appearance is tested first because both rigs and the weapon lookup below read from it.
    if (appear == nullptr || !AdvChara::init(tag))
        return false;
    m_lobby = AvatarAnimLobby::create(kFigureScale);
    if (m_lobby == nullptr)
        return false;
    m_lobby->changeAppearance(appear);
    addFigure(m_lobby, false);
    // Weapon kind 0 means no weapon rig. That, or a rig that cannot be created, is no failure: the
    // avatar still works with its lobby motions, and m_weapon stays null.
    if (appear->getWeaponKind() != 0) {
        m_weapon
            = AvatarAnimWeapon::create(AvatarAnim::getAnimKindWithWeaponKind(appear->getWeaponKind()), kFigureScale);
        if (m_weapon != nullptr) {
            // Both rigs share one position, so switching between them does not move the avatar.
            // The node's size comes from the lobby rig alone, which went through addFigure.
            m_weapon->setPosition(m_lobby->getPosition());
            m_weapon->changeAppearance(appear);
            m_weapon->setVisible(false);
            addChild(m_weapon);
        }
    }
    return true;
}

bool AdvCharaAvatar::isLobbyMotion(const std::string& motion)
{
    static const std::array<const char*, 8> lobby { "wait", "wait_smile", "wait_cry", "wait_angry", "wait_very_angry",
        "wait_awkward", "wait_excitement", "wait_surprise" };
    for (const char* name : lobby) {
        // The whole name must match: "wait_cry" is a lobby motion, while "wait_long" or "walk"
        // would go to the weapon rig.
        if (motion == name)
            return true;
    }
    return false;
}

AnimBase* AdvCharaAvatar::rigInUse() const
{
    // The casts give both branches the common base type, which the conditional operator needs for
    // two different rig classes.
    return m_rig == Lobby ? static_cast<AnimBase*>(m_lobby) : static_cast<AnimBase*>(m_weapon);
}

void AdvCharaAvatar::setMotion(const std::string& motion)
{
    const Rig rig = isLobbyMotion(motion) ? Lobby : Weapon;
    AnimBase* use = rig == Lobby ? static_cast<AnimBase*>(m_lobby) : static_cast<AnimBase*>(m_weapon);
    // A weapon motion without a weapon: the last picture stays.
    if (use == nullptr)
        return;
    // Recorded only after the null check, so m_rig cannot name a rig that does not exist and
    // rigInUse keeps pointing at the one last posed.
    m_rig = rig;
    AnimBase* other = rig == Lobby ? static_cast<AnimBase*>(m_weapon) : static_cast<AnimBase*>(m_lobby);
    if (other != nullptr)
        other->setVisible(false);
    // The live rig shows from here until setView renders it and hides it again; the previous still
    // picture stays in place until then too.
    use->setVisible(true);
    use->playMotion(motion, true, AnimBase::CallbackMap(), AnimBase::CallbackMap());
    // Playing and pausing at once holds the rig on the start of the motion, which is the pose
    // setView renders.
    use->pauseMotion();
}

bool AdvCharaAvatar::isFlipX() const
{
    const AnimBase* use = rigInUse();
    return use != nullptr && use->isFlipX();
}

void AdvCharaAvatar::setFlipX(bool flip)
{
    // Both rigs are turned, not just the one in use, so a later motion on the other rig keeps the
    // facing.
    m_lobby->setFlipX(flip);
    if (m_weapon != nullptr)
        m_weapon->setFlipX(flip);
    if (getEmote() != nullptr)
        getEmote()->setFlipX(flip);
}

void AdvCharaAvatar::setView()
{
    // Both rigs are needed; without one the live rig stays.
    if (m_lobby == nullptr || m_weapon == nullptr)
        return;
    // rigInUse cannot be null here, as both rigs were just checked.
    renderView(rigInUse(), 1.0f);
}

// --- Guardian ---

AdvCharaGuardian* AdvCharaGuardian::create(const std::string& tag, const VariantMap& record)
{
    auto* chara = new AdvCharaGuardian();
    return engine::autoreleaseIfInitialised(chara, chara->init(tag, record));
}

bool AdvCharaGuardian::init(const std::string& tag, const VariantMap& record)
{
    if (!AdvChara::init(tag))
        return false;
    // The guardian object is needed only to build the animation. The RefPtr lets go of it when
    // init returns, while the figure stays on as a child.
    const engine::RefPtr<BaseGuardian> guardian(BaseGuardian::create());
    if (!guardian)
        return false;
    guardian->setData(record);
    m_figure = guardian->createAnim(kFigureScale);
    if (m_figure == nullptr)
        return false;
    // Unlike the NPC and avatar figures, this one is added visible, so it can be seen live until
    // the first setView hides it.
    addFigure(m_figure, true);
    return true;
}

void AdvCharaGuardian::setMotion(const std::string& motion)
{
    // Translates script names to the rig's labels. Only "short_attack" changes, to "attack"; the
    // rest map to themselves, so the table mainly decides which names are accepted.
    static const std::map<std::string, std::string> labels { { "wait", "wait" }, { "walk", "walk" },
        { "damage", "damage" }, { "down", "down" }, { "win", "win" }, { "jump", "jump" }, { "short_attack", "attack" },
        { "long_attack", "long_attack" } };
    const auto found = labels.find(motion);
    if (found != labels.end())
        m_figure->playMotion(found->second, false, AnimBase::CallbackMap(), AnimBase::CallbackMap());
    // Runs for unknown names too: nothing new starts then, and the figure is paused in whatever
    // motion it had.
    m_figure->pauseMotion();
}

bool AdvCharaGuardian::isFlipX() const
{
    return m_figure->isFlipX();
}

void AdvCharaGuardian::setFlipX(bool flip)
{
    m_figure->setFlipX(flip);
    if (getEmote() != nullptr)
        getEmote()->setFlipX(flip);
}

void AdvCharaGuardian::setView()
{
    renderView(m_figure, 1.0f);
}

// --- Enemy ---

AdvCharaEnemy* AdvCharaEnemy::create(const std::string& tag, const EnemyBase* record)
{
    auto* chara = new AdvCharaEnemy();
    return engine::autoreleaseIfInitialised(chara, chara->init(tag, record));
}

bool AdvCharaEnemy::init(const std::string& tag, const EnemyBase* record)
{
    // The record is dereferenced below, so null has to be refused here. This class does not store
    // it.
    if (record == nullptr || !AdvChara::init(tag))
        return false;
    m_figure = EnemyAnim::create(*record, kFigureScale);
    if (m_figure == nullptr)
        return false;
    addFigure(m_figure, true);
    return true;
}

void AdvCharaEnemy::setMotion(const std::string& motion)
{
    using Play = void (EnemyAnim::*)(bool, const AnimBase::CallbackMap&, const AnimBase::CallbackMap&);
    // Enemies have one method per motion instead of labels, so the table maps each name to a
    // member function, which std::invoke calls on the figure. The accepted names differ from a
    // guardian's: "skill" and "burst" are known here, "win" and "jump" are not.
    static const std::map<std::string, Play> motions { { "wait", &EnemyAnim::playMotionWait },
        { "walk", &EnemyAnim::playMotionWalk }, { "down", &EnemyAnim::playMotionDown },
        { "appear", &EnemyAnim::playMotionAppear }, { "short_attack", &EnemyAnim::playMotionShortAttack },
        { "long_attack", &EnemyAnim::playMotionLongAttack }, { "skill", &EnemyAnim::playMotionSkill },
        { "pulse", &EnemyAnim::playMotionPulse }, { "burst", &EnemyAnim::playMotionBurst },
        { "stamp", &EnemyAnim::playMotionStamp } };
    const auto found = motions.find(motion);
    if (found != motions.end())
        std::invoke(found->second, m_figure, false, AnimBase::CallbackMap(), AnimBase::CallbackMap());
    // As with guardians, an unknown name starts nothing and just pauses the current motion.
    m_figure->pauseMotion();
}

bool AdvCharaEnemy::isFlipX() const
{
    return m_figure->isFlipX();
}

void AdvCharaEnemy::setFlipX(bool flip)
{
    m_figure->setFlipX(flip);
    if (getEmote() != nullptr)
        getEmote()->setFlipX(flip);
}

void AdvCharaEnemy::setView()
{
    renderView(m_figure, 1.0f);
}
