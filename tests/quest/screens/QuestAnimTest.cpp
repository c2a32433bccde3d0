// The quest road's animations over the package's files: the slot's eleven
// spins before its end and its one delayed callback, the boost that plays
// nothing for kind 0, the kind and rule pictures (and the file's own for an
// unknown one), the cooperation flash every 2 s and the event button's wait
// until its delay.

#include "ui/UiTest.h"
#include "support/TempDir.h"

#include "quest/anims/QuestAnimNodes.h"
#include "quest/screens/QuestButtonAnims.h"

#include "data/Define.h"
#include "settings/Settings.h"

#include "anim/AnimNode.h"
#include "engine/FileUtils.h"

#include <algorithm>
#include <string>

namespace {

// Plays each animation node on the packaged files, one frame per step, and reads what happened
// from the history its animation keeps of played and ended sections. The fixture gives every boost
// and rule constant a value of its own and records each sound path, so a test can tell which
// picture and sound a kind led to. Nodes are created with their kind and callback, added to the
// scene, then started with playAnim or playAnimDelay where the test needs it. Times are counted in
// frames, 60 to the second.
constexpr int kDrop = 64;
constexpr int kGold = 61;
constexpr int kChange = 72;

class QuestAnimTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::sourceDir() + "/package/"));
        engine::FileUtils::getInstance()->setSearchPaths({ "Animations", "Images", "Sounds" });
        engine::FileUtils::getInstance()->purgeCachedEntries();
        // Boosts take 61 to 66 and rules 71 to 73; with no value shared, a boost kind can never
        // pass for a rule kind. The values must be set before a node is created with one.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_RANDOM_BOOST_EFFECT_DROP", kDrop },
            { "DEF_RANDOM_BOOST_EFFECT_GOLD", kGold }, { "DEF_RANDOM_BOOST_EFFECT_EXP", 62 },
            { "DEF_RANDOM_BOOST_EFFECT_FRIEND_COIN", 63 }, { "DEF_RANDOM_BOOST_EFFECT_GUILD_COIN", 65 },
            { "DEF_RANDOM_BOOST_EFFECT_PARTNER_COIN", 66 }, { "DEF_QUEST_RULE_KIND_ANOTHER_TAG", 71 },
            { "DEF_QUEST_RULE_KIND_CHANGE", kChange }, { "DEF_QUEST_RULE_KIND_COOPERATION", 73 } });
        TouchSePlayer::setOnPlaySe([this](const std::string& path) { m_sounds.push_back(path); });
        m_scene = runScene();
    }
    void TearDown() override
    {
        m_scene = nullptr;
        UiTest::TearDown();
        DefineUtil::delInstance();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // Counts the history lines equal to the whole text given, such as "play end" or "end repeat":
    // the verb first, then the section's name.
    static long count(const anim::AnimNode* anim, const std::string& line)
    {
        const auto& history = anim->getHistory();
        return std::count(history.begin(), history.end(), line);
    }

    engine::Scene* m_scene { nullptr };
    std::vector<std::string> m_sounds;

private:
    std::string m_oldRoot;
};

TEST_F(QuestAnimTest, SlotSpinsElevenTimesThenEndsAndCallsBackOnceHalfASecondLater)
{
    int calls = 0;
    int spinsAtCall = -1;
    // The lambda captures the variable slot by reference, and that is only assigned when create
    // returns. This works because the callback comes long after, once the animation has ended.
    SlotAnim* slot = SlotAnim::create(kChange, [&](engine::Ref*) {
        ++calls;
        spinsAtCall = static_cast<int>(count(slot->getAnim(), "end repeat"));
    });
    ASSERT_TRUE(slot);
    m_scene->addChild(slot);
    slot->playAnim();
    int framesAfterEnd = -1;
    // Steps one frame at a time until the callback comes, at most 600 frames or 10 s.
    // framesAfterEnd stays at -1 until the end section is over, is 0 in that frame and grows by
    // one in each later frame, so it ends as the delay in frames.
    for (int frame = 0; frame < 600 && calls == 0; ++frame) {
        step();
        if (framesAfterEnd >= 0)
            ++framesAfterEnd;
        else if (count(slot->getAnim(), "end end") == 1)
            framesAfterEnd = 0;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(spinsAtCall, 11);
    EXPECT_EQ(count(slot->getAnim(), "play end"), 1);
    EXPECT_NEAR(framesAfterEnd, 30, 2); // 0.5 s at 60 frames a second
    EXPECT_FALSE(slot->getAnim()->isVisible());
    // Two more seconds, to show that the delayed call is not repeated.
    step(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(QuestAnimTest, BoostOfKindZeroPlaysNothingAndNeverCallsBack)
{
    int calls = 0;
    RandomBoostAnim* boost = RandomBoostAnim::create(0, [&](engine::Ref*) { ++calls; });
    ASSERT_TRUE(boost);
    m_scene->addChild(boost);
    boost->playAnim();
    // Longer than the 200 frames that are enough for a known kind to play and call back in the
    // next test, so silence here is not a matter of waiting too briefly.
    step(240);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(count(boost->getAnim(), "play start"), 0);
    EXPECT_TRUE(m_sounds.empty());
}

TEST_F(QuestAnimTest, BoostPlaysOnceWithItsSoundAndCallsBackAfterItsSection)
{
    int calls = 0;
    RandomBoostAnim* boost = RandomBoostAnim::create(kDrop, [&](engine::Ref*) { ++calls; });
    ASSERT_TRUE(boost);
    m_scene->addChild(boost);
    boost->playAnim();
    step(200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_sounds, std::vector<std::string> { RandomBoostAnim::kSound });
    EXPECT_FALSE(boost->getAnim()->isVisible());
}

TEST_F(QuestAnimTest, KindAndRulePicturesReplaceTheFilesOwnOnlyForAKnownConstant)
{
    // The names of the parts inside the animation files whose pictures the kind may replace.
    const std::string boostPart = "Quest/RandomBonus/RandomBonus_523x79_2.png";
    const std::string slotPart = "Quest/Slot/Slot_280x80.png";
    struct Case {
        int value;
        bool known;
        std::string boostImage;
        std::string slotImage;
    };
    // The same value goes to both nodes: 64 is a boost but no rule, 72 a rule but no boost, and 99
    // neither. So each node is also tried with a constant that belongs to the other.
    for (const Case& c : { Case { kDrop, true, "Parts/Quest/RundomBoostDrop.png", "" },
             Case { kChange, true, "", "Parts/Quest/TextChangeBattle.png" }, Case { 99, false, "", "" } }) {
        SCOPED_TRACE(c.value);
        RandomBoostAnim* boost = RandomBoostAnim::create(static_cast<std::uint8_t>(c.value), nullptr);
        SlotAnim* slot = SlotAnim::create(static_cast<std::uint8_t>(c.value), nullptr);
        ASSERT_TRUE(boost && slot);
        // A part may count as replaced only where the case names a picture for it.
        EXPECT_EQ(boost->getAnim()->isPartReplaced(boostPart), !c.boostImage.empty());
        EXPECT_EQ(slot->getAnim()->isPartReplaced(slotPart), !c.slotImage.empty());
        if (!c.boostImage.empty()) {
            EXPECT_EQ(boost->getAnim()->getPartImage(boostPart), c.boostImage);
        }
        if (!c.slotImage.empty()) {
            EXPECT_EQ(slot->getAnim()->getPartImage(slotPart), c.slotImage);
        }
        // The band is always replaced, whatever the kind.
        EXPECT_TRUE(slot->getAnim()->isPartReplaced("Quest/Slot/Slot_2x858.png"));
    }
}

TEST_F(QuestAnimTest, CooperationFlashesAtSetUpAndThenEveryTwoSeconds)
{
    CooperationButtonAnim* button = CooperationButtonAnim::create();
    ASSERT_TRUE(button);
    m_scene->addChild(button);
    button->playAnim();
    // Three frames are enough for the first flash. They also keep the later checks, at frames 123
    // and 243, just past the flashes due at 2 s and 4 s.
    step(3);
    EXPECT_EQ(count(button->getAnimNode(), "play cooperation_light"), 1);
    step(120); // 2 s
    EXPECT_EQ(count(button->getAnimNode(), "play cooperation_light"), 2);
    step(120);
    EXPECT_EQ(count(button->getAnimNode(), "play cooperation_light"), 3);
}

TEST_F(QuestAnimTest, EventButtonWaitsInItsLoopUntilTheDelayThenSwaysAndJumps)
{
    EventButtonAnim* button = EventButtonAnim::create();
    ASSERT_TRUE(button);
    m_scene->addChild(button);
    // A delay of 1.5 s is 90 frames, so the check after 84 still falls inside the wait.
    button->playAnimDelay(1.5f);
    step(84); // 1.4 s
    EXPECT_EQ(button->getCurrentSection(), EventButtonAnim::kWait);
    EXPECT_EQ(count(button->getAnimNode(), "play EventButtonSway"), 0);
    step(200);
    // At least one, not exactly one: by now about 3 s have passed since the delay ran out, and the
    // sections may have come round again.
    EXPECT_GE(count(button->getAnimNode(), "play EventButtonSway"), 1);
    EXPECT_GE(count(button->getAnimNode(), "play EventButtonJumpStar"), 1);
    // The ripples come from the effect pictures.
    EXPECT_EQ(button->getAnimNode()->getPartImage("EventButton/EventButton_1024x1024.png"),
        "Flash/General/Effect/Ripple/3.png");
}

TEST_F(QuestAnimTest, BalloonAndEventIconLoopFromTheStart)
{
    QuestBalloonInviteAnim* balloon = QuestBalloonInviteAnim::create();
    EventIconAnim* icon = EventIconAnim::create();
    ASSERT_TRUE(balloon && icon);
    m_scene->addChild(balloon);
    m_scene->addChild(icon);
    // Only the icon is started by hand; the balloon has to be looping without a call to playAnim.
    icon->playAnim();
    step(200);
    EXPECT_TRUE(balloon->getAnim()->isLooping());
    EXPECT_EQ(balloon->getAnim()->getCurrentSection(), "ballooninvite");
    EXPECT_EQ(icon->getAnim()->getCurrentSection(), "eventicon");
    EXPECT_EQ(icon->getContentSize(), icon->getAnim()->getContentSize());
}

} // namespace
