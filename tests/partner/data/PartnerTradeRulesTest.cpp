// What an offer of the partner exchange allows, one table of offers and
// counters: the row's lines for oneself and as a gift, the confirmation's
// decision in its order (the limit, the used-up stock, an owned chat stamp
// for oneself only), and the end notice's line. A count above the stock
// leaves nothing and allows nothing.

#include "partner/PartnerTestEnv.h"

#include "partner/data/PartnerTradeRules.h"

#include "room/data/ChatStampManager.h"
#include "support/WorldTables.h"

#include "data/Database.h"

#include "engine/RefPtr.h"

using namespace partnertest;

namespace {

// Each Case row becomes an offer record plus a stored counter in offer(), and PartnerTradeRules is
// then asked for its line and its decision twice, with false for oneself and true for a gift. The
// offer record holds no count taken so far, so the counts reach the rules through the
// UserPartnerTrade singleton and the owned stamp through ChatStampManager. Both must be filled
// before the rules are asked. The second test reuses offer() for the end notice alone.
struct Case {
    const char* what;
    std::uint8_t kind;
    std::uint8_t limit;
    std::uint8_t stock;
    std::uint8_t presentStock;
    std::int32_t cnt;
    std::int32_t presentCnt;
    // Goes into the reward data beside the fixed reward_u_id 9, so a row meets the owned stamp
    // just when its kind is the chat stamp.
    std::uint32_t rewardKind;
    const char* ownLine;
    const char* giftLine;
    const char* ownDecision; // "" when allowed
    const char* giftDecision;
};

class PartnerTradeRulesTest : public PartnerTest {
protected:
    void TearDown() override
    {
        // The stamp list outlives a test, so it is dropped here and the next test starts without
        // stamp 9.
        ChatStampManager::delInstance();
        PartnerTest::TearDown();
    }
    static engine::RefPtr<PartnerTradeMasterDataBase> offer(const Case& c)
    {
        // The counter carries the same kind and id 300 as the offer, which ties the two together.
        // Rows share that id, so the table holds only if a row's counts replace those of the row
        // before.
        UserPartnerTrade::getInstance()->setAllData(VariantMap { { "0",
            VariantMap { { "trade_kind", c.kind }, { "id", 300 }, { "cnt", c.cnt }, { "present_cnt", c.presentCnt } } } });
        return engine::RefPtr<PartnerTradeMasterDataBase>(PartnerTradeMasterDataBase::create(VariantMap {
            { "partner_trade_id", 300 }, { "trade_kind", c.kind }, { "trade_limit", c.limit }, { "stock", c.stock },
            { "present_stock", c.presentStock },
            { "reward_data", VariantMap { { "reward_id", c.rewardKind }, { "reward_u_id", 9 } } } }));
    }
};

TEST_F(PartnerTradeRulesTest, LinesAndDecisionsFollowTheLimitTheStockAndTheOwnedStamp)
{
    const Define d = DefineUtil::getDefine();
    const std::uint8_t limit = d.DEF_TRADE_KIND_LIMIT;
    const std::uint8_t equip = d.DEF_TRADE_KIND_EQUIP;
    const std::uint8_t my = d.DEF_TRADE_LIMIT_MY;
    const std::uint8_t gifts = d.DEF_TRADE_LIMIT_PRESENT;
    const std::uint32_t stamp = d.DEF_REWARD_KIND_CHAT_STAMP;
    ASSERT_TRUE(Database::getInstance()->execQuery(support::chatStampTablesSql()));
    ASSERT_TRUE(ChatStampManager::getInstance()->updateData(VariantMap { { "0", VariantMap { { "chat_stamp_id", 9 } } } }, false));
    // A stock of 0 means unlimited, shown as ∞, unless the limit shuts that side out first. In the
    // first row 3 - 1 leaves 2. In the row above the stock, 2 - 5 and 1 - 4 must end as nothing
    // left, not as a negative or wrapped number.
    const Case cases[] = {
        { "one of three taken", equip, 0, 3, 0, 1, 0, 3, "あと2回交換できます", "あと∞回交換できます", "", "" },
        { "all taken on a monthly tab", equip, 0, 3, 2, 3, 2, 3, "今月はもう交換できません", "今月はもう交換できません",
            "今月はもう交換できません", "今月はもう交換できません" },
        { "all taken on the limited tab", limit, 0, 1, 0, 1, 0, 3, "もう交換できません", "あと∞回交換できます",
            "もう交換できません", "" },
        { "a count above the stock", equip, 0, 2, 1, 5, 4, 3, "今月はもう交換できません", "今月はもう交換できません",
            "今月はもう交換できません", "今月はもう交換できません" },
        { "for oneself only", equip, my, 3, 0, 0, 0, 3, "あと3回交換できます", "交換できません", "",
            "プレゼント対象外となります" },
        { "gifts only", equip, gifts, 0, 2, 0, 0, 3, "交換できません", "あと2回交換できます",
            "プレゼントのみ可能となります", "" },
        { "gifts only, the gift stock used up", equip, gifts, 0, 2, 0, 2, 3, "交換できません", "今月はもう交換できません",
            "プレゼントのみ可能となります", "今月はもう交換できません" },
        { "an owned stamp, unlimited", equip, 0, 0, 0, 0, 0, stamp, "もう交換できません", "あと∞回交換できます",
            "もう交換できません", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::RefPtr<PartnerTradeMasterDataBase> o = offer(c);
        ASSERT_TRUE(o);
        EXPECT_EQ(PartnerTradeRules::rowLine(*o, false).text, c.ownLine);
        EXPECT_EQ(PartnerTradeRules::rowLine(*o, true).text, c.giftLine);
        const PartnerTradeRules::Decision own = PartnerTradeRules::decide(*o, false);
        const PartnerTradeRules::Decision gift = PartnerTradeRules::decide(*o, true);
        // An allowed decision compares as an empty text whatever message it holds; a refusal must
        // match word for word.
        EXPECT_EQ(own.allowed ? "" : own.message, c.ownDecision);
        EXPECT_EQ(gift.allowed ? "" : gift.message, c.giftDecision);
    }
}

TEST_F(PartnerTradeRulesTest, TheEndLineReadsTheCountsTheAnswerGave)
{
    const Define d = DefineUtil::getDefine();
    // Stock 1 with 1 taken leaves none for oneself, present stock 2 with 1 given leaves one gift.
    const engine::RefPtr<PartnerTradeMasterDataBase> last
        = offer({ "", d.DEF_TRADE_KIND_ITEM, 0, 1, 2, 1, 1, 3, "", "", "", "" });
    EXPECT_EQ(PartnerTradeRules::endLine(*last, false), "今月はもう交換できません");
    EXPECT_EQ(PartnerTradeRules::endLine(*last, true), "あと1回交換できます");
    // offer() rewrites the counters under id 300, so both lines of the previous offer have to be
    // read before this call.
    const engine::RefPtr<PartnerTradeMasterDataBase> limited
        = offer({ "", d.DEF_TRADE_KIND_LIMIT, 0, 1, 0, 1, 0, 3, "", "", "", "" });
    EXPECT_EQ(PartnerTradeRules::endLine(*limited, false), "もう交換できません");
    EXPECT_EQ(PartnerTradeRules::endLine(*limited, true), "あと∞回交換できます");
}

} // namespace
