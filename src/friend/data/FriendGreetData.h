#pragma once

// The outcome of the last greeting ("greet_data"): how many friends were
// greeted and the friend coins earned, both 0 when missing. Nothing before
// the first greeting.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <memory>

class FriendGreetDataBase final : public engine::Node {
public:
    static FriendGreetDataBase* create(const VariantMap& map);
    bool init(const VariantMap& map);

    std::uint8_t getGreetCnt() const { return m_greetCnt; }
    std::int32_t getGetPoint() const { return m_getPoint; }

private:
    using engine::Node::init;
    FriendGreetDataBase() = default;
    const char* getDumpKind() const override { return "FriendGreetDataBase"; }

    std::uint8_t m_greetCnt = 0;
    std::int32_t m_getPoint = 0;
};

class FriendGreetData final {
public:
    static FriendGreetData* getInstance();
    static void delInstance();

    void setList(const VariantMap& map);
    FriendGreetDataBase* getList() const { return m_data.get(); }

    FriendGreetData(const FriendGreetData&) = delete;
    FriendGreetData& operator=(const FriendGreetData&) = delete;

private:
    FriendGreetData() = default;
    static std::unique_ptr<FriendGreetData>& instance();

    engine::RefPtr<FriendGreetDataBase> m_data;
};
