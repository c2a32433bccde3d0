#pragma once

// The static facade through which the program reaches the Java layer's
// services: the browser, the clipboard, sharing through the Twitter and LINE
// apps, local notifications, alert dialogs, directory creation, the user
// agent, the app version, the push registration id, the offer-wall user id
// and string encryption. Each operation is one call of a static method of the
// main activity class (device::MainActivity looks the method up by name and
// signature, as the JNI helper does); when the method is missing nothing
// happens, a text result is empty and a boolean false.
//
// The names are those of a cross-platform interface: the mail and Facebook
// operations do nothing on Android, and so here.
//
// Threads: main thread; the calls are synchronous.

#include <cstdint>
#include <string>

class ObjCMyStd final {
public:
    static void openURL(const std::string& url);
    // The user-agent text that every request sends, for the player's own id.
    static std::string createUserAgent(std::uint32_t ownId);
    static std::string getAppVersion();
    // The version shown on screen: on Android the same text as getAppVersion.
    static std::string getAppViewVersion();
    static std::string getPushRegID();
    static void clipboardCopy(const std::string& text);
    static bool isTwitterInstalled();
    static void sendTwitterText(const std::string& text);
    static void sendTwitterTextWeb(const std::string& text);
    static bool isLineInstalled();
    static void sendLineText(const std::string& text);
    // The Java method is "makeAlertDialog".
    static void makeAlertDioalg(const std::string& title, const std::string& message);
    // unusedText is part of the cross-platform signature; Android does not use it.
    static void setLocalNotification(
        std::int32_t delaySeconds, const std::string& message, const std::string& unusedText, std::int32_t id);
    static void cancelLocalNotification(std::int32_t id);
    // A path relative to the writable directory; the Java side receives the
    // writable directory followed by the path.
    static void makeDirectory(const std::string& path);
    // The own id in decimal. The id is unsigned 32-bit, so it is written
    // unsigned, not with "%d" (the same text for every id below 2^31).
    static void setTapjoyUserId(std::uint32_t ownId);
    static std::string encryptString(const std::string& text);
    static void reportLTV1();
    // The click delay of the engine's GL surface view ("setClickDelay").
    static void setTouchDelay(std::int32_t delay);

    static void openMail(const std::string& address, const std::string& subject, const std::string& body);
    static void loginFacebook();
    static void sendFacebookText(const std::string& text);
    static void sendFacebookDialog(const std::string& text, const std::string& url);
    static void sendFacebookDialogWithDescription(
        const std::string& text, const std::string& url, const std::string& description);

private:
    ObjCMyStd() = delete;
};
