/*
 * Draws the player's own status in the lobby: the avatar's thumbnail in an experience ring, the
 * rank, three counters and a plus button. init builds the nodes once, and show fills them from a
 * UserAvatar record, at first, at each update event and after a screen opened from here has
 * closed. The caution mark has its own path: init adds it when cautionDue says so, and
 * checkCaution can only take it away. Taps on the thumbnail and the plus button push other scenes.
 */
#include "login/lobby/LobbyMyStatus.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/SharedEvents.h"
#include "core/Str.h"
#include "data/Define.h"
#include "login/lobby/LobbyHooks.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/Layout.h"
#include "ui/ListenerManager.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cstdio>

LobbyMyStatus* LobbyMyStatus::create(std::function<void()> callback)
{
    auto* node = new LobbyMyStatus();
    return engine::autoreleaseIfInitialised(node, node->init(std::move(callback)));
}

// The share of the current rank already covered, scaled to kRingFull. With exp 150, nowRankExp 100
// and nextExp 300, done is 50 and span 200, so a quarter of the ring is filled.
float LobbyMyStatus::ringPercentage(std::int32_t exp, std::int32_t nowRankExp, std::int32_t nextExp)
{
    // A nextExp of 0 means a full ring; show tests the same value to pick the rank's other colour,
    // so the two change together.
    if (nextExp == 0)
        return kRingFull;
    // The signed fields are read as unsigned 32-bit numbers, so -1 counts as 4294967295. A double
    // holds each of them exactly and lets the difference fall below 0, where unsigned subtraction
    // would wrap round.
    const double done = static_cast<double>(static_cast<std::uint32_t>(exp))
        - static_cast<double>(static_cast<std::uint32_t>(nowRankExp));
    const double span = static_cast<double>(static_cast<std::uint32_t>(nextExp))
        - static_cast<double>(static_cast<std::uint32_t>(nowRankExp));
    // A span of 0 or less (a broken record) shows an empty ring rather than
    // dividing by zero; experience outside the span stays within the ring.
    if (span <= 0)
        return 0;
    return static_cast<float>(std::clamp(done / span * kRingFull, 0.0, static_cast<double>(kRingFull)));
}

bool LobbyMyStatus::cautionDue(const UserAvatar& avatar)
{
    const Define define = DefineUtil::getDefine();
    // While this flag is not set, the mark is due whatever the avatar's record says.
    if (!UserTutorialData::getEachFlgFromFile(define.DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME))
        return true;
    // False for a new avatar slot, as everywhere: the slot list that reads
    // that notice (and so clears it) is out of play.
    return AvatarData::getEmphaisFlg(avatar.getEmphaisFlg(), define.DEF_EMPHAIS_NEW_AVATAR);
}

// Needs m_plate. The label is anchored at its right edge, so a longer number grows to the left and
// the counters stay aligned.
engine::Label* LobbyMyStatus::addCounter(std::uint64_t value, float y)
{
    engine::Label* label
        = engine::Label::createWithTTF(Str::intToCommaSeparateString(static_cast<std::int64_t>(value)), kFont, 8);
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    label->setPosition(m_plate->getContentSize().width - 13, y);
    m_plate->addChild(label);
    return label;
}

bool LobbyMyStatus::init(std::function<void()> callback)
{
    if (!Node::init())
        return false;
    // Without a record of the current avatar there is nothing to draw, and create fails.
    UserAvatar* avatar = UserAvatar::createWithNowAvatar();
    if (!avatar)
        return false;
    m_callback = std::move(callback);

    m_mount = Layout::createSpriteOrEmpty(kMountImage);
    const engine::Size mount = m_mount->getContentSize();
    m_mount->setPosition(mount.width / 2, mount.height / 2);
    m_plate = Layout::createSpriteOrEmpty(kPlateImage);
    m_plate->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_plate->setPosition(m_mount->getPositionX() + 10, m_mount->getPositionY());
    // Added before the mount: at equal order the later child is drawn on top, so the mount covers
    // the plate's left end.
    addChild(m_plate);
    m_mount->setName("lobby_status_thum");
    addChild(m_mount);
    TouchNode* mountTouch = TouchNode::addTouchNode(
        m_mount, [this](engine::Ref*) { callbackThum(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    mountTouch->setSwallowTouch(true);

    const engine::Vec2 centre(mount.width / 2, mount.height / 2);
    // Both an empty hook and a null thumbnail leave the mount bare.
    if (const auto& make = LobbyHooks::get().makeThumCircle)
        if (engine::Node* thum = make(avatar->getAvatarId(), AvatarData::getAppearanceData())) {
            thum->setPosition(centre);
            m_mount->addChild(thum, 0);
        }
    if (cautionDue(*avatar)) {
        engine::Sprite* caution = Layout::createSpriteOrEmpty(kCautionImage);
        const engine::Size mark = caution->getContentSize();
        caution->setPosition(mount.width - mark.width / 2, mount.height - mark.height / 2);
        // The tag is how hasCaution and checkCaution find the mark; no pointer to it is kept.
        caution->setTag(kCautionTag);
        m_mount->addChild(caution, kCautionZ);
    }
    engine::Sprite* frame = Layout::createSpriteOrEmpty(kFrameImage);
    frame->setPosition(centre);
    m_mount->addChild(frame);
    engine::Sprite* empty = Layout::createSpriteOrEmpty(kRingEmptyImage);
    empty->setPosition(centre + engine::Vec2(-0.35f, 1.36f));
    m_mount->addChild(empty);
    m_ring = engine::ProgressTimer::create(Layout::createSpriteOrEmpty(kRingFullImage));
    m_ring->setType(engine::ProgressTimer::Type::Radial);
    m_ring->setPosition(empty->getPosition());
    m_mount->addChild(m_ring);

    m_rankLabel = engine::Label::createWithTTF("", kFont, 11);
    m_rankLabel->setPosition(m_mount->getPositionX(), -4);
    // Saved so that show can return to the normal colour after a record with nextExp 0 has changed
    // it.
    m_rankTextColour = m_rankLabel->getTextColor();
    m_mount->addChild(m_rankLabel);

    m_stoneLabel = addCounter(0, 30);
    m_friendLabel = addCounter(0, 18);
    m_moneyLabel = addCounter(0, 6);
    // show writes to the ring, the rank label and all three counters, so it must not run before
    // they have been made.
    show(*avatar);

    const engine::Size plate = m_plate->getContentSize();
    m_plus = Layout::createSpriteOrEmpty(kPlusImage);
    m_plus->setPosition(m_plate->getPositionX() + plate.width - 2, m_plate->getPositionY() + plate.height / 2 - 2);
    m_plus->setName("lobby_stone_plus");
    addChild(m_plus);
    TouchNode* plusTouch = TouchNode::addTouchNode(
        m_plus, [this](engine::Ref* sender) { callbackPurchase(sender); }, nullptr, nullptr, nullptr, nullptr,
        nullptr, TouchSe::Select);
    plusTouch->setSwallowTouch(true);

    // With a mount 60 wide the plate starts at x 40, so a plate 100 wide gives a width of 140. The
    // plus mark, centred at 138, reaches past that edge.
    setContentSize(engine::Size(m_plate->getPositionX() + plate.width, mount.height));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    m_listeners = ListenerManager::create();
    addChild(m_listeners);
    m_listeners->setListener(SharedEvents::kTutorialEachUpdateEvent.name(), [this](engine::EventCustom*) { checkCaution(); });
    // Every write of the own avatar's record shows at once, under a pushed
    // screen too, as the header's counters do.
    m_listeners->setListener(AvatarData::kUpdateEvent.name(), [this](engine::EventCustom* event) {
        if (const UserAvatar* written = AvatarData::kUpdateEvent.payloadOf(event))
            show(*written);
    });
    return true;
}

bool LobbyMyStatus::hasCaution() const { return m_mount->getChildByTag(kCautionTag) != nullptr; }

// Never adds a mark. If the avatar's record cannot be read, a mark already shown stays.
void LobbyMyStatus::checkCaution()
{
    engine::Node* caution = m_mount->getChildByTag(kCautionTag);
    if (!caution)
        return;
    UserAvatar* avatar = UserAvatar::createWithNowAvatar();
    if (avatar && !cautionDue(*avatar))
        caution->removeFromParent();
}

// Sets every value anew from the record given, so it can be called at any time after init and as
// often as needed.
void LobbyMyStatus::show(const UserAvatar& avatar)
{
    m_ring->setPercentage(ringPercentage(avatar.getExp(), avatar.getNowRankExp(), avatar.getNextExp()));
    char rank[32];
    // The number is padded to three places: rank 7 gives two spaces before the digit, and rank 120
    // gives none.
    std::snprintf(rank, sizeof rank, "Rank%3d", static_cast<int>(avatar.getRank()));
    m_rankLabel->setString(rank);
    if (avatar.getNextExp() == 0) {
        const Layout::FontColor other = Layout::getOtherColor();
        m_rankLabel->setTextColor(other.text);
        m_rankLabel->enableOutline(other.outline, 1);
    } else {
        // Both branches set the text colour and the outline, because the label is reused and would
        // otherwise keep the look of the record before.
        m_rankLabel->setTextColor(m_rankTextColour);
        m_rankLabel->enableOutline(NamedColor::DEEPGRAY_4B, 1);
    }
    m_stoneLabel->setString(Str::intToCommaSeparateString(static_cast<std::int64_t>(avatar.getPoint())));
    m_friendLabel->setString(Str::intToCommaSeparateString(avatar.getFriendPoint()));
    m_moneyLabel->setString(Str::intToCommaSeparateString(static_cast<std::int64_t>(avatar.getMoney())));
}

void LobbyMyStatus::updateStoneSchedule()
{
    // When no record can be read, the old figures stay on display.
    if (UserAvatar* avatar = UserAvatar::createWithNowAvatar())
        show(*avatar);
}

void LobbyMyStatus::updatefriendPt()
{
    if (UserAvatar* avatar = UserAvatar::createWithNowAvatar())
        show(*avatar);
}

void LobbyMyStatus::callbackThum()
{
    engine::Scene* status = SceneTable::create(SceneTable::Screen::MyStatus);
    // If the status screen cannot be made, nothing is pushed and m_callback does not run.
    if (!status)
        return;
    engine::Director::getInstance()->pushScene(status);
    // Runs once the lobby runs again, that is after the status screen closed.
    m_mount->scheduleOnce(
        [this](float) {
            // The callback must not destroy this node, since checkCaution still uses it
            // afterwards. The mark is checked last, so it reflects what the status screen and the
            // callback have changed.
            updateStoneSchedule();
            if (m_callback)
                m_callback();
            checkCaution();
        },
        0, kStatusKey);
}

void LobbyMyStatus::callbackPurchase(engine::Ref* sender)
{
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The touch node is a named child of the sprite that was tapped. For any other sender, null
    // included, button is null and only the disabling is skipped.
    auto* button = node ? dynamic_cast<TouchNode*>(node->getChildByName(TouchNode::kName)) : nullptr;
    if (button)
        button->setEnabled(false);
    if (engine::Scene* list = SceneTable::create(SceneTable::Screen::PointBuyList)) {
        engine::Director::getInstance()->pushScene(list);
        // The timer belongs to this node, so the counters are read again after the purchase list
        // has closed, whether or not something was bought.
        scheduleOnce([this](float) { updateStoneSchedule(); }, 0, kStoneKey);
    }
    // Reached on both paths, so the button also works again when the list could not be made.
    if (button)
        button->setEnabled(true);
}
