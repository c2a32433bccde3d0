#pragma once

// The usual login time change ("status/set_login_time.php"): on success the
// avatar's data.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>

class MyStatusLoginTimeUpdateConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "status/set_login_time.php";

    static MyStatusLoginTimeUpdateConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint8_t getLoginTime() const { return m_loginTime; }
    void setLoginTime(std::uint8_t value) { m_loginTime = value; }

protected:
    const char* getDumpKind() const override { return "MyStatusLoginTimeUpdateConnect"; }

private:
    MyStatusLoginTimeUpdateConnect() = default;

    std::uint8_t m_loginTime { 0 };
};
