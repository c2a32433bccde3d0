#pragma once

// The post-login download as a section of the login's progress screen: its
// progress goes to the gauge, its end and its failures to the callbacks the
// login screen sets.
//
// Threads: main thread only.

#include "data/WaitDownloadModel.h"
#include "login/requests/LoginUsual.h"

#include <cstdint>
#include <functional>

class LoginUsualWait final : public WaitDownloadModel, public LoginUsual {
public:
    ENGINE_CREATE_FUNC(LoginUsualWait)

    // Repeats the step that failed.
    void retry() { retryLoginUsual(getSection()); }

    const std::function<void()>& getCallbackSuccess() const { return m_success; }
    void setCallbackSuccess(std::function<void()> callback) { m_success = std::move(callback); }
    const std::function<void(std::int16_t)>& getCallbackErr() const { return m_error; }
    void setCallbackErr(std::function<void(std::int16_t)> callback) { m_error = std::move(callback); }

    void onErrorLoginUsual(const std::int16_t& code, LoginUsualSection section) override;
    void onFinishedLoginUsual() override;
    void onUpdateLoginUsualPercentage(float fraction, const std::string& label) override;

private:
    LoginUsualWait() = default;
    const char* getDumpKind() const override { return "LoginUsualWait"; }

    std::function<void()> m_success;
    std::function<void(std::int16_t)> m_error;
};
