/*
 * Fills a layout with a guardian's and a partner's name and picture, and passes taps on the
 * pictures to two callbacks. create runs init, which loads the layout, retains the two data
 * objects and swaps the placeholders for real nodes through replaceTagged. The callbacks are
 * looked up at the tap, so they can be set after the panel is built. The destructor gives the
 * references back, also after an init that stopped early.
 */
#include "profile/screens/StatusRelation.h"

#include "avatar/AvatarThum.h"
#include "avatar/data/AvatarAppear.h"
#include "avatar/data/UserAvatarBase.h"
#include "guardian/data/UserGuardian.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kMount = "Parts/Thum/RoundThumbnailMountBlue.png";

engine::Label* nameLabel(const std::string& text)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 12);
    if (label)
        label->enableOutline(NamedColor::BLACK_4B, 1);
    return label;
}

void addTouch(engine::Node* node, const std::function<void()>& tap)
{
    // The lambda holds its own copy of tap, since the function passed in is a temporary at the
    // call.
    TouchNode* touch = TouchNode::addTouchNode(node, [tap](engine::Ref*) { tap(); }, nullptr, nullptr, nullptr, nullptr,
        nullptr, TouchSe::Select);
    if (touch)
        touch->setScaleFlg(false, 0, 1);
}

} // namespace

StatusRelation* StatusRelation::create(UserGuardian* guardian, UserAvatarView* partner, bool touchFlg)
{
    auto* panel = new StatusRelation();
    return engine::autoreleaseIfInitialised(panel, panel->init(guardian, partner, touchFlg));
}

StatusRelation::~StatusRelation()
{
    if (m_guardian)
        m_guardian->release();
    if (m_partner)
        m_partner->release();
}

void StatusRelation::replaceTagged(int tag, engine::Node* made)
{
    engine::Node* old = m_base->getChildByTag(tag);
    // A picture or label that could not be made leaves the layout's own child standing.
    if (!made)
        return;
    if (old) {
        // Position and order are read before the removal, which may free the old node.
        made->setPosition(old->getPosition());
        const int order = old->getLocalZOrder();
        m_base->removeChild(old);
        m_base->addChild(made, order, tag);
    } else {
        m_base->addChild(made, 0, tag);
    }
}

bool StatusRelation::init(UserGuardian* guardian, UserAvatarView* partner, bool touchFlg)
{
    if (!engine::Node::init() || !guardian)
        return false;
    engine::Node* root = engine::layout::createNode(kLayout);
    m_base = root ? root->getChildByTag(1) : nullptr;
    if (!m_base)
        return false;
    m_guardian = guardian;
    m_guardian->retain();
    // m_partner stays null for avatar id 0, and that null alone selects the view without a partner
    // below.
    if (partner && partner->getAvatarId() != 0) {
        m_partner = partner;
        m_partner->retain();
    }
    m_touchFlg = touchFlg;
    addChild(root);
    // The panel takes the base's size, which the stack of StatusSceneBase reads to place it.
    setContentSize(m_base->getContentSize());
    setAnchorPoint({ 0.5f, 0.5f });

    replaceTagged(GuardianName, nameLabel(m_guardian->getGuardianName()));
    if (engine::Sprite* thum = m_guardian->createThum(UserGuardian::Normal)) {
        replaceTagged(GuardianThum, thum);
        // The guardian's detail opens whatever the panel allows for the partner.
        addTouch(thum, [this] {
            if (m_callbackGuardian)
                m_callbackGuardian(m_guardian);
        });
    }
    if (!m_partner) {
        replaceTagged(PartnerName, nameLabel(kNoPartner));
        replaceTagged(PartnerThum, engine::Sprite::create("Parts/General/IconNotAvailable.png"));
        return true;
    }
    replaceTagged(PartnerName, nameLabel(m_partner->getAvatarName()));
    engine::Sprite* mount = engine::Sprite::create(kMount);
    // Without a mount the partner's placeholder picture stays and gets no touch.
    if (!mount)
        return true;
    // A partner without appearance data is drawn from a value-initialised look.
    const AvatarAppearanceData look = m_partner->getAppear() ? m_partner->getAppear()->getAvatarAppearanceData() : AvatarAppearanceData {};
    const engine::Vec2 centre(mount->getContentSize().width / 2, mount->getContentSize().height / 2);
    if (engine::Sprite* thum = AvatarThum::makeThumOverride(m_partner->getAvatarId(), kMount, look)) {
        thum->setScale(0.9f);
        thum->setPosition(centre + engine::Vec2(0, 2));
        mount->addChild(thum);
    }
    if (engine::Sprite* frame = engine::Sprite::create("Parts/Thum/RoundThumbnailFrameBlue.png")) {
        frame->setPosition(centre);
        mount->addChild(frame);
    }
    replaceTagged(PartnerThum, mount);
    // Without the flag the thumbnail is shown but carries no touch node, so a tap on it does not
    // reach the partner callback.
    if (m_touchFlg) {
        addTouch(mount, [this] {
            if (m_callbackPartner)
                m_callbackPartner(m_partner);
        });
    }
    return true;
}
