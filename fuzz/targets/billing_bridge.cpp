// The billing bridge's entries from the Java side while a purchase screen
// waits for its flow: each line one call of a native the Java layer makes,
// on the Java thread as it makes them, then the main thread's turn:
//   finish TEXT       the flow's end with the settlement server's answer text
//   finish-null       the flow's end without one
//   finish-int N      the flow's end with an argument of the wrong type
//   own_id, params    the billing manager's two questions
// After each end no holding is out of its range or wrapped.

#include "FuzzAnswers.h"
#include "FuzzDrawStage.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "shop/data/StoreService.h"
#include "shop/screens/PointBuyListConnectScene.h"
#include "ui/MyScene.h"

#include "device/JavaLayer.h"
#include "device/JavaNames.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <cstdlib>
#include <string>

namespace {

// Each flow's end is a popup drawn; a few ends cover the ways one can go.
constexpr std::size_t kLines = 16;

void javaCalls(const device::MethodId& native, device::JavaArgs args)
{
    device::JavaLayer* layer = device::JavaLayer::getInstance();
    layer->postNative(native, std::move(args));
    layer->waitForJavaThread();
    engine::Director::getInstance()->mainLoop(1.0f / 30);
}

} // namespace

VELMORA_FUZZ_TARGET(billing_bridge)
{
    FuzzDrawStage::stage();
    static const bool registered = [] {
        qiv::StoreService::registerNatives();
        return true;
    }();
    (void)registered;
    {
        const engine::RefPtr<MyScene> waiting(PointBuyListConnectScene::scene("velmora.stones.120", 120));
        for (const std::string& line : fuzzLines(data, size, kLines)) {
            const std::size_t space = line.find(' ');
            const std::string verb = line.substr(0, space);
            const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
            if (verb == "finish")
                javaCalls(device::java::kOnPurchaseFlowFinishNative, { device::JavaValue(rest) });
            else if (verb == "finish-null")
                javaCalls(device::java::kOnPurchaseFlowFinishNative, { device::JavaValue() });
            else if (verb == "finish-int")
                javaCalls(device::java::kOnPurchaseFlowFinishNative, { device::JavaValue(std::atoi(rest.c_str())) });
            else if (verb == "own_id")
                javaCalls(device::java::kNativeGetOwnId, {});
            else if (verb == "params")
                javaCalls(device::java::kNativeGetParamsWithString, {});
            else
                continue;
            FuzzAnswers::checkHoldings("the purchase flow's end");
            FuzzDrawStage::draw();
            FuzzDrawStage::dropPushedScenes();
        }
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
