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
    // One transaction: the table never exists without its row. The columns
    // are declared text: "string" would give them NUMERIC affinity, under
    // which SQLite keeps the fourteen zeros as the integer 0.
    return database->execQuery("create table if not exists user_chat_stamp_manage("
                               "preset_data_update text, user_chat_stamp_update text);"
                               "insert into user_chat_stamp_manage (preset_data_update, user_chat_stamp_update)"
                               " values ('00000000000000', '00000000000000');");
}
