/*
 * Answers the Java layer's static calls on the desktop. install registers a lambda for a method
 * id, and the lambda unpacks its arguments by position and either passes them to a member of the
 * singleton or does the work itself. The state lives in the singleton and not in the layer, so
 * deleting a layer and installing into a new one keeps the clipboard, key and alerts until reset
 * clears them. Members hold the mutex for one short step and return copies, which lets file
 * access, RSA work and callbacks run without it.
 */
#include "device/DesktopJava.h"

#include "device/JavaLayer.h"
#include "device/JavaNames.h"
#include "device/RsaPublicKey.h"
#include "device/Tapjoy.h"

#include "settings/Settings.h"

#include <openssl/evp.h>

#include <sys/utsname.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>

namespace device {

namespace {

// On a Linux 6.1.0 machine this gives "Linux 6.1.0; x86_64"; when uname fails, the plain word
// "Desktop" takes its place.
std::string describeMachine()
{
    utsname name {};
    if (uname(&name) != 0)
        return "Desktop";
    return std::string(name.sysname) + " " + name.release + "; " + name.machine;
}

// The number of the first line of a /proc file that starts with `key`, as text.
std::string procField(const char* path, const std::string& key)
{
    // A file that cannot be opened makes the first getline fail, so the loop is skipped and the
    // answer is "?".
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.starts_with(key))
            continue;
        // The search starts behind the key, so digits within the key itself are not taken.
        // "MemAvailable:  8123456 kB" gives "8123456", and a matching line without digits gives
        // "?".
        auto begin = line.find_first_of("0123456789", key.size());
        if (begin == std::string::npos)
            return "?";
        // When the number ends the line, end is npos and the count is huge; substr cuts it down to
        // what is left.
        auto end = line.find_first_not_of("0123456789", begin);
        return line.substr(begin, end - begin);
    }
    return "?";
}

std::string base64(std::span<const std::uint8_t> bytes)
{
    // Base64 writes four characters for each started group of three bytes, and EVP_EncodeBlock
    // adds a terminating NUL, hence the + 1. For 256 bytes that is 4 * 86 + 1 = 345.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length
        = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    // The returned length leaves out the NUL, so 345 shrinks to 344 here. The max keeps a negative
    // length from turning into a huge size.
    out.resize(static_cast<std::size_t>(std::max(length, 0)));
    return out;
}

// The answer of a void method, and also the null that kEncrypt returns when it has no result.
JavaValue nothing()
{
    return std::monostate {};
}

} // namespace

DesktopJava* DesktopJava::getInstance()
{
    static DesktopJava desktop;
    return &desktop;
}

DesktopJava::DesktopJava()
    : m_deviceDescription(describeMachine())
{
}

void DesktopJava::reset()
{
    // Everything goes back under one lock, so no other thread sees half of the old state. The
    // methods registered in a layer are not touched.
    std::lock_guard lock(m_mutex);
    m_clipboard.clear();
    m_twitterInstalled = false;
    m_lineInstalled = false;
    m_pushRegId.reset();
    m_deviceDescription = describeMachine();
    m_clickDelay = 0;
    // This drops just the singleton's share: a call that is encrypting or verifying holds its own
    // and finishes with the old key.
    m_publicKey.reset();
    m_alerts.clear();
    m_onAlertShown = nullptr;
    m_notifications.clear();
}

// Runs from the JavaLayer constructor, while JavaLayer::getInstance holds its instance mutex, so
// nothing in here may call that getInstance: it would deadlock. It also runs again after
// restoreDesktopMethods has emptied the tables. The lambdas capture a bare this, which relies on
// the object being the function-local static.
void DesktopJava::install(JavaLayer& layer)
{
    using namespace java;
    // Registering a method adds its class too, but listing the classes here makes them exist
    // whatever methods are registered below.
    for (auto className : { kMainActivity, kGLSurfaceView, kAppsFlyerBridge, kFacebookBridge, kBillingService,
             kBillingManager, kQivHelper })
        layer.registerClass(className);

    // The layer records a call before it runs the function, so these methods have nothing left to
    // do.
    auto recordOnly = [](const JavaArgs&) { return nothing(); };
    for (const auto& id : { kOpenURL, kSendTwitterText, kSendTwitterTextWeb, kSendLineText, kReportLTV1,
             kSendTutorialCompleted, kSendLoginCompleted, kSendInviteCompleted, kSendPaymentCompleted, kSendBuyRequest,
             kAppsFlyerTrackEvent, kAppsFlyerTrackPurchase, kFacebookLogEvent, kFacebookLogPurchase })
        layer.registerStaticMethod(id, recordOnly);
    // The braces make the value an int32, the type the facade's callInt looks for. A 0 also stays
    // distinct from the -1 the facade gives for a missing method.
    for (const auto& id : { kGetPaymentResult, kGetPaymentState, kGetPaymentCancel })
        layer.registerStaticMethod(id, [](const JavaArgs&) { return JavaValue(std::int32_t { 0 }); });

    layer.registerStaticMethod(
        kCreateUserAgent, [this](const JavaArgs& args) { return JavaValue(createUserAgent(longArgument(args, 0))); });
    layer.registerStaticMethod(kGetAppVersion,
        [](const JavaArgs&) { return JavaValue(settings::Settings::get(settings::Setting::AppVersion)); });
    layer.registerStaticMethod(kGetPushRegID, [this](const JavaArgs&) { return JavaValue(pushRegId()); });
    layer.registerStaticMethod(kClipboardCopy, [this](const JavaArgs& args) {
        setClipboard(stringArgument(args, 0));
        return nothing();
    });
    layer.registerStaticMethod(kIsTwitterInstalled, [this](const JavaArgs&) { return JavaValue(twitterInstalled()); });
    layer.registerStaticMethod(kIsLineInstalled, [this](const JavaArgs&) { return JavaValue(lineInstalled()); });
    layer.registerStaticMethod(kMakeAlertDialog, [this](const JavaArgs& args) {
        addAlert({ stringArgument(args, 0), stringArgument(args, 1) });
        return nothing();
    });
    // The call passes delay, message, id while the struct holds id, delay, message, hence the
    // order 2, 0, 1. A call with (60, "Ready", 7) becomes { 7, 60, "Ready" }.
    layer.registerStaticMethod(kSetStatusNotification, [this](const JavaArgs& args) {
        setNotification({ intArgument(args, 2), intArgument(args, 0), stringArgument(args, 1) });
        return nothing();
    });
    layer.registerStaticMethod(kCancelStatusNotification, [this](const JavaArgs& args) {
        cancelNotification(intArgument(args, 0));
        return nothing();
    });
    layer.registerStaticMethod(kMakeDirectory, [](const JavaArgs& args) {
        auto path = stringArgument(args, 0);
        // With an error code the call reports file system errors there instead of throwing, and an
        // existing directory is no error. The caller learns nothing of a failure, as the method is
        // void.
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::create_directories(path, ignored);
        return nothing();
    });
    layer.registerStaticMethod(kSetTapjoyUserId, [](const JavaArgs& args) {
        Tapjoy::setUserID(stringArgument(args, 0));
        return nothing();
    });
    layer.registerStaticMethod(kEncryptString, [this](const JavaArgs& args) {
        // This copy of the pointer keeps the key alive through the encryption, even when another
        // thread loads a new key meanwhile.
        auto key = publicKey();
        if (!key)
            return JavaValue(std::string());
        auto text = stringArgument(args, 0);
        auto sealed = key->encrypt({ reinterpret_cast<const std::uint8_t*>(text.data()), text.size() });
        return JavaValue(sealed.empty() ? std::string() : base64(sealed));
    });
    layer.registerStaticMethod(kGetNativeAndDalvikFreeMemory, [](const JavaArgs&) {
        return JavaValue("native free " + procField("/proc/meminfo", "MemAvailable:") + " kB, heap "
            + procField("/proc/self/status", "VmRSS:") + " kB");
    });
    layer.registerStaticMethod(kSetClickDelay, [this](const JavaArgs& args) {
        setClickDelay(intArgument(args, 0));
        return nothing();
    });

    // A failed load keeps the key loaded before, as a Java field assigned only on success would.
    layer.registerStaticMethod(kLoadPublicKey, [this](const JavaArgs& args) {
        // The file is read and parsed without the mutex; the finished key is then swapped in as
        // one step.
        std::shared_ptr<const RsaPublicKey> key = RsaPublicKey::loadFromFile(stringArgument(args, 0));
        if (!key)
            return JavaValue(false);
        setPublicKey(std::move(key));
        return JavaValue(true);
    });
    layer.registerStaticMethod(kEncrypt, [this](const JavaArgs& args) {
        auto key = publicKey();
        if (!key || isNullArgument(args, 0))
            return nothing();
        auto sealed = key->encrypt(bytesArgument(args, 0));
        // An empty result becomes a null array, which the facade turns back into an empty vector.
        return sealed.empty() ? nothing() : JavaValue(std::move(sealed));
    });
    layer.registerStaticMethod(kGetPublicKeyBlockSize, [this](const JavaArgs&) {
        auto key = publicKey();
        // 0 means that no key is loaded; the facade's -1 means that the method itself could not be
        // called.
        return JavaValue(std::int32_t { key ? key->blockSize() : 0 });
    });
    layer.registerStaticMethod(kVerify, [this](const JavaArgs& args) {
        auto key = publicKey();
        if (!key || isNullArgument(args, 0) || isNullArgument(args, 1))
            return JavaValue(false);
        return JavaValue(key->verify(bytesArgument(args, 0), bytesArgument(args, 1)));
    });
}

std::string DesktopJava::clipboard() const
{
    std::lock_guard lock(m_mutex);
    return m_clipboard;
}

void DesktopJava::setClipboard(std::string text)
{
    std::lock_guard lock(m_mutex);
    m_clipboard = std::move(text);
}

void DesktopJava::setTwitterInstalled(bool installed)
{
    std::lock_guard lock(m_mutex);
    m_twitterInstalled = installed;
}

bool DesktopJava::twitterInstalled() const
{
    std::lock_guard lock(m_mutex);
    return m_twitterInstalled;
}

void DesktopJava::setLineInstalled(bool installed)
{
    std::lock_guard lock(m_mutex);
    m_lineInstalled = installed;
}

bool DesktopJava::lineInstalled() const
{
    std::lock_guard lock(m_mutex);
    return m_lineInstalled;
}

void DesktopJava::setPushRegId(std::string id)
{
    std::lock_guard lock(m_mutex);
    m_pushRegId = std::move(id);
}

// The optional is tested, not the text: an id set to the empty string still hides the setting.
std::string DesktopJava::pushRegId() const
{
    std::lock_guard lock(m_mutex);
    return m_pushRegId ? *m_pushRegId : settings::Settings::get(settings::Setting::PushRegId);
}

std::string DesktopJava::deviceDescription() const
{
    std::lock_guard lock(m_mutex);
    return m_deviceDescription;
}

void DesktopJava::setDeviceDescription(std::string description)
{
    std::lock_guard lock(m_mutex);
    m_deviceDescription = std::move(description);
}

// Takes no lock itself, because deviceDescription does and std::mutex cannot be locked twice by
// one thread. For id 42 the text ends in "(Linux 6.1.0; x86_64; 42)".
std::string DesktopJava::createUserAgent(std::int64_t ownId) const
{
    return "Velmora/" + settings::Settings::get(settings::Setting::AppVersion) + " (" + deviceDescription() + "; "
        + std::to_string(ownId) + ")";
}

std::int32_t DesktopJava::clickDelay() const
{
    std::lock_guard lock(m_mutex);
    return m_clickDelay;
}

void DesktopJava::setClickDelay(std::int32_t delay)
{
    std::lock_guard lock(m_mutex);
    m_clickDelay = delay;
}

bool DesktopJava::hasPublicKey() const
{
    return publicKey() != nullptr;
}

// Hands out a share of the key instead of a reference, so callers can use it after the lock is
// gone and after setPublicKey or reset.
std::shared_ptr<const RsaPublicKey> DesktopJava::publicKey() const
{
    std::lock_guard lock(m_mutex);
    return m_publicKey;
}

void DesktopJava::setPublicKey(std::shared_ptr<const RsaPublicKey> key)
{
    std::lock_guard lock(m_mutex);
    m_publicKey = std::move(key);
}

std::vector<DesktopJava::AlertDialog> DesktopJava::openAlerts() const
{
    std::lock_guard lock(m_mutex);
    return m_alerts;
}

// addAlert appends, so the front is the oldest. With A and B open, the first call closes A, the
// second B, and the third returns false.
bool DesktopJava::answerAlert()
{
    std::lock_guard lock(m_mutex);
    if (m_alerts.empty())
        return false;
    m_alerts.erase(m_alerts.begin());
    return true;
}

// An empty function switches the callback off. An addAlert that has already taken its copy still
// calls the previous one.
void DesktopJava::setAlertShownCallback(std::function<void(const AlertDialog&)> callback)
{
    std::lock_guard lock(m_mutex);
    m_onAlertShown = std::move(callback);
}

void DesktopJava::addAlert(AlertDialog alert)
{
    std::function<void(const AlertDialog&)> shown;
    {
        std::lock_guard lock(m_mutex);
        // Copied, not moved, since the callback below gets the same alert. The callback is copied
        // as well, so that it can be replaced while it runs.
        m_alerts.push_back(alert);
        shown = m_onAlertShown;
    }
    // Outside the lock: the callback may answer the dialog at once.
    if (shown)
        shown(alert);
}

std::vector<DesktopJava::StatusNotification> DesktopJava::notifications() const
{
    std::lock_guard lock(m_mutex);
    return m_notifications;
}

// A replaced notification keeps its place in the list: after ids 1 and 2, setting 1 again gives
// the new 1 followed by 2.
void DesktopJava::setNotification(StatusNotification notification)
{
    std::lock_guard lock(m_mutex);
    auto it = std::find_if(m_notifications.begin(), m_notifications.end(),
        [&](const StatusNotification& n) { return n.id == notification.id; });
    if (it != m_notifications.end())
        *it = std::move(notification);
    else
        m_notifications.push_back(std::move(notification));
}

void DesktopJava::cancelNotification(std::int32_t id)
{
    std::lock_guard lock(m_mutex);
    // An unknown id removes nothing and is no error.
    std::erase_if(m_notifications, [&](const StatusNotification& n) { return n.id == id; });
}

} // namespace device
