#include "tutorial/data/TutorialLetterFriend.h"

#include "data/FileAsync.h"

bool TutorialLetterFriend::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, false);
}

VariantMap TutorialLetterFriend::readData()
{
    return FileAsync::getInstance()->readValueMap(kFile, false);
}
