/*
 * Builds the panel from an HP bar and two captioned icons placed from the bar's right end, then
 * leaves it to the events of its own enemy. The end of the appear motion opens it, HP events give
 * the bar a new value and the end of the down motion closes it. Each frame, update passes the time
 * on to the bar and renews the debug text.
 */
#include "battle/view/BattleEnemyParameter.h"

#include "battle/engine/BattleEnemy.h"
#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/view/BattleFrameSprite.h"
#include "battle/view/BattleObjectAction.h"
#include "battle/view/BattleObjectGauge.h"

#include "core/MyListener.h"
#include "data/DefineBattle.h"
#include "ui/NamedColor.h"
#include "ui/Thum.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInterval.h"

#include <cstdio>

namespace {

constexpr float kIconScale = 0.5f;

// The caption frame centred on the icon's top edge.
void addCaption(engine::Sprite* icon, const std::string& frame)
{
    // The position is in the icon's unscaled space. As a child the caption takes on the icon's
    // scale, so it shrinks together with it.
    engine::Sprite* caption = battleview::createFrameSprite(frame);
    caption->setPosition(icon->getContentSize().width * 0.5f, icon->getContentSize().height);
    icon->addChild(caption);
}

std::string typeFrame(std::uint8_t typeId)
{
    // The type numbers come from the define data at run time. The empty string at the end tells
    // init to use a blank sprite.
    const DefineBattle define = DefineBattleUtil::getDefine();
    if (typeId == define.DEF_BATTLE_ENEMY_TYPE_SHORT)
        return "ThumTypeShort.png";
    if (typeId == define.DEF_BATTLE_ENEMY_TYPE_MIDDLE)
        return "ThumTypeMiddle.png";
    if (typeId == define.DEF_BATTLE_ENEMY_TYPE_LONG)
        return "ThumTypeLong.png";
    return {};
}

} // namespace

BattleEnemyParameter* BattleEnemyParameter::create(BattleEnemy* enemy, BattleRoom* room)
{
    auto* panel = new BattleEnemyParameter();
    return engine::autoreleaseIfInitialised(panel, panel->init(enemy, room));
}

bool BattleEnemyParameter::init(BattleEnemy* enemy, BattleRoom* room)
{
    if (!enemy || !BattleSubjectParameter::init(room))
        return false;
    m_enemy = enemy;

    // The bar starts from getNowHp; from then on setHp feeds it getViewHp.
    m_hpGauge = BattleObjectGauge::create(
        { { 1000, NamedColor::GREEN }, { 700, NamedColor::YELLOW }, { 300, NamedColor::RED } }, engine::Size(50, 6),
        static_cast<float>(enemy->getNowHp()), static_cast<float>(enemy->getMaxHp()));
    addChild(m_hpGauge);
    // Starts as the bar's size and grows in height only, so the panel stays as wide as the bar.
    engine::Size size = m_hpGauge->getContentSize();

    // An attribute without an icon of its own gets an empty one, so the
    // panel keeps its shape.
    m_attrIcon = Thum::getAttrIcon(enemy->getAttrId());
    if (!m_attrIcon)
        m_attrIcon = engine::Sprite::create();
    m_attrIcon->setScale(kIconScale);
    addChild(m_attrIcon);
    addCaption(m_attrIcon, "ThumElementIcon.png");
    // getContentSize leaves out the node's own scale, so it is applied by hand: a 40 point icon
    // takes up 20 points here.
    const engine::Size attrSize = m_attrIcon->getContentSize() * kIconScale;
    size.height += attrSize.height;

    // The server sends one of the three range types; another shows blank.
    const std::string type = typeFrame(enemy->getTypeId());
    m_typeIcon = type.empty() ? engine::Sprite::create() : battleview::createFrameSprite(type);
    m_typeIcon->setScale(kIconScale);
    addChild(m_typeIcon);
    addCaption(m_typeIcon, "ThumTypeIcon.png");
    const engine::Size typeSize = m_typeIcon->getContentSize() * kIconScale;

    const engine::Size bar = m_hpGauge->getContentSize();
    m_hpGauge->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_hpGauge->setPosition(size.width * 0.5f, bar.height * 0.5f);
    const engine::Vec2 barAt = m_hpGauge->getPosition();
    // Right edges line up and the icons stand on the bar's top edge. With a bar of 50 x 6 and
    // icons of 20 x 20 after scaling, the bar's centre is (25, 3), the attribute icon lands at
    // (40, 16), the type icon at (20, 16), and the panel measures 50 x 26.
    m_attrIcon->setPosition(barAt.x + bar.width * 0.5f - attrSize.width * 0.5f,
        barAt.y + bar.height * 0.5f + attrSize.height * 0.5f);
    m_typeIcon->setPosition(
        m_attrIcon->getPositionX() - attrSize.width * 0.5f - typeSize.width * 0.5f, m_attrIcon->getPositionY());

    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The debug label may be absent, so it is tested here and again in refreshDebugText.
    if (engine::Label* debug = getDebugLabel()) {
        debug->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        debug->setPosition(size.width * 0.5f, size.height + 5.0f);
        refreshDebugText();
    }
    initListener();
    // The bar's slide follows the frames.
    scheduleUpdate();
    return true;
}

void BattleEnemyParameter::initListener()
{
    // Filtered by the enemy's subject id, so m_enemy has to be set before this runs.
    MyListener* listener = MyListener::create(
        BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterEnemy, m_enemy->getSubjectId()));
    if (!listener)
        return;
    addChild(listener);
    listener->setCallBack(BattleEventName::SubjectAppearEnd, [this]() {
        // The HP is renewed before the panel opens, so it does not open on an old value. Width
        // then starts at 0 with full height, and openAction only has to widen it.
        setHp();
        setScaleX(0.0f);
        setScaleY(1.0f);
        runAction(BattleObjectAction::openAction(0.1f, 1.0f));
    });
    listener->setCallBack(BattleEventName::SubjectDownEnd, [this]() {
        // Full size first, so that the close narrows the width from 1 to 0 while the height stays
        // at 1.
        setScale(1.0f);
        runAction(BattleObjectAction::closeAction(0.1f, 1.0f));
    });
    for (const char* name :
        { BattleEventName::SubjectRevival, BattleEventName::SubjectStatusHp, BattleEventName::SubjectSyncParam })
        listener->setCallBack(name, [this]() { setHp(); });
}

void BattleEnemyParameter::setHp()
{
    m_hpGauge->setPercent(static_cast<float>(m_enemy->getViewHp()), static_cast<float>(m_enemy->getMaxHp()), true);
}

void BattleEnemyParameter::update(float dt)
{
    // The gauge gets its frame time from this call; without it a slide begun by setHp would not be
    // driven by the panel.
    m_hpGauge->update(dt);
    refreshDebugText();
}

engine::Node* BattleEnemyParameter::getAttrIcon() const { return m_attrIcon; }

engine::Node* BattleEnemyParameter::getTypeIcon() const { return m_typeIcon; }

void BattleEnemyParameter::refreshDebugText()
{
    if (!getDebugLabel())
        return;
    char text[256];
    // snprintf cuts the text at the buffer's size and still ends it with a null.
    std::snprintf(text, sizeof text, "体力 : %u\n攻撃 : %u\n防御 : %u\n同期 : %u\n同期in : %u", m_enemy->getNowHp(),
        m_enemy->getAllAtk(), m_enemy->getAllDef(), m_enemy->getSnapshotId(), m_enemy->getInternalSnapshotId());
    setDebugStr(text);
}
