#include "tutorial/screens/TutorialEndLoginScene.h"

#include "data/Database.h"

Database* TutorialEndLoginScene::openAvatarDatabase(int avatarId)
{
    Database* database = Database::createInstance(avatarId);
    if (database == nullptr || !database->createUpdateCheckTable()) {
        return nullptr;
    }
    return database;
}

bool TutorialEndLoginScene::onTableCheckSuccess()
{
    Database* database = Database::getInstance();
    return database != nullptr && database->createInit();
}
