/*
 * Shows a guardian's owner name, attribute icon and HP under its starting position. The shown HP
 * is kept apart from the character's own, so that the bar moves with the damage event and not with
 * the HP event. The two are matched by the hit's number and may come in either order: an HP value
 * that comes first is stored until its damage event, and a damage event that comes first draws an
 * estimate which the HP value then replaces. Changes to the shown value after init pass through
 * setShownHp, which limits and redraws it.
 */
#include "guardian_battle/view/GuardianBattleCharStatusView.h"

#include "guardian_battle/engine/GuardianBattleChar.h"
#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/Thum.h"

#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

GuardianBattleCharStatusView* GuardianBattleCharStatusView::create(GuardianBattleChar* character, GuardianBattlePlayer* player)
{
    auto* view = new GuardianBattleCharStatusView();
    if (view->init(character, player)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool GuardianBattleCharStatusView::init(GuardianBattleChar* character, GuardianBattlePlayer* player)
{
    if (!Node::init() || !character || !player)
        return false;
    m_layout = engine::layout::createNode(kLayout);
    if (!m_layout)
        return false;
    m_layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Puts the layout's top edge 25 points below this node's origin: a height of 40 gives a centre
    // at -45 and a top at -25.
    m_layout->setPosition(getContentSize().width / 2, -(m_layout->getContentSize().height / 2) - 25);
    addChild(m_layout, 1);
    m_character = character;
    m_player = player;
    setPosition(character->getInitPos());
    m_shownHp = character->getHp();

    const std::uint8_t attr = character->getAttrId();
    const std::string icon = attr == 0 ? "Parts/Thum/ElementIconRed.png" : Thum::getAttrIconPath(attr);
    // With an empty icon path the sprite keeps the picture from the layout.
    if (auto* iconSprite = dynamic_cast<engine::Sprite*>(engine::layout::findNodeByTag(m_layout, kAttrIconTag)); iconSprite && !icon.empty())
        iconSprite->setTexture(icon);

    engine::Node* barFrame = engine::layout::findNodeByTag(m_layout, kBarFrameTag);
    engine::Node* barImage = barFrame ? engine::layout::findNodeByTag(barFrame, kBarImageTag) : nullptr;
    if (barImage) {
        barImage->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The bar image is replaced by a sprite whose texture rect can be narrowed. It has to be
        // made, and the old position read, before the image is removed. The anchor on the left
        // edge makes the bar shrink from the right.
        m_barSprite = Layout::makeRenderSprite(barImage);
        m_barSprite->setPosition(0, barImage->getPositionY());
        m_barSprite->setAnchorPoint(engine::Vec2(0, 0.5f));
        barImage->removeFromParentAndCleanup(true);
        barFrame->addChild(m_barSprite);
    }
    m_nameText = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(m_layout, kNameTag));
    if (m_nameText)
        m_nameText->setString(character->getOwnerName());

    listenPlayerFlgSet();
    // A hit numbered 0 without damage leaves an HP above 0 as it is and is used here for the first
    // drawing.
    listenSetDamageHp(0, 0, false);

    namespace ev = GuardianBattleEvent;
    MyListener* charListener = MyListener::create(character);
    charListener->setCallBack(ev::kSetHp, std::function<void(VariantMap)>([this](VariantMap payload) {
        listenSetHp(ServerResponse::getIVal(payload, "hp", 0), ServerResponse::getIVal(payload, "unique", 0));
    }));
    charListener->setCallBack(ev::kSetDamageHp, std::function<void(VariantMap)>([this](VariantMap payload) {
        listenSetDamageHp(ServerResponse::getIVal(payload, "unique", 0), ServerResponse::getIVal(payload, "damage", 0),
            ServerResponse::getBool(payload, "standFlg", false));
    }));
    charListener->setCallBack(ev::kSetDead, std::function<void(VariantMap)>([this](VariantMap payload) {
        if (ServerResponse::getBool(payload, "flg", false))
            setShownHp(0);
    }));
    // Drops any estimate at the end of the battle in favour of the character's real HP.
    charListener->setCallBack(ev::kEndBattle, std::function<void()>([this] { setShownHp(m_character->getHp()); }));
    addChild(charListener);
    MyListener* playerListener = MyListener::create(player);
    playerListener->setCallBack(ev::kPlayerFlgSet, std::function<void()>([this] { listenPlayerFlgSet(); }));
    addChild(playerListener);
    return true;
}

void GuardianBattleCharStatusView::listenSetHp(std::int32_t hp, std::int32_t unique)
{
    if (unique != 0)
        m_hpByHit[unique] = hp;
    // The damage of this hit has already been drawn as an estimate, so the real value replaces it
    // at once. Otherwise the bar waits for the damage event.
    if (m_pendingHit != 0 && m_pendingHit == unique) {
        m_pendingHit = 0;
        setShownHp(hp);
    }
}

void GuardianBattleCharStatusView::listenSetDamageHp(std::int32_t unique, std::int32_t damage, bool stand)
{
    // Once 0 is shown, further damage events are ignored.
    if (m_shownHp == 0)
        return;
    const auto stored = unique != 0 ? m_hpByHit.find(unique) : m_hpByHit.end();
    std::int32_t hp = m_shownHp;
    if (stored != m_hpByHit.end()) {
        m_pendingHit = 0;
        // Hit numbers are taken to rise with time. If hit 8 was applied and hit 7 comes
        // afterwards, the stored HP of 7 is out of date and the shown value stays.
        if (unique > m_lastAppliedHit) {
            hp = stored->second;
            m_lastAppliedHit = unique;
        }
    } else {
        // No HP is known for this hit yet. The damage is added, so a loss is negative: 500 shown
        // and -120 give 380. A guardian that stood its ground is shown with 1. The number is
        // remembered for listenSetHp to correct the estimate.
        m_pendingHit = unique;
        hp = stand ? 1 : m_shownHp + damage;
    }
    setShownHp(hp);
}

// Runs once in init and again on each kPlayerFlgSet event, choosing the colours by whether the
// player's id is that of the local user.
void GuardianBattleCharStatusView::listenPlayerFlgSet()
{
    if (!m_nameText)
        return;
    const bool own = m_player->getOwnId() == static_cast<std::int32_t>(UserData::getInstance()->getOwnId());
    const Layout::FontColor colour = own ? Layout::getOwnColor() : Layout::getOtherColor();
    m_nameText->setTextColor(colour.text);
    m_nameText->enableOutline(colour.outline, 1);
}

void GuardianBattleCharStatusView::setShownHp(std::int32_t hp)
{
    // An estimate can leave the valid range: 50 shown and -120 give -70, which becomes 0.
    m_shownHp = std::clamp(hp, 0, static_cast<std::int32_t>(m_character->getHpMax()));
    redraw();
}

void GuardianBattleCharStatusView::redraw()
{
    const std::int32_t hpMax = m_character->getHpMax();
    engine::Node* barFrame = engine::layout::findNodeByTag(m_layout, kBarFrameTag);
    // The check of hpMax prevents a division by zero; the text below is still written. With a
    // frame 200 wide, 150 of 600 HP gives a bar 50 wide.
    if (m_barSprite && barFrame && hpMax > 0) {
        const engine::Size frame = barFrame->getContentSize();
        m_barSprite->setTextureRect(engine::Rect(0, 0, frame.width * static_cast<float>(m_shownHp) / static_cast<float>(hpMax), frame.height));
    }
    if (auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(m_layout, kHpTextTag)))
        text->setString(std::to_string(m_shownHp) + "/" + std::to_string(hpMax));
}
