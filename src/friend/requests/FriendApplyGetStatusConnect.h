#pragma once

// "friend/get_status.php": the friend-request state of the given players
// (own ids and avatar ids paired by position, each list sent as decimal
// ids joined by ","). The answer's "apply_data", the players a request may
// go to, replaces FriendApply; a missing or malformed one leaves it empty.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>
#include <vector>

class FriendApplyGetStatusConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "friend/get_status.php";

    ENGINE_CREATE_FUNC(FriendApplyGetStatusConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    const std::vector<std::uint32_t>& getFriendOwnIdData() const { return m_ownIds; }
    void setFriendOwnIdData(const std::vector<std::uint32_t>& ids) { m_ownIds = ids; }
    const std::vector<std::uint32_t>& getFriendAvatarIdData() const { return m_avatarIds; }
    void setFriendAvatarIdData(const std::vector<std::uint32_t>& ids) { m_avatarIds = ids; }
    std::uint8_t getSceneKind() const { return m_sceneKind; }
    void setSceneKind(std::uint8_t kind) { m_sceneKind = kind; }

    static std::string joinIds(const std::vector<std::uint32_t>& ids);

private:
    FriendApplyGetStatusConnect() = default;
    const char* getDumpKind() const override { return "FriendApplyGetStatusConnect"; }

    std::vector<std::uint32_t> m_ownIds;
    std::vector<std::uint32_t> m_avatarIds;
    std::uint8_t m_sceneKind { 0 };
};
