#pragma once

// What the two friend-request requests share: the players concerned (own
// ids and avatar ids paired by position, each list sent as decimal ids
// joined by ",", "" for none) and the scene kind of the popup that asked.
// The five request refusals (own list full, the other's list full, request
// slots full, already friends, request pending) end in the request's end
// popup; any other failure in the common error popup.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>
#include <string>
#include <vector>

class FriendApplyRequest : public ConnectBase {
public:
    VariantMap makePostData() override;
    void onConnectErr(std::int16_t code) override;

    virtual const std::vector<std::uint32_t>& getFriendOwnIdData() const { return m_ownIds; }
    virtual void setFriendOwnIdData(const std::vector<std::uint32_t>& ids) { m_ownIds = ids; }
    virtual const std::vector<std::uint32_t>& getFriendAvatarIdData() const { return m_avatarIds; }
    virtual void setFriendAvatarIdData(const std::vector<std::uint32_t>& ids) { m_avatarIds = ids; }
    virtual std::uint8_t getSceneKind() const { return m_sceneKind; }
    virtual void setSceneKind(std::uint8_t kind) { m_sceneKind = kind; }

    static std::string joinIds(const std::vector<std::uint32_t>& ids);

protected:
    FriendApplyRequest() = default;

private:
    std::vector<std::uint32_t> m_ownIds;
    std::vector<std::uint32_t> m_avatarIds;
    std::uint8_t m_sceneKind { 0 };
};
