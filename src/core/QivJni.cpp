/*
 * Answers method lookups from two sources: the fixed table below for instance methods and
 * constructors, the Java layer for static ones. jniNewObject builds on the instance lookup, then
 * checks the arguments and creates the billing service that the new object owns.
 */
#include "core/QivJni.h"

#include "device/JavaLayer.h"
#include "device/JavaNames.h"

#include <array>

namespace qiv {

namespace {

// Constructors are looked up here too, under the name "<init>", so a class whose constructor is
// not listed cannot be created by jniNewObject.
constexpr std::array kInstanceMethods {
    device::java::kBillingInit,
    device::java::kBillingSetConnectionProperty,
    device::java::kBillingStartup,
    device::java::kBillingLaunchPurchaseFlow,
    device::java::kBillingShutdown,
};

bool isInstanceMethod(const std::string& classPath, const std::string& method, const std::string& signature)
{
    for (const device::MethodId& id : kInstanceMethods) {
        // All three parts must match, so a known name with a different signature is not found.
        if (id.className == classPath && id.name == method && id.signature == signature) {
            return true;
        }
    }
    return false;
}

void fill(JniMethodInfo& info, const std::string& classPath, const std::string& method, const std::string& signature)
{
    info.classPath = classPath;
    info.methodName = method;
    info.signature = signature;
}

} // namespace

bool jniGetMethodInfo(
    const std::string& classPath, const std::string& method, const std::string& signature, JniMethodInfo& info)
{
    // The class must be present in the Java layer as well as listed in the table; either one alone
    // is not enough.
    if (!device::JavaLayer::getInstance()->hasClass(classPath) || !isInstanceMethod(classPath, method, signature)) {
        return false;
    }
    fill(info, classPath, method, signature);
    return true;
}

bool jniGetStaticMethodInfo(
    const std::string& classPath, const std::string& method, const std::string& signature, JniMethodInfo& info)
{
    if (!device::JavaLayer::getInstance()->hasStaticMethod({ classPath, method, signature })) {
        return false;
    }
    fill(info, classPath, method, signature);
    return true;
}

std::unique_ptr<JniObject> jniNewObject(
    const std::string& classPath, const std::string& constructorSignature, const device::JavaArgs& args)
{
    JniMethodInfo constructor;
    if (!jniGetMethodInfo(classPath, "<init>", constructorSignature, constructor)) {
        return nullptr;
    }
    device::JavaSignature signature;
    // The order matters: acceptsArguments reads the signature that parse has just filled.
    if (!device::JavaSignature::parse(constructorSignature, signature) || !signature.acceptsArguments(args)) {
        return nullptr;
    }
    auto service = device::BillingService::create();
    if (!service) {
        return nullptr;
    }
    auto object = std::make_unique<JniObject>();
    object->classPath = classPath;
    // Ownership moves into the object, so the service is destroyed along with it.
    object->billingService = std::move(service);
    return object;
}

} // namespace qiv
