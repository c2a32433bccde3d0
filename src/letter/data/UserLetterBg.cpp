#include "letter/data/UserLetterBg.h"

#include "data/FileAsync.h"

bool UserLetterBg::writeUnlockData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kUnlockFile, map, false);
}

VariantMap UserLetterBg::readUnlockData()
{
    return FileAsync::getInstance()->readValueMap(kUnlockFile, false);
}

bool UserLetterBg::deleteUnlockData()
{
    return FileAsync::getInstance()->dropFile(kUnlockFile, false);
}
