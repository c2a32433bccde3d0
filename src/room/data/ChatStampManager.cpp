#include "room/data/ChatStampManager.h"

#include "data/Database.h"

bool ChatStampManager::createNoExistsManageData()
{
    Database* database = Database::getInstance();
    if (database == nullptr || !database->isEnabled()) {
        return false;
    }
    if (database->isExistsTable(kManageTable)) {
        return true;
    }
    // One transaction: the table never exists without its row.
    return database->execQuery("create table if not exists user_chat_stamp_manage("
                               "preset_data_update text, user_chat_stamp_update text);"
                               "insert into user_chat_stamp_manage (preset_data_update, user_chat_stamp_update)"
                               " values ('00000000000000', '00000000000000');");
}
