#pragma once

// Another player's status ("status/get_other_status.php"): the answer's six
// maps (an empty one for each missing key) are kept in the other-status
// cache under the requested avatar id; the screen builds its object from
// there (OtherStatusManager::getStatus).
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>

class OtherStatusDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "status/get_other_status.php";

    static OtherStatusDownloadConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint32_t getOwnId() const { return m_ownId; }
    void setOwnId(std::uint32_t value) { m_ownId = value; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    void setAvatarId(std::uint32_t value) { m_avatarId = value; }

protected:
    const char* getDumpKind() const override { return "OtherStatusDownloadConnect"; }

private:
    OtherStatusDownloadConnect() = default;

    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
};
