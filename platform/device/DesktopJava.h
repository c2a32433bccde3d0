#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace device {

class JavaLayer;
class RsaPublicKey;

// The desktop's implementation of the app's Java classes: what a desktop can
// do for real (directories, the clipboard, the user agent from the app version
// and a device description, the app version setting, RSA with the loaded key)
// and state that tests and the host inspect or set (installed apps, the push
// id, open alert dialogs, scheduled notifications, the click delay).
//
// The push id is the PushRegId setting (the host's --push-reg-id) unless
// setPushRegId has put another in its place.
//
// Desktop answers where the game leaves the Java side's behaviour open:
// - createUserAgent: "Velmora/<app version> (<device description>; <own id>)".
// - encryptString: Base64 of the text's RSA PKCS#1 v1.5 encryption with the
//   loaded public key, the one key the Java layer holds; empty without a key
//   or when the text is longer than one block takes.
// - getNativeAndDalvikFreeMemory: "native free <MemAvailable> kB, heap <VmRSS> kB" from /proc.
// - setTapjoyUserId hands the text to the offer-wall stand-in (Tapjoy::setUserID).
// - The older purchase path's queries answer 0.
// - An alert dialog stays open until a test or the host's script answers it.
// - A notification replaces a pending one of the same id.
//
// Threads: the methods run on whichever thread calls into the Java layer; one
// mutex guards the state. The public key is shared read-only while in use.
class DesktopJava final {
public:
    struct AlertDialog {
        std::string title;
        std::string message;
    };
    struct StatusNotification {
        std::int32_t id { 0 };
        std::int32_t delaySeconds { 0 };
        std::string message;
    };

    static DesktopJava* getInstance();

    // Registers the desktop's classes and their static methods.
    void install(JavaLayer& layer);
    // Back to the state of a fresh start; the loaded key is dropped.
    void reset();

    std::string clipboard() const;
    void setTwitterInstalled(bool installed);
    void setLineInstalled(bool installed);
    // Stands in for the setting until reset.
    void setPushRegId(std::string id);
    std::string deviceDescription() const;
    void setDeviceDescription(std::string description);
    std::int32_t clickDelay() const;
    bool hasPublicKey() const;

    std::vector<AlertDialog> openAlerts() const;
    // Closes the oldest open dialog, as its button would; false when none is open.
    bool answerAlert();
    // Told of every dialog when it opens (the host logs it, a script may answer it).
    void setAlertShownCallback(std::function<void(const AlertDialog&)> callback);

    // Pending notifications, in the order they were first scheduled.
    std::vector<StatusNotification> notifications() const;

private:
    DesktopJava();

    void addAlert(AlertDialog alert);
    void setNotification(StatusNotification notification);
    void cancelNotification(std::int32_t id);
    void setClipboard(std::string text);
    std::string createUserAgent(std::int64_t ownId) const;
    bool twitterInstalled() const;
    bool lineInstalled() const;
    std::string pushRegId() const;
    void setClickDelay(std::int32_t delay);
    std::shared_ptr<const RsaPublicKey> publicKey() const;
    void setPublicKey(std::shared_ptr<const RsaPublicKey> key);

    mutable std::mutex m_mutex;
    std::string m_clipboard;
    bool m_twitterInstalled { false };
    bool m_lineInstalled { false };
    std::optional<std::string> m_pushRegId;
    std::string m_deviceDescription;
    std::int32_t m_clickDelay { 0 };
    std::shared_ptr<const RsaPublicKey> m_publicKey;
    std::vector<AlertDialog> m_alerts;
    std::function<void(const AlertDialog&)> m_onAlertShown;
    std::vector<StatusNotification> m_notifications;
};

} // namespace device
