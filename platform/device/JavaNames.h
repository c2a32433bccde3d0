/*
 * Names every entry point between the game and its Java side once, as compile-time MethodId
 * constants built from the class paths at the top. A constant is a triple of views over string
 * literals, so it costs no allocation, can be copied freely and never dangles. The same constant
 * serves to register, look up and call through JavaLayer, which tells methods apart by class, name
 * and signature together. The signature also fixes what a call may carry: JavaSignature turns its
 * letters into the kinds of JavaValue it accepts.
 */
#pragma once

#include "device/JavaValue.h"

// The Java classes, methods and natives that the game uses, with their JNI
// signatures. The class paths are the stand-in app's own; the game knows the
// classes only by role.
namespace device::java {

// Class paths use JNI's slash form, without the leading L and closing semicolon that a class has
// inside a signature. The MethodId constants below view these literals, so a path changed here
// changes for all of that class's methods at once.
inline constexpr std::string_view kMainActivity = "velmora/app/MainActivity";
inline constexpr std::string_view kGLSurfaceView = "velmora/engine/GLSurfaceView";
inline constexpr std::string_view kAppsFlyerBridge = "velmora/app/AppsFlyerBridge";
inline constexpr std::string_view kFacebookBridge = "velmora/app/FacebookBridge";
inline constexpr std::string_view kBillingService = "velmora/app/billing/BillingService";
inline constexpr std::string_view kBillingManager = "velmora/app/billing/BillingManager";
inline constexpr std::string_view kQivHelper = "qiv/QivHelper";

// Static methods of the main activity class.
inline constexpr MethodId kOpenURL { kMainActivity, "openURL", "(Ljava/lang/String;)V" };
// J is a Java long, so the one argument must be held as std::int64_t. An std::int32_t is another
// alternative of JavaValue and does not fit, since nothing is widened.
inline constexpr MethodId kCreateUserAgent { kMainActivity, "createUserAgent", "(J)Ljava/lang/String;" };
// Empty parentheses want an empty argument list; a list holding one null has one argument too many
// and is refused.
inline constexpr MethodId kGetAppVersion { kMainActivity, "getAppVersion", "()Ljava/lang/String;" };
inline constexpr MethodId kGetPushRegID { kMainActivity, "getPushRegID", "()Ljava/lang/String;" };
inline constexpr MethodId kClipboardCopy { kMainActivity, "clipboardCopy", "(Ljava/lang/String;)V" };
// Z fits only a bool result; an std::int32_t of 0 or 1 does not pass for it.
inline constexpr MethodId kIsTwitterInstalled { kMainActivity, "isTwitterInstalled", "()Z" };
inline constexpr MethodId kSendTwitterText { kMainActivity, "sendTwitterText", "(Ljava/lang/String;)V" };
inline constexpr MethodId kSendTwitterTextWeb { kMainActivity, "sendTwitterTextWeb", "(Ljava/lang/String;)V" };
inline constexpr MethodId kIsLineInstalled { kMainActivity, "isLineInstalled", "()Z" };
inline constexpr MethodId kSendLineText { kMainActivity, "sendLineText", "(Ljava/lang/String;)V" };
inline constexpr MethodId kMakeAlertDialog { kMainActivity, "makeAlertDialog",
    "(Ljava/lang/String;Ljava/lang/String;)V" };
// Three arguments in this order: int, String, int. The two ints have the same kind, so swapping
// them passes the signature check unnoticed.
inline constexpr MethodId kSetStatusNotification { kMainActivity, "setStatusNotification", "(ILjava/lang/String;I)V" };
inline constexpr MethodId kCancelStatusNotification { kMainActivity, "cancelStatusNotification", "(I)V" };
inline constexpr MethodId kMakeDirectory { kMainActivity, "makeDirectory", "(Ljava/lang/String;)V" };
inline constexpr MethodId kSetTapjoyUserId { kMainActivity, "setTapjoyUserId", "(Ljava/lang/String;)V" };
inline constexpr MethodId kEncryptString { kMainActivity, "encryptString", "(Ljava/lang/String;)Ljava/lang/String;" };
inline constexpr MethodId kReportLTV1 { kMainActivity, "reportLTV1", "()V" };
inline constexpr MethodId kGetNativeAndDalvikFreeMemory { kMainActivity, "getNativeAndDalvikFreeMemory",
    "()Ljava/lang/String;" };

// RSA, held by the Java layer.
inline constexpr MethodId kLoadPublicKey { kMainActivity, "loadPublicKey", "(Ljava/lang/String;)Z" };
// [B stands for byte[] and maps to JavaBytes, for the argument and the result alike. Null fits
// both places too, so the signature check alone does not rule it out.
inline constexpr MethodId kEncrypt { kMainActivity, "encrypt", "([B)[B" };
inline constexpr MethodId kGetPublicKeyBlockSize { kMainActivity, "getPublicKeyBlockSize", "()I" };
inline constexpr MethodId kVerify { kMainActivity, "verify", "([B[B)Z" };

// Ads.
inline constexpr MethodId kSendTutorialCompleted { kMainActivity, "sendTutorialCompleted", "()V" };
inline constexpr MethodId kSendLoginCompleted { kMainActivity, "sendLoginCompleted", "()V" };
inline constexpr MethodId kSendInviteCompleted { kMainActivity, "sendInviteCompleted", "()V" };
// F needs a float: a plain literal such as 1.5 makes a double in JavaValue and is refused, while
// 1.5F fits.
inline constexpr MethodId kSendPaymentCompleted { kMainActivity, "sendPaymentCompleted", "(Ljava/lang/String;F)V" };

// The older purchase path: present, never called by the game.
inline constexpr MethodId kSendBuyRequest { kMainActivity, "sendBuyRequest", "(I)V" };
inline constexpr MethodId kGetPaymentResult { kMainActivity, "getPaymentResult", "()I" };
inline constexpr MethodId kGetPaymentState { kMainActivity, "getPaymentState", "()I" };
inline constexpr MethodId kGetPaymentCancel { kMainActivity, "getPaymentCancel", "()I" };

// The engine's GL surface view (behind `ObjCMyStd::setTouchDelay`).
inline constexpr MethodId kSetClickDelay { kGLSurfaceView, "setClickDelay", "(I)V" };

// The attribution and Facebook bridge classes.
inline constexpr MethodId kAppsFlyerTrackEvent { kAppsFlyerBridge, "trackEvent", "(Ljava/lang/String;)V" };
// D needs a double here, unlike the F of kSendPaymentCompleted, so the same amount has to be
// stored as another type for the two calls.
inline constexpr MethodId kAppsFlyerTrackPurchase { kAppsFlyerBridge, "trackPurchase", "(DLjava/lang/String;)V" };
inline constexpr MethodId kFacebookLogEvent { kFacebookBridge, "logEvent", "(Ljava/lang/String;)V" };
inline constexpr MethodId kFacebookLogPurchase { kFacebookBridge, "logPurchase", "(DLjava/lang/String;)V" };

// Instance methods of the billing service class, recorded under these ids.
inline constexpr MethodId kBillingInit { kBillingService, "<init>", "()V" };
// Four Strings in a row: the check sees only their number and kind, so their order rests with the
// caller.
inline constexpr MethodId kBillingSetConnectionProperty { kBillingService, "setConnectionProperty",
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V" };
inline constexpr MethodId kBillingStartup { kBillingService, "startup", "()V" };
inline constexpr MethodId kBillingLaunchPurchaseFlow { kBillingService, "launchPurchaseFlow", "(Ljava/lang/String;)V" };
inline constexpr MethodId kBillingShutdown { kBillingService, "shutdown", "()V" };

// Natives: game code that the Java side calls (JavaLayer::registerNative).
inline constexpr MethodId kHandleOpenUrl { kMainActivity, "handleOpenUrl", "(Ljava/lang/String;)V" };
// A Context is neither a String nor a byte[], so it parses as an object, and null is the one value
// that fits it. The call still needs that single null argument; an empty list fails on the count.
inline constexpr MethodId kTapjoyConnect { kMainActivity, "tapjoyConnect", "(Landroid/content/Context;)V" };
inline constexpr MethodId kGetDebugFlag { kQivHelper, "getDebugFlag", "()Z" };
inline constexpr MethodId kOnPurchaseFlowFinishNative { kBillingService, "onPurchaseFlowFinishNative",
    "(Ljava/lang/String;)V" };
inline constexpr MethodId kNativeGetOwnId { kBillingManager, "nativeGetOwnId", "()I" };
inline constexpr MethodId kNativeGetParamsWithString { kBillingManager, "nativeGetParamsWithString",
    "()Ljava/lang/String;" };

} // namespace device::java
