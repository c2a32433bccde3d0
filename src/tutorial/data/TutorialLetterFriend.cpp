#include "tutorial/data/TutorialLetterFriend.h"

#include "avatar/data/AvatarAppearance.h"
#include "core/ServerResponse.h"
#include "data/FileAsync.h"

bool TutorialLetterFriend::writeData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kFile, map, false);
}

VariantMap TutorialLetterFriend::readData()
{
    return FileAsync::getInstance()->readValueMap(kFile, false);
}

TutorialFriendModel TutorialLetterFriend::getTutorialFriendModel()
{
    const VariantMap map = readData();
    TutorialFriendModel model;
    model.name = ServerResponse::getString(map, "name", "");
    model.totalPoint = ServerResponse::getIVal(map, "total_point", 0);
    model.lastLogin = ServerResponse::getIVal(map, "last_login", 0);
    model.rank = ServerResponse::getIVal(map, "rank", 0);
    // The appearance fields stand in the friend's own map; a friend that
    // carries them as an "appear_data" map, as the room protocol does, is read there.
    const VariantMap* nested = ServerResponse::findMap(map, "appear_data");
    model.appearance = AvatarAppearance::setData(nested != nullptr ? *nested : map);
    model.useItemId = ServerResponse::getIVal(map, "use_item_id", 0);
    return model;
}
