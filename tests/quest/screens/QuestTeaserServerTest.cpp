// The guild and partner teasers of the waiting room against the stand-in
// server: the countdown's texts and looks by the server clock, the guest's
// greyed button, and the confirmations that send the teaser (the guild's
// closes, the partner's shows its result with the push line; a failure
// leads to the lobby), after which the menu counts down by itself.

#include "quest/QuestMatchingTestSupport.h"

#include "core/DeviceClock.h"
#include "core/ServerTime.h"
#include "guild/data/UserGuild.h"
#include "partner/data/UserPartner.h"
#include "quest/requests/QuestTeaserConnect.h"
#include "quest/screens/QuestTeaserMenu.h"
#include "quest/screens/QuestTeaserPopups.h"
#include "ui/Layout.h"
#include "ui/PopupError.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

using namespace questtest;

namespace {

constexpr std::int32_t kCoolDown = 300;

class QuestTeaserServerTest : public QuestRoadFixture {
protected:
    void SetUp() override
    {
        QuestRoadFixture::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_PARTNER_TEASER_RECOVERY_DATE", kCoolDown },
            { "DEF_QUEST_KIND_GUILD", kGuild }, { "DEF_QUEST_KIND_PARTNER", kPartner } });
        // The server's time of day, held still: a second that a loaded machine
        // lets pass would change every countdown the test reads.
        m_now = static_cast<std::int32_t>(std::time(nullptr));
        m_clock.setNow(m_now);
        ServerTime::getInstance()->setServerTime(m_now);
    }
    void TearDown() override
    {
        UserGuild::delInstance();
        UserPartner::delInstance();
        ServerTime::delInstance();
        QuestRoadFixture::TearDown();
    }
    std::int32_t m_now { 0 };
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scoped { m_clock };
};

TEST_F(QuestTeaserServerTest, TheCountdownReadsTheCoolDownAgainstTheServerClock)
{
    struct Case {
        std::int32_t remaining;
        const char* minutes;
        const char* seconds;
    };
    for (const Case& c : std::vector<Case> { { 90, "01", "30" }, { 59, "00", "59" }, { 6000, "100", "00" },
             { 60, "01", "00" }, { 1, "00", "01" } }) {
        const auto [minutes, seconds] = QuestTeaserMenuBase::countdownTexts(c.remaining);
        EXPECT_EQ(minutes, c.minutes) << c.remaining;
        EXPECT_EQ(seconds, c.seconds) << c.remaining;
    }
    // A start the cool-down or more in the past is ready; one in the future
    // counts down for that distance plus the cool-down.
    EXPECT_EQ(QuestTeaserMenuBase::remainingSeconds(1000, 1000 - kCoolDown, kCoolDown), 0);
    EXPECT_EQ(QuestTeaserMenuBase::remainingSeconds(1000, 1000 - kCoolDown - 50, kCoolDown), 0);
    EXPECT_EQ(QuestTeaserMenuBase::remainingSeconds(1000, 1010, kCoolDown), 310);

    UserPartner::getInstance()->setData(VariantMap { { "teaser_recovery_date", m_now - kCoolDown - 1 } });
    const engine::RefPtr<QuestTeaserPartnerMenu> partner(QuestTeaserPartnerMenu::create(nullptr));
    screen()->addChild(partner.get());
    step();
    EXPECT_EQ(partner->getLook(), QuestTeaserMenuBase::Look::Ready);
    EXPECT_TRUE(partner->getMenuItem()->isEnabled());
    UserPartner::getInstance()->setData(VariantMap { { "teaser_recovery_date", m_now - kCoolDown + 90 } });
    step();
    EXPECT_EQ(partner->getLook(), QuestTeaserMenuBase::Look::Countdown);
    EXPECT_EQ(partner->getMinutesLabel()->getString(), "01");
    EXPECT_EQ(partner->getSecondsLabel()->getString(), "30");
    EXPECT_FALSE(partner->getMenuItem()->isEnabled());

    // The guild menu waits on the partner's constant too; a guest's menu is greyed for good.
    UserGuild::getInstance()->setData(VariantMap { { "teaser_recovery_date", m_now - kCoolDown + 59 } });
    const engine::RefPtr<QuestTeaserGuildMenu> guild(QuestTeaserGuildMenu::create(nullptr));
    screen()->addChild(guild.get());
    step();
    EXPECT_EQ(guild->getSecondsLabel()->getString(), "59");
    guild->onMenuEnableOff();
    UserGuild::getInstance()->setData(VariantMap { { "teaser_recovery_date", 0 } });
    step(2);
    EXPECT_EQ(guild->getLook(), QuestTeaserMenuBase::Look::Disabled);
    EXPECT_FALSE(guild->getMenuItem()->isEnabled());
    EXPECT_EQ(guild->getMinutesLabel(), nullptr);
}

TEST_F(QuestTeaserServerTest, TheConfirmationsSendTheTeaserAndTheMenuCountsDownAfter)
{
    const engine::RefPtr<QuestTeaserGuildMenu> menu(QuestTeaserGuildMenu::create(nullptr));
    screen()->addChild(menu.get());
    step();
    EXPECT_EQ(menu->getLook(), QuestTeaserMenuBase::Look::Ready);

    // The guild's: no result popup.
    QuestTeaserGuildCheckPopup* guild = QuestTeaserGuildCheckPopup::addNowScene(screen(), 201, kGuild);
    ASSERT_NE(guild, nullptr);
    const engine::RefPtr<QuestTeaserGuildCheckPopup> keepGuild(guild);
    guild->callbackYes(nullptr);
    guild->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return guild->getParent() == nullptr; }));
    EXPECT_EQ(httpLog(QuestTeaserGuildConnect::kPath).size(), 1u);
    EXPECT_EQ(ServerResponse::getString(postedParams(QuestTeaserGuildConnect::kPath), "quest_id", ""), "201");
    EXPECT_EQ(childOf<QuestTeaserPartnerEndPopup>(screen()), nullptr);
    step();
    EXPECT_EQ(menu->getLook(), QuestTeaserMenuBase::Look::Countdown) << "the new cool-down";

    // The partner's: the result, 200 high with the push line.
    QuestTeaserPartnerCheckPopup* partner = QuestTeaserPartnerCheckPopup::addNowScene(screen(), 401, kPartner);
    ASSERT_NE(partner, nullptr);
    partner->callbackYes(nullptr);
    QuestTeaserPartnerEndPopup* end = nullptr;
    ASSERT_TRUE(waitFor([&] { return (end = childOf<QuestTeaserPartnerEndPopup>(screen())) != nullptr; }));
    EXPECT_EQ(UserPartner::getInstance()->getPushFlg(), 1);
    EXPECT_FLOAT_EQ(end->getPopupNode()->getContentSize().height, 200);
    std::vector<std::string> texts;
    Layout::nodeChildrenRunFunc(end, [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node))
            texts.push_back(label->getString());
    });
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Push通知を送りました"), texts.end());
    end->callbackClose(nullptr);
    UserPartner::getInstance()->setPushFlg(0);
    QuestTeaserPartnerEndPopup* quiet = QuestTeaserPartnerEndPopup::addNowScene(screen());
    EXPECT_FLOAT_EQ(quiet->getPopupNode()->getContentSize().height, 180);
}

TEST_F(QuestTeaserServerTest, AFailedTeaserLeadsToTheLobby)
{
    addFault(R"({"path":"battle/set_teaser_partner.php","fault":"answer","answer":{"code":902}})");
    QuestTeaserPartnerCheckPopup::addNowScene(screen(), 401, kPartner)->callbackYes(nullptr);
    PopupError* error = nullptr;
    ASSERT_TRUE(waitFor([&] { return (error = topPopup<PopupError>()) != nullptr; }));
    error->callbackNo(nullptr);
    EXPECT_TRUE(rootIs("LobbyScene"));
}

} // namespace
