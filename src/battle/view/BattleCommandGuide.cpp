/*
 * Drives the guide through Closed, Opening, Open, Staging and Closing, with the icons and the
 * flick effect as its children. The four direction methods turn the flick and enter playStaging,
 * which hides the other icons; the flick's end starts the chosen icon's answer, and the answer's
 * end reaches callbackStagingEnd. Enabling an icon restarts its motion and shows it, so enabling
 * and closing asked for during Staging wait in m_pending. callbackStagingEnd runs them and then
 * closes the guide. Opening and closing play no motion and finish inside the call.
 */
#include "battle/view/BattleCommandGuide.h"

#include "battle/engine/BattleAvatar.h"

#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

#include <utility>

namespace {

// The placeholders are named by their path from the animation folder.
constexpr char kIconFile[] = "Battle/OperationIcon/OperationIcon.sam";
constexpr char kIconOn[] = "Battle/OperationIcon/OperationIcon_93x97.png";
constexpr char kIconOff[] = "Battle/OperationIcon/OperationIcon_93x97_2.png";
// The ripple placeholders get the same pictures for every kind, once in init; the two above are
// swapped whenever the kind changes.
constexpr char kIconRipple1[] = "Battle/OperationIcon/OperationIcon_512x512.png";
constexpr char kIconRipple2[] = "Battle/OperationIcon/OperationIcon_1024x1024.png";
constexpr char kFlickFile[] = "Battle/OperationEffect/OperationEffect.sam";
constexpr char kRipple2[] = "Flash/General/Effect/Ripple/2.png";
constexpr char kRipple3[] = "Flash/General/Effect/Ripple/3.png";
constexpr char kCentre[] = "Parts/Battle/OperationIconFlick.png";

struct KindPictures {
    const char* on;
    const char* off;
};

// By guide kind 1 to 6.
constexpr KindPictures kKindPictures[] = {
    { "Parts/Battle/OperationIconWepOn.png", "Parts/Battle/OperationIconWepOff.png" },
    { "Parts/Battle/OperationIconClothesOn.png", "Parts/Battle/OperationIconClothesOff.png" },
    { "Parts/Battle/OperationIconChangeLOn.png", "Parts/Battle/OperationIconChangeLOff.png" },
    { "Parts/Battle/OperationIconChangeROn.png", "Parts/Battle/OperationIconChangeROff.png" },
    { "Parts/Battle/OperationIconChangeOK.png", "Parts/Battle/OperationIconChangeOK.png" },
    { "Parts/Battle/OperationIconChangeNG.png", "Parts/Battle/OperationIconChangeNG.png" },
};

float contentScale() { return engine::Director::getInstance()->getContentScaleFactor(); }

} // namespace

// ---- Icon ----

BattleCommandGuideIcon* BattleCommandGuideIcon::create(GuideKind kind)
{
    auto* icon = new BattleCommandGuideIcon();
    return engine::autoreleaseIfInitialised(icon, icon->init(kind));
}

bool BattleCommandGuideIcon::init(GuideKind kind)
{
    if (!AnimBase::init(kIconFile, contentScale()))
        return false;
    setMotionPath("");
    // setKind returns early for the kind it already holds, so the icon has to start from KindNone
    // to get its pictures.
    m_kind = KindNone;
    m_enable = true;
    setKind(kind);
    replaceSprite(std::vector<ReplaceData> { { kIconRipple1, kRipple2 }, { kIconRipple2, kRipple3 } }, false);
    playWait();
    setSpeedFactor(2.0f);
    return true;
}

// Changes pictures only, not the motion or the visibility, so it can run while an effect plays.
// KindNone and values past Refuse are stored but keep the last pictures, as the table has no entry
// for them.
void BattleCommandGuideIcon::setKind(GuideKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    if (kind == KindNone || kind > Refuse)
        return;
    // Kinds count from 1, the table from 0: ChangeLeft is 3 and takes entry 2.
    const KindPictures& pictures = kKindPictures[kind - 1];
    replaceSprite(std::vector<ReplaceData> { { kIconOn, pictures.on }, { kIconOff, pictures.off } }, false);
}

// Replays the resting look even for an unchanged value, and playWait also makes the icon visible.
// During an effect that would bring back an icon playStaging has hidden, which is why the guide
// queues these calls.
void BattleCommandGuideIcon::setEnable(bool enable)
{
    m_enable = enable;
    playWait();
}

void BattleCommandGuideIcon::playWait()
{
    setVisible(true);
    playMotion(m_enable ? "wait_Operation_possible" : "wait_Operation_impossible", Once, AnimCallback {},
        [this](engine::Node*, const std::string&) { pauseMotion(); });
}

void BattleCommandGuideIcon::playStart(Done done)
{
    m_done = std::move(done);
    setVisible(true);
    playMotion(m_enable ? "Operation_possible" : "Operation_impossible", Once, AnimCallback {},
        [this](engine::Node*, const std::string&) { callbackHide(); });
}

void BattleCommandGuideIcon::callbackHide()
{
    pauseMotion();
    setVisible(false);
    // Taken out of the member before the call, so done runs once and may call playStart with a new
    // callback without losing it.
    const Done done = std::exchange(m_done, nullptr);
    if (done)
        done();
}

// ---- Flick effect ----

BattleCommandFlick* BattleCommandFlick::create()
{
    auto* flick = new BattleCommandFlick();
    return engine::autoreleaseIfInitialised(flick, flick->init());
}

bool BattleCommandFlick::init()
{
    if (!AnimBase::init(kFlickFile, contentScale()))
        return false;
    setVisible(false);
    // Anchored at the middle of its lower edge, the effect turns about the guide's centre:
    // rotation 0 reaches up, 90 right, 180 down, 270 left.
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    setSpeedFactor(2.0f);
    return true;
}

void BattleCommandFlick::playStart(BattleCommandGuideIcon* icon, Done onHide, Done onEnd)
{
    m_icon = icon;
    m_onHide = std::move(onHide);
    m_onEnd = std::move(onEnd);
    setVisible(true);
    playMotion("Operation_effect", Once, AnimCallback {}, [this](engine::Node*, const std::string&) { callbackHide(); });
}

void BattleCommandFlick::callbackHide()
{
    pauseMotion();
    setVisible(false);
    // All three members are emptied before a callback runs, because a callback may start the flick
    // again and fill them anew.
    BattleCommandGuideIcon* icon = std::exchange(m_icon, nullptr);
    const Done onHide = std::exchange(m_onHide, nullptr);
    Done onEnd = std::exchange(m_onEnd, nullptr);
    if (onHide)
        onHide();
    if (icon != nullptr)
        icon->playStart(std::move(onEnd));
    else if (onEnd)
        onEnd();
}

// ---- Guide ----

BattleCommandGuide* BattleCommandGuide::create(BattleAvatar* avatar)
{
    auto* guide = new BattleCommandGuide();
    return engine::autoreleaseIfInitialised(guide, guide->init(avatar));
}

// The avatar is kept as a bare pointer and read at each enabling, so it must outlive the guide.
// Success means all four icons exist, which lets the other methods use them without a null test.
bool BattleCommandGuide::init(BattleAvatar* avatar)
{
    if (avatar == nullptr || !engine::Node::init())
        return false;
    // At content scale 2 the box is 44.25 by 88.5. Each icon's centre lies half its own size
    // outside an edge, so an up icon 40 high is centred at y 108.5 and just touches the box.
    const float w = 88.5f / contentScale();
    const float h = 177.0f / contentScale();
    m_avatar = avatar;
    m_state = Closed;
    m_changeMode = Request;
    m_pending.clear();
    m_centre = Layout::createSpriteOrEmpty(kCentre);
    m_centre->setPosition(engine::Vec2(w / 2, h / 2));
    addChild(m_centre);
    struct Place {
        Direction direction;
        BattleCommandGuideIcon::GuideKind kind;
    };
    for (const Place& place : { Place { DirUp, BattleCommandGuideIcon::WeaponSkill },
             Place { DirDown, BattleCommandGuideIcon::ClothesSkill }, Place { DirRight, BattleCommandGuideIcon::ChangeRight },
             Place { DirLeft, BattleCommandGuideIcon::ChangeLeft } }) {
        BattleCommandGuideIcon* icon = BattleCommandGuideIcon::create(place.kind);
        if (icon == nullptr)
            return false;
        const engine::Size size = icon->getContentSize();
        engine::Vec2 position;
        switch (place.direction) {
        case DirUp:
            position = engine::Vec2(w * 0.5f, h + size.height * 0.5f);
            break;
        case DirDown:
            position = engine::Vec2(w * 0.5f, -size.height * 0.5f);
            break;
        case DirRight:
            position = engine::Vec2(w + size.width * 0.5f, h * 0.5f);
            break;
        case DirLeft:
            position = engine::Vec2(-size.width * 0.5f, h * 0.5f);
            break;
        }
        icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        icon->setPosition(position);
        addChild(icon);
        m_icons[place.direction] = icon;
    }
    m_flick = BattleCommandFlick::create();
    if (m_flick == nullptr)
        return false;
    m_flick->setPosition(engine::Vec2(w / 2, h / 2));
    addChild(m_flick, 1);
    setContentSize(engine::Size(w, h));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setVisible(false);
    return true;
}

BattleCommandGuideIcon* BattleCommandGuide::getIcon(Direction direction) const
{
    const auto it = m_icons.find(direction);
    return it == m_icons.end() ? nullptr : it->second;
}

void BattleCommandGuide::playOpen()
{
    if (m_state != Closed)
        return;
    m_state = Opening;
    m_centre->setVisible(true);
    setEnebleSkill();
    setEnebleChange();
    for (const auto& [direction, icon] : m_icons)
        icon->playWait();
    setVisible(true);
    // Opening ends at once, so the caller finds the guide Open on return and can start an effect
    // straight away.
    callbackOpenEnd();
}

void BattleCommandGuide::callbackOpenEnd()
{
    m_state = Open;
    BattleCommandGuideIcon* icon = std::exchange(m_waitingIcon, nullptr);
    Done done = std::exchange(m_waitingDone, nullptr);
    if (icon != nullptr && done)
        playStaging(icon, std::move(done));
}

void BattleCommandGuide::playClose()
{
    // The effect is left to finish; the queued step calls this method again after Staging is over.
    if (m_state == Staging) {
        m_pending.push_back([this] { playClose(); });
        return;
    }
    if (m_state == Closed || m_state == Closing)
        return;
    m_state = Closing;
    m_centre->setVisible(false);
    callbackCloseEnd();
}

void BattleCommandGuide::callbackCloseEnd()
{
    setVisible(false);
    m_state = Closed;
}

void BattleCommandGuide::playUp(Done done)
{
    m_flick->setRotation(0);
    playStaging(getIcon(DirUp), std::move(done));
}

void BattleCommandGuide::playDown(Done done)
{
    m_flick->setRotation(180);
    playStaging(getIcon(DirDown), std::move(done));
}

void BattleCommandGuide::playRight(Done done)
{
    m_flick->setRotation(90);
    playStaging(getIcon(DirRight), std::move(done));
}

void BattleCommandGuide::playLeft(Done done)
{
    m_flick->setRotation(270);
    playStaging(getIcon(DirLeft), std::move(done));
}

// Only an Open guide starts an effect. While closed, closing or already staging, the request is
// dropped and done never runs.
void BattleCommandGuide::playStaging(BattleCommandGuideIcon* icon, Done done)
{
    if (m_state == Opening) {
        m_waitingIcon = icon;
        m_waitingDone = std::move(done);
        return;
    }
    if (m_state != Open)
        return;
    m_state = Staging;
    m_centre->setVisible(false);
    for (const auto& [direction, other] : m_icons)
        if (other != icon)
            other->setVisible(false);
    // Queued first, so done runs before a close or enabling asked for during the effect.
    if (done)
        m_pending.push_back(std::move(done));
    m_flick->playStart(icon, nullptr, [this] { callbackStagingEnd(); });
}

void BattleCommandGuide::callbackStagingEnd()
{
    // Staging must be left before the steps run, or playClose and the enabling calls would only
    // queue themselves again.
    m_state = Open;
    if (!m_pending.empty()) {
        // Moved to a local list, since a step may start another effect and push to m_pending
        // during the loop.
        const std::vector<Done> pending = std::exchange(m_pending, {});
        for (const Done& step : pending)
            step();
    }
    // If the finger lifted during the effect, a queued playClose has already closed the guide and
    // this call returns at once. If a step began a new effect, the call is queued until that one
    // ends.
    playClose();
}

// A queued step calls its own method again, so it is tested anew and reads the avatar's state when
// it runs, not when it was asked for. whilePending also holds it back while other steps wait.
bool BattleCommandGuide::deferred(const Done& step, bool whilePending)
{
    if (m_state != Staging && !(whilePending && !m_pending.empty()))
        return false;
    m_pending.push_back(step);
    return true;
}

void BattleCommandGuide::setEnebleSkill()
{
    if (deferred([this] { setEnebleSkill(); }, true))
        return;
    getIcon(DirUp)->setEnable(m_avatar->canCommandFirstSkill());
    getIcon(DirDown)->setEnable(m_avatar->canCommandSecondSkill());
}

void BattleCommandGuide::setEnebleChange()
{
    if (deferred([this] { setEnebleChange(); }, true))
        return;
    BattleCommandGuideIcon* left = getIcon(DirLeft);
    BattleCommandGuideIcon* right = getIcon(DirRight);
    // A request can be answered either way, so both sides are enabled whatever canCommandChange
    // says.
    if (m_changeMode == Response) {
        left->setEnable(true);
        right->setEnable(true);
        return;
    }
    if (m_avatar->canCommandChange() && m_changeMode != Wait) {
        // Only the way to the other row.
        const bool front = !m_avatar->getGuard();
        // getGuard false means the front row: left, toward the rear, is enabled and right
        // disabled. In the rear row it is the reverse.
        left->setEnable(front);
        right->setEnable(!front);
        return;
    }
    left->setEnable(false);
    right->setEnable(false);
}

void BattleCommandGuide::setChangeWait()
{
    if (deferred([this] { setChangeWait(); }, false))
        return;
    // Lasts until setChangeRequest or setChangeResponce sets another mode.
    m_changeMode = Wait;
    getIcon(DirLeft)->setEnable(false);
    getIcon(DirRight)->setEnable(false);
}

void BattleCommandGuide::setChangeRequest()
{
    m_changeMode = Request;
    getIcon(DirLeft)->setKind(BattleCommandGuideIcon::ChangeLeft);
    getIcon(DirRight)->setKind(BattleCommandGuideIcon::ChangeRight);
}

void BattleCommandGuide::setChangeResponce()
{
    m_changeMode = Response;
    // Agree stands on the side of the partner's place.
    const bool front = !m_avatar->getGuard();
    getIcon(DirLeft)->setKind(front ? BattleCommandGuideIcon::Agree : BattleCommandGuideIcon::Refuse);
    getIcon(DirRight)->setKind(front ? BattleCommandGuideIcon::Refuse : BattleCommandGuideIcon::Agree);
}

engine::Vec2 BattleCommandGuide::getBalloonPos(Direction direction) const
{
    const BattleCommandGuideIcon* icon = getIcon(direction);
    if (icon == nullptr)
        return engine::Vec2::ZERO;
    // In the guide's coordinates, 10 above the icon's upper edge: an icon 40 high centred at y 20
    // gives 20 + 10 + 20 = 50.
    return icon->getPosition() + engine::Vec2(0, 10 + icon->getContentSize().height * 0.5f);
}
