/*
 * Keeps the tutorial map in a file and picks the forced quest id out of it once, in init(); a
 * later write does not change an id already read.
 */
#include "tutorial/data/QuestTutorialData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

bool QuestTutorialData::init()
{
    if (!Node::init())
        return false;
    const VariantMap forcing = ServerResponse::getMap(readTutorialData(), "forcing_data");
    m_questId = ServerResponse::getIVal(forcing, "quest_id", 0);
    return true;
}

VariantMap QuestTutorialData::readTutorialData()
{
    return FileAsync::getInstance()->readValueMap(kFileName, true);
}

bool QuestTutorialData::writeTutorialData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFileName, map, true);
}
