#pragma once

// "guardian/get_guardian_base.php": the server's master record of one kind
// at one level, in a record of the request's own (behind the transparent
// waiting layer). The request holds the record until it is destroyed; a
// caller that keeps it longer retains it or copies it.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include "engine/RefPtr.h"

#include <cstdint>

class BaseGuardian;

class GuardianBaseGetConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guardian/get_guardian_base.php";

    ENGINE_CREATE_FUNC(GuardianBaseGetConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override;

    std::int32_t getPostId() const { return m_postId; }
    void setPostId(std::int32_t postId) { m_postId = postId; }
    std::int32_t getPostLv() const { return m_postLv; }
    void setPostLv(std::int32_t postLv) { m_postLv = postLv; }
    // Null until an answer filled it.
    BaseGuardian* getRetGuardianBase() const { return m_retGuardianBase.get(); }

    ~GuardianBaseGetConnect() override;

private:
    GuardianBaseGetConnect() = default;
    const char* getDumpKind() const override { return "GuardianBaseGetConnect"; }

    std::int32_t m_postId { 0 };
    std::int32_t m_postLv { 0 };
    engine::RefPtr<BaseGuardian> m_retGuardianBase;
};
