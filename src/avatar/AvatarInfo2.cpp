/*
 * Fills a user's information card from a layout file whose children are found by tag. The init
 * loads the layout, finds the panel under tag 1, then places the thumbnail, texts and check mark
 * in it before attaching the layout to this node. Only the layout and its panel are required;
 * another missing child just leaves its part of the card out. The check mark and the thumbnail's
 * touch range can be changed later through the members kept by the init.
 */
#include "avatar/AvatarInfo2.h"

#include "avatar/AvatarThumTouch.h"
#include "avatar/data/AvatarAppear.h"
#include "avatar/data/UserAvatar.h"
#include "core/Str.h"
#include "ui/TouchNode.h"
#include "ui/Thum.h"

#include "engine/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kMount = "Parts/Thum/RoundThumbnailMountBlue.png";
constexpr const char* kFrame = "Parts/Thum/RoundThumbnailFrameBlue.png";

// A missing tag or a child that is not a text is skipped, because dynamic_cast gives null for
// both.
void setText(engine::Node* panel, int tag, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::ui::Text*>(panel->getChildByTag(tag)))
        label->setString(text);
}

AvatarThumTouch* makeThum(std::uint32_t ownId, AvatarAppear* appear)
{
    // Without an appearance the thumbnail gets default data rather than failing.
    const AvatarAppearanceData data = appear ? appear->getAvatarAppearanceData() : AvatarAppearanceData {};
    return AvatarThumTouch::create(ownId, data, kMount, kFrame, nullptr, nullptr, nullptr);
}

} // namespace

AvatarInfo2* AvatarInfo2::create(std::uint32_t ownId, AvatarAppear* appear, std::uint8_t weaponKind,
    std::uint16_t rank, std::int32_t lastLogin, const std::string& name, const std::string& comment, bool checkFlg)
{
    auto* panel = new AvatarInfo2();
    return engine::autoreleaseIfInitialised(
        panel, panel->init(ownId, appear, weaponKind, rank, lastLogin, name, comment, checkFlg));
}

engine::Node* AvatarInfo2::createCsb()
{
    return engine::layout::createNode(kLayout);
}

engine::Size AvatarInfo2::getCsbSize()
{
    // Builds a whole layout just to read its size, on every call; a layout that cannot be loaded
    // gives a default size.
    engine::Node* layout = createCsb();
    return layout ? layout->getContentSize() : engine::Size();
}

std::string AvatarInfo2::cutComment(const std::string& comment)
{
    // A comment of exactly kCommentMax passes unchanged. One longer keeps its first kCommentMax
    // characters and gains the two ellipsis characters, so the result may exceed the limit by two.
    if (Str::getStringNum(comment) <= kCommentMax)
        return comment;
    const Str::StringList characters = Str::splitChar(comment);
    std::string cut;
    // Joins whole entries of the split list instead of cutting bytes; the second bound covers a
    // list shorter than the count suggested.
    for (std::size_t i = 0; i < kCommentMax && i < characters.size(); ++i)
        cut += characters[i];
    return cut + "……";
}

bool AvatarInfo2::init(std::uint32_t ownId, AvatarAppear* appear, std::uint8_t weaponKind, std::uint16_t rank,
    std::int32_t lastLogin, const std::string& name, const std::string& comment, bool checkFlg)
{
    if (!Node::init())
        return false;
    m_layout = createCsb();
    m_panel = m_layout ? m_layout->getChildByTag(1) : nullptr;
    // changeCheck uses the panel without a test, so a card without one must fail here.
    if (m_panel == nullptr)
        return false;
    const engine::Size size = m_layout->getContentSize();
    // Anchored in the middle and placed at half its size, the layout exactly fills this node,
    // which takes the same size below.
    m_layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_layout->setIgnoreAnchorPointForPosition(false);
    m_layout->setPosition(size.width / 2, size.height / 2);
    if (engine::Node* holder = m_panel->getChildByTag(2)) {
        // The holder supplies the position; the thumbnail itself becomes a child of the panel,
        // under tag 2.
        const engine::Vec2 place = holder->getPosition();
        holder->removeChildByTag(2);
        m_thum = makeThum(ownId, appear);
        if (m_thum) {
            m_thum->setPosition(place);
            m_panel->addChild(m_thum, 0, 2);
            if (engine::Sprite* icon = Thum::getWeaponKindIcon(weaponKind)) {
                const engine::Size thum = m_thum->getContentSize();
                icon->setScale(0.5f);
                // For a 100 by 100 thumbnail the icon lands at (36, -34) from its origin.
                icon->setPosition(thum.width * 0.36f, -(thum.height * 0.34f));
                m_thum->addChild(icon);
            }
        }
    }
    setText(m_panel, 4, "Rank" + std::to_string(rank));
    setText(m_panel, 3, UserAvatarStatusOther::getLastLoginDateString(lastLogin));
    setText(m_panel, 5, name);
    setText(m_panel, 6, cutComment(comment));
    changeCheck(checkFlg);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    addChild(m_layout);
    return true;
}

// Tags 7 and 8 are two pictures of the same box, shown in turn, so one call always sets both to
// opposite states.
void AvatarInfo2::changeCheck(bool flag)
{
    if (engine::Node* unchecked = m_panel->getChildByTag(7))
        unchecked->setVisible(!flag);
    if (engine::Node* checked = m_panel->getChildByTag(8))
        checked->setVisible(flag);
}

void AvatarInfo2::setEffectiveRangeNode(engine::Node* node)
{
    // Does nothing when the init made no thumbnail or the thumbnail has no touch node.
    if (m_thum && m_thum->getTouchNode())
        m_thum->getTouchNode()->setEffectiveRangeNode(node);
}
