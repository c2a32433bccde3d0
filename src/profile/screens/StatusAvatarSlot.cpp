/*
 * Builds a slot card from a layout once and then refills it in place. init swaps the layout's
 * placeholder nodes for labels and installs a single touch handler; setDetail takes over a slot
 * and drives the four setVisible methods, which add or remove named children so that a refill
 * replaces the earlier content. The slot's state decides what shows: no slot gives the purchase
 * text, a release rank above 0 gives the rank text, and a rank of 0 gives the figure and the
 * button. The check variant reuses all of this and switches the button off after each refill.
 */
#include "profile/screens/StatusAvatarSlot.h"

#include "avatar/AvatarAnim.h"
#include "avatar/data/AvatarAppear.h"
#include "avatar/data/UserAvatarBase.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"

#include <string>

namespace {

constexpr const char* kInUse = "Parts/Status/IconInUseRed.png";
constexpr const char* kBg = "Parts/Status/AvatarBackgroundVertical.png";

// A null `outline` gives plain text; otherwise the outline is 1 wide. The result may be null,
// which labelInPlace and the other users of this helper allow for.
engine::Label* makeLabel(const std::string& text, float size, const engine::Color4B* outline)
{
    engine::Label* label = engine::Label::createWithTTF(text, StatusAvatarSlot::kFont, size);
    if (label && outline)
        label->enableOutline(*outline, 1);
    return label;
}

// A label in place of `holder`'s child `name` (or added when it has none).
engine::Label* labelInPlace(engine::Node* holder, const std::string& name, engine::Label* label)
{
    // Without a new label the layout's placeholder stays where it is, and the caller stores null,
    // which the later setString calls check for.
    if (!holder || !label)
        return label;
    if (engine::Node* old = holder->getChildByName(name)) {
        // The position has to be read before the removal, which may destroy the old node.
        label->setPosition(old->getPosition());
        holder->removeChild(old);
    } else {
        label->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    }
    label->setName(name);
    holder->addChild(label);
    return label;
}

std::string number(long long value) { return std::to_string(value); }

void setGrey(engine::Node* node, bool grey)
{
    if (node)
        node->setColor(grey ? NamedColor::GRAY : NamedColor::WHITE);
}

} // namespace

// `area` and `at` are both in the coordinates of `holder`, because the clip node is added at its
// origin. The returned rig belongs to the clip, so a caller that keeps the pointer must drop it
// when the child named kClipName is removed.
AvatarAnim* StatusAvatarSlot::addClippedAvatar(
    engine::Node* holder, const engine::Rect& area, const engine::Vec2& at, float scale)
{
    engine::DrawNode* stencil = engine::DrawNode::create();
    engine::ClippingNode* clip = stencil ? engine::ClippingNode::create(stencil) : nullptr;
    AvatarAnim* rig = clip ? AvatarAnim::create(0, scale) : nullptr;
    // One test covers the whole chain, since each failed step makes the next one null. Nothing has
    // been added to `holder` yet at this point.
    if (!rig)
        return nullptr;
    stencil->drawSolidRect(area.origin, { area.getMaxX(), area.getMaxY() }, engine::Color4F(1, 1, 1, 1));
    clip->setName(kClipName);
    rig->setPosition(at);
    clip->addChild(rig);
    holder->addChild(clip);
    rig->playMotionWait(true, nullptr);
    return rig;
}

// Balances the retain that setDetail took on the slot now held.
StatusAvatarSlot::~StatusAvatarSlot()
{
    if (m_slot)
        m_slot->release();
}

StatusAvatarSlot* StatusAvatarSlot::create(UserAvatarSlot* slot, std::uint8_t slotNo)
{
    auto* panel = new StatusAvatarSlot();
    return engine::autoreleaseIfInitialised(panel, panel->init(slot, slotNo));
}

bool StatusAvatarSlot::init(UserAvatarSlot* slot, std::uint8_t slotNo)
{
    if (!engine::Node::init())
        return false;
    engine::Node* root = engine::layout::createNode(kLayout);
    m_base = root ? root->getChildByName("base") : nullptr;
    m_nameBase = m_base ? m_base->getChildByName("name_base") : nullptr;
    m_avatarBase = m_base ? m_base->getChildByName("avatar_base") : nullptr;
    m_btnBase = m_base ? m_base->getChildByName("btn_base") : nullptr;
    // These three nodes are used without checks from here on, so the card cannot exist without
    // them. The number, rank and stone holders are optional, and their labels stay null when a
    // holder is missing.
    if (!m_nameBase || !m_avatarBase || !m_btnBase)
        return false;
    addChild(root);
    // Lets the grey that setVisibleBtn puts on the button base reach its title and icon, which are
    // children of it.
    m_btnBase->setCascadeColorEnabled(true);

    const engine::Color4B black = NamedColor::BLACK_4B;
    if (engine::Node* noBase = m_avatarBase->getChildByName("no_base")) {
        m_noLabel = labelInPlace(noBase, "num", makeLabel("", 10, &black));
        noBase->setLocalZOrder(10);
    }
    if (engine::Node* rankBase = m_avatarBase->getChildByName("rank_base")) {
        const engine::Color4B yellowOutline = black;
        if (engine::Label* title = labelInPlace(rankBase, "title", makeLabel("Rank", 12, &yellowOutline)))
            title->setColor(NamedColor::YELLOW);
        m_rankLabel = labelInPlace(rankBase, "num", makeLabel("-", 12, &black));
    }
    if (engine::Node* stoneBase = m_avatarBase->getChildByName("stone_base"))
        m_stoneLabel = labelInPlace(stoneBase, "num", makeLabel("-", 12, nullptr));
    // Installed once for the card's life. It looks up m_btnAction at the moment of the tap, so a
    // refill changes what the button does without a second handler.
    m_btnTouch = TouchNode::addTouchNode(
        m_btnBase, [this](engine::Ref*) {
            if (m_btnAction)
                m_btnAction();
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);

    // Both this call and getLayerSize below are virtual and run after construction, so the check
    // variant gets its own content and size from this same init.
    setDetail(slot, slotNo);
    setContentSize(getLayerSize());
    setAnchorPoint({ 0.5f, 0.5f });
    return true;
}

// The height runs from the bottom of the button to the top of the name plate, both children of the
// same base. A plate ending at y 200 over a button starting at y 10 gives 190.
engine::Size StatusAvatarSlot::getLayerSize() const
{
    const engine::Rect name = m_nameBase->getBoundingBox();
    const engine::Rect btn = m_btnBase->getBoundingBox();
    return { m_avatarBase->getContentSize().width, name.getMaxY() - btn.getMinY() };
}

// A slot can exist without an avatar; avatar id 0 marks it as empty.
bool StatusAvatarSlot::hasAvatarInSlot() const { return m_slot && m_slot->getAvatarId() != 0; }

bool StatusAvatarSlot::isCurrentAvatar() const
{
    // The emptiness test keeps an empty slot from counting as current if the user's avatar id is 0
    // as well.
    return hasAvatarInSlot() && m_slot->getAvatarId() == UserData::getInstance()->getAvatarId();
}

// Takes a reference on the slot and rebuilds what depends on it. It can be called again with the
// same slot, another one or null.
void StatusAvatarSlot::setDetail(UserAvatarSlot* slot, std::uint8_t slotNo)
{
    // Retain comes before release: when the same slot is passed again, releasing first could
    // destroy it while it is still needed.
    if (slot)
        slot->retain();
    if (m_slot)
        m_slot->release();
    m_slot = slot;
    m_slotNo = slotNo;
    if (m_noLabel)
        m_noLabel->setString("No." + number(slotNo));
    // Removed without a condition, so a refill neither keeps the mark of the former slot nor
    // stacks a second one.
    m_avatarBase->removeChildByName("in_use");
    if (isCurrentAvatar()) {
        if (engine::Sprite* mark = engine::Sprite::create(kInUse)) {
            mark->setName("in_use");
            mark->setAnchorPoint({ 1.0f, 1.0f });
            mark->setPosition(m_avatarBase->getContentSize().width, m_avatarBase->getContentSize().height);
            m_avatarBase->addChild(mark, 20);
        }
    }
    // Released means that the slot exists and has no rank left to reach; it may still be empty. A
    // null slot and a slot with release rank 20 both go to the condition text.
    const bool released = m_slot && m_slot->getReleaseRank() == 0;
    // The background goes first because setVisibleAvatar takes its clip area from the child named
    // "bg".
    setVisibleBg(released);
    setVisibleAvatar(released);
    setVisibleBtn(released);
    setVisibleCondition(!released);
}

void StatusAvatarSlot::setVisibleBg(bool visible)
{
    if (!visible) {
        m_avatarBase->removeChildByName("bg");
        return;
    }
    // Already there from an earlier refill; a second sprite would only pile up.
    if (m_avatarBase->getChildByName("bg"))
        return;
    if (engine::Sprite* bg = engine::Sprite::create(kBg)) {
        bg->setName("bg");
        bg->setPosition(m_avatarBase->getContentSize().width / 2, m_avatarBase->getContentSize().height / 2);
        m_avatarBase->addChild(bg, -1);
    }
}

void StatusAvatarSlot::setVisibleAvatar(bool visible)
{
    engine::Node* rankBase = m_avatarBase->getChildByName("rank_base");
    engine::Node* stoneBase = m_avatarBase->getChildByName("stone_base");
    // Every path starts from a grey plate without a name. Only an occupied slot puts the name back
    // and turns the plate white again.
    m_nameBase->removeChildByName("title");
    setGrey(m_nameBase, true);
    if (!visible) {
        m_avatarBase->removeChildByName(kClipName);
        // The rig is destroyed with its clip unless something else holds it, so the pointer is
        // cleared and the next visible call makes a new rig.
        m_avatar = nullptr;
        if (rankBase)
            rankBase->setVisible(false);
        if (stoneBase)
            stoneBase->setVisible(false);
        return;
    }
    // The rig is made once and kept over refills; a change of slot only changes its appearance.
    // Without a background picture the clip falls back to the whole avatar base.
    if (!m_avatar) {
        engine::Node* bg = m_avatarBase->getChildByName("bg");
        const engine::Rect area = bg ? bg->getBoundingBox() : engine::Rect({ 0, 0 }, m_avatarBase->getContentSize());
        const engine::Vec2 centre(m_avatarBase->getContentSize().width / 2, m_avatarBase->getContentSize().height / 2);
        m_avatar = addClippedAvatar(m_avatarBase, area, centre, 1.5f);
    }
    if (rankBase)
        rankBase->setVisible(true);
    if (stoneBase)
        stoneBase->setVisible(true);
    if (hasAvatarInSlot()) {
        const engine::Color4B brown = NamedColor::DEEPBROWN_4B;
        if (engine::Label* name = makeLabel(m_slot->getAvatarName(), 12, &brown)) {
            name->setName("title");
            name->setPosition(m_nameBase->getContentSize().width / 2, m_nameBase->getContentSize().height / 2);
            m_nameBase->addChild(name);
        }
        setGrey(m_nameBase, false);
        if (m_avatar && m_slot->getAppear())
            m_avatar->changeAppearance(m_slot->getAppear());
        if (m_rankLabel)
            m_rankLabel->setString(number(m_slot->getRank()));
        if (m_stoneLabel)
            m_stoneLabel->setString(number(m_slot->getPoint()));
    } else {
        if (m_rankLabel)
            m_rankLabel->setString("-");
        if (m_stoneLabel)
            m_stoneLabel->setString("-");
    }
}

void StatusAvatarSlot::setVisibleBtn(bool visible)
{
    m_btnBase->setVisible(visible);
    // Cleared before any return, so a hidden button or the current avatar's button is left with no
    // action from the former slot.
    m_btnAction = nullptr;
    if (!visible) {
        if (m_btnTouch)
            m_btnTouch->setEnabled(false);
        return;
    }
    const bool switching = hasAvatarInSlot();
    const engine::Color4B blue = NamedColor::DEEPBLUE_4B;
    m_btnBase->removeChildByName("title");
    if (engine::Label* title = makeLabel(switching ? "切り替え" : "新規作成", 15, &blue)) {
        title->setName("title");
        title->setPosition(m_btnBase->getContentSize().width / 2, m_btnBase->getContentSize().height / 2);
        m_btnBase->addChild(title);
    }
    if (engine::Sprite* icon = engine::Sprite::create(switching ? "Parts/General/MarkSwitch.png" : "Parts/General/MarkPlus.png")) {
        // The replacement takes the position of the icon before it, at first the layout's and on
        // later refills the one added here. The fixed 14 is used when there was none.
        engine::Node* old = m_btnBase->getChildByName("icon");
        icon->setPosition(old ? old->getPosition() : engine::Vec2(14, m_btnBase->getContentSize().height / 2));
        if (old)
            m_btnBase->removeChild(old);
        icon->setName("icon");
        m_btnBase->addChild(icon);
    }
    // Switching to the avatar already in use would do nothing new, so its button stays visible but
    // is grey and takes no touch.
    const bool current = switching && isCurrentAvatar();
    setGrey(m_btnBase, current);
    if (m_btnTouch)
        m_btnTouch->setEnabled(!current);
    if (current)
        return;
    m_btnAction = [this, switching] { switching ? callbackChange() : callbackMake(); };
}

void StatusAvatarSlot::setVisibleCondition(bool visible)
{
    // Removal comes first, so a call with true replaces the old text and a call with false just
    // clears it.
    m_avatarBase->removeChildByName("condition");
    if (!visible)
        return;
    engine::Node* condition = engine::Node::create();
    if (!condition)
        return;
    condition->setName("condition");
    condition->setPosition(m_avatarBase->getContentSize().width / 2, m_avatarBase->getContentSize().height / 2);
    std::string text;
    const char* iconPath = nullptr;
    // A slot with release rank 20 reads "RANK 20" on its first line; without a slot the first line
    // is the paid currency's name from the definitions.
    if (m_slot) {
        text = "RANK " + number(m_slot->getReleaseRank()) + "\nで解放";
        iconPath = "Parts/General/IconNotAvailable.png";
    } else {
        text = DefineUtil::getDefine().DEF_NAME_REAL_MONEY + "\nで拡張";
        iconPath = "Parts/General/IconToAdd.png";
    }
    if (engine::Label* label = makeLabel(text, 15, nullptr)) {
        label->setName("text");
        label->setColor(NamedColor::GRAY);
        label->setAlignment(engine::TextHAlignment::Center);
        label->setLineHeight(label->getLineHeight() * 0.6f);
        condition->addChild(label);
        if (engine::Sprite* icon = engine::Sprite::create(iconPath)) {
            icon->setName("icon");
            icon->setAnchorPoint({ 0.5f, 0.0f });
            // The icon stands on its bottom edge, 10 above the top of the centred text: a text 40
            // high puts it at y 30.
            icon->setPosition(0, label->getContentSize().height / 2 + 10);
            condition->addChild(icon);
        }
    }
    // Among the children of the avatar base, 5 lies above the background at -1 and below the slot
    // number at 10 and the in-use mark at 20.
    m_avatarBase->addChild(condition, 5);
}

// Passes on the slot number of the last setDetail; without a callback the tap has no effect.
void StatusAvatarSlot::callbackMake()
{
    if (m_callbackMake)
        m_callbackMake(m_slotNo);
}

void StatusAvatarSlot::callbackChange()
{
    if (m_callbackChange)
        m_callbackChange(m_slotNo);
}

StatusAvatarSlotCheck* StatusAvatarSlotCheck::create(UserAvatarSlot* slot, std::uint8_t slotNo)
{
    auto* panel = new StatusAvatarSlotCheck();
    return engine::autoreleaseIfInitialised(panel, panel->init(slot, slotNo));
}

// The base call shows the button for a released slot, so it has to be hidden afterwards. As init
// and later refills both come through here, the button stays off either way.
void StatusAvatarSlotCheck::setDetail(UserAvatarSlot* slot, std::uint8_t slotNo)
{
    StatusAvatarSlot::setDetail(slot, slotNo);
    setVisibleBtn(false);
}

// With no button below, the height ends at the bottom of the avatar base.
engine::Size StatusAvatarSlotCheck::getLayerSize() const
{
    const engine::Rect name = getNameBase()->getBoundingBox();
    const engine::Rect avatar = getAvatarBase()->getBoundingBox();
    return { getAvatarBase()->getContentSize().width, name.getMaxY() - avatar.getMinY() };
}
