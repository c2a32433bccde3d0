#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Typed calls of the Java layer's static methods, so that the game's bridges
// (`ObjCMyStd`, `CryptoRSA`, `Ads`, `Payment`, `AppsFlyer`, `FacebookSdk`,
// `Debug`) are one call each. Every call looks the method up in the JavaLayer
// by name and signature, as the game's JNI helper does; when the class or the
// method is missing it does nothing and answers what the game's bridges expect:
// the empty text, false, -1 for an int, an empty byte array for a null one.
//
// Threads: as the JavaLayer; the game calls them on the main thread.
namespace device {

class MainActivity final {
public:
    static void openURL(const std::string& url);
    static std::string createUserAgent(std::int64_t ownId);
    static std::string getAppVersion();
    static std::string getPushRegID();
    static void clipboardCopy(const std::string& text);
    static bool isTwitterInstalled();
    static void sendTwitterText(const std::string& text);
    static void sendTwitterTextWeb(const std::string& text);
    static bool isLineInstalled();
    static void sendLineText(const std::string& text);
    static void makeAlertDialog(const std::string& title, const std::string& message);
    static void setStatusNotification(std::int32_t delaySeconds, const std::string& message, std::int32_t id);
    static void cancelStatusNotification(std::int32_t id);
    // The full path: the game puts the writable directory in front.
    static void makeDirectory(const std::string& path);
    static void setTapjoyUserId(const std::string& userId);
    static std::string encryptString(const std::string& text);
    static void reportLTV1();
    static std::string getNativeAndDalvikFreeMemory();

    // RSA, held by the Java side.
    static bool loadPublicKey(const std::string& fullPath);
    static std::vector<std::uint8_t> encrypt(std::span<const std::uint8_t> plain);
    // 0 while no key is loaded.
    static std::int32_t getPublicKeyBlockSize();
    static bool verify(std::span<const std::uint8_t> data, std::span<const std::uint8_t> signature);

    // Ads.
    static void sendTutorialCompleted();
    static void sendLoginCompleted();
    static void sendInviteCompleted();
    static void sendPaymentCompleted(const std::string& productId, float price);

    // The older purchase path.
    static void sendBuyRequest(std::int32_t productIndex);
    static std::int32_t getPaymentResult();
    static std::int32_t getPaymentState();
    static std::int32_t getPaymentCancel();

private:
    MainActivity() = delete;
};

// The engine's GL surface view (behind `ObjCMyStd::setTouchDelay`).
class GLSurfaceView final {
public:
    static void setClickDelay(std::int32_t delay);

private:
    GLSurfaceView() = delete;
};

// The attribution bridge class.
class AppsFlyerBridge final {
public:
    static void trackEvent(const std::string& name);
    static void trackPurchase(double amount, const std::string& currency);

private:
    AppsFlyerBridge() = delete;
};

// The Facebook bridge class.
class FacebookBridge final {
public:
    static void logEvent(const std::string& name);
    static void logPurchase(double amount, const std::string& currency);

private:
    FacebookBridge() = delete;
};

} // namespace device
