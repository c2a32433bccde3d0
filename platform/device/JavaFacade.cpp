/*
 * Turns typed C++ calls into calls by method id on the JavaLayer singleton. A method packs its
 * arguments in the order of the Java signature and picks a helper by result type; the helpers with
 * a result share callFor, which replaces a failed call with a default. The C++ type of an argument
 * decides which kind of JavaValue it becomes, so it must go on fitting the signature in the id, or
 * the layer refuses the call. No state is kept here, and the first call may create the layer along
 * with its desktop methods.
 */
#include "device/JavaFacade.h"

#include "device/JavaLayer.h"
#include "device/JavaNames.h"

namespace device {

namespace {

// T has to be exactly one of the types a JavaValue can hold, as get_if demands.
template <typename T> T callFor(const MethodId& id, JavaArgs args, T missing)
{
    auto result = JavaLayer::getInstance()->callStaticMethod(id, std::move(args));
    // No result covers an unknown class or method, arguments that do not fit and a result that
    // does not fit. The caller sees the same default for all of them.
    if (!result)
        return missing;
    if (auto* value = std::get_if<T>(&*result))
        return std::move(*value);
    // A null String or array.
    return missing;
}

// The outcome is dropped, so a caller cannot tell a refused call from one that ran.
void callVoid(const MethodId& id, JavaArgs args = {})
{
    JavaLayer::getInstance()->callStaticMethod(id, std::move(args));
}

std::string callString(const MethodId& id, JavaArgs args = {})
{
    return callFor<std::string>(id, std::move(args), {});
}

bool callBoolean(const MethodId& id, JavaArgs args = {})
{
    return callFor<bool>(id, std::move(args), false);
}

std::int32_t callInt(const MethodId& id, JavaArgs args = {})
{
    // -1 rather than 0, because 0 is a real answer, for example the block size while no key is
    // loaded.
    return callFor<std::int32_t>(id, std::move(args), -1);
}

// Copies the data, so the argument list owns its bytes and does not depend on the caller's buffer.
JavaBytes bytes(std::span<const std::uint8_t> data)
{
    return JavaBytes(data.begin(), data.end());
}

} // namespace

void MainActivity::openURL(const std::string& url)
{
    callVoid(java::kOpenURL, { url });
}

std::string MainActivity::createUserAgent(std::int64_t ownId)
{
    // The id must stay 64 bits wide: the desktop reads argument 0 as a long.
    return callString(java::kCreateUserAgent, { ownId });
}

std::string MainActivity::getAppVersion()
{
    return callString(java::kGetAppVersion);
}

std::string MainActivity::getPushRegID()
{
    return callString(java::kGetPushRegID);
}

void MainActivity::clipboardCopy(const std::string& text)
{
    callVoid(java::kClipboardCopy, { text });
}

bool MainActivity::isTwitterInstalled()
{
    return callBoolean(java::kIsTwitterInstalled);
}

void MainActivity::sendTwitterText(const std::string& text)
{
    callVoid(java::kSendTwitterText, { text });
}

void MainActivity::sendTwitterTextWeb(const std::string& text)
{
    callVoid(java::kSendTwitterTextWeb, { text });
}

bool MainActivity::isLineInstalled()
{
    return callBoolean(java::kIsLineInstalled);
}

void MainActivity::sendLineText(const std::string& text)
{
    callVoid(java::kSendLineText, { text });
}

void MainActivity::makeAlertDialog(const std::string& title, const std::string& message)
{
    callVoid(java::kMakeAlertDialog, { title, message });
}

void MainActivity::setStatusNotification(std::int32_t delaySeconds, const std::string& message, std::int32_t id)
{
    // Delay, message, id is the order the receiving side unpacks by position; swapping the two
    // numbers would still fit their types and go unnoticed.
    callVoid(java::kSetStatusNotification, { delaySeconds, message, id });
}

void MainActivity::cancelStatusNotification(std::int32_t id)
{
    callVoid(java::kCancelStatusNotification, { id });
}

void MainActivity::makeDirectory(const std::string& path)
{
    callVoid(java::kMakeDirectory, { path });
}

void MainActivity::setTapjoyUserId(const std::string& userId)
{
    callVoid(java::kSetTapjoyUserId, { userId });
}

std::string MainActivity::encryptString(const std::string& text)
{
    // Empty text can mean no loaded key, a text too long for one block, or a method that could not
    // be called.
    return callString(java::kEncryptString, { text });
}

void MainActivity::reportLTV1()
{
    callVoid(java::kReportLTV1);
}

std::string MainActivity::getNativeAndDalvikFreeMemory()
{
    return callString(java::kGetNativeAndDalvikFreeMemory);
}

bool MainActivity::loadPublicKey(const std::string& fullPath)
{
    // On the desktop a false leaves an earlier key in use, so it does not mean that there is no
    // key.
    return callBoolean(java::kLoadPublicKey, { fullPath });
}

std::vector<std::uint8_t> MainActivity::encrypt(std::span<const std::uint8_t> plain)
{
    // An empty vector means failure, since an RSA block is not empty. An empty span is sent as an
    // empty array, not as a null one.
    return callFor<JavaBytes>(java::kEncrypt, { bytes(plain) }, {});
}

std::int32_t MainActivity::getPublicKeyBlockSize()
{
    return callInt(java::kGetPublicKeyBlockSize);
}

bool MainActivity::verify(std::span<const std::uint8_t> data, std::span<const std::uint8_t> signature)
{
    // Data comes first and the signature second. Both are byte arrays, so the layer's type check
    // cannot notice a swap; the verification would just fail.
    return callBoolean(java::kVerify, { bytes(data), bytes(signature) });
}

void MainActivity::sendTutorialCompleted()
{
    callVoid(java::kSendTutorialCompleted);
}

void MainActivity::sendLoginCompleted()
{
    callVoid(java::kSendLoginCompleted);
}

void MainActivity::sendInviteCompleted()
{
    callVoid(java::kSendInviteCompleted);
}

void MainActivity::sendPaymentCompleted(const std::string& productId, float price)
{
    // The price is passed as a float, unlike the double amounts of trackPurchase and logPurchase
    // further down.
    callVoid(java::kSendPaymentCompleted, { productId, price });
}

void MainActivity::sendBuyRequest(std::int32_t productIndex)
{
    callVoid(java::kSendBuyRequest, { productIndex });
}

std::int32_t MainActivity::getPaymentResult()
{
    // With the desktop methods installed this and the two queries below give 0; -1 shows that the
    // call did not go through.
    return callInt(java::kGetPaymentResult);
}

std::int32_t MainActivity::getPaymentState()
{
    return callInt(java::kGetPaymentState);
}

std::int32_t MainActivity::getPaymentCancel()
{
    return callInt(java::kGetPaymentCancel);
}

void GLSurfaceView::setClickDelay(std::int32_t delay)
{
    callVoid(java::kSetClickDelay, { delay });
}

void AppsFlyerBridge::trackEvent(const std::string& name)
{
    callVoid(java::kAppsFlyerTrackEvent, { name });
}

void AppsFlyerBridge::trackPurchase(double amount, const std::string& currency)
{
    callVoid(java::kAppsFlyerTrackPurchase, { amount, currency });
}

void FacebookBridge::logEvent(const std::string& name)
{
    callVoid(java::kFacebookLogEvent, { name });
}

void FacebookBridge::logPurchase(double amount, const std::string& currency)
{
    callVoid(java::kFacebookLogPurchase, { amount, currency });
}

} // namespace device
