#pragma once

// The post-login download as a mix-in: eighteen requests, one after another,
// each answer handed to the writers of the features that own its data. A
// failure leaves the section on the failed step; retryLoginUsual repeats it
// and the sequence goes on from there.
//
// A refusal of the first three steps (user data, token, equipment) reports
// the server's code; one of a later step reports -1. The equipment and guardian steps
// ask the server to skip their lists only when the local table is trusted
// (its version row exists and its reset flag is off); the equipment table's
// reset flag is cleared once a success answer has been written, so a reset
// the server asked for survives a failed step. The guardian step sends the
// local number of guardian rows. Each step's records are saved as one
// batch whose commit runs on the database's writer thread; the next step
// (or the end) follows once it is committed, and a batch that could not be
// committed fails the step, leaving its records as they were.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "login/data/LoginRequest.h"

#include <cstdint>
#include <memory>
#include <string>

class Connect;

class LoginUsual {
public:
    enum LoginUsualSection : std::int32_t {
        Start = 0,
        UserData = 1,
        DeviceToken,
        UserEquip,
        Quest,
        EventQuest,
        Chat,
        Friend,
        Guild,
        Guardian,
        Partner,
        Mission,
        Lobby,
        Item,
        Shop,
        Gacha,
        Tutorial,
        EtcVoice,
        Other,
        Finish = 19,
    };

    // Reported when a step's answer could not be saved: its records are as
    // they were before the step, whose retry repeats it. Below 0, as the
    // login's other local failures, which offer the retry.
    static constexpr std::int16_t kCodeNotSaved = -1;

    LoginUsual() = default;
    LoginUsual(const LoginUsual&) = delete;
    LoginUsual& operator=(const LoginUsual&) = delete;
    virtual ~LoginUsual() { *m_self = nullptr; }

    virtual void onErrorLoginUsual(const std::int16_t& code, LoginUsualSection section) = 0;
    virtual void onFinishedLoginUsual() = 0;
    virtual void onUpdateLoginUsualPercentage(float fraction, const std::string& label) = 0;

    void startLoginUsual();
    void retryLoginUsual(LoginUsualSection section);
    void nextSection(const bool& retry);

    LoginUsualSection getSection() const { return m_section; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    static const char* getSectionLabel(LoginUsualSection section);
    // The endpoint of a step; empty for 0 and 19.
    static const char* getSectionPath(LoginUsualSection section);

private:
    void runSection();
    VariantMap makeParams() const;
    void callbackSection(Connect* client);
    void savedSection(LoginRequest::Outcome outcome, std::int16_t code, bool saved);
    void fail(std::int16_t code);

    LoginUsualSection m_section { Start };
    std::uint32_t m_avatarId { 0 };
    std::shared_ptr<LoginUsual*> m_self { std::make_shared<LoginUsual*>(this) };
};
