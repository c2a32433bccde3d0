#include "tutorial/data/UserTutorialData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include "engine/RefPtr.h"

UserTutorialData* UserTutorialData::create(const VariantMap& map)
{
    auto* data = new UserTutorialData();
    return engine::autoreleaseIfInitialised(data, data->init(map));
}

UserTutorialData* UserTutorialData::createWithFile()
{
    return create(readData());
}

bool UserTutorialData::init(const VariantMap& map)
{
    if (!Node::init())
        return false;
    // The server keeps the tours in one 32-bit word. Held as that word,
    // not sign-extended: with bit 31 set, sign extension would invent 32
    // more done tours, and every mask above bit 31 would read as done.
    m_eachData = static_cast<std::uint32_t>(ServerResponse::getIVal(map, "tutorial_each_flg", 0));
    m_beginFlg = ServerResponse::getIVal(map, "tutorial_begin_flg", 0);
    m_beginShortcut = ServerResponse::getIVal(map, "tutorial_begin_shortcut", 0) != 0;
    return true;
}

VariantMap UserTutorialData::readData()
{
    return FileAsync::getInstance()->readValueMap(kFileName, true);
}

bool UserTutorialData::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFileName, map, true);
}

bool UserTutorialData::writeAnswer(const VariantMap& answer)
{
    const auto found = answer.find(kAnswerKey);
    return found != answer.end() && found->second.isMap() && writeData(found->second.getMap());
}

bool UserTutorialData::getEachFlg(std::int64_t id) const
{
    return (id & m_eachData) != 0;
}

bool UserTutorialData::getEachFlgFromFile(std::int64_t id)
{
    const engine::RefPtr<UserTutorialData> data(createWithFile());
    return data && data->getEachFlg(id);
}
