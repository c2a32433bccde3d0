#pragma once

// The login checks as a mix-in of a screen: the avatar check
// ("login/check_avatar.php", whose avatar id is stored, 0 included: the
// player has no avatar yet), the login check ("login/check.php": the
// tutorial flags and from them the login kind) and the application-resource
// list ("login/download_appli_resource.php", handed to the catalogue). A
// success answer that lacks the avatar id or the tutorial flag fails with
// -1: read as 0, it would register another avatar or send a player who
// finished the tutorial into it again.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "data/DataAnswerFields.h"

#include <array>
#include <cstdint>
#include <memory>

class Connect;

enum class LoginKind : std::int32_t { Usual = 1, Tutorial = 2 };

class LoginCheck {
public:
    static constexpr const char* kAvatarCheckPath = "login/check_avatar.php";
    static constexpr const char* kLoginCheckPath = "login/check.php";
    static constexpr const char* kAppliResourcePath = "login/download_appli_resource.php";
    // The application resources' answer: the list, an empty one too, and
    // the catalogue's update time when sent.
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAppliResourceFields {
        AnswerFieldRegistry::Field(DataAnswerFields::kResources).orEmpty(),
        AnswerFieldRegistry::Field(DataAnswerFields::kUpdateDate).by(DataAnswerFields::kResourceUpdateDate) };

    LoginCheck() = default;
    LoginCheck(const LoginCheck&) = delete;
    LoginCheck& operator=(const LoginCheck&) = delete;
    virtual ~LoginCheck() { *m_self = nullptr; }

    virtual void onErrorLoginAvatarCheck(const std::int16_t& code) = 0;
    virtual void onFinishedLoginAvatarCheck() = 0;
    virtual void onErrorAppliResource(const std::int16_t& code) = 0;
    virtual void onFinishedAppliResource() = 0;
    virtual void onErrorLoginCheck(const std::int16_t& code) = 0;
    virtual void onFinishedLoginCheck(LoginKind kind) = 0;
    std::int32_t getTutorialFlg() const { return m_tutorialFlg; }
    void setTutorialFlg(std::int32_t flag) { m_tutorialFlg = flag; }
    std::int32_t getTutorialMultiFlg() const { return m_tutorialMultiFlg; }
    void setTutorialMultiFlg(std::int32_t flag) { m_tutorialMultiFlg = flag; }

    void startLoginAvatarCheck();
    void startLoginCheck();
    void startAppliResource();
    void callbackLoginAvatarCheck(Connect* client);
    void callbackLoginCheck(Connect* client);
    void callbackAppliResource(Connect* client);

private:
    std::int32_t m_tutorialFlg { 0 };
    std::int32_t m_tutorialMultiFlg { 0 };
    std::shared_ptr<LoginCheck*> m_self { std::make_shared<LoginCheck*>(this) };
};
