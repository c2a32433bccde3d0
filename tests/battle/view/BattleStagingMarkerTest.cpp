// The target marker moving between rigs and the added-time sign.

#include "battle/view/BattleStagingTarget.h"
#include "battle/view/BattleStagingTimeAdd.h"

#include "battle/engine/BattleRootEmitter.h"

#include "ui/KitTest.h"
#include "SubjectLayerTestKit.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"

#include "anim/AnimNode.h"
#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace subjectlayertest;

// Drives one target marker from rig to rig on the test scene and reads back its parent, section
// and skin, then checks the digits and life of the added-time sign. Tests build rigs with rigOf,
// call playStart, and step frames, because a hop between rigs completes over time. The fixture's
// lists hold references to subjects and rigs, so the raw pointers the tests pass around stay valid
// until TearDown. TearDown lets go of these objects before it deletes the singletons.
class BattleStagingMarkerTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        marker = BattleStagingTarget::create();
        ASSERT_NE(marker, nullptr);
    }
    void TearDown() override
    {
        marker = nullptr;
        // Rigs go before subjects, since each rig was created from a raw pointer to its subject.
        rigs.clear();
        subjects.clear();
        // Empties the autorelease pool while the emitter singleton still exists, so objects
        // waiting in the pool are released first.
        engine::AutoreleasePool::getInstance()->clear();
        BattleRootEmitter::delInstance();
        KitTest::TearDown();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
    }
    // A rig on the scene for a subject of that side.
    TestRig* rigOf(std::uint8_t side, std::uint32_t id)
    {
        // The lists own a reference, and their growth moves the RefPtrs but not the objects, so
        // pointers returned earlier survive later calls.
        subjects.emplace_back(TestSubject::create(side, id));
        rigs.emplace_back(TestRig::create(subjects.back().get()));
        TestRig* rig = rigs.back().get();
        rig->setContentSize(engine::Size(80, 120));
        // Half scale turns 80 x 120 into 40 x 60, whose middle is the (20, 30) expected of the
        // marker.
        rig->setScale(0.5f);
        scene->addChild(rig);
        return rig;
    }
    // The cast holds for rigs made by rigOf, which gives each one a TestSubject.
    TestSubject* subjectOf(TestRig* rig) { return static_cast<TestSubject*>(rig->getSubject()); }
    // The skin is read from one placeholder: side 1 gives the ally image, side 2 the enemy image.
    std::string inner() const { return marker->getAnimNode()->getPartImage("Battle/Target/Target_32x32.png"); }

    engine::RefPtr<BattleStagingTarget> marker;
    std::vector<engine::RefPtr<TestSubject>> subjects;
    std::vector<engine::RefPtr<TestRig>> rigs;
};

TEST_F(BattleStagingMarkerTest, TheMarkerSettlesOnARigAndHopsToTheNext)
{
    TestRig* first = rigOf(1, 1);
    int settled = 0;
    marker->playStart(first, subjectOf(first), [&settled] { ++settled; });
    EXPECT_EQ(marker->getParent(), first);
    EXPECT_EQ(marker->getLocalZOrder(), 200);
    EXPECT_EQ(marker->getPosition(), engine::Vec2(20, 30)); // the middle of the scaled rig
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(inner(), "Battle/Target/TargetAllyIn.png");
    int again = 0;
    // Made while the first start is still running, this call must neither replace the first
    // callback nor have its own called.
    marker->playStart(first, subjectOf(first), [&again] { ++again; }); // the rig it marks: nothing
    step(60);
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(marker->getCurrentSection(), "repeat");

    // To an enemy: the old rig plays the end, the new one the start, in the
    // enemy's skin; the caller hears once the first repeat is over.
    TestRig* enemy = rigOf(2, 2);
    int moved = 0;
    marker->playStart(enemy, subjectOf(enemy), [&moved] { ++moved; });
    // The skin changes within the call, but the marker stays on the first rig until frames have
    // run.
    EXPECT_EQ(inner(), "Battle/Target/TargetEnemyIn.png");
    EXPECT_EQ(marker->getParent(), first);
    step(120);
    EXPECT_EQ(marker->getParent(), enemy);
    EXPECT_EQ(moved, 1);
    EXPECT_TRUE(marker->isVisible());

    // Another enemy keeps the skin.
    TestRig* other = rigOf(2, 3);
    // Drops the earlier records, so the loop below sees just what this start adds.
    marker->getAnimNode()->clearHistory();
    marker->playStart(other, subjectOf(other), nullptr);
    // Searching back from position 0 can match at the beginning alone, so this is a test for the
    // prefix "replace".
    for (const std::string& line : marker->getAnimNode()->getHistory())
        EXPECT_EQ(line.rfind("replace", 0), std::string::npos) << line;
    step(120);
    EXPECT_EQ(marker->getParent(), other);
}

TEST_F(BattleStagingMarkerTest, AFallenSubjectThatWillNotReviveEndsTheMarkerWhereItIs)
{
    TestRig* first = rigOf(2, 1);
    marker->playStart(first, subjectOf(first), nullptr);
    step(60);
    TestRig* fallen = rigOf(2, 2);
    // No hit points, but with toRevival set the subject still counts as a target.
    subjectOf(fallen)->hp = 0;
    subjectOf(fallen)->toRevival = true;
    TestRig* reviving = fallen;
    marker->playStart(reviving, subjectOf(reviving), nullptr); // one that revives is marked
    step(120);
    EXPECT_EQ(marker->getParent(), reviving);

    // Without toRevival the start is refused, and the marker begins to end on the rig it already
    // has.
    subjectOf(first)->hp = 0;
    marker->playStart(first, subjectOf(first), nullptr);
    EXPECT_EQ(marker->getRig(), reviving);
    marker->playEnd(first); // not the rig it marks: nothing
    // The end takes frames to play, so the marker still counts as showing until the steps below.
    EXPECT_TRUE(marker->isShowing());
    step(60);
    EXPECT_FALSE(marker->isShowing());
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(marker->getParent(), reviving); // ended, still a child of its last rig
    EXPECT_EQ(marker->getRig(), nullptr);

    // Started again, it comes back with the start.
    TestRig* next = rigOf(2, 4);
    marker->playStart(next, subjectOf(next), nullptr);
    // An ended marker has no end to play first, so it joins the new rig within the call, unlike a
    // hop.
    EXPECT_EQ(marker->getParent(), next);
    EXPECT_TRUE(marker->isVisible());
}

TEST_F(BattleStagingMarkerTest, AMarkerWhoseRigLeftTheSceneStartsAfreshOnTheNext)
{
    TestRig* gone = rigOf(2, 1);
    marker->playStart(gone, subjectOf(gone), nullptr);
    step(60);
    // The fixture's list still holds this rig, so the marker's parent exists but is off the scene.
    gone->removeFromParent(); // the enemy's layer went while it was marked
    TestRig* next = rigOf(2, 2);
    int settled = 0;
    marker->playStart(next, subjectOf(next), [&settled] { ++settled; });
    step(60);
    EXPECT_EQ(marker->getParent(), next);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(settled, 1);
}

TEST_F(BattleStagingMarkerTest, TheAddedTimeShowsUpToThreeDigitsAndTakesItselfOff)
{
    struct Case {
        std::uint32_t seconds;
        std::vector<std::string> places; // units, tens, hundreds
    };
    const std::string white = "Num/DamageNumWhite/DamageNumWhite";
    // Places run from the lowest digit: 120 gives 0, 2, 1. Of 4321 the last three digits remain,
    // giving 1, 2, 3, and 5 leaves two places on the dot image.
    const Case cases[] = {
        { 5, { white + "5.png", "Dot.png", "Dot.png" } },
        { 120, { white + "0.png", white + "2.png", white + "1.png" } },
        { 4321, { white + "1.png", white + "2.png", white + "3.png" } },
    };
    for (const Case& c : cases) {
        engine::RefPtr<BattleStagingTimeAdd> sign = BattleStagingTimeAdd::create(c.seconds);
        ASSERT_NE(sign, nullptr);
        anim::AnimNode* node = sign->getAnimNode();
        std::vector<std::string> places;
        // The part numbers don't follow the digits: "_3" holds the units, the plain name the tens
        // and "_2" the hundreds.
        for (const char* part : { "Battle/TimeAdd/TimeAdd_27x27_3.png", "Battle/TimeAdd/TimeAdd_27x27.png",
                 "Battle/TimeAdd/TimeAdd_27x27_2.png" }) {
            const std::string image = node->getPartImage(part);
            // Cuts a path ending in "Dot.png" down to that name. The length check comes first
            // because size() - 7 would wrap around on a shorter string.
            places.push_back(image.size() >= 7 && image.compare(image.size() - 7, 7, "Dot.png") == 0 ? "Dot.png" : image);
        }
        EXPECT_EQ(places, c.places) << c.seconds;
        EXPECT_EQ(sign->getContentSize(), node->getContentSize());
    }

    // It plays start, repeat and end, then leaves its parent.
    engine::Node* panel = engine::Node::create();
    scene->addChild(panel);
    // Once the sign takes itself off, this pointer may dangle, so the last check asks the panel
    // for its child count instead.
    BattleStagingTimeAdd* sign = BattleStagingTimeAdd::create(30);
    panel->addChild(sign);
    EXPECT_EQ(sign->getAnimNode()->getCurrentSection(), "start");
    step(30);
    EXPECT_EQ(sign->getAnimNode()->getCurrentSection(), "repeat");
    step(200);
    EXPECT_EQ(panel->getChildrenCount(), 0u);
}

} // namespace
