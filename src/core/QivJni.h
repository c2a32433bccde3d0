#pragma once

// The JNI helpers of the maker's library that the billing bridge uses: method
// lookup and object creation, over the device layer.
//
// What the device layer allows: static methods are looked up in the Java
// layer's method table; instance methods and constructors exist only for the
// classes the device layer models as objects, which is the billing service
// (its methods are the java::kBilling* ids), so those are the instance
// methods these helpers can find and the only objects they can make.
//
// Threads: main thread, like every bridge call.

#include "device/BillingService.h"
#include "device/JavaValue.h"

#include <memory>
#include <string>

namespace qiv {

// What a lookup found: the method by class path, name and JNI signature.
struct JniMethodInfo {
    std::string classPath;
    std::string methodName;
    std::string signature;

};

// A Java object that jniNewObject made.
struct JniObject {
    std::string classPath;
    std::unique_ptr<device::BillingService> billingService;
};

// An instance method: whether it was found; info is filled only then.
bool jniGetMethodInfo(
    const std::string& classPath, const std::string& method, const std::string& signature, JniMethodInfo& info);
// A static method: whether it was found; info is filled only then.
bool jniGetStaticMethodInfo(
    const std::string& classPath, const std::string& method, const std::string& signature, JniMethodInfo& info);
// Finds the class and its constructor "<init>" with the signature, and
// creates an object with the arguments; nothing when the class, the
// constructor or the creation fails, or the arguments do not fit.
std::unique_ptr<JniObject> jniNewObject(
    const std::string& classPath, const std::string& constructorSignature, const device::JavaArgs& args = {});

} // namespace qiv
