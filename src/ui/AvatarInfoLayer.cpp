/*
 * Lays out an avatar panel: a thumbnail on the left of a yellow frame, with three lines of text
 * beside it. The thumbnail comes from a builder shared by all panels, or from a local placeholder
 * when the builder is unset or returns no node. Everything hangs below the frame, so one colour
 * change in changeGray() can tint the whole panel. The owner id and appearance are only passed on
 * to the builder during init().
 */
#include "ui/AvatarInfoLayer.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <new>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr engine::Color4B kPowerColor { 151, 68, 0, 255 };

// Made on first use, so the builder can be installed at any point of the start-up. It is empty
// until then, and init() tests it before calling.
AvatarInfoLayer::ThumSource& thumSource()
{
    static AvatarInfoLayer::ThumSource s_source;
    return s_source;
}

// The empty mount with its frame, for want of the avatar feature's builder.
AvatarInfoLayer::Thum placeholderThum()
{
    engine::Sprite* mount = engine::Sprite::create(AvatarInfoLayer::kThumMount);
    if (mount == nullptr)
        mount = engine::Sprite::create();
    if (engine::Sprite* frame = engine::Sprite::create(AvatarInfoLayer::kThumFrame)) {
        const engine::Size& size = mount->getContentSize();
        frame->setPosition(size.width / 2, size.height / 2);
        mount->addChild(frame);
    }
    // The mount serves as both thumbnail and background, so changeGray() tints the placeholder
    // too.
    return { mount, mount };
}

// The anchor is at the middle of the left edge: x is where the text starts, whatever its length,
// and y is the centre of the line.
engine::Label* columnLabel(const std::string& text, float fontSize, float x, float y)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, fontSize);
    label->setLineHeight(label->getDefaultLineHeight() * 0.5f);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    label->setPosition(x, y);
    return label;
}

} // namespace

void AvatarInfoLayer::setThumSource(ThumSource source)
{
    // Affects only panels created afterwards; existing ones keep the thumbnail they were built
    // with.
    thumSource() = std::move(source);
}

AvatarInfoLayer* AvatarInfoLayer::create(std::uint32_t ownerId, std::any appearance, std::uint8_t frameKind,
    std::uint16_t rank, const std::string& name, std::uint32_t totalPower)
{
    auto* layer = new (std::nothrow) AvatarInfoLayer();
    if (layer == nullptr)
        return nullptr;
    return engine::autoreleaseIfInitialised(
        layer, layer->init(ownerId, appearance, frameKind, rank, name, totalPower));
}

bool AvatarInfoLayer::init(std::uint32_t ownerId, const std::any& appearance, std::uint8_t frameKind,
    std::uint16_t rank, const std::string& name, std::uint32_t totalPower)
{
    if (!Node::init())
        return false;
    engine::Scale9Sprite* frame = Layout::makeSelectYellowFrame(kSize);
    // Without the cascade the grey tint would stop at the frame and leave the labels in full
    // colour.
    frame->setCascadeColorEnabled(true);
    const engine::Size frameSize = frame->getContentSize();
    frame->setPosition(frameSize.width / 2, frameSize.height / 2);
    m_base = frame;

    if (thumSource())
        m_thum = thumSource()(ownerId, appearance, frameKind, kThumMount, kThumFrame);
    // The whole pair is replaced, so a background returned without a thumbnail is not used.
    if (m_thum.thum == nullptr)
        m_thum = placeholderThum();
    const float thumWidth = m_thum.thum->getContentSize().width;
    // Leaves a margin of 6 to the left of the thumbnail. A width of 50 puts its centre at 6 + 25 =
    // 31, and the text then starts at 31 + 25 + 5 = 61.
    m_thum.thum->setPosition(6 + thumWidth / 2, frameSize.height / 2);
    if (m_thum.background != nullptr)
        m_thum.background->setCascadeColorEnabled(true);
    frame->addChild(m_thum.thum);

    const float x = m_thum.thum->getPositionX() + thumWidth / 2 + 5;
    // The three lines are 16 points apart around the middle: in a frame 61 high they are centred
    // at 46.5, 30.5 and 14.5.
    const float middle = frameSize.height / 2;
    engine::Label* rankLabel = columnLabel("Rank" + std::to_string(rank), 13, x, middle + 16);
    rankLabel->enableOutline(NamedColor::DEEPBLUE_4B, 1);
    frame->addChild(rankLabel);
    // A long name runs past the frame's edge rather than being cut.
    engine::Label* nameLabel = columnLabel(name, 12, x, middle);
    nameLabel->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    frame->addChild(nameLabel);
    engine::Label* powerLabel = columnLabel("総合力：" + std::to_string(totalPower), 10, x, middle - 16);
    powerLabel->setTextColor(kPowerColor);
    frame->addChild(powerLabel);

    // The panel is placed by its centre. Until the caller moves it, its lower left corner lies on
    // the parent's origin.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setPosition(frameSize.width / 2, frameSize.height / 2);
    setContentSize(frameSize);
    addChild(frame);
    return true;
}

void AvatarInfoLayer::changeGray()
{
    m_base->setColor(NamedColor::GRAY);
    // A builder may return a thumbnail without a background, so the pointer is tested here as in
    // init().
    if (m_thum.background != nullptr)
        m_thum.background->setColor(NamedColor::GRAY);
}
