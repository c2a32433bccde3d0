// The analytics, attribution, advertising and offer-wall bridges against the
// platform's call recorder.

#include "core/Ads.h"
#include "core/AppsFlyer.h"
#include "core/FacebookSdk.h"

#include "data/Define.h"
#include "data/TapjoyLib.h"
#include "device/CallRecorder.h"
#include "device/DesktopJava.h"
#include "device/JavaLayer.h"
#include "device/Tapjoy.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using device::CallRecorder;

namespace {

// The recorder and the platform objects are singletons shared by the whole process, so they are
// reset both before and after each test; neither an earlier test's calls nor this one's can leak
// into another.
class AnalyticsBridgeTest : public testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override
    {
        resetAll();
        // Drops the kind constants a test defined, which would otherwise go on naming quests in
        // later tests.
        DefineUtil::delInstance();
    }
    static void resetAll()
    {
        // Waiting comes first: a call still running on the Java thread could otherwise be recorded
        // after the clear and turn up in the next test.
        device::JavaLayer::getInstance()->waitForJavaThread();
        device::DesktopJava::getInstance()->reset();
        device::Tapjoy::reset();
        CallRecorder::getInstance()->clear();
    }
    // The recorded calls as text, oldest first, with the target, the method and the arguments, so
    // that a single string comparison covers them all.
    static std::vector<std::string> recorded()
    {
        std::vector<std::string> out;
        for (const auto& call : CallRecorder::getInstance()->calls())
            out.push_back(call.text());
        return out;
    }
};

TEST_F(AnalyticsBridgeTest, EachOperationSendsItsOneCall)
{
    // In the expected text the suffix shows the argument's type: 120F is a float, 10L a long, and
    // a quoted 10 is text. A gacha event carries its count twice, as text and as the value, so a
    // run of 10 on id 25 ends in "id:25", "10", 10L. The shop, guild and trade events have the
    // fixed value 1L.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string expected;
    };
    const Case cases[] = {
        { "AppsFlyer event", [] { AppsFlyer::trackEvent(AppsFlyer::kStartedGuild); },
            "velmora/app/AppsFlyerBridge.trackEvent(\"started_guild\")" },
        { "AppsFlyer purchase", [] { AppsFlyer::trackPurchase(120, AppsFlyer::kPurchaseCurrency); },
            "velmora/app/AppsFlyerBridge.trackPurchase(120, \"JPY\")" },
        { "Facebook event", [] { FacebookSdk::logEvent(AppsFlyer::kTutorialCreatedAvatar); },
            "velmora/app/FacebookBridge.logEvent(\"tutorial_created_avatar\")" },
        { "Facebook purchase", [] { FacebookSdk::logPurchase(480.5, "JPY"); },
            "velmora/app/FacebookBridge.logPurchase(480.5, \"JPY\")" },
        { "tutorial", [] { Ads::sendTutorialCompleted(); }, "velmora/app/MainActivity.sendTutorialCompleted()" },
        { "login", [] { Ads::sendLoginCompleted(); }, "velmora/app/MainActivity.sendLoginCompleted()" },
        { "invite", [] { Ads::sendInviteCompleted(); }, "velmora/app/MainActivity.sendInviteCompleted()" },
        // The Java side takes the price as a float.
        { "payment", [] { Ads::sendPaymentCompleted("stone_120", 120); },
            "velmora/app/MainActivity.sendPaymentCompleted(\"stone_120\", 120F)" },
        { "week ranking", [] { TapjoyLib::weekRankingAccessCustomEvent(); },
            "tapjoy::Tapjoy.trackEvent(\"week_ranking_access\")" },
        { "letter", [] { TapjoyLib::letterSendCustomEvent(); }, "tapjoy::Tapjoy.trackEvent(\"letter_send\")" },
        { "daily missions", [] { TapjoyLib::dailyMissionCompleteCustomEvent(); },
            "tapjoy::Tapjoy.trackEvent(\"daily_mission_complete\")" },
        { "gacha", [] { TapjoyLib::gachaRunCustomEvent(25, 10); },
            "tapjoy::Tapjoy.trackEvent(\"gacha\", \"normal_gacha\", \"id:25\", \"10\", 10L)" },
        { "event gacha", [] { TapjoyLib::eventGachaRunCustomEvent(-3, 255); },
            "tapjoy::Tapjoy.trackEvent(\"gacha\", \"event_gacha\", \"id:-3\", \"255\", 255L)" },
        // The id and the name the callers hold are not sent.
        { "shop", [] { TapjoyLib::shopItemBuyCustomEvent(9, "potion"); },
            "tapjoy::Tapjoy.trackEvent(\"shop\", \"item_buy\", 1L)" },
        { "guild support", [] { TapjoyLib::guildSupportCustomEvent(9, "s"); },
            "tapjoy::Tapjoy.trackEvent(\"guild\", \"guild_support\", 1L)" },
        { "recycle trade", [] { TapjoyLib::recycleTradeCustomEvent(9, "t"); },
            "tapjoy::Tapjoy.trackEvent(\"trade\", \"recycle_trade\", 1L)" },
        { "guild trade", [] { TapjoyLib::guildTradeCustomEvent(9, "t"); },
            "tapjoy::Tapjoy.trackEvent(\"trade\", \"guild_trade\", 1L)" },
        { "partner trade", [] { TapjoyLib::partnerTradeCustomEvent(9, "t"); },
            "tapjoy::Tapjoy.trackEvent(\"trade\", \"partner_trade\", 1L)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so comparing the whole list proves both that the expected call
        // was made and that no second one came with it.
        CallRecorder::getInstance()->clear();
        c.call();
        EXPECT_EQ(recorded(), std::vector<std::string> { c.expected });
    }
}

// The quest kind is named by the first kind constant equal to it; one that
// matches none sends the event with an empty name.
TEST_F(AnalyticsBridgeTest, AQuestEntryIsNamedByItsKindConstant)
{
    DefineUtil::getInstance()->setDefineContents(VariantMap {
        { "DEF_QUEST_KIND_MAIN", 1 },
        { "DEF_QUEST_KIND_GUILD", 2 },
        { "DEF_QUEST_KIND_GUILD_BATTLE", 3 },
        { "DEF_QUEST_KIND_PARTNER", 4 },
        { "DEF_QUEST_KIND_PARTNER_BATTLE", 5 },
        { "DEF_QUEST_KIND_REGULAR_EVENT", 6 },
        { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", 7 },
        { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", 8 },
        // The same value as an earlier kind: the earlier one names it.
        { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 2 },
        { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", 10 },
    });
    // Kind 2 is defined twice, for the guild and for the raid, and the guild is expected to win. 9
    // and 0 are left out of the table above, so they get the empty name.
    const std::vector<std::pair<int, std::string>> names { { 1, "main_quest" }, { 2, "guild_quest" },
        { 3, "guild_battle" }, { 4, "partner_quest" }, { 5, "partner_battle" }, { 6, "event_quest" },
        { 7, "special_event_extra" }, { 8, "special_event_area_aggression" }, { 10, "special_event_difficulty_multi" },
        { 9, "" }, { 0, "" } };
    for (const auto& [kind, name] : names)
        EXPECT_EQ(TapjoyLib::questKindName(static_cast<std::uint8_t>(kind)), name) << kind;

    // The last argument becomes the "4人" text. Kind and last argument are both 4 here; the second
    // call, with 99 and 1, tells them apart. Neither the id 1201 nor the quest's name appears in
    // the event, whose value is 1L.
    TapjoyLib::questEntryCustomEvent(4, 1201, "guild cave", 4);
    TapjoyLib::questEntryCustomEvent(99, 1, "", 1);
    EXPECT_EQ(recorded(),
        (std::vector<std::string> { "tapjoy::Tapjoy.trackEvent(\"quest_entry\", \"partner_quest\", \"4人\", \"\", 1L)",
            "tapjoy::Tapjoy.trackEvent(\"quest_entry\", \"\", \"1人\", \"\", 1L)" }));
}

// The Java layer connects the SDK from its own thread: debug output off, the
// offer-wall key setting, which is never recorded in the clear.
TEST_F(AnalyticsBridgeTest, TheJavaLayersConnectUsesTheKeySetting)
{
    // The native methods are registered before the connect is delivered, since Java can call a
    // native method only once it is bound.
    TapjoyLib::registerNatives();
    // Switched on beforehand, so the check for false below shows that connecting turned it off and
    // not merely that it was off from the start.
    device::Tapjoy::setDebugEnabled(true);
    device::JavaLayer::getInstance()->deliverTapjoyConnect();
    // The connect runs on the Java thread; without this wait the checks below would race with it.
    device::JavaLayer::getInstance()->waitForJavaThread();

    const std::string key = settings::Settings::get(settings::Setting::OfferwallKey);
    // An empty key would spoil the search below, because find matches an empty text at position 0
    // of every string.
    ASSERT_FALSE(key.empty());
    EXPECT_TRUE(device::Tapjoy::isConnected());
    EXPECT_TRUE(device::Tapjoy::connectedWithKey(key));
    EXPECT_FALSE(device::Tapjoy::isDebugEnabled());
    for (const std::string& call : recorded())
        EXPECT_EQ(call.find(key), std::string::npos) << call;
}

} // namespace
