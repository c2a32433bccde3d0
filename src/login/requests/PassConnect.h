#pragma once

// "pass/change_pass.php": sets the account-transfer password ("pass") and
// stores the avatar data the server answers. A password the server refuses
// (too short, other characters, the whole input) opens the password error
// popup, which the menu feature installs; any other failure opens the
// communication error popup with a retry. Closing either calls the error
// callback and ends the request. The password is never logged.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class MyScene;

class PassConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "pass/change_pass.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AnswerFieldRegistry::kAvatarData };

    // The password error popup for the code (the whole 16 bits: the server
    // defines the values); close ends the request. Without one, those codes
    // get the communication error popup.
    using PassErrorPopup = std::function<MyScene*(std::int16_t code, std::function<void()> close)>;
    static void setPassErrorPopup(PassErrorPopup builder);

    ENGINE_CREATE_FUNC(PassConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    virtual const std::string& getPass() const { return m_pass; }
    virtual void setPass(const std::string& pass) { m_pass = pass; }

private:
    PassConnect() = default;
    const char* getDumpKind() const override { return "PassConnect"; }

    std::string m_pass;
};
