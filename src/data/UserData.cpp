#include "data/UserData.h"

UserData* UserData::getInstance()
{
    static UserData instance;
    return &instance;
}
