/*
 * Builds the bottom button bar and turns taps on it into screen changes. reload creates everything
 * from the button table and a snapshot of FooterData: two rows of buttons in one clipped layer,
 * with badges, locks and touch nodes. A tap passes from callbackMenu through fopperyCheck, which
 * may first save a pending outfit, to nextScene, which picks the destination or slides the rows.
 * m_rowState says which row is showing (1 the first, -1 the second), and m_busy turns taps away
 * during a slide. Game data and actions from outside come through one set of hooks shared by all
 * footers.
 */
#include "ui/Footer.h"

#include "core/SharedEvents.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/LimitedTimeIconAnim.h"
#include "ui/ListenerManager.h"
#include "ui/ModalLayer.h"
#include "ui/MyTransition.h"
#include "ui/NamedColor.h"
#include "ui/ResourceRepairScene.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/UnlockView.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kSeparator = "Telescopic/General/FooterVerticalLineYellow.png";
constexpr const char* kDecoration = "Parts/Footer/FooterDecor.png";
constexpr const char* kMenuImage = "Parts/Footer/ButtonFooterMenu.png";
// In building order: the first row, then the second.
constexpr std::array<Footer::ButtonEntry, 12> kButtons { {
    { Footer::Lobby, "Parts/Footer/ButtonFooterTop.png", "footer_lobby" },
    { Footer::Quest, "Parts/Footer/ButtonFooterQuest.png", "footer_quest" },
    { Footer::Equip, "Parts/Footer/ButtonFooterEquipment.png", "footer_equip" },
    { Footer::Gacha, "Parts/Footer/ButtonFooterGacha.png", "footer_gacha" },
    { Footer::Shop, "Parts/Footer/ButtonFooterShop.png", "footer_shop" },
    { Footer::Menu, kMenuImage, "footer_menu" },
    { Footer::Guardian, "Parts/Footer/ButtonFooterGuardian.png", "footer_guardian" },
    { Footer::Friend, "Parts/Footer/ButtonFooterFriend.png", "footer_friend" },
    { Footer::Guild, "Parts/Footer/ButtonFooterGuild.png", "footer_guild" },
    { Footer::Partner, "Parts/Footer/ButtonFooterPartner.png", "footer_partner" },
    { Footer::Event, "Parts/Footer/ButtonFooterEvent.png", "footer_event" },
    { Footer::Close, "Parts/Footer/ButtonFooterClose.png", "footer_close" },
} };

// Created on first use and shared by every footer. An individual hook may be empty, so each is
// tested before it is called.
Footer::Hooks& hooks()
{
    static Footer::Hooks instance;
    return instance;
}

// Asks the hook afresh on each call, so code that runs at tap or event time sees current values
// and not those the bar was drawn with. Without a hook the default data applies.
FooterData nowData()
{
    return hooks().data ? hooks().data() : FooterData {};
}

bool invitePending()
{
    return hooks().roomInvitePending && hooks().roomInvitePending();
}

bool learnt(const FooterData& data, std::int64_t mask)
{
    return (data.eachTutorialFlags & mask) != 0;
}

// The avatar's emphasis bit of a kind; the new-avatar kind never counts.
bool emphasised(const FooterData& data, std::uint8_t kind)
{
    // Kinds of 32 and up are turned away before the shift, which would be undefined for a 32-bit
    // flag word.
    if (kind >= 32 || kind == DefineUtil::getDefine().DEF_EMPHAIS_NEW_AVATAR)
        return false;
    return (data.emphaisFlg >> kind) & 1u;
}

// Falls back to an empty sprite when the image cannot be loaded, so callers can measure, place and
// add the result without a null check.
engine::Sprite* spriteOf(const char* image)
{
    engine::Sprite* sprite = engine::Sprite::create(image);
    return sprite ? sprite : engine::Sprite::create();
}

// Badges stand at 0.8 of the button from its lower-left corner.
void addBadge(engine::Node* button, engine::Node* badge, int z = 0, int tag = -1)
{
    // A null badge is an ordinary case: createCntInfo returns one for a count of 0.
    if (!badge)
        return;
    const engine::Size& size = button->getContentSize();
    badge->setPosition(size.width * 0.8f, size.height * 0.8f);
    button->addChild(badge, z, tag);
}

void addCaution(engine::Node* button, int tag = -1)
{
    addBadge(button, spriteOf(Footer::kCautionImage), 0, tag);
}

// Stands at 0.2 of the width, on the other side from the badges, so a button such as Equip can
// show this mark and a caution together.
void addLimitedTime(engine::Node* button)
{
    LimitedTimeIconAnim* mark = LimitedTimeIconAnim::create();
    if (!mark)
        return;
    const engine::Size& size = button->getContentSize();
    mark->setPosition(size.width * 0.2f, size.height * 0.8f);
    button->addChild(mark);
}

// A destination whose feature has not registered its screen yet: the tap
// stays on this screen (no fade to an empty one) and says so once.
void fadeTo(SceneTable::Screen screen)
{
    if (!SceneTable::hasBuilder(screen)) {
        // Static, so the message appears once for each screen over the whole run, whichever footer
        // was tapped.
        static std::set<SceneTable::Screen> told;
        if (told.insert(screen).second) {
            std::printf("[footer] destination %d has no screen yet\n", static_cast<int>(screen));
            std::fflush(stdout);
        }
        return;
    }
    SceneTable::loadAhead(screen);
    MyTransition::fadeReplace([screen] { return SceneTable::create(screen); });
}


} // namespace

// Replaces the whole set: a hook left empty in the new value is gone, even if it was set before.
// Marks already drawn stay as they are until a reload.
void Footer::setHooks(Hooks value)
{
    hooks() = std::move(value);
}

const std::array<Footer::ButtonEntry, 12>& Footer::buttonTable()
{
    return kButtons;
}

FooterData Footer::currentData()
{
    return nowData();
}

Footer* Footer::create()
{
    auto* footer = new Footer();
    return engine::autoreleaseIfInitialised(footer, footer->init());
}

bool Footer::init()
{
    if (!Node::init())
        return false;
    m_savedZOrder = 0;
    m_balloon = nullptr;
    reload();
    return true;
}

engine::Sprite* Footer::createCntInfo(std::uint32_t count)
{
    if (count == 0)
        return nullptr;
    engine::Sprite* badge = spriteOf(kCountImage);
    // The count is capped, so 150 shows as 99. The explicit template type is needed because the
    // literal 99 is an int and would not match the unsigned count.
    engine::Label* number = engine::Label::createWithTTF(std::to_string(std::min<std::uint32_t>(count, 99)), kFont, 9);
    number->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2 - 4.5f);
    badge->addChild(number);
    return badge;
}

// Used both when the button is built and when the tutorial event arrives, so the mark is put up
// and taken down by the same condition. Unread letters or one unlearnt tutorial among those listed
// is enough.
bool Footer::menuCautionHolds(const FooterData& data) const
{
    const Define d = DefineUtil::getDefine();
    return data.unreadLetters != 0 || !learnt(data, d.DEF_TUTORIAL_EACH_LETTER9)
        || !learnt(data, d.DEF_TUTORIAL_EACH_WEEK_RANKING10) || !learnt(data, d.DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME)
        || emphasised(data, d.DEF_EMPHAIS_NEW_AVATAR);
}

// Adds the marks for one button. locked is written only for Guardian, Guild and Partner; for other
// tags the caller's value stands, so it must come in as false. A locked button gets the unlock
// view in place of a badge, and reload then leaves it grey and without touch.
void Footer::applyMarks(engine::Sprite* button, std::int8_t tag, const FooterData& data, bool& locked)
{
    const Define d = DefineUtil::getDefine();
    switch (tag) {
    case Quest:
        if (!learnt(data, d.DEF_TUTORIAL_EACH_COOP_BATTLE))
            addCaution(button);
        addInviteBalloon(button);
        break;
    case Lobby:
        if (data.presentCount != 0 || data.missionClearCount != 0 || data.statusPointsLeft)
            addCaution(button);
        break;
    case Equip:
        if (data.equipPowerUpRate > 1)
            addLimitedTime(button);
        // A feature that can be unlocked counts only once it is: with fopperyUnlocked false, its
        // unlearnt tutorial raises no caution.
        if (emphasised(data, d.DEF_EMPHAIS_NEW_WEAPON_SLOT) || emphasised(data, d.DEF_EMPHAIS_NEW_CLOTHES_SLOT)
            || emphasised(data, d.DEF_EMPHAIS_NEW_ACC_SLOT) || data.statusPointsLeft
            || (data.fopperyUnlocked && !learnt(data, d.DEF_TUTORIAL_EACH_EQUIP_FOPPERY12))
            || (data.equipStampUnlocked && !learnt(data, d.DEF_TUTORIAL_EACH_EQUIP_STAMP13))
            || (data.repositoryUnlocked && !learnt(data, d.DEF_TUTORIAL_EACH_EQUIP_REPOSITORY11))
            || !learnt(data, d.DEF_TUTORIAL_EACH_EQUIPMENT_POWERUP))
            addCaution(button);
        break;
    case Gacha:
        if (data.gachaLimited)
            addLimitedTime(button);
        addBadge(button, createCntInfo(data.gachaCount));
        break;
    case Shop:
        if (data.shopSale)
            addLimitedTime(button);
        break;
    case Menu:
        if (menuCautionHolds(data)) {
            addCaution(button, kMenuCautionTag);
            // Registered only when the caution is shown, since there is otherwise nothing to take
            // down. The handler looks up the button and reads the data again, because both data
            // and button belong to this build of the bar.
            m_listeners->setListener(SharedEvents::kTutorialEachUpdateEvent.name(), [this](engine::EventCustom*) {
                engine::Node* menu = getButtonNode(Menu);
                if (menu && !menuCautionHolds(nowData()))
                    menu->removeChildByTag(kMenuCautionTag);
            });
        }
        break;
    case Guardian:
        locked = data.guardianLocked;
        if (locked)
            UnlockView::create(button, UnlockView::Guardian);
        else if (learnt(data, d.DEF_TUTORIAL_EACH_GUARDIAN_BATTLE))
            addBadge(button, createCntInfo(data.finishedExplorations));
        else
            addCaution(button);
        break;
    case Friend:
        addBadge(button, createCntInfo(data.friendRequests));
        if (!learnt(data, d.DEF_TUTORIAL_EACH_FRIEND_TRADE3))
            addCaution(button);
        break;
    case Guild:
        locked = data.guildLocked;
        if (locked)
            UnlockView::create(button, UnlockView::Guild);
        else if (data.inGuild && !learnt(data, d.DEF_TUTORIAL_EACH_GUILD_ENTRY5))
            addCaution(button);
        else if (data.inGuild)
            addBadge(button, createCntInfo(data.guildJoinRequests));
        else if (!learnt(data, d.DEF_TUTORIAL_EACH_GUILD_NOT_ENTRY4))
            addCaution(button);
        else
            addBadge(button, createCntInfo(data.guildInvitations));
        break;
    case Partner:
        locked = data.partnerLocked;
        if (locked)
            UnlockView::create(button, UnlockView::Partner);
        else if (data.hasPartner && !learnt(data, d.DEF_TUTORIAL_EACH_PARTNER_ENTRY7))
            addCaution(button);
        else if (!data.hasPartner && !learnt(data, d.DEF_TUTORIAL_EACH_PARTNER_NOT_ENTRY6))
            addCaution(button);
        else if (!data.hasPartner)
            addBadge(button, createCntInfo(data.partnerRequests));
        break;
    default:
        break;
    }
}

// The balloon is added even when no invitation is pending, only hidden, so that the event can show
// it later without a rebuild. If the hook gives no balloon, neither listener is registered, and
// the invite event then writes no entry either.
void Footer::addInviteBalloon(engine::Sprite* questButton)
{
    engine::Node* balloon = hooks().inviteBalloon ? hooks().inviteBalloon() : nullptr;
    if (!balloon)
        return;
    const engine::Size& button = questButton->getContentSize();
    const engine::Size& size = balloon->getContentSize();
    // For a 60 by 50 button and an 80 by 30 balloon this gives (55, 42.5): a centre-anchored
    // balloon then has its lower-left corner at a quarter of the button's width and 0.55 of its
    // height.
    balloon->setPosition(size.width / 2 + button.width / 4, size.height / 2 + button.height * 0.55f);
    balloon->setVisible(invitePending());
    questButton->addChild(balloon, 0, kBalloonTag);
    m_balloon = balloon;
    m_listeners->setListener(SharedEvents::kFooterRoomInviteEvent.name(), [this](engine::EventCustom*) {
        if (hooks().writeRoomInviteEntry)
            hooks().writeRoomInviteEntry();
        if (m_balloon)
            m_balloon->setVisible(true);
    });
    m_listeners->setListener(SharedEvents::kFooterRoomInviteDeleteEvent.name(), [this](engine::EventCustom*) {
        if (m_balloon)
            m_balloon->setVisible(false);
    });
}

// Rebuilds the bar from nothing and can be called again at any time the data changes. The stored
// nodes are forgotten before the children are removed, and the listener manager is made before the
// buttons, because applyMarks registers on it. m_disabled is kept, so a bar that was disabled
// comes back grey.
void Footer::reload()
{
    m_menuLayer = nullptr;
    m_rowState = 1;
    // A slide cut short by the rebuild may never reach the completion that clears this, and taps
    // would then stay ignored.
    m_busy = false;
    m_balloon = nullptr;
    m_buttons.clear();
    m_touchNodes.clear();
    removeAllChildren();
    m_listeners = ListenerManager::create();
    addChild(m_listeners);

    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    engine::Scale9Sprite* base = Layout::makeFooterBase({ 0, 0 });
    base->setContentSize({ visibleWidth, base->getContentSize().height });
    const engine::Size baseSize = base->getContentSize();
    base->setPosition(baseSize.width / 2, baseSize.height / 2);
    addChild(base, 1);

    // The buttons are laid out for a width of 320 and the rest is split between the sides. With
    // 400 visible the margin is 40, so the outer lines stand at 41.5 and 357.5; a 50 wide menu
    // button puts the third at 306.
    const float margin = (visibleWidth - 320) / 2;
    const float lineY = baseSize.height / 2 - 2;
    const float menuWidth = spriteOf(kMenuImage)->getContentSize().width;
    const std::array<float, 3> lineX { margin + 1.5f, visibleWidth - margin - 2.5f,
        visibleWidth - margin - 2.5f - menuWidth - 1.5f };
    for (float x : lineX) {
        engine::Sprite* line = spriteOf(kSeparator);
        line->setScale(0.8f, baseSize.height * 1.7f);
        line->setPosition(x, lineY);
        base->addChild(line);
    }

    // The clip covers the bar from its bottom edge to 3 below its top. The second row is built one
    // bar height lower, so it stays out of sight until the rows slide.
    engine::Sprite* stencil = engine::Sprite::create();
    stencil->setTextureRect({ 0, 0, baseSize.width, baseSize.height - 3 });
    stencil->setAnchorPoint({ 0, 0 });
    engine::ClippingNode* clipping = engine::ClippingNode::create(stencil);
    clipping->setInverted(false);
    clipping->setAlphaThreshold(0);
    base->addChild(clipping);

    m_rowLayer = ModalLayer::create(this);
    const FooterData data = nowData();
    // Until the opening tutorial is over no marks are applied, and so no button is locked either.
    const bool marks = data.beginTutorialStep >= DefineUtil::getDefine().DEF_TUTORIAL_BEGIN_END;
    float rightEdge = 0;
    float rowOffset = 0;
    for (const ButtonEntry& entry : kButtons) {
        engine::Sprite* button = spriteOf(entry.image);
        bool locked = false;
        if (marks)
            applyMarks(button, entry.tag, data, locked);
        button->setTag(entry.tag);
        button->setName(entry.name);
        const float halfWidth = button->getContentSize().width / 2;
        // Buttons are packed from the left with a gap of 0.5. With 50 wide images the first centre
        // is 25.5 and its right edge 50.5; the next centre is 76.
        float x = rightEdge + halfWidth + 0.5f;
        if (entry.tag == Menu && marks)
            x += 1.5f;
        button->setPosition(x, baseSize.height / 2 - 1 + rowOffset);
        rightEdge = x + halfWidth;
        m_rowLayer->addChild(button);
        // A button without an entry in m_touchNodes is what setFootMenuEnable later recognises as
        // one to leave grey.
        if (m_disabled || locked) {
            button->setColor(NamedColor::GRAY);
        } else {
            TouchNode* touch = TouchNode::addTouchNode(
                button, [this](engine::Ref* ref) { callbackMenu(dynamic_cast<engine::Node*>(ref)); }, nullptr, nullptr,
                nullptr, nullptr, nullptr, entry.tag == Close ? TouchSe::Return : TouchSe::Select);
            m_touchNodes[entry.tag] = touch;
        }
        m_buttons[entry.tag] = button;
        // Menu closes the first row. The second starts again at the left edge, one bar height
        // down: in a 50 high bar the rows stand at 24 and -26, and a slide up by 50 brings the
        // second to 24.
        if (entry.tag == Menu) {
            rightEdge = 0;
            rowOffset = -baseSize.height;
        }
    }

    // rightEdge was set back after Menu, so this is the width of the second row, and the layer is
    // centred by it.
    m_rowLayer->setContentSize({ rightEdge, baseSize.height });
    m_rowLayer->setAnchorPoint({ 0.5f, 0.5f });
    m_rowLayer->setPosition(baseSize.width / 2, baseSize.height / 2);
    m_rowLayer->setEnable(true, true);
    clipping->addChild(m_rowLayer, 2);

    addDecorations(m_rowLayer->getPositionX(), m_rowLayer->getContentSize().width, baseSize.height);

    setContentSize(baseSize);
    setAnchorPoint({ 0.5f, 0.5f });
    m_blocker = ModalLayer::create(this, baseSize);
    m_blocker->setPosition(baseSize.width / 2, baseSize.height / 2);
    m_blocker->setEnable(true, true);
    // At 0 the blocker lies under the base, which is at 1, so the buttons get their taps.
    // setFootMenuEnable works by moving it above.
    addChild(m_blocker, 0);
    setLocalZOrder(kLocalZ);
}

// Puts an ornament in the middle of the free space on each side, or none if the image is missing
// or wider than that space. With 400 visible and a 320 row centred at 200, spare is 40 and the
// centres are 380 and 20.
void Footer::addDecorations(float rowX, float rowWidth, float baseHeight)
{
    const float spare = (engine::Director::getInstance()->getVisibleSize().width - rowWidth) / 2;
    engine::Sprite* decoration = engine::Sprite::create(kDecoration);
    if (!decoration || spare < decoration->getContentSize().width)
        return;
    decoration->setPosition(rowX + rowWidth / 2 + spare / 2, baseHeight / 2);
    addChild(decoration, 1);
    engine::Sprite* other = engine::Sprite::createWithTexture(decoration->getTexture());
    other->setPosition(rowX - rowWidth / 2 - spare / 2, baseHeight / 2);
    addChild(other, 1);
}

void Footer::setFootMenuEnable(bool enabled)
{
    if (m_blocker)
        m_blocker->setLocalZOrder(enabled ? 0 : kDisabledBlockerZ);
    // Remembered for the next reload, which builds the buttons without touch while this is set.
    m_disabled = !enabled;
    // Drawn as it answers: grey while the blocker takes the taps. A button
    // built without touch (locked, or built while disabled) stays grey until
    // a reload gives it one.
    for (const auto& [tag, button] : m_buttons) {
        if (!button)
            continue;
        if (!enabled)
            button->setColor(NamedColor::GRAY);
        else if (m_touchNodes.count(tag) != 0)
            button->setColor(NamedColor::WHITE);
    }
}

engine::Node* Footer::getButtonNode(std::int8_t tag) const
{
    const auto found = m_buttons.find(tag);
    return found == m_buttons.end() ? nullptr : found->second;
}

// Only forgets the nodes; they stay in the scene. Together with setButtonNode it lets other code
// register buttons of its own.
void Footer::clearButtonNodes()
{
    m_buttons.clear();
    m_touchNodes.clear();
}

void Footer::setButtonNode(std::int8_t tag, engine::Node* button, TouchNode* touch)
{
    m_buttons[tag] = button;
    // A null touch leaves an earlier entry for the tag in place, so clear first when replacing a
    // button that had one.
    if (touch)
        m_touchNodes[tag] = touch;
}

TouchNode* Footer::getButtonTouchNode(std::int8_t tag) const
{
    const auto found = m_touchNodes.find(tag);
    return found == m_touchNodes.end() ? nullptr : found->second;
}

// --- Taps ---

void Footer::callbackMenu(engine::Node* sender)
{
    if (!sender)
        return;
    // Run as an action of the sender, so the check starts from the action step and not from inside
    // the touch callback.
    sender->runAction(engine::CallFunc::create([this, sender] { fopperyCheck(sender); }));
}

void Footer::fopperyCheck(engine::Node* sender)
{
    const auto next = [this, sender] {
        sender->runAction(engine::Sequence::create(
            engine::DelayTime::create(0), engine::CallFunc::create([this, sender] { nextScene(sender); })));
    };
    if (hooks().savePendingOutfit) {
        // next captures the sender as a bare pointer, and the save may answer later; this
        // reference keeps the button alive until then.
        engine::RefPtr<engine::Node> held(sender);
        const bool started = hooks().savePendingOutfit(this, [next, held](bool ok) {
            if (ok) {
                next();
                return;
            }
            // The change could not be kept: back to the lobby at once.
            engine::Director* director = engine::Director::getInstance();
            if (engine::Scene* lobby = SceneTable::create(SceneTable::Screen::Lobby))
                director->replaceRootScene(lobby);
            else
                director->popToRootScene();
        });
        // True means the callback will go on from here. Falling through as well would follow the
        // tap twice.
        if (started)
            return;
    }
    next();
}

void Footer::openInvitation()
{
    engine::Scene* quest = hooks().inviteQuestScene ? hooks().inviteQuestScene() : nullptr;
    // The scene is made first, so when there is none the cached data is left alone and the player
    // stays on this screen. It is pushed, not faded to, which keeps the current screen on the
    // stack below it.
    if (!quest)
        return;
    engine::Director* director = engine::Director::getInstance();
    ResourceRepairScene::kMainReplaceEvent.post();
    director->purgeCachedData();
    director->pushScene(quest);
    // The scheduler keeps itself; the footer goes with the screen below.
    quest->scheduleOnce(
        [](float) { SharedEvents::postRoomInviteDeleted(); },
        0, "update_invite_action");
}

void Footer::nextScene(engine::Node* sender)
{
    // The tap comes here through delayed actions, so a slide may have begun since; the row is
    // checked again for the same reason. The comparisons with Menu rely on the tag values:
    // first-row tags up to Menu, second-row tags above it.
    if (m_busy || !sender)
        return;
    const int tag = sender->getTag();
    if (tag <= Menu && m_rowState == -1)
        return;
    if (tag > Menu && m_rowState == 1)
        return;
    // Menu and Close operate the menu itself, so only tags that lead to another screen take it
    // away first.
    if (tag != Menu && tag != Close && hooks().removeMenu)
        hooks().removeMenu();
    const Define d = DefineUtil::getDefine();
    using Screen = SceneTable::Screen;
    switch (tag) {
    case Quest:
        if (invitePending())
            openInvitation();
        else
            fadeTo(Screen::QuestStageSelect);
        break;
    case Lobby:
        fadeTo(Screen::Lobby);
        break;
    case Equip:
        fadeTo(learnt(nowData(), d.DEF_TUTORIAL_EACH_EQUIPMENT_POWERUP) ? Screen::EquipTop : Screen::TutorialEquipTop);
        break;
    case Gacha:
        fadeTo(Screen::Gacha);
        break;
    case Shop:
        fadeTo(Screen::ShopTop);
        break;
    case Menu:
        // Saved before the hook runs, since animationPopScene puts this value back when the menu
        // closes.
        m_savedZOrder = getLocalZOrder();
        if (hooks().openMenu)
            hooks().openMenu(this);
        else
            viewMenuChange(nullptr);
        break;
    case Guardian:
        fadeTo(
            learnt(nowData(), d.DEF_TUTORIAL_EACH_GUARDIAN_BATTLE) ? Screen::GuardianTop : Screen::TutorialGuardianTop);
        break;
    case Friend:
        fadeTo(Screen::Friend);
        break;
    case Guild:
        fadeTo(Screen::Guild);
        break;
    case Partner:
        fadeTo(Screen::Partner);
        break;
    case Event:
        fadeTo(Screen::EventList);
        break;
    case Close:
        animationPopScene(m_menuLayer.get());
        break;
    default:
        break;
    }
}

// --- Row slide ---

void Footer::menuAnimation(bool open, const std::function<void()>& completion)
{
    m_busy = true;
    m_rowState = open ? -1 : 1;
    // A bar without the sliding row (the tutorial's) has nothing to move.
    if (!m_rowLayer) {
        if (completion)
            completion();
        return;
    }
    const float height = m_rowLayer->getContentSize().height;
    for (const auto& [tag, button] : m_buttons)
        button->runAction(engine::MoveBy::create(kSlideSeconds, { 0, -m_rowState * height }));
    m_rowLayer->runAction(
        engine::Sequence::create(engine::DelayTime::create(kSlideSeconds), engine::CallFunc::create(completion)));
}

void Footer::viewMenuChange(const SenderCallback& callback)
{
    menuAnimation(true, [this, callback] {
        // The callback comes before m_busy is cleared, so taps are still ignored while it runs. It
        // receives a null layer when the bar has no sliding row.
        if (callback)
            callback(m_rowLayer);
        m_busy = false;
    });
}

void Footer::animationPopScene(engine::Node* menuLayer)
{
    // Keeps the menu layer alive through the slide. It may be null, or already off its parent by
    // the end, and the completion checks for both.
    engine::RefPtr<engine::Node> held(menuLayer);
    menuAnimation(false, [this, held] {
        if (held && held->getParent())
            held->removeFromParent();
        setLocalZOrder(m_savedZOrder);
        m_busy = false;
    });
}
