#pragma once

// The purchase run: a waiting screen (the request waiting layer, which takes
// every touch) over the purchase list that records the
// purchase, hands the store service the settlement addresses and the signed
// account ids, and launches the store flow one second after it has shown.
// The flow's end decides the popup: the completion popup when the
// settlement server granted the stones; the confirmation popup when no
// answer came while the store keeps the receipt (the answer was lost, and
// the store's next post of the same receipt settles it: the server books a
// receipt once however often it is posted); else the failure popup. Each
// run shows one end and reports its purchase once.
//
// Stones count as bought only on an answer that is a JSON object whose
// "code", when present, is the success code, and that carries the avatar's
// data; a refused receipt is not bought, and the stored avatar data stays
// as it was.
//
// Threads: main thread only.

#include "ui/RenderSceneBase.h"

#include "core/AnswerFieldRegistry.h"
#include "core/Variant.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class MyScene;
class WaitConnect;

class PointBuyListConnectScene final : public RenderSceneBase {
public:
    static constexpr const char* kLaunchKey = "launchInAppPurchaseFlow";
    static constexpr float kLaunchDelay = 1;
    static constexpr const char* kInAppPath = "app/settlement/googleplay/apply_point.php";
    static constexpr const char* kPayloadPath = "app/settlement/googleplay/create_dev_payload.php";

    // Over a still image of the running screen; the purchase list pushes it.
    static MyScene* scene(const std::string& productId, std::uint32_t price);

    // What a granted purchase answer holds.
    struct Granted {
        std::int32_t addPoint { 0 };
        std::uint8_t campaignFlg { 0 };
        // The answer as it came, its avatar data checked.
        VariantMap answer;
    };
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AnswerFieldRegistry::kAvatarData };
    // The answer read by the rule above; none when nothing was bought.
    static std::optional<Granted> readAnswer(const char* answer);
    // The answer to a purchase the store kept from an earlier run and posts
    // again at this start, with no purchase screen waiting: a grant's avatar
    // data is stored; nothing is shown or reported. The store service's
    // finish callback until a purchase screen sets its own.
    static void settleKept(const char* answer);

    void onPurchaseFlowFinish(const char* answer);
    void onEnterTransitionDidFinish() override;
    ~PointBuyListConnectScene() override;

protected:
    const char* getDumpKind() const override { return "PointBuyListConnectScene"; }

private:
    PointBuyListConnectScene() = default;
    using RenderSceneBase::init;
    bool init(const std::string& productId, std::uint32_t price);

    std::string m_productId;
    std::uint32_t m_price { 0 };
    // Shared with the store service's callback, which may outlive the screen.
    struct RunState {
        bool alive { true };
        bool ended { false }; // its end shown, or its grant stored with no screen to show it
    };
    static void settle(RunState& run, const std::string& productId, std::uint32_t price, const char* answer);

    WaitConnect* m_wait { nullptr };
    std::shared_ptr<RunState> m_run { std::make_shared<RunState>() };
};
