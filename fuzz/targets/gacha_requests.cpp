// The gacha's own requests, whose completions read the answer from the
// client: the draw ("run"), the recycle exchange ("trade") and the event
// box's reset ("reset"). The first line names the request, the rest is its
// answer's JSON, sealed and sent over HTTPS by the in-process API host
// (FuzzAnswerHost) to the request as it posts, so that its completion reads
// it as every request reads its answer. Each is sent twice, as the reconnect
// popup's retry resends it and the server answers a resend with the first
// answer: the holdings checked after each and left by the second as the
// first left them. A malformed answer ends in the reconnect popup, which is
// closed (its retry would send the request a third time).

#include "FuzzAnswerHost.h"
#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "gacha/data/GachaData.h"
#include "gacha/data/RecycleTrade.h"
#include "gacha/requests/EventGachaResetConnect.h"
#include "gacha/requests/GachaRunConnect.h"
#include "gacha/requests/RecycleTradeConfConnect.h"

#include "core/RapidJsonEx.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The event box gacha the draw and the reset name, and an exchange line-up
// of two offers, in the stand-in's shapes.
constexpr std::uint32_t kGachaId = 1;
constexpr std::int32_t kOfferKey = 1;
constexpr const char* kEventGacha = R"({"gacha_id":1,"name":"box","kind":4,"start":"2026/01/01 00:00",)"
                                    R"("end":"2037/12/31 23:59","once_flg":1,"once":{"price":100,"gacha_num":1,)"
                                    R"("price_kind":4,"check_str":"o1-0"},"multi_flg":0,"special_event_id":5,"enable_reset":1})";
constexpr const char* kLineUp = R"({"setting":{"caution_title":"t","caution_msg":"m","banner_id":"recycle"},)"
                                R"("contents":{"1":{"u_id":301,"reward_data":{"reward_id":7,"reward_u_id":5,)"
                                R"("reward_img_id":2,"reward_num":1,"reward_name":"ticket"},"start":0,"end":0,)"
                                R"("price":100,"view_priority":2,"stock":3,"check_str":"t1-0","user_stock":3},)"
                                R"("2":{"u_id":302,"reward_data":{"reward_id":3,"reward_u_id":0,"reward_img_id":1,)"
                                R"("reward_num":1000,"reward_name":"gold"},"start":0,"end":0,"price":50,)"
                                R"("view_priority":1,"stock":0,"check_str":"t1-0","user_stock":0}}})";

VariantMap parsed(const char* json)
{
    Variant value;
    RapidJsonEx::parseJson(json, value);
    return value.isMap() ? value.getMap() : VariantMap {};
}

// The draw and the exchange end in the same four hooks.
template <class Request> class FuzzFourHooks final : public Request {
public:
    bool ended { false };
    void onErrorUpdate(const std::int16_t&) override { ended = true; }
    void onErrorTime() override { ended = true; }
    void onErrorReload() override { ended = true; }
    void onFinishedUpdate() override { ended = true; }
};
using FuzzDraw = FuzzFourHooks<GachaRunConnect>;
using FuzzTrade = FuzzFourHooks<RecycleTradeConfConnect>;

class FuzzReset final : public EventGachaResetConnect {
public:
    bool ended { false };
    void onErrorUpdate(const std::int16_t&) override { ended = true; }
    void onFinishedUpdate() override { ended = true; }
};

template <class Request> void send(Request& request, void (*start)(Request&), const std::string& what)
{
    FuzzAnswerHost::send([&] { start(request); }, [&] { return request.ended; }, what);
}

void draw()
{
    FuzzDraw request;
    send<FuzzDraw>(request, [](FuzzDraw& draw) {
        GachaConnectData order;
        order.gachaId = kGachaId;
        order.checkStr = "o1-0";
        draw.gachaRunConf(order);
    }, "the draw");
}

void trade()
{
    FuzzTrade request;
    request.init(0);
    send<FuzzTrade>(request, [](FuzzTrade& trade) { trade.recycleTradeConf(kOfferKey); }, "the exchange");
}

void reset()
{
    FuzzReset request;
    const engine::RefPtr<GachaData> gacha(GachaData::create(parsed(kEventGacha)));
    request.setResetGacha(gacha.get());
    send<FuzzReset>(request, [](FuzzReset& reset) { reset.runReset(); }, "the reset");
}

} // namespace

VELMORA_FUZZ_TARGET(gacha_requests)
{
    FuzzAnswers::stage();
    FuzzAnswerHost::start();
    const std::string text = fuzzText(data, size);
    const std::size_t end = text.find('\n');
    if (end == std::string::npos)
        return 0;
    const std::string kind = text.substr(0, end);
    void (*send)() = kind == "run" ? draw : kind == "trade" ? trade : kind == "reset" ? reset : nullptr;
    if (send == nullptr)
        return 0;
    // Each input starts from the same stores: the gacha and the line-up as the top screen left them.
    GachaData::writeFile(kGachaId, parsed(kEventGacha));
    RecycleTrade::writeFile(parsed(kLineUp));
    FuzzAnswerHost::answerWith(FuzzAnswers::seal(text.substr(end + 1)));
    FuzzAnswers::applyTwice("the gacha's " + kind, send);
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
