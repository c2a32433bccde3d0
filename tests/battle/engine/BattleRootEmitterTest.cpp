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
        m_listeners.clear();
        engine::AutoreleasePool::getInstance()->clear();
        BattleRootEmitter::delInstance();
    }

    void listen(std::uint16_t filter, std::uint32_t id)
    {
        engine::RefPtr<MyListener> listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(filter, id));
        listener->setCallBack("e", std::function<void(VariantMap)>([this, filter, id](VariantMap payload) {
            m_heard.push_back(std::to_string(filter) + "/" + std::to_string(id) + ":"
                + ServerResponse::getString(payload, "subject_id", "-"));
        }));
        m_listeners.push_back(listener);
    }

    std::vector<engine::RefPtr<MyListener>> m_listeners;
    std::vector<std::string> m_heard;
};

TEST_F(BattleRootEmitterTest, MaskBitsFromTheTopAndOneSubjectId)
{
    listen(2, 0);
    listen(128, 0);
    listen(4, 0);
    listen(32, 5);
    BattleRootEmitter::getInstance()->emitListener("e", 0xFFFF & ~2, 0); // no emitter for most bits
    BattleRootEmitter::getInstance()->emitListener("e", 130, 0);
    BattleRootEmitter::getInstance()->emitListener("e", 32, 9);
    EXPECT_EQ(m_heard, (std::vector<std::string> { "128/0:-", "4/0:-", "128/0:-", "2/0:-" }));
    EXPECT_EQ(BattleRootEmitter::getThemselvesFilter(1), 32);
    EXPECT_EQ(BattleRootEmitter::getThemselvesFilter(2), 64);
    EXPECT_EQ(BattleRootEmitter::getThemselvesFilter(0), 64);
}

TEST_F(BattleRootEmitterTest, SubjectEventsCarryTheirId)
{
    listen(64, 1001);
    listen(64, 0);
    listen(32, 1001);
    engine::RefPtr<BattleTestSubject> enemy = BattleTestSubject::create(2, 1001);
    enemy->emitListenerMyself("e");
    enemy->emitListenerAllAlly("e", { { "subject_id", std::string("overwritten") } });
    enemy->emitListenerWhole("e", 32, 1001);
    EXPECT_EQ(m_heard, (std::vector<std::string> { "64/1001:1001", "64/0:1001", "32/1001:1001" }));
}

} // namespace
