/*
 * Builds two ready-made panels out of pictures and text. The thumbnail panel lays out one tile per
 * possible slot, numbered from 1, picks each tile's picture from the slot's state and reports taps
 * by slot number; the slot map is read during init alone, so a later change of it does not reach
 * the tiles. The appearance panel shows one look as a clipped, waiting figure between a background
 * and a frame, using the rig helper of the large slot card.
 */
#include "profile/screens/StatusAvatarSlotPanels.h"

#include "profile/screens/StatusAvatarSlot.h"

#include "avatar/AvatarAnim.h"
#include "avatar/AvatarThum.h"
#include "avatar/data/AvatarAppear.h"
#include "avatar/data/UserAvatarBase.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>

namespace {

constexpr const char* kMount = "Parts/Thum/RoundThumbnailMountBlue.png";
constexpr const char* kFrame = "Parts/Thum/RoundThumbnailFrameBlue.png";
constexpr const char* kBg = "Parts/Status/AvatarBackgroundVertical.png";
constexpr float kBaseSize = 50;
constexpr float kBaseScale = 0.9f;
constexpr float kGap = 2.5f;

// Small outlined text, with the line height cut to 0.6 of the font's own so that two-line captions
// fit on a tile.
engine::Label* smallText(const std::string& text, const engine::Color4B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(text, StatusAvatarSlot::kFont, 10);
    if (!label)
        return nullptr;
    label->enableOutline(outline, 1);
    label->setAlignment(engine::TextHAlignment::Center);
    label->setLineHeight(label->getLineHeight() * 0.6f);
    return label;
}

// A picture with a caption over it, centred in `base`.
engine::Node* captioned(engine::Node* base, const char* picture, const std::string& text, const engine::Color4B& outline)
{
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (!sprite)
        return nullptr;
    sprite->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
    base->addChild(sprite);
    // The caption is a child of the picture and so moves and scales with it. If the text cannot be
    // made, the picture is still returned and can still be tapped.
    if (engine::Label* label = smallText(text, outline)) {
        label->setName("text");
        label->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
        sprite->addChild(label);
    }
    return sprite;
}

// Draws a released slot, occupied or not: without appearance data a default look is used. `slot`
// must not be null.
engine::Node* roundThumbnail(engine::Node* base, const UserAvatarSlot* slot)
{
    engine::Sprite* mount = engine::Sprite::create(kMount);
    if (!mount)
        return nullptr;
    const engine::Vec2 centre(base->getContentSize().width / 2, base->getContentSize().height / 2 - 1);
    // The scale also applies to the thumbnail and the frame, which are children of the mount: the
    // frame's 1.1 becomes 0.825 within the tile.
    mount->setScale(0.75f);
    mount->setPosition(centre);
    base->addChild(mount);
    const AvatarAppearanceData look = slot->getAppear() ? slot->getAppear()->getAvatarAppearanceData() : AvatarAppearanceData {};
    if (engine::Sprite* thum = AvatarThum::makeThum(slot->getAvatarId(), kMount, look)) {
        thum->setPosition(mount->getContentSize().width / 2, mount->getContentSize().height / 2);
        mount->addChild(thum);
    }
    if (engine::Sprite* frame = engine::Sprite::create(kFrame)) {
        frame->setScale(1.1f);
        frame->setPosition(mount->getContentSize().width / 2, mount->getContentSize().height / 2);
        mount->addChild(frame);
    }
    // The test for 0 keeps an empty slot from being marked. The mark goes on the tile and not on
    // the mount, so the mount's 0.75 does not shrink it.
    if (slot->getAvatarId() != 0 && slot->getAvatarId() == UserData::getInstance()->getAvatarId()) {
        if (engine::Sprite* inUse = engine::Sprite::create("Parts/Status/IconInUseRed.png")) {
            inUse->setName("in_use");
            inUse->setScale(0.55f);
            inUse->setPosition(base->getContentSize().width - 8, base->getContentSize().height - 6);
            base->addChild(inUse, 5);
        }
    }
    return mount;
}

} // namespace

StatusAvatarSlotThum* StatusAvatarSlotThum::create(const std::map<std::uint8_t, UserAvatarSlot*>& slots)
{
    auto* panel = new StatusAvatarSlotThum();
    return engine::autoreleaseIfInitialised(panel, panel->init(slots));
}

bool StatusAvatarSlotThum::init(const std::map<std::uint8_t, UserAvatarSlot*>& slots)
{
    if (!engine::Node::init())
        return false;
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    engine::Scale9Sprite* frame = Layout::makeWindowTabThickSingleLineYellow({ width, 80 });
    engine::Scale9Sprite* inner = Layout::makeGrayWheel({ width - 10, 60 });
    m_row = engine::Node::create();
    // A missing window part fails the whole panel, while a missing title, tile or picture further
    // down just leaves a gap.
    if (!frame || !inner || !m_row)
        return false;
    frame->setPosition(width / 2, 40);
    addChild(frame);
    frame->addChild(inner);
    inner->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    if (engine::Sprite* title = engine::Sprite::create("Parts/Status/TextAvatarList.png")) {
        title->setAnchorPoint({ 0.0f, 0.5f });
        title->setPosition(0, inner->getContentSize().height);
        inner->addChild(title, 2);
    }

    const std::uint8_t count = DefineUtil::getDefine().DEF_MAX_AVATAR_SLOT;
    // The distance from one tile to the next: 50 * 0.9 + 2.5 = 47.5.
    const float step = kBaseSize * kBaseScale + kGap;
    // The counter is 8 bits wide. With a count of 255, `i <= count` would always hold, so the loop
    // ends when the counter wraps to 0.
    for (std::uint8_t i = 1; i <= count && i != 0; ++i) {
        engine::Scale9Sprite* base = Layout::makeDarkBrownBase({ kBaseSize, kBaseSize });
        if (!base)
            continue;
        base->setScale(kBaseScale);
        // The tag is the slot number, by which getSlotBase finds the tile again.
        base->setTag(i);
        // The position is the tile's centre: slot 1 sits at 22.5 and slot 2 at 70. As it depends
        // on the number alone, a skipped tile leaves its place empty and does not shift the
        // others.
        base->setPosition(step * (i - 1) + kBaseSize * kBaseScale / 2, 0);
        m_row->addChild(base);
        const auto found = slots.find(i);
        // A number absent from the map and one mapped to null are treated alike, as a slot still
        // to be bought.
        const UserAvatarSlot* slot = found == slots.end() ? nullptr : found->second;
        engine::Node* picture = nullptr;
        if (!slot)
            picture = captioned(base, "Parts/General/ButtonPlusBlue.png", "枠購入\nで拡張", NamedColor::DEEPBLUE_4B);
        else if (slot->getReleaseRank() > 0)
            picture = captioned(base, "Parts/General/ButtonCrossRed.png",
                "Rank" + std::to_string(slot->getReleaseRank()) + "\nで拡張", NamedColor::DEEPRED_4B);
        else
            picture = roundThumbnail(base, slot);
        if (picture) {
            picture->setName("picture");
            // All three kinds of tile report their number, so the receiver has to tell them apart.
            // The callback is looked up at the tap and may be set after creation.
            TouchNode::addTouchNode(picture, [this, i](engine::Ref*) {
                if (m_callbackTouch)
                    m_callbackTouch(i);
            },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
        }
        if (engine::Label* no = smallText("No." + std::to_string(i), NamedColor::BLACK_4B)) {
            no->setName("no");
            no->setPosition(kBaseSize / 2, -6);
            base->addChild(no);
        }
    }
    // The row is centred in the inner frame.
    const float rowWidth = count == 0 ? 0 : step * count - kGap;
    m_row->setPosition((inner->getContentSize().width - rowWidth) / 2, inner->getContentSize().height / 2 + 4);
    inner->addChild(m_row);
    setContentSize({ width, 80 });
    setAnchorPoint({ 0.5f, 0.5f });
    return true;
}

// Null for a number outside the row or a tile that could not be made.
engine::Node* StatusAvatarSlotThum::getSlotBase(std::uint8_t slotNo) const
{
    return m_row ? m_row->getChildByTag(slotNo) : nullptr;
}

StatusAvatarSlotAppear* StatusAvatarSlotAppear::create(const AvatarAppearanceData& appearance)
{
    auto* panel = new StatusAvatarSlotAppear();
    return engine::autoreleaseIfInitialised(panel, panel->init(appearance));
}

bool StatusAvatarSlotAppear::init(const AvatarAppearanceData& appearance)
{
    if (!engine::Node::init())
        return false;
    engine::Sprite* bg = engine::Sprite::create(kBg);
    if (!bg)
        return false;
    const engine::Size bgSize = bg->getContentSize();
    // The frame is asked to be 1% larger than the background, so a 200 by 300 picture gets 202 by
    // 303 and the frame's edge lies just outside it.
    engine::Scale9Sprite* frame = Layout::makeSmallSquareMountYellowTransparency({ bgSize.width * 1.01f, bgSize.height * 1.01f });
    if (!frame)
        return false;
    const engine::Size size = frame->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    // The background must be in place before the rig is added, because its bounding box, in this
    // panel's coordinates, becomes the clip area.
    bg->setPosition(centre);
    addChild(bg);
    // Without a rig the panel still succeeds and shows the empty background in its frame.
    if (AvatarAnim* rig = StatusAvatarSlot::addClippedAvatar(this, bg->getBoundingBox(), centre, 1.25f))
        rig->changeAppearance(appearance);
    frame->setPosition(centre);
    // Drawn above the background and the clipped figure, which both have the default order 0.
    addChild(frame, 2);
    setContentSize(size);
    setAnchorPoint({ 0.5f, 0.5f });
    return true;
}
