/*
 * Shows a button that turns into a countdown while its cool-down runs and back into a button
 * afterwards. Each frame update() leads to teaserRecoveryUpdate(), which sets the server clock
 * against the date the subclass supplies through recoveryDate(). The children are rebuilt only
 * when the look has to change; between changes just the two time labels are rewritten. m_look
 * records which look is built, and building another starts with clearLook(), so the label, menu
 * and item pointers belong to the look on screen.
 */
#include "quest/screens/QuestTeaserMenu.h"

#include "core/DateTime.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "guild/data/UserGuild.h"
#include "partner/data/UserPartner.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <cstdio>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

std::string twoDigits(long value)
{
    // Room for the widest 64-bit value: 19 digits, a sign and the terminating zero need 21
    // characters.
    char text[24];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

engine::Label* greenLabel(const std::string& text, float size)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->setTextColor(NamedColor::GREEN_4B);
    return label;
}

} // namespace

std::int32_t QuestTeaserMenuBase::remainingSeconds(std::int32_t now, std::int32_t recoveryDate, std::int32_t coolDown)
{
    // Moving the clock back by the cool-down turns the start date into the deadline: with start
    // 1000, cool-down 300 and now 1100, the call compares 800 with 1000, which are 200 seconds
    // apart.
    return DateTime::getRemainTime(now - coolDown, recoveryDate);
}

std::pair<std::string, std::string> QuestTeaserMenuBase::countdownTexts(std::int32_t remaining)
{
    // Below a minute the minutes are "00", and a negative value also gives "00" seconds. 59
    // becomes "00" and "59".
    if (remaining < 60)
        return { twoDigits(0), twoDigits(remaining < 0 ? 0 : remaining) };
    // 125 becomes "02" and "05". Hours are not split off, so 6000 seconds read "100" and "00".
    return { twoDigits(remaining / 60), twoDigits(remaining % 60) };
}

bool QuestTeaserMenuBase::initWithCallback(Callback callback)
{
    if (!engine::Node::init())
        return false;
    m_callback = std::move(callback);
    // No look is built here: the first update builds it, and until then getMenuItem() and the
    // label getters return null.
    scheduleUpdate();
    return true;
}

void QuestTeaserMenuBase::update(float) { teaserRecoveryUpdate(); }

void QuestTeaserMenuBase::teaserRecoveryUpdate()
{
    // Disabled is final. Without this check a direct call would replace the greyed button with one
    // of the other looks.
    if (m_look == Look::Disabled)
        return;
    const std::int32_t remaining = remainingSeconds(ServerTime::getInstance()->getNow(), recoveryDate(),
        DefineUtil::getDefine().DEF_PARTNER_TEASER_RECOVERY_DATE);
    if (remaining <= 0) {
        if (m_look != Look::Ready)
            showReady();
        // The ready look has no time labels, so the code below must not be reached with it.
        return;
    }
    // This has to come before the texts are set, because showCountdown() creates the two labels,
    // still empty, that are filled below.
    if (m_look != Look::Countdown)
        showCountdown();
    const auto [minutes, seconds] = countdownTexts(remaining);
    m_minutes->setString(minutes);
    m_seconds->setString(seconds);
}

void QuestTeaserMenuBase::clearLook()
{
    // The item, the caption and the colon hang under m_menu and go with it; the time labels are
    // children of this node and are removed on their own. Pointers the current look does not use
    // are null and skipped.
    for (engine::Node* node : { static_cast<engine::Node*>(m_minutes), static_cast<engine::Node*>(m_seconds),
             static_cast<engine::Node*>(m_menu) })
        if (node)
            node->removeFromParentAndCleanup(true);
    // These are plain pointers that do not keep the nodes alive, so they are reset together with
    // the removal.
    m_minutes = nullptr;
    m_seconds = nullptr;
    m_menu = nullptr;
    m_item = nullptr;
}

void QuestTeaserMenuBase::addItem(engine::MenuItem* item)
{
    m_item = item;
    m_menu = engine::Menu::createWithItem(item);
    // With the menu at the node's origin, positions inside the menu and inside this node are the
    // same.
    m_menu->setPosition(engine::Vec2::ZERO);
    addChild(m_menu);
}

engine::MenuItem* QuestTeaserMenuBase::makeYellowItem(float labelAt)
{
    engine::Scale9Sprite* button = Layout::makeYellowBtn({ kWidth, kHeight });
    engine::Label* label = engine::Label::createWithTTF("お誘い", kFont, 14);
    label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    // The button is 112 by 40, so a fraction of 0.66 puts the label at about (74, 13), right of
    // the icon at x 22.4.
    label->setPosition(kWidth * labelAt, kHeight / 2 - 7);
    button->addChild(label);
    engine::Sprite* icon = Layout::createSpriteOrEmpty("Parts/General/MailIcon.png");
    icon->setPosition(kWidth * 0.2f, kHeight / 2);
    button->addChild(icon);
    return Layout::createMenuItemSpriteRenderScale(button, m_callback, true, 1.2f, TouchSe::Select);
}

void QuestTeaserMenuBase::showReady()
{
    clearLook();
    addItem(makeYellowItem(0.66f));
    m_look = Look::Ready;
}

void QuestTeaserMenuBase::showCountdown()
{
    clearLook();
    engine::Scale9Sprite* frame = Layout::makeSquareGreenFrame({ kWidth, kHeight });
    frame->setOpacity(160);
    engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(frame, m_callback, false, 1, TouchSe::None);
    // The item carries m_callback like the ready button, so it is disabled to keep a tap from
    // sending during the cool-down.
    item->setEnabled(false);
    addItem(item);
    engine::Label* caption = greenLabel("次のお誘いまで", 8);
    caption->setPosition(0, kHeight / 2 - caption->getContentSize().height + 4);
    m_menu->addChild(caption);
    engine::Label* colon = greenLabel("：", 22);
    // The offsets cancel out (-14 + 20 - 6 = 0), which puts the colon on the node's centre line;
    // the minutes and seconds use the same sum and stand 22 to its left and right.
    colon->setPosition(0, -14 + kHeight / 2 - 6);
    m_menu->addChild(colon);
    m_minutes = greenLabel("", 20);
    m_minutes->setPosition(-22, -14 + kHeight / 2 - 6);
    addChild(m_minutes);
    m_seconds = greenLabel("", 20);
    m_seconds->setPosition(22, -14 + kHeight / 2 - 6);
    addChild(m_seconds);
    m_look = Look::Countdown;
}

void QuestTeaserMenuBase::onMenuEnableOff()
{
    clearLook();
    // Together with the Disabled look this ends the countdown logic: no more frames are received,
    // and teaserRecoveryUpdate() returns early.
    unscheduleUpdate();
    engine::MenuItem* item = makeYellowItem(0.68f);
    item->setEnabled(false);
    addItem(item);
    engine::Scale9Sprite* shade = Layout::makeClearBtn(item->getContentSize());
    shade->setPosition(item->getPosition());
    m_menu->addChild(shade);
    m_look = Look::Disabled;
}

QuestTeaserGuildMenu* QuestTeaserGuildMenu::create(Callback callback)
{
    auto* menu = new QuestTeaserGuildMenu();
    return engine::autoreleaseIfInitialised(menu, menu->initWithCallback(std::move(callback)));
}

// Read anew at each update, so a changed date in the guild data shows in the next frame without
// any notification.
std::int32_t QuestTeaserGuildMenu::recoveryDate() const { return UserGuild::getInstance()->getData().teaser_recovery_date; }

QuestTeaserPartnerMenu* QuestTeaserPartnerMenu::create(Callback callback)
{
    auto* menu = new QuestTeaserPartnerMenu();
    return engine::autoreleaseIfInitialised(menu, menu->initWithCallback(std::move(callback)));
}

std::int32_t QuestTeaserPartnerMenu::recoveryDate() const
{
    return UserPartner::getInstance()->getData().teaser_recovery_date;
}
