/*
 * Keeps every member of a walking room as an avatar and a guardian in two maps keyed by avatar id,
 * with the nodes themselves hanging under the background. Socket callbacks and drawAvatar add,
 * move or animate figures, and the frame update then removes departed ones, lets guardians follow
 * and reassigns depths. The own pair sits in the same maps, but its walk is carried out by the
 * background, so its moves are read from there and the handlers for entries, walks, motions and
 * departures skip its id. A successful init has to come before the other instance calls, which
 * rely on the background, the own figures and the login queue.
 */
#include "room/screens/RoomCommon.h"

#include "avatar/AvatarAnim.h"
#include "avatar/AvatarAnimLobby.h"
#include "avatar/AvatarStatus.h"
#include "avatar/data/AvatarAppear.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "core/ServerResponseRange.h"
#include "data/UserData.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guild/data/GuildMainData.h"
#include "profile/data/OtherStatusManager.h"
#include "room/screens/ChatBase.h"
#include "room/screens/ChatView.h"
#include "room/screens/RoomBgBase.h"
#include "room/screens/RoomChatBalloon.h"
#include "room/screens/RoomLogin.h"
#include "room/screens/RoomStep.h"
#include "ui/CommentBalloon.h"
#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

engine::Size visibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Vec2 visibleOrigin()
{
    return engine::Director::getInstance()->getVisibleOrigin();
}

bool walks(const engine::Vec2& move)
{
    return move.x != 0 || move.y != 0;
}

} // namespace

RoomCommon* RoomCommon::create(SocketNameSpace nameSpace, const engine::Rect& field, std::uint32_t bgId)
{
    auto* room = new RoomCommon();
    return engine::autoreleaseIfInitialised(room, room->init(nameSpace, field, bgId));
}

RoomCommon::~RoomCommon()
{
    disconnectRoom();
    m_leaveCallback = nullptr;
    // The statuses of the players met here are downloaded again next time.
    OtherStatusManager::delInstance();
}

std::vector<std::string> RoomCommon::getImageFiles(SocketNameSpace nameSpace)
{
    std::vector<std::string> files;
    // The lobby is the starting value, so only the guild and waiting branches set the place; an
    // unknown namespace returns an empty list before the shared pictures are added.
    ChatUtil::ChatPlace place = ChatUtil::ChatPlace::Lobby;
    if (nameSpace == SocketNameSpace::Lobby) {
        files.push_back(RoomBgLobby::kDefaultPicture);
    } else if (nameSpace == SocketNameSpace::Guild) {
        files.push_back(RoomBgGuild::kDefaultPicture);
        place = ChatUtil::ChatPlace::GuildRoom;
    } else if (nameSpace == SocketNameSpace::BattleWait) {
        place = ChatUtil::ChatPlace::BattleWait;
    } else {
        return files;
    }
    // The room's avatars walk in the lobby figure, in the loading look until
    // their looks are in.
    const std::vector<std::string> figure = AvatarAnimLobby::getImageFiles();
    files.insert(files.end(), figure.begin(), figure.end());
    const std::vector<std::string> loading = AvatarAnim::getLoadingImageFiles();
    files.insert(files.end(), loading.begin(), loading.end());
    const std::vector<std::string> chat = ChatView::getImageFiles(place);
    files.insert(files.end(), chat.begin(), chat.end());
    return files;
}

void RoomCommon::loadImagesAhead(SocketNameSpace nameSpace)
{
    if (nameSpace == SocketNameSpace::Lobby || nameSpace == SocketNameSpace::Guild)
        Layout::loadTextureCacheAhead(getImageFiles(nameSpace));
}

bool RoomCommon::init(SocketNameSpace nameSpace, const engine::Rect& field, std::uint32_t bgId)
{
    if (!Layer::init())
        return false;
    m_nameSpace = nameSpace;
    m_field = field;
    m_pendingTap = {};
    // Stays empty in the waiting room, where the plate shows rank and power instead of a guild.
    std::string guildName;
    switch (nameSpace) {
    case SocketNameSpace::Lobby:
        m_bg = RoomBgLobby::create();
        guildName = GuildMainData::getInstance()->getData().guild_name;
        break;
    case SocketNameSpace::Guild:
        m_bg = RoomBgGuild::create();
        guildName = GuildMainData::getInstance()->getData().guild_name;
        break;
    case SocketNameSpace::BattleWait:
        m_bg = RoomBgQuestStartingWait::create(bgId);
        break;
    default:
        return false;
    }
    if (!m_bg)
        return false;
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    // Placed and attached before any figure is made, because getAvatarRandPos converts screen
    // points through this node and needs its final transform.
    m_bg->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(m_bg, 0);

    const engine::RefPtr<UserAvatar> model(UserAvatar::createWithNowAvatar());
    if (!model)
        return false;
    const std::uint32_t ownId = UserData::getInstance()->getOwnId();
    const bool waiting = nameSpace == SocketNameSpace::BattleWait;
    m_myAvatar = RoomAvatar::create(this, ownId, model->getAvatarId(), model->getAvatarName(), model->getRank(),
        static_cast<std::uint32_t>(model->getTotalPower()), waiting ? getOwnEquipKind() : 0, 0, 0, guildName, 0, 0);
    if (!m_myAvatar)
        return false;
    m_myAvatar->setAppear(waiting ? AvatarData::getAppearanceDataBattleView() : AvatarData::getAppearanceData());
    m_bg->addChild(m_myAvatar, kAvatarDepth);
    // Registered like any other member, so findAvatar, the chat balloons, the guardian follow and
    // the depth ordering reach the own avatar without a separate path.
    m_avatars[m_myAvatar->getAvatarId()] = m_myAvatar;
    m_myAvatar->setPosition(getAvatarRandPos());
    // Both own figures stay hidden until viewStart shows them.
    m_myAvatar->setVisible(false);

    MyUserGuardianManager* guardians = MyUserGuardianManager::create();
    addChild(guardians);
    UserGuardian* main = guardians->getMainData();
    m_myGuardian = RoomGuardian::create(this, ownId, m_myAvatar->getAvatarId(), main);
    m_bg->addChild(m_myGuardian, kGuardianDepth);
    m_guardians[m_myAvatar->getAvatarId()] = m_myGuardian;
    // The same offset as in placePair, so the pair starts in the arrangement that other members
    // get.
    m_myGuardian->setPosition(m_myAvatar->getPosition() - RoomBgBase::kGuardianShiftPos);
    m_myGuardian->setVisible(false);

    m_login = RoomLogin::create();
    addChild(m_login);
    // Frame updates begin only now, when the background, both own figures and the login queue that
    // update works on are in place.
    scheduleUpdate();
    m_leaveCallback = nullptr;
    return true;
}

// The namespace is recorded in every room, since walks and motions are sent on it. The parent is
// handed to connectRoom, so the layer has to be added to its screen before this call.
void RoomCommon::connectStart()
{
    setSocketNameSpace(m_nameSpace);
    if (m_nameSpace != SocketNameSpace::BattleWait)
        connectRoom(getParent());
}

void RoomCommon::viewStart()
{
    scheduleOnce(
        [this](float) {
            // A field tap during the half second may already have started a walk. It is ended
            // here, on the background for the avatar and on the guardian itself, so that the login
            // motions play on the spot.
            m_bg->stopMove();
            m_myGuardian->stopMove();
            m_myAvatar->setVisible(true);
            m_myAvatar->playMotionLogin(false, nullptr);
            m_myGuardian->setVisible(true);
            m_myGuardian->playMotionLogin(false);
        },
        0.5f, kViewStartKey);
}

engine::Vec2 RoomCommon::getFixedMoveAmount(const engine::Vec2& move)
{
    return roomstep::fixedMoveAmount(move);
}

// Picks a spot in a box around the screen's middle, 20 points up. In a lobby 640 wide, w is 192,
// so rx runs from 0 to 384 and x from 128 to 512 plus the origin; with h at 90, y spans 90 points
// to either side of its centre.
engine::Vec2 RoomCommon::getAvatarRandPos() const
{
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    const bool waiting = m_nameSpace == SocketNameSpace::BattleWait;
    const float w = visible.width * (waiting ? 0.34f : 0.3f);
    const float h = waiting ? 85.0f : 90.0f;
    engine::Random& random = engine::Random::shared();
    // The + 1 makes both ends of the span reachable: a remainder of 385 possible values covers 0
    // to 384.
    const std::int32_t rx = random.uniformInt(0, 2147483647) % static_cast<std::int32_t>(2 * w + 1);
    const std::int32_t ry = random.uniformInt(0, 2147483647) % static_cast<std::int32_t>(2 * h + 1);
    const engine::Vec2 screen { visible.width * 0.5f + static_cast<float>(rx) - w + origin.x,
        20 + visible.height * 0.5f + static_cast<float>(ry) - h + origin.y };
    // The box is laid out on the screen and only then converted, so the spot is in view even when
    // the background has scrolled.
    return m_bg->convertToNodeSpace(screen);
}

// Gives the point where the current walk will end, not where the figure stands: at x 100 with 40
// still to go it returns 140. Standing still, both moves add nothing.
engine::Vec2 RoomCommon::getAvatarPos()
{
    // The own avatar is walked by the field: its rest of move is the field's.
    return m_myAvatar->getPosition() + m_bg->getMove() + m_myAvatar->getMove();
}

std::uint8_t RoomCommon::getAvatarMotion()
{
    return m_myAvatar->getNowPlayMotion();
}

void RoomCommon::onRoomSocketReady()
{
    connectEnd();
}

// Null for an id without a figure. The map holds the reference, so the raw pointer should not be
// kept across a removal; look it up again by id instead.
RoomAvatar* RoomCommon::findAvatar(std::uint32_t avatarId) const
{
    const auto found = m_avatars.find(avatarId);
    return found == m_avatars.end() ? nullptr : found->second.get();
}

RoomGuardian* RoomCommon::findGuardian(std::uint32_t avatarId) const
{
    const auto found = m_guardians.find(avatarId);
    return found == m_guardians.end() ? nullptr : found->second.get();
}

// Translates the motion an avatar enters with into one for its guardian: an avatar entering in Bow
// or Sit brings a guardian in Jump. Values not listed pass through with the same number.
std::uint8_t RoomCommon::guardianEntryMotion(std::uint8_t motion)
{
    switch (motion) {
    case RoomAvatar::Dance1:
        return RoomGuardian::Healthy;
    case RoomAvatar::Jump:
    case RoomAvatar::Bow:
    case RoomAvatar::Awkward:
    case RoomAvatar::Dance2:
    case RoomAvatar::Sit:
        return RoomGuardian::Jump;
    default:
        return motion;
    }
}

// Detaches each node before erasing its entry, because the erase drops the map's reference and the
// pointer may be invalid afterwards. Either figure may be missing. The login queue is not touched,
// so callers erase the id there themselves.
void RoomCommon::removeFigures(std::uint32_t avatarId)
{
    if (RoomGuardian* guardian = findGuardian(avatarId)) {
        guardian->removeFromParentAndCleanup(true);
        m_guardians.erase(avatarId);
    }
    if (RoomAvatar* avatar = findAvatar(avatarId)) {
        avatar->removeFromParentAndCleanup(true);
        m_avatars.erase(avatarId);
    }
}

// Expects that the id has no guardian yet, since overwriting the map entry would not detach an old
// node from the background. When null comes back, the avatar goes without a guardian, which the
// other methods allow for by testing findGuardian.
RoomGuardian* RoomCommon::addGuardian(std::uint32_t ownId, std::uint32_t avatarId, const VariantMap& record)
{
    RoomGuardian* guardian = RoomGuardian::create(this, ownId, avatarId, record);
    if (!guardian)
        return nullptr;
    m_bg->addChild(guardian, kGuardianDepth);
    m_guardians[avatarId] = guardian;
    return guardian;
}

// Needs the guardian to be registered already, or only the avatar is placed. The depths set here
// are starting values that the next orderDepths replaces.
void RoomCommon::placePair(RoomAvatar* avatar, const engine::Vec2& pos)
{
    avatar->setPosition(pos);
    avatar->setLocalZOrder(kAvatarDepth);
    if (RoomGuardian* guardian = findGuardian(avatar->getAvatarId())) {
        guardian->setPosition(pos - RoomBgBase::kGuardianShiftPos);
        guardian->setLocalZOrder(kGuardianDepth);
    }
}

void RoomCommon::onRoomEntryAvatar(std::uint32_t ownId, std::uint32_t avatarId, const std::string& name,
    std::uint16_t rank, std::uint32_t totalPoint, AvatarAppear* appear, std::uint8_t equipKind,
    const VariantMap& guardian, std::uint8_t guildUnlockFlg, std::uint8_t guildEntryFlg, const std::string& guildName,
    std::uint8_t partnerUnlockFlg, std::uint8_t partnerEntryFlg, const engine::Vec2& pos, std::uint8_t motion)
{
    // A record without an avatar id is no member: it would show a phantom
    // that no later walk or departure could name.
    if (avatarId == 0 || avatarId == m_myAvatar->getAvatarId())
        return;
    RoomAvatar* avatar = findAvatar(avatarId);
    // The departure handler leaves the figure in the map until its logout motion ends, so a member
    // who returns quickly is still found here.
    if (avatar && avatar->getNowPlayMotion() == RoomAvatar::Logout) {
        // Still leaving: the new entry replaces the leaving figure.
        m_login->eraseData(avatarId);
        removeFigures(avatarId);
        avatar = nullptr;
    }
    // A repeated entry for a figure already shown moves it and renews its plate, but builds
    // nothing new and does not queue another login.
    const bool isNew = avatar == nullptr;
    if (isNew) {
        // A guardian without its avatar is cleared first; otherwise the lookup further down would
        // find it and the guardian of this record would never be made.
        if (RoomGuardian* old = findGuardian(avatarId)) {
            old->removeFromParentAndCleanup(true);
            m_guardians.erase(avatarId);
        }
        avatar = RoomAvatar::create(this, ownId, avatarId, name, rank, totalPoint, equipKind, guildUnlockFlg,
            guildEntryFlg, guildName, partnerUnlockFlg, partnerEntryFlg);
        if (!avatar)
            return;
        avatar->setAppear(appear);
        m_bg->addChild(avatar, kAvatarDepth);
        m_avatars[avatarId] = avatar;
    } else if (avatar->getMove().x != 0 || avatar->getMove().y != 0) {
        // Moved at once: a walk still running would go on from the new spot.
        avatar->stopMove();
    }
    // Also serves an avatar that was already shown without a guardian. It comes before placePair
    // so that both figures are positioned together.
    if (!findGuardian(avatarId))
        addGuardian(ownId, avatarId, guardian);
    placePair(avatar, pos);
    addAvatarParamView(avatar, avatarId, name);
    if (isNew)
        m_login->addPush(avatarId, avatar, findGuardian(avatarId), motion, guardianEntryMotion(motion));
}

// Builds or refreshes a member from nested maps, where a missing number reads as 0 and a missing
// name as empty. A record with avatar id 0 or the own id is dropped before anything is shown.
void RoomCommon::drawAvatar(const VariantMap& member, std::uint32_t hostAvatarId, std::uint8_t team)
{
    const VariantMap data = ServerResponse::getMap(member, AnswerFieldRegistry::kAvatarData);
    const auto u32 = [](const VariantMap& map, const char* key) {
        return static_cast<std::uint32_t>(ServerResponse::getIVal(map, key, 0));
    };
    const std::uint32_t ownId = u32(data, "own_id");
    const std::uint32_t avatarId = u32(data, "avatar_id");
    const std::string name = ServerResponse::getString(data, "avatar_name", "");
    const auto rank = static_cast<std::uint16_t>(ServerResponse::getIVal(data, "rank", 0));
    const std::uint32_t totalPoint = u32(data, "total_point");
    AvatarAppear* appear = AvatarAppear::create(ServerResponse::getMap(data, "appear_data"));
    const auto equipKind = static_cast<std::uint8_t>(ServerResponse::getIVal(data, "equip_kind", 0));
    const auto motion = static_cast<std::uint8_t>(ServerResponse::getIVal(member, "motion", 0));
    engine::Vec2 pos = readAvatarPos(member);
    // Exactly (0, 0) counts as no position given, and the member gets a random spot in view.
    if (pos.x == 0 && pos.y == 0)
        pos = getAvatarRandPos();
    if (avatarId == 0 || avatarId == m_myAvatar->getAvatarId())
        return;
    // A member already on the field is refreshed in place and keeps its position, so repeated
    // member lists do not make figures jump or log in again.
    if (RoomAvatar* shown = findAvatar(avatarId)) {
        shown->setAvatarTotalPoint(totalPoint);
        shown->setEquipKind(equipKind);
        shown->setAppear(appear);
        addAvatarParamView(shown, avatarId, name, hostAvatarId, team, rank, totalPoint);
        return;
    }
    // The guild and partner fields are left blank, because this room's plate is built from rank
    // and total points.
    RoomAvatar* avatar = RoomAvatar::create(this, ownId, avatarId, name, rank, totalPoint, equipKind, 0, 0, "", 0, 0);
    if (!avatar)
        return;
    avatar->setAppear(appear);
    m_bg->addChild(avatar, kAvatarDepth);
    m_avatars[avatarId] = avatar;
    addGuardian(ownId, avatarId, ServerResponse::getMap(member, "guardian_data"));
    placePair(avatar, pos);
    addAvatarParamView(avatar, avatarId, name, hostAvatarId, team, rank, totalPoint);
    m_login->addPush(avatarId, avatar, findGuardian(avatarId), motion, guardianEntryMotion(motion));
}

// The protocol sends a destination while startMove takes a displacement: an avatar at (100, 50)
// told (160, 50) walks by (60, 0). The own id is skipped, as onFieldTap has already started that
// walk.
void RoomCommon::onRoomUpdateAvatarPos(std::uint32_t avatarId, const engine::Vec2& pos, std::uint8_t flip)
{
    if (avatarId == m_myAvatar->getAvatarId())
        return;
    RoomAvatar* avatar = findAvatar(avatarId);
    if (!avatar)
        return;
    avatar->startMove(pos - avatar->getPosition());
    // Set after startMove so that the facing sent by the member has the last word.
    avatar->setFlipX(flip);
    if (RoomGuardian* guardian = findGuardian(avatarId))
        guardian->startMove();
}

void RoomCommon::onRoomUpdateAvatarMotion(std::uint32_t avatarId, std::uint8_t motion)
{
    if (avatarId == m_myAvatar->getAvatarId())
        return;
    if (RoomAvatar* avatar = findAvatar(avatarId)) {
        // The walk is ended first, so the figure does not slide on while the motion plays.
        avatar->stopMove();
        // The guardian is looked up by id when the motion ends rather than captured, since it may
        // have been removed or replaced in the meantime.
        avatar->playMotion(motion, [this, avatarId](std::uint8_t ended) {
            if (RoomGuardian* guardian = findGuardian(avatarId))
                guardian->endUpdateMotion(ended);
        });
        if (RoomGuardian* guardian = findGuardian(avatarId))
            guardian->startUpdateMotion(motion);
    }
    // Reached even when no figure was found. The login queue was handed a motion at entry, and
    // this newer one outdates it.
    m_login->disableMotion(avatarId);
}

// Only starts the departure. The end of the logout motion sets the delete flag, and the next
// update removes the pair, so the figure stays findable until then.
void RoomCommon::onLeaveRoom(std::uint32_t avatarId)
{
    if (avatarId == m_myAvatar->getAvatarId())
        return;
    RoomAvatar* avatar = findAvatar(avatarId);
    // A second departure notice during the logout must not start the motion over.
    if (avatar && avatar->getNowPlayMotion() != RoomAvatar::Logout) {
        avatar->stopMove();
        avatar->removeChildByTag(kPlateTag);
        // The callback is told which motion ended, and only Logout marks the figure for removal;
        // the end of another motion leaves it on the field.
        avatar->playMotionLogout(false, [avatar](std::uint8_t ended) {
            if (ended == RoomAvatar::Logout)
                avatar->setDeleteFlg(true);
        });
        if (RoomGuardian* guardian = findGuardian(avatarId)) {
            guardian->stopMove();
            guardian->playMotionLogout(false);
        }
    }
    // Called for every id but the own one, even without a figure or on a repeated notice, so the
    // receiver has to cope with ids it does not know.
    if (m_leaveCallback)
        m_leaveCallback(avatarId);
}

// Adds to the stored count or replaces it: with 120 stored and 30 given, add leaves 150 and
// otherwise 30 remains. The sum is formed in 64 bits, so it cannot overflow before it is clamped.
void RoomCommon::addFriendPoints(std::int32_t points, bool add)
{
    VariantMap data = AvatarData::readAvatarData();
    // A negative stored count reads as none, as the avatar reads it; the sum
    // stops at the highest holding rather than wrapping.
    const std::int64_t now = add ? std::max(0, ServerResponse::getIVal(data, "friend_pt", 0)) : 0;
    data["friend_pt"] = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(now + points, 0, ServerResponseRange::kHoldingMax));
    // Written before the hook runs, so a screen that rereads the avatar data there gets the new
    // count.
    AvatarData::writeAvatarData(data);
    onNiceGetFriendPt();
}

void RoomCommon::onRoomGetFriendPoint(std::uint32_t avatarId, std::uint16_t points)
{
    // Zero points show nothing over the avatar and do not trigger the hook.
    if (points == 0)
        return;
    if (RoomAvatar* avatar = findAvatar(avatarId))
        avatar->viewGetPoint(points);
    if (avatarId == m_myAvatar->getAvatarId())
        addFriendPoints(points, true);
}

void RoomCommon::onRoomSetSelfFriendPoint(std::uint32_t avatarId, std::uint16_t total)
{
    if (avatarId == m_myAvatar->getAvatarId())
        addFriendPoints(total, false);
}

// Plays the motion at once and then sends it. Should the server return it,
// onRoomUpdateAvatarMotion ignores the own id, so it does not start twice.
void RoomCommon::selectMyMotion(std::uint8_t motion)
{
    // Cleared because onFieldTap drops a tap while this is set; the next tap in the field can walk
    // again.
    m_touchCancelFlg = false;
    m_bg->stopMove();
    m_myAvatar->playMotion(motion, [this](std::uint8_t ended) { m_myGuardian->endUpdateMotion(ended); });
    m_myGuardian->startUpdateMotion(motion);
    emitUpdateMotion(motion);
}

// An id without a figure shows no balloon. The own avatar is in the map too, so its messages are
// shown the same way.
void RoomCommon::onChatMessage(std::uint32_t avatarId, const std::string& text)
{
    if (RoomAvatar* avatar = findAvatar(avatarId))
        showBalloon(avatar, RoomChatBalloon::create(text));
}

void RoomCommon::onChatStamp(std::uint32_t avatarId, std::uint32_t stampImgId, bool /*bonusFlg*/)
{
    if (RoomAvatar* avatar = findAvatar(avatarId))
        showBalloon(avatar, RoomChatBalloon::create(stampImgId));
}

void RoomCommon::showBalloon(RoomAvatar* avatar, CommentBalloon* balloon)
{
    if (!balloon)
        return;
    // 5 points above the head; the balloon closes by itself.
    const engine::Size size = avatar->getContentSize();
    // The content size is unscaled, hence the factors: a 100 by 200 figure at scale 0.5 gets its
    // balloon at (25, 105).
    balloon->setPosition(size.width * avatar->getScaleX() * 0.5f, 5 + size.height * avatar->getScaleY());
    // Depth 100 draws the balloon over the name plate, which is added at 0.
    avatar->addChild(balloon, 100);
}

// Accepts a touch only inside the field, tested in screen coordinates, and then only if the base
// class accepts it too. The walk itself waits for the tap delay, and onFieldTap drops it if the
// cancel flag is set by then.
bool RoomCommon::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    const engine::Vec2 location = touch->getLocation();
    if (!m_field.containsPoint(location) || !TouchSimple::onTouchBegan(touch, event))
        return false;
    // A later tap within the delay replaces the earlier one.
    unschedule(kFieldTouchKey);
    // Kept as a screen point and converted when the delay is over, because the background may
    // scroll in between.
    m_pendingTap = location;
    scheduleOnce([this](float) { onFieldTap(); }, kTapDelay, kFieldTouchKey);
    return true;
}

// Turns the pending tap into a walk. With the pointer at (300, 200) and an avatar 120 high, the
// destination is (300, 260); from (250, 260) the background is given a move of (50, 0).
void RoomCommon::onFieldTap()
{
    if (!m_touchCancelFlg) {
        const engine::Vec2 pointer = m_bg->convertToNodeSpace(m_pendingTap);
        // The avatar's centre goes where its feet stand on the tapped point.
        const engine::Vec2 destination { pointer.x, pointer.y + m_myAvatar->getContentSize().height / 2 };
        m_bg->startMoveMyAvatar(m_myAvatar, pointer, destination - m_myAvatar->getPosition());
        m_myGuardian->startMove();
        // Sends the destination, from which each receiver works out its own displacement. The
        // facing is read after the walk has started, so a turn made there is included.
        emitUpdatePos(destination, m_myAvatar->isFlipX() ? 1 : 0);
    }
    // Cleared whether or not the tap walked, so one setting of the flag cancels a single tap.
    m_touchCancelFlg = false;
    m_pendingTap = {};
}

void RoomCommon::update(float /*dt*/)
{
    // The ids are gathered first, since erasing from the map inside the loop over it would
    // invalidate the iterator.
    std::vector<std::uint32_t> leaving;
    for (const auto& [id, avatar] : m_avatars) {
        if (avatar->getDeleteFlg())
            leaving.push_back(id);
    }
    for (const std::uint32_t id : leaving) {
        // The figures go before the hook is called, so a screen looking up the id there finds
        // nothing. Following and depth ordering come afterwards and work only on members who
        // remain.
        removeFigures(id);
        m_login->eraseData(id);
        eraseAvatarCallBack(id);
    }
    followGuardians();
    orderDepths();
}

void RoomCommon::followGuardians()
{
    for (const auto& [id, avatar] : m_avatars) {
        RoomGuardian* guardian = findGuardian(id);
        if (!guardian)
            continue;
        // The background carries the own walk, so both the remaining move and this frame's step
        // come from it; the own avatar's values would not show that walk to the guardian.
        const bool own = avatar.get() == m_myAvatar;
        guardian->updateMove(avatar->getPosition(), own ? m_bg->getMove() : avatar->getMove(),
            own ? m_bg->getFrameMove() : avatar->getFrameMove(), avatar->isFlipX());
    }
}

void RoomCommon::orderDepths()
{
    // Keyed by the feet's height, highest first: two avatars at exactly the
    // same height share a slot, the later in id order taking it.
    std::map<float, RoomAvatar*, std::greater<>> byFeet;
    // The centre minus half the height gives the feet: y 300 with height 120 is keyed at 240. An
    // avatar that loses a shared slot keeps its previous depth for this frame.
    for (const auto& [id, avatar] : m_avatars)
        byFeet[avatar->getPositionY() - avatar->getContentSize().height / 2] = avatar.get();
    // Each pair takes two neighbouring depths, 50 and 51 for the first, 52 and 53 for the second.
    // No other pair with a slot comes between an avatar and its guardian, and figures further down
    // the screen are drawn in front.
    int k = 0;
    for (const auto& [feet, avatar] : byFeet) {
        const bool own = avatar == m_myAvatar;
        const engine::Vec2 move = own ? m_bg->getMove() : avatar->getMove();
        const engine::Vec2 step = own ? m_bg->getFrameMove() : avatar->getFrameMove();
        // Walking upward the guardian, below the avatar, is drawn in front.
        const bool upward = walks(move) && step.y > 0;
        avatar->setLocalZOrder(upward ? 50 + 2 * k : 51 + 2 * k);
        if (RoomGuardian* guardian = findGuardian(avatar->getAvatarId()))
            guardian->setLocalZOrder(upward ? 51 + 2 * k : 50 + 2 * k);
        ++k;
    }
}

void RoomCommon::addAvatarParamView(RoomAvatar* figure, std::uint32_t avatarId, const std::string& name)
{
    if (!figure)
        return;
    // The old plate goes first, so a repeated call replaces it rather than stacking a second one.
    // Both overloads use the same tag and therefore replace each other's plates.
    figure->removeChildByTag(kPlateTag);
    const bool own = avatarId == UserData::getInstance()->getAvatarId();
    engine::Node* plate = own ? AvatarStatus::makeRankTotalOwn(name, figure->getGuildName())
                              : AvatarStatus::makeRankTotalOther(name, figure->getGuildName());
    // These are the figure's own unscaled coordinates: centred, at its top edge.
    plate->setPosition(figure->getContentSize().width * 0.5f, figure->getContentSize().height);
    figure->addChild(plate, 0, kPlateTag);
}

void RoomCommon::addAvatarParamView(RoomAvatar* figure, std::uint32_t avatarId, const std::string& name,
    std::uint32_t hostAvatarId, std::uint8_t team, std::uint16_t rank, std::uint32_t totalPoint)
{
    if (!figure)
        return;
    figure->removeChildByTag(kPlateTag);
    const bool own = avatarId == UserData::getInstance()->getAvatarId();
    engine::Node* plate = own ? AvatarStatus::makeRankTotalOwn(name, rank, totalPoint)
                              : AvatarStatus::makeRankTotalOther(name, rank, totalPoint);
    plate->setPosition(figure->getContentSize().width * 0.5f, figure->getContentSize().height + 16);
    figure->addChild(plate, 0, kPlateTag);
    engine::Node* first = plate->getChildByTag(AvatarStatus::kFrameTag);
    if (avatarId == hostAvatarId && first) {
        engine::Sprite* mark = engine::Sprite::create("Parts/Quest/HostIcon.png");
        const engine::Size markSize = mark->getContentSize();
        // Puts the mark left of the frame with a gap of 5: for a frame centred at x 0 and 200 wide
        // and a mark 30 wide, x is 0 - 100 - 15 - 5 = -120.
        mark->setPosition(first->getPositionX() - first->getContentSize().width / 2 - markSize.width / 2 - 5,
            first->getPositionY() + markSize.height / 2);
        plate->addChild(mark);
    }
    engine::Node* third = plate->getChildByTag(AvatarStatus::kSecondLineTag);
    // Team 0 means no team and gets no icon. The tag given below lets updateTeamIcon find the icon
    // later.
    if (team != 0 && third) {
        engine::Sprite* icon = engine::Sprite::create(getTeamIconPath(team));
        icon->setPosition(-6, third->getPositionY() - 16);
        plate->addChild(icon, 0, kTeamIconTag);
    }
}

// Swaps icons that are already on a plate. A plate drawn without one gets none here, and team 0
// leaves the old icon standing; showing or dropping an icon takes a new plate from
// addAvatarParamView.
void RoomCommon::updateTeamIcon(const std::map<std::uint32_t, std::uint8_t>& teams)
{
    for (const auto& [avatarId, team] : teams) {
        RoomAvatar* avatar = findAvatar(avatarId);
        engine::Node* plate = avatar ? avatar->getChildByTag(kPlateTag) : nullptr;
        engine::Node* old = plate ? plate->getChildByTag(kTeamIconTag) : nullptr;
        if (team == 0 || !old)
            continue;
        engine::Sprite* icon = engine::Sprite::create(getTeamIconPath(team));
        // The position is read before the old icon is removed, as the removal may free it.
        icon->setPosition(old->getPosition());
        plate->removeChild(old, true);
        plate->addChild(icon, 0, kTeamIconTag);
    }
}

// Changes only the text on the plate, not the figure's own data. A missing figure, plate or label
// makes the call do nothing.
void RoomCommon::changeName(RoomAvatar* figure, const std::string& name)
{
    engine::Node* plate = figure ? figure->getChildByTag(kPlateTag) : nullptr;
    auto* label = plate ? dynamic_cast<engine::Label*>(plate->getChildByTag(AvatarStatus::kNameTag)) : nullptr;
    if (label)
        label->setString(name);
}

// Teams 1 to 3 have pictures; other values, 0 included, give an empty path, which is why the
// callers test for 0 before making a sprite.
std::string RoomCommon::getTeamIconPath(std::uint8_t team)
{
    switch (team) {
    case 1:
        return "Parts/Quest/ATag.png";
    case 2:
        return "Parts/Quest/BTag.png";
    case 3:
        return "Parts/Quest/CTag.png";
    default:
        return {};
    }
}
