#pragma once

#include "device/JavaValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace device {

// The stand-in for the Java virtual machine as the game's JNI helper sees it:
// the Java classes' static methods by (class, name, signature), starting with
// the desktop's (DesktopJava); the natives the game registers; and the Java
// thread that calls them. A missing class or method makes a call do nothing
// and answer what the game's bridges expect (JavaFacade: the empty text,
// false, -1 for an int, an empty byte array for a null one); tests reach that
// path with removeStaticMethod or removeClass. Arguments that do not fit the
// signature never reach the method: the call answers nothing and is reported
// on stderr, as CheckJNI would stop the app. The host and tests fire natives
// on the Java thread as the Java side does (deliverOpenUrl, postNative);
// the game hands their effects to the main thread itself.
//
// Threads: any thread may look up, call, register and post. One mutex guards
// the tables; methods and natives run outside it on the calling thread, so
// they may call back into the layer. Posted work runs in order on the one Java
// thread, which the layer owns and joins in delInstance.
class JavaLayer final {
public:
    static JavaLayer* getInstance();
    static void delInstance();

    // The JNI helper's lookup: false when the class or the method is missing.
    bool hasClass(std::string_view className) const;
    bool hasStaticMethod(const MethodId& id) const;
    // Calls a static method, recorded in the CallRecorder before it runs: no
    // value when the method is missing, nor when the arguments do not fit its
    // signature (reported on stderr, as CheckJNI would stop the app).
    std::optional<JavaValue> callStaticMethod(const MethodId& id, JavaArgs args = {});

    // Adds the class when it is missing. False for a malformed signature.
    bool registerStaticMethod(const MethodId& id, JavaFunction method);
    bool removeStaticMethod(const MethodId& id);
    void registerClass(std::string_view className);
    // Removes the class with all its static methods.
    void removeClass(std::string_view className);
    // Back to the desktop's classes and methods only.
    void restoreDesktopMethods();

    // Natives: the game registers what the Java side calls.
    bool registerNative(const MethodId& id, JavaFunction function);
    void unregisterNative(const MethodId& id);
    bool hasNative(const MethodId& id) const;
    // Calls a native on the calling thread: no value when none is registered
    // or the arguments do not fit.
    std::optional<JavaValue> callNative(const MethodId& id, JavaArgs args = {});
    // Calls a native on the Java thread, as the Java side does; the result is dropped.
    void postNative(const MethodId& id, JavaArgs args = {});

    // The Java side's own work, on the Java thread in posting order.
    void runOnJavaThread(std::function<void()> work);
    bool isJavaThread() const;
    // Work is queued or running on the Java thread (a store's answer on its way).
    bool hasJavaThreadWork() const;
    // Blocks until the work posted before it has run; returns at once on the Java thread.
    void waitForJavaThread();

    // Host and test shortcuts for the Java side's calls of the natives of the application and the offer-wall bridge.
    void deliverOpenUrl(const std::string& url);
    void deliverTapjoyConnect();

    ~JavaLayer();

private:
    JavaLayer();
    struct Impl;
    // Shared with the Java thread, which may outlive a layer deleted from it.
    std::shared_ptr<Impl> m_impl;
};

} // namespace device
