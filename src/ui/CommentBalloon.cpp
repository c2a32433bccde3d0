/*
 * Builds a speech balloon around either a text or a stamp and plays it on a timer: it opens in
 * width, stays, then hides. createEmpty makes a hidden balloon, init or setVisual fills it, and a
 * later setVisual replaces the contents, so one balloon can serve many comments. playOpen only
 * sets the phase and the time; update does the rest, and it is scheduled only between onEnter and
 * onExit. setScale also records the width that the opening grows to.
 */
#include "ui/CommentBalloon.h"

#include "ui/ChatStampImage.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kSkillPlate = "Parts/Battle/NameCommentSkill.png";
constexpr const char* kArtPlate = "Parts/Battle/NameCommentArt.png";
constexpr float kOpenTime = 0.15f;
constexpr float kStayTime = 1.5f;
constexpr int kBalloonZ = 0;
constexpr int kContentZ = 10;

engine::Scale9Sprite* makeBalloon(std::uint8_t type, const engine::Size& size)
{
    switch (type) {
    case CommentBalloon::Orange:
        return Layout::makeOrangeBalloon(size);
    case CommentBalloon::Skill:
    case CommentBalloon::Art:
        return Layout::makeSkillBalloon(size);
    case CommentBalloon::WhiteTipLeft:
        return Layout::makeWhiteBalloonTipLeft(size);
    case CommentBalloon::OrangeTipLeft:
        return Layout::makeOrangeBalloonTipLeft(size);
    case CommentBalloon::BlueTipLeft:
        return Layout::makeBlueBalloonTipLeft(size);
    // Types not listed get the plain white balloon, so a type out of range still yields one.
    default:
        return Layout::makeWhiteBalloon(size);
    }
}

void colourComment(engine::Label* label, std::uint8_t type)
{
    switch (type) {
    case CommentBalloon::Orange:
        label->setTextColor(NamedColor::WHITE_4B);
        label->enableOutline(NamedColor::DEEPBROWN_4B, 1);
        break;
    case CommentBalloon::Skill:
    case CommentBalloon::BlueTipLeft:
        label->setTextColor(NamedColor::WHITE_4B);
        break;
    // Art leaves the label in the colour it was created with.
    case CommentBalloon::Art:
        break;
    case CommentBalloon::OrangeTipLeft:
        label->setTextColor(NamedColor::BROWN_4B);
        break;
    default:
        label->setTextColor(NamedColor::DEEPGRAY_4B);
        break;
    }
}

} // namespace

CommentBalloon* CommentBalloon::createEmpty()
{
    auto* balloon = new (std::nothrow) CommentBalloon();
    if (balloon == nullptr)
        return nullptr;
    if (!balloon->init()) {
        balloon->release();
        return nullptr;
    }
    // Set only once init has succeeded. The init overloads with contents call init() again, and
    // the flag makes that call return at once, so the node is not initialised a second time.
    balloon->m_createdFlg = true;
    balloon->autorelease();
    return balloon;
}

bool CommentBalloon::init()
{
    if (m_createdFlg)
        return true;
    if (!Node::init())
        return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setVisible(false);
    return true;
}

bool CommentBalloon::init(std::uint8_t type, const std::string& text, float scale)
{
    if (!init())
        return false;
    setVisual(type, text);
    setScale(scale);
    return true;
}

bool CommentBalloon::init(std::uint8_t type, std::uint32_t stampId, float scale)
{
    if (!init())
        return false;
    setVisual(type, stampId);
    setScale(scale);
    return true;
}

// A balloon holds a label or a stamp, never both, so the createComment and createStamp steps each
// clear the two first. The pointers are nulled because leaving the parent may free the node.
void CommentBalloon::dropContents()
{
    if (m_label != nullptr) {
        m_label->removeFromParent();
        m_label = nullptr;
    }
    if (m_stamp != nullptr) {
        m_stamp->removeFromParent();
        m_stamp = nullptr;
    }
}

void CommentBalloon::createComment(const std::string& text)
{
    dropContents();
    m_label = engine::Label::createWithTTF(text, kFont, 8);
    m_label->setLineHeight(m_label->getDefaultLineHeight() * 0.6f);
}

void CommentBalloon::createStamp(std::uint32_t stampId)
{
    dropContents();
    m_stamp = ChatStampImage::getStampImg(stampId);
}

void CommentBalloon::createBalloon(std::uint8_t type, const engine::Size& size)
{
    // The name plate of a Skill or Art balloon is a child of the old balloon and goes with it.
    if (m_balloon != nullptr)
        m_balloon->removeFromParent();
    m_balloon = makeBalloon(type, size);
    if (type == Skill || type == Art) {
        if (engine::Sprite* plate = engine::Sprite::create(type == Skill ? kSkillPlate : kArtPlate)) {
            plate->setScale(0.5f);
            const engine::Size& plateSize = plate->getContentSize();
            // At half scale, a quarter of the image's size is half of what is drawn, so the plate
            // sits flush in the top left corner. An 80 x 20 image draws as 40 x 10, centred at 20
            // from the left and 5 below the top.
            plate->setPosition(plateSize.width * 0.25f, size.height - plateSize.height * 0.25f);
            m_balloon->addChild(plate);
        }
    }
}

// Half a turn about the vertical axis mirrors the balloon. The label and stamp are its siblings,
// not its children, so a text stays readable. Each setVisual calls this again because a new
// balloon starts unturned.
void CommentBalloon::turnBalloon()
{
    if (m_balloon != nullptr)
        m_balloon->setRotation3D(engine::Vec3(0, m_flipped ? 180.0f : 0.0f, 0));
}

void CommentBalloon::setVisual(std::uint8_t type, const std::string& text)
{
    m_type = type;
    // Nodes from addOtherChild belong to the contents being replaced, so extras must be added
    // after setVisual, not before.
    removeOtherChild();
    createComment(text);
    const engine::Size& labelSize = m_label->getContentSize();
    // A 60 x 12 label gets the minimum of 100 x 30, as 85 and 24 fall short; a 120 x 20 label gets
    // 145 x 40.
    const engine::Size size(std::max(labelSize.width + 25, 100.0f), std::max(2 * labelSize.height, 30.0f));
    createBalloon(type, size);
    turnBalloon();
    m_balloon->setPosition(size.width / 2, size.height / 2);
    // The orange balloon's art sits lower than the others'.
    m_label->setPosition(size.width / 2, size.height / 2 - (type == Orange ? 4.0f : 0.0f));
    setContentSize(size);
    colourComment(m_label, type);
    addChild(m_balloon, kBalloonZ);
    addChild(m_label, kContentZ);
}

void CommentBalloon::setVisual(std::uint8_t type, std::uint32_t stampId)
{
    m_type = type;
    removeOtherChild();
    createStamp(stampId);
    const engine::Size size(100, 95);
    createBalloon(type, size);
    turnBalloon();
    if (m_flipped)
        m_stamp->setFlippedX(true);
    m_balloon->setPosition(size.width / 2, size.height / 2);
    m_stamp->setPosition(size.width / 2, size.height / 2 - 4);
    setContentSize(size);
    addChild(m_balloon, kBalloonZ);
    addChild(m_stamp, kContentZ);
}

void CommentBalloon::setFlipX(bool flipped)
{
    if (flipped == m_flipped)
        return;
    m_flipped = flipped;
    turnBalloon();
}

void CommentBalloon::addOtherChild(engine::Node* node, int zOrder, int tag)
{
    if (node == nullptr)
        return;
    addChild(node, zOrder, tag);
    // The reference keeps the node valid for removeOtherChild even if it has left the balloon by
    // then.
    m_otherChildren.emplace_back(node);
}

void CommentBalloon::removeOtherChild()
{
    for (const engine::RefPtr<engine::Node>& node : m_otherChildren)
        node->removeFromParent();
    m_otherChildren.clear();
}

void CommentBalloon::playOpen()
{
    setVisible(true);
    // Only the width starts from nothing; the height keeps its scale. Calling this again while the
    // balloon is open restarts the opening.
    setScaleX(0);
    m_openDuration = kOpenTime;
    m_timeLeft = kOpenTime;
    m_phase = Phase::Opening;
}

// Without m_removable the balloon stays on its parent, hidden, and playOpen can show it again.
void CommentBalloon::playClose()
{
    setVisible(false);
    if (m_removable)
        removeFromParent();
}

void CommentBalloon::preloadBattle(const std::function<void()>& done)
{
    Layout::setTextureCacheMulti(
        { kSkillPlate, "Telescopic/Battle/FieldCommentWhite.png", "Telescopic/Battle/FieldCommentOrange.png" }, done);
}

void CommentBalloon::setScale(float scale)
{
    m_targetScale = scale;
    Node::setScale(scale);
}

void CommentBalloon::onEnter()
{
    Node::onEnter();
    // Held at the top: wrapping to 0 would hand out a balloon on the stage.
    if (m_useCount < UINT8_MAX)
        ++m_useCount;
    // Off the stage no time passes: a balloon taken out halfway resumes its phase with the time it
    // had left.
    scheduleUpdate();
}

void CommentBalloon::onExit()
{
    if (m_useCount > 0)
        --m_useCount;
    unscheduleUpdate();
    Node::onExit();
}

void CommentBalloon::update(float dt)
{
    Node::update(dt);
    if (m_timeLeft <= 0)
        return;
    m_timeLeft -= dt;
    if (m_phase == Phase::Opening) {
        // The width grows by the frame's share of the opening. With a target of 1 and frames of
        // 0.1 s it reaches 0.67, then 1.33.
        setScaleX(getScaleX() + dt / m_openDuration * m_targetScale);
        if (m_timeLeft <= 0) {
            // Brings an overshoot back to the exact target within the same update. The stay then
            // starts at its full 1.5 s, without deducting the time overrun.
            setScaleX(m_targetScale);
            m_openDuration = kStayTime;
            m_timeLeft = kStayTime;
            m_phase = Phase::Staying;
        }
    } else if (m_phase == Phase::Staying && m_timeLeft <= 0) {
        m_openDuration = 0;
        m_timeLeft = 0;
        // The state is reset before playClose, which may take the balloon off its parent, so
        // nothing is left running if it is used again.
        m_phase = Phase::Idle;
        // A balloon hidden early by playClose still runs its time out here, but is not closed
        // twice.
        if (isVisible()) {
            // Leaving the parent may drop the last other reference.
            engine::RefPtr<CommentBalloon> keep(this);
            playClose();
        }
    }
}
