/*
 * Shows a round avatar thumbnail that reacts to touches and can open the avatar's detail scene.
 * init stacks the mount, the bust, the frame and the weapon icon, and adds a touch node for a real
 * avatar id. A tap without a callback of the caller's own runs through callbackThumSelect to
 * changeAvatarDetailScene, which pushes the scene made by the registered builder. A static flag,
 * shared by all thumbnails, stays set for a short time around that change, and a timer or the
 * destructor clears it.
 */
#include "avatar/AvatarThumTouch.h"

#include "avatar/AvatarThum.h"
#include "avatar/data/UserAvatar.h"

#include "data/UserData.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

constexpr float kWeaponIconScale = 0.5f;
constexpr float kWeaponIconInset = 9;

AvatarThumTouch::StatusSceneBuilder& statusSceneBuilder()
{
    // A local static is constructed at first use, so a builder can be registered at any point of
    // start-up. Until then it is empty and no scene is pushed.
    static AvatarThumTouch::StatusSceneBuilder s_builder;
    return s_builder;
}

} // namespace

bool AvatarThumTouch::_changeAvatarDetailSceneFlg = false;

void AvatarThumTouch::setStatusSceneBuilder(StatusSceneBuilder builder)
{
    statusSceneBuilder() = std::move(builder);
}

AvatarThumTouch* AvatarThumTouch::create(std::uint32_t avatarId, std::uint8_t kind, std::uint8_t weaponKind,
    const AvatarAppearanceData& data, const std::string& mount, const std::string& frame, const Callback& tap,
    const Callback& longTap, const Callback& touchEnd)
{
    auto* node = new AvatarThumTouch();
    return engine::autoreleaseIfInitialised(
        node, node->init(avatarId, kind, weaponKind, data, mount, frame, tap, longTap, touchEnd));
}

AvatarThumTouch* AvatarThumTouch::create(std::uint32_t avatarId, const AvatarAppearanceData& data,
    const std::string& mount, const std::string& frame, const Callback& tap, const Callback& longTap,
    const Callback& touchEnd)
{
    return create(avatarId, 0, 0, data, mount, frame, tap, longTap, touchEnd);
}

AvatarThumTouch* AvatarThumTouch::create(std::uint32_t avatarId, const AvatarAppearanceData& data,
    std::uint8_t weaponKind, const std::string& mount, const std::string& frame, const Callback& tap,
    const Callback& longTap, const Callback& touchEnd)
{
    return create(avatarId, 0, weaponKind, data, mount, frame, tap, longTap, touchEnd);
}

bool AvatarThumTouch::init(std::uint32_t avatarId, std::uint8_t kind, std::uint8_t weaponKind,
    const AvatarAppearanceData& data, const std::string& mount, const std::string& frame, const Callback& tap,
    const Callback& longTap, const Callback& touchEnd)
{
    if (!Node::init())
        return false;
    std::string mountPath = mount;
    m_thumBg = engine::Sprite::create(mountPath);
    if (!m_thumBg) {
        // The path is replaced along with the sprite, so the bust below is clipped by, and cached
        // under, the mount really shown.
        mountPath = AvatarThum::kDefaultMount;
        m_thumBg = engine::Sprite::create(mountPath);
    }
    if (!m_thumBg)
        return false;
    // The tag carries the avatar id, which callbackThumSelect casts back from the node it is
    // given. Ids above the int range survive the round trip: 3000000000 becomes -1294967296 and
    // then 3000000000 again.
    m_thumBg->setTag(static_cast<int>(avatarId));
    const engine::Size size = m_thumBg->getContentSize();
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_thumBg->setPosition(size.width / 2, size.height / 2);
    addChild(m_thumBg);

    m_thum = AvatarThum::makeThumOverride(avatarId, kind, mountPath, data);
    m_thum->setPosition(size.width / 2, size.height / 2);
    m_thumBg->addChild(m_thum);

    // Id 0 gets no touch node, which is why the other methods test m_touchNode before they use it.
    if (avatarId != 0) {
        m_touchNode = TouchNode::addTouchNode(m_thumBg, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
        // A callback from the caller replaces the default instead of running beside it, so it has
        // to open the detail scene itself if that is wanted.
        m_touchNode->setSingleTouchCallback(tap ? tap : [this](engine::Ref* touched) { callbackThumSelect(touched); });
        m_touchNode->setLongTouchCallback(
            longTap ? longTap : [this](engine::Ref* touched) { callbackThumSelectLong(touched); });
        m_touchNode->setTouchEndedCallback(touchEnd);
        m_touchNode->setSwallowTouch(true);
        m_touchNode->setScaleFlg(false, 0, 1.2f);
    }

    UserAvatar* current = UserAvatar::createWithNowAvatar();
    // The current player's avatar gets kOwnFrame whatever frame the caller asked for.
    const bool own = avatarId != 0 && current && current->getAvatarId() == avatarId;
    m_frame = engine::Sprite::create(own ? std::string(kOwnFrame) : frame);
    // The frame is optional: a path that gives no sprite leaves the thumbnail without one, and
    // init still succeeds.
    if (m_frame) {
        m_frame->setPosition(size.width / 2, size.height / 2);
        m_thumBg->addChild(m_frame);
    }

    // Kind 0 means no icon. On a mount 60 wide the icon's centre lies at (51, 9), near the lower
    // right corner; being added last, it is drawn over bust and frame.
    if (weaponKind != 0) {
        if (engine::Sprite* icon = Thum::getWeaponKindIcon(weaponKind)) {
            icon->setScale(kWeaponIconScale);
            icon->setPosition(size.width - kWeaponIconInset, kWeaponIconInset);
            m_thumBg->addChild(icon);
        }
    }
    return true;
}

AvatarInfoLayer::Thum AvatarThumTouch::makeInfoPanelThum(std::uint32_t ownerId, const std::any& appearance,
    std::uint8_t weaponKind, const std::string& mount, const std::string& frame)
{
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing; a default appearance is then drawn.
    const auto* data = std::any_cast<AvatarAppearanceData>(&appearance);
    AvatarThumTouch* thum = create(
        ownerId, data ? *data : AvatarAppearanceData(), weaponKind, mount, frame, nullptr, nullptr, nullptr);
    if (!thum)
        return {};
    return { thum, thum->getThumBg() };
}

void AvatarThumTouch::setTouchNodeTag(int tag)
{
    if (m_touchNode)
        m_touchNode->setTag(tag);
}

void AvatarThumTouch::callbackThumSelect(engine::Ref* touched)
{
    // Also covers a null pointer, for which the cast gives null and nothing happens.
    if (auto* node = dynamic_cast<engine::Node*>(touched))
        changeAvatarDetailScene(static_cast<std::uint32_t>(node->getTag()));
}

void AvatarThumTouch::callbackThumSelectLong(engine::Ref* touched)
{
    callbackThumSelect(touched);
}

void AvatarThumTouch::changeAvatarDetailScene(std::uint32_t avatarId)
{
    // The running touch is cancelled before another scene covers this node.
    if (m_touchNode)
        m_touchNode->touchCancell();
    // Set before the builder runs, so code called from it already sees the change under way. It is
    // set even if no scene results, and the timer clears it then too.
    _changeAvatarDetailSceneFlg = true;
    if (const StatusSceneBuilder& builder = statusSceneBuilder()) {
        if (engine::Scene* scene = builder(avatarId, avatarId == UserData::getInstance()->getAvatarId()))
            engine::Director::getInstance()->pushScene(scene);
    }
    // Marks this node as the one that has to clear the shared flag.
    m_flagPending = true;
    scheduleOnce(
        [this](float) {
            m_flagPending = false;
            _changeAvatarDetailSceneFlg = false;
        },
        kFlagSeconds, kScheduleKey);
}

AvatarThumTouch::~AvatarThumTouch()
{
    // A node destroyed before its timer has fired would otherwise leave the flag set; a node with
    // nothing pending must not touch it, as another thumbnail may have set it.
    if (m_flagPending)
        _changeAvatarDetailSceneFlg = false;
}
