/*
 * Reveals entering figures one after another. addPush() makes an entry that hides its pair and
 * counts its own time; when that is up, update() shows the pair, starts the motions and calls back
 * into eraseData(). The list holds plain pointers to entries that are also child nodes, so an
 * entry has to leave both together.
 */
#include "room/screens/RoomLogin.h"

#include "room/screens/RoomAvatar.h"
#include "room/screens/RoomGuardian.h"

#include <algorithm>

RoomLogin::LoginData* RoomLogin::LoginData::create(std::uint32_t avatarId, RoomAvatar* avatar,
    RoomGuardian* guardian, std::uint8_t avatarMotion, std::uint8_t guardianMotion, const Callback& callback)
{
    auto* data = new LoginData();
    return engine::autoreleaseIfInitialised(
        data, data->init(avatarId, avatar, guardian, avatarMotion, guardianMotion, callback));
}

bool RoomLogin::LoginData::init(std::uint32_t avatarId, RoomAvatar* avatar, RoomGuardian* guardian,
    std::uint8_t avatarMotion, std::uint8_t guardianMotion, const Callback& callback)
{
    if (!Node::init())
        return false;
    m_avatarId = avatarId;
    m_avatar = avatar;
    m_guardian = guardian;
    m_avatarMotion = avatarMotion;
    m_guardianMotion = guardianMotion;
    m_callback = callback;
    if (m_avatar)
        m_avatar->setVisible(false);
    if (m_guardian)
        m_guardian->setVisible(false);
    scheduleUpdate();
    return true;
}

void RoomLogin::LoginData::update(float dt)
{
    // m_startTime is the time waited so far, not a moment; the entry is due once it reaches
    // m_endTime.
    m_startTime += dt;
    if (m_endTime > m_startTime)
        return;
    // Stopped before the callback, so the reveal happens only once.
    unscheduleUpdate();
    if (m_avatar)
        m_avatar->setVisible(true);
    if (m_guardian)
        m_guardian->setVisible(true);
    // A figure whose logout still runs must reach its end to be removed.
    const bool leaving = m_avatar && m_avatar->getNowPlayMotion() == RoomAvatar::Logout;
    if (m_motionFlg && !leaving) {
        if (m_avatar)
            m_avatar->playMotion(m_avatarMotion, nullptr);
        if (m_guardian)
            m_guardian->playMotion(m_guardianMotion);
    }
    // Kept alive: the callback erases this entry from its queue.
    const engine::RefPtr<LoginData> self(this);
    // A copy, so the running function stays whole even if the entry's callback is replaced
    // meanwhile.
    const Callback callback = m_callback;
    if (callback)
        callback(m_avatarId);
}

RoomLogin* RoomLogin::create()
{
    auto* login = new RoomLogin();
    return engine::autoreleaseIfInitialised(login, login->init());
}

RoomLogin::LoginData* RoomLogin::find(std::uint32_t avatarId) const
{
    const auto found = std::find_if(
        m_list.begin(), m_list.end(), [avatarId](const LoginData* data) { return data->getAvatarId() == avatarId; });
    return found == m_list.end() ? nullptr : *found;
}

void RoomLogin::addPush(std::uint32_t avatarId, RoomAvatar* avatar, RoomGuardian* guardian,
    std::uint8_t avatarMotion, std::uint8_t guardianMotion)
{
    // Done before the size is read below, so a replaced entry does not lengthen the wait.
    eraseData(avatarId);
    LoginData* data = LoginData::create(avatarId, avatar, guardian, avatarMotion, guardianMotion,
        [this](std::uint32_t id) { eraseData(id); });
    // The size is taken before the entry is added: the first waits 0.8 s, a third behind two
    // others 2.8 s. It is set here, before the first update, because an end time of 0 would reveal
    // the pair at once.
    data->setEndTime(static_cast<float>(m_list.size()) + 0.8f);
    addChild(data);
    m_list.push_back(data);
}

// Only drops the entry; the visibility of its figures is left as it is.
void RoomLogin::eraseData(std::uint32_t avatarId)
{
    LoginData* data = find(avatarId);
    if (!data)
        return;
    // Taken out of the list first, since leaving the parent may destroy the entry.
    m_list.erase(std::find(m_list.begin(), m_list.end(), data));
    data->removeFromParentAndCleanup(true);
}

void RoomLogin::disableMotion(std::uint32_t avatarId)
{
    if (LoginData* data = find(avatarId))
        data->setMotionFlg(0);
}
