/*
 * Checks how BattleRootEmitter routes an event, given a 16-bit filter mask and a subject id, to
 * the child emitters registered for them. The listen helper attaches a listener that writes its
 * filter, id and one payload value to m_heard, so comparing that list checks both who heard an
 * event and in what order. The bus is a singleton, so TearDown deletes it to keep children from
 * reaching the next test.
 */
#include "battle/engine/BattleRootEmitter.h"

#include "BattleTestSubject.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BattleRootEmitterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Listeners are released first, then whatever the pool still holds, and the bus last.
        m_listeners.clear();
        engine::AutoreleasePool::getInstance()->clear();
        BattleRootEmitter::delInstance();
    }

    // Records "filter/id:" and the payload's value under key.
    MyListener* listen(std::uint16_t filter, std::uint32_t id, const std::string& key = "subject_id")
    {
        engine::RefPtr<MyListener> listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(filter, id));
        listener->setCallBack("e", std::function<void(VariantMap)>([this, filter, id, key](VariantMap payload) {
            m_heard.push_back(std::to_string(filter) + "/" + std::to_string(id) + ":"
                + ServerResponse::getString(payload, key, "-"));
        }));
        // This reference keeps the listener alive, so the returned raw pointer stays valid even
        // when a test clears the pool midway.
        m_listeners.push_back(listener);
        return listener.get();
    }

    std::vector<engine::RefPtr<MyListener>> m_listeners;
    std::vector<std::string> m_heard;
};

TEST_F(BattleRootEmitterTest, MaskBitsFromTheTopAndOneSubjectId)
{
    // Registered out of order on purpose: delivery follows the mask's bits from high to low, not
    // the order of registration.
    listen(2, 0);
    listen(128, 0);
    listen(4, 0);
    listen(32, 5);
    BattleRootEmitter::getInstance()->emitListener("e", 0xFFFF & ~2, 0); // no emitter for most bits
    // 130 is 128 + 2, so 128 hears it first, then 2, and 4 is skipped.
    BattleRootEmitter::getInstance()->emitListener("e", 130, 0);
    BattleRootEmitter::getInstance()->emitListener("e", 32, 9);
    EXPECT_EQ(m_heard, (std::vector<std::string> { "128/0:-", "4/0:-", "128/0:-", "2/0:-" }));
    // Side 1 maps to 32; the other values tried, 2 and 0, both map to 64.
    EXPECT_EQ(BattleRootEmitter::getThemselvesFilter(1), 32);
    EXPECT_EQ(BattleRootEmitter::getThemselvesFilter(2), 64);
    EXPECT_EQ(BattleRootEmitter::getThemselvesFilter(0), 64);
}

TEST_F(BattleRootEmitterTest, SubjectEventsCarryTheirId)
{
    listen(64, 1001);
    listen(64, 0);
    listen(32, 1001);
    // Side 2 gives filter 64, so the subject's own events go to 64/1001 and those for all its
    // allies to 64/0.
    engine::RefPtr<BattleTestSubject> enemy = BattleTestSubject::create(2, 1001);
    enemy->emitListenerMyself("e");
    // The sender's id replaces any subject_id the caller passes, so the listener reads 1001.
    enemy->emitListenerAllAlly("e", { { "subject_id", std::string("overwritten") } });
    enemy->emitListenerWhole("e", 32, 1001);
    EXPECT_EQ(m_heard, (std::vector<std::string> { "64/1001:1001", "64/0:1001", "32/1001:1001" }));
}

TEST_F(BattleRootEmitterTest, TheChannelComesLastAndAloneReadsTheEventName)
{
    // Visits all 16 single-bit filters. The shift is done in int, and the cast cuts 65536 to 0,
    // which ends the loop after 32768.
    for (std::uint16_t filter = 1; filter != 0; filter = static_cast<std::uint16_t>(filter << 1))
        listen(filter, 0, "bel__1");
    // 0xFFFE is every bit but 1, hence 15 deliveries, none of them carrying "bel__1".
    BattleRootEmitter::getInstance()->emitListener("e", { { "x", 1 } }, 0xFFFE, 0);
    EXPECT_EQ(m_heard.size(), 15u);
    EXPECT_EQ(m_heard.front(), "32768/0:-");
    EXPECT_EQ(m_heard.back(), "2/0:-");

    m_heard.clear();
    BattleRootEmitter::getInstance()->emitListener("e", 3, 0);
    // Filter 2 is served before the event name is added for filter 1, so it reads no "bel__1".
    EXPECT_EQ(m_heard, (std::vector<std::string> { "2/0:-", "1/0:e" }));
}

TEST_F(BattleRootEmitterTest, ASubjectIdNeverFallsBackToTheWholeSide)
{
    listen(32, 7);
    listen(32, 0);
    BattleRootEmitter::getInstance()->emitListener("e", 32, 0);
    BattleRootEmitter::getInstance()->emitListener("e", 32, 7);
    BattleRootEmitter::getInstance()->emitListener("e", 32, 8);
    // Ids match exactly: 0 reaches only 32/0, 7 only 32/7, and 8 nobody.
    EXPECT_EQ(m_heard, (std::vector<std::string> { "32/0:-", "32/7:-" }));
}

TEST_F(BattleRootEmitterTest, RegistrationUnderTheHighestBit)
{
    struct Case {
        std::uint16_t mask;
        std::uint16_t filter;
    };
    // A mask is reduced to its highest set bit: 50 is 32 + 16 + 2 and gives 32. An empty mask
    // gives 0.
    for (const Case& c : { Case { 0, 0 }, Case { 1, 1 }, Case { 50, 32 }, Case { 130, 128 }, Case { 0xFFFE, 0x8000 },
             Case { 0xFFFF, 0x8000 } })
        EXPECT_EQ(BattleRootEmitter::getFilter(c.mask), c.filter) << c.mask;

    BattleRootEmitter* bus = BattleRootEmitter::getInstance();
    // The child is stored under 32 alone, so asking for 32 returns the same object, while
    // searching 2 or 16 finds nothing and creates nothing.
    BattleChildEmitter* child = bus->getEmitter(50, 3);
    EXPECT_EQ(child->getFilter(), 32);
    EXPECT_EQ(child->getIndex(), 3u);
    EXPECT_EQ(bus->getEmitter(32, 3), child);
    EXPECT_EQ(bus->searchEmitter(32, 3), child);
    EXPECT_EQ(bus->searchEmitter(2, 3), nullptr);
    EXPECT_EQ(bus->searchEmitter(16, 3), nullptr);
    EXPECT_EQ(bus->searchEmitter(0, 0), nullptr);

    MyListener* listener = listen(32, 3);
    bus->removeEmitter(32, 3);
    // Removing a child twice, or one that was never made, must do no harm.
    bus->removeEmitter(32, 3);
    bus->removeEmitter(4, 0);
    engine::AutoreleasePool::getInstance()->clear(); // the frame ends
    EXPECT_EQ(bus->searchEmitter(32, 3), nullptr);
    // The listener outlives its emitter, so its pointer must have been reset by now rather than
    // left dangling.
    EXPECT_EQ(listener->getEmitter(), nullptr);
    bus->emitListener("e", 32, 3);
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(BattleRootEmitterTest, ANewBattleStartsWithAnEmptyBus)
{
    MyListener* listener = listen(64, 0);
    BattleRootEmitter::delInstance();
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(listener->getEmitter(), nullptr);
    // getInstance makes a new bus here. The old listener is not carried over, so the event below
    // reaches nobody.
    EXPECT_EQ(BattleRootEmitter::getInstance()->searchEmitter(64, 0), nullptr);
    BattleRootEmitter::getInstance()->emitListener("e", 64, 0);
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(BattleRootEmitterTest, HandlersMayEndChildrenOrTheBusWhileItEmits)
{
    // The scene removes its own child while handling; the controller's end
    // deletes the bus from inside a handler.
    MyListener* scene = listen(2, 0);
    // This replaces the callback that listen set for the same event, so only "scene" is recorded
    // for this child.
    scene->setCallBack("e", std::function<void()>([this] {
        m_heard.push_back("scene");
        BattleRootEmitter::getInstance()->removeEmitter(2, 0);
        BattleRootEmitter::getInstance()->removeEmitter(1, 0);
    }));
    listen(1, 0);
    BattleRootEmitter::getInstance()->emitListener("e", 3, 0);
    // Mask 3 serves 2 first. Its handler removes child 1 as well, so the emission must not deliver
    // to it afterwards.
    EXPECT_EQ(m_heard, (std::vector<std::string> { "scene" }));

    m_heard.clear();
    MyListener* controller = listen(4, 0);
    controller->setCallBack("e", std::function<void()>([this] {
        m_heard.push_back("controller");
        BattleRootEmitter::delInstance();
    }));
    listen(2, 0);
    BattleRootEmitter::getInstance()->emitListener("e", 6, 0);
    // Mask 6 serves 4 first, whose handler deletes the bus. The emission has to end there without
    // going on to 2.
    EXPECT_EQ(m_heard, (std::vector<std::string> { "controller" }));
}

} // namespace
