#pragma once

// Fills in the screens of the login folder that the ground opens
// (ui/SceneTable): the first screen, the title with and without its notices,
// the login screen, and the version-up and transfer-error notices.

class LoginScreens final {
public:
    static void install();

private:
    LoginScreens() = delete;
};
