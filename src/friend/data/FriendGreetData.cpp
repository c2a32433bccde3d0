/*
 * Keeps the outcome of the latest greeting in a singleton made on first use; setList() builds a
 * new record from each answer in place of the old one.
 */
#include "friend/data/FriendGreetData.h"

#include "core/ServerResponse.h"

FriendGreetDataBase* FriendGreetDataBase::create(const VariantMap& map)
{
    auto* record = new FriendGreetDataBase();
    return engine::autoreleaseIfInitialised(record, record->init(map));
}

bool FriendGreetDataBase::init(const VariantMap& map)
{
    if (!engine::Node::init())
        return false;
    // The count keeps 8 bits, the points all 32.
    m_greetCnt = static_cast<std::uint8_t>(ServerResponse::getIVal(map, "greet_cnt", 0));
    m_getPoint = ServerResponse::getIVal(map, "get_point", 0);
    return true;
}

std::unique_ptr<FriendGreetData>& FriendGreetData::instance()
{
    static std::unique_ptr<FriendGreetData> object;
    return object;
}

FriendGreetData* FriendGreetData::getInstance()
{
    std::unique_ptr<FriendGreetData>& object = instance();
    if (!object)
        object.reset(new FriendGreetData());
    return object.get();
}

// The next getInstance() starts without an outcome; pointers fetched earlier must not be used
// again.
void FriendGreetData::delInstance() { instance().reset(); }

void FriendGreetData::setList(const VariantMap& map) { m_data = FriendGreetDataBase::create(map); }
