#pragma once

// The login screen: the login as numbered sections (constants, registration,
// the checks, the avatar's database, the motion master, the resources, then
// the tutorial login or the usual login with its post-login download) on one
// weighted progress bar. Every failure of a section raises one popup whose
// retry repeats that section (the post-login download: its failed step).
//
// A code below 0 (nothing was sent, or the answer lacked what the section
// needs) raises only the communication error popup: the reconnect popup
// would resend the request client's kept request, which belongs to an
// earlier section, and with both up the same request could go out twice.
//
// It ends in the lobby (a usual login) or hands over to the tutorial's step
// machine with the login check's last finished step and multi flag.
//
// Threads: main thread only.

#include "data/DefineDownload.h"
#include "login/requests/LoginCheck.h"
#include "login/requests/RegistAvatar.h"
#include "login/requests/RegistUser.h"
#include "login/requests/RegistUserAgent.h"
#include "ui/WaitDownloadEx.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace net {
class Downloader;
}

class LoginResource;
class LoginUsualWait;
class MyScene;
class WaitDownloadModel;

class LoginScene final : public WaitDownloadEx,
                         public DefineDownload,
                         public LoginCheck,
                         public RegistUser,
                         public RegistAvatar,
                         public RegistUserAgent {
public:
    static constexpr const char* kLayerName = "LoginScene";
    static constexpr const char* kLobbyKey = "lobby_scene";
    static constexpr const char* kTitleKey = "login_title";
    static constexpr int kStepsWeight = 30;
    static constexpr int kResourceWeight = 40;
    static constexpr int kUsualWeight = 30;

    enum Section : std::int32_t {
        Init = 0,
        Define = 1,
        UserRegist = 2,
        AvatarRegist = 3,
        UserAgent = 4,
        AvatarCheck = 5,
        LoginCheckSection = 6,
        DatabaseSection = 7,
        MotionMaster = 8,
        Resource = 9,
        TutorialLogin = 10,
        UsualLogin = 11,
        End = 12,
    };

    // A title-music scene holding a new login screen.
    static MyScene* scene();
    // What a tutorial login runs at the end, with the login check's last
    // finished step and multi flag: the tutorial installs it at start-up, as
    // it stands above the login. Until then a tutorial login goes nowhere.
    using TutorialStart = std::function<void(std::uint8_t step, bool multi)>;
    static void setTutorialStart(TutorialStart start);
    static LoginScene* create();

    void nextSection(bool retry);
    void retrySection() { nextSection(true); }
    void showErrorPopup(const std::int16_t& code);
    void nextScene(float);

    Section getSection() const { return m_section; }
    WaitDownloadModel* getStepsModel() const { return m_stepsModel; }
    LoginResource* getResourceStep() const { return m_resource; }
    LoginUsualWait* getUsualStep() const { return m_usual; }
    static const char* getSectionLabel(Section section);

    void onNext() override;
    void onEnd() override;
    void onErrorDefine(std::int16_t& code) override { showErrorPopup(code); }
    void onFinishedDefine() override { nextSection(false); }
    void onErrorUserRegist(const std::int16_t& code) override { showErrorPopup(code); }
    void onFinishedUserRegist() override { nextSection(false); }
    void onErrorAvatarRegist(const std::int16_t& code) override { showErrorPopup(code); }
    void onFinishedAvatarRegist() override { nextSection(false); }
    void onErrorUARegist(const std::int16_t& code) override { showErrorPopup(code); }
    void onFinishedUARegist() override { nextSection(false); }
    void onErrorLoginAvatarCheck(const std::int16_t& code) override { showErrorPopup(code); }
    void onFinishedLoginAvatarCheck() override;
    void onErrorLoginCheck(const std::int16_t& code) override { showErrorPopup(code); }
    void onFinishedLoginCheck(LoginKind kind) override;
    void onErrorAppliResource(const std::int16_t& code) override { showErrorPopup(code); }
    void onFinishedAppliResource() override { nextSection(false); }

    ~LoginScene() override;

private:
    LoginScene() = default;
    using WaitDownloadEx::init;
    bool init() override;
    const char* getDumpKind() const override { return "LoginScene"; }

    Section advance() const;
    void runSection();
    void startDatabase();
    void startMotionMaster();
    void startResource();
    // One of the catalogue's first copies is in, or failed (lost: on the way).
    void catalogueFetched(bool lost);
    void nextSectionNextFrame();

    Section m_section { Init };
    LoginKind m_loginKind { LoginKind::Usual };
    WaitDownloadModel* m_stepsModel { nullptr };
    LoginResource* m_resource { nullptr };
    LoginUsualWait* m_usual { nullptr };
    bool m_tutorialReadyFlg { false };
    // The catalogue's first copies while they come.
    std::unique_ptr<net::Downloader> m_catalogueFetch;
    int m_catalogueLeft { 0 };
    bool m_catalogueLost { false };
};
