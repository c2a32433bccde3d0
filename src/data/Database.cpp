#include "data/Database.h"

Database* Database::_instance = nullptr;

Database::Database()
{
    init();
}

Database* Database::createInstance(int avatarId)
{
    if (!_instance)
        _instance = new Database();
    if (avatarId == 0) {
        _instance->m_fileName.clear();
        _instance->m_enabled = false;
        return nullptr;
    }
    _instance->m_fileName = "sysFiles/DB_" + std::to_string(avatarId) + ".db";
    VariantMap payload;
    payload["db_avatar_id"] = avatarId;
    _instance->emitListener("chabgeDatabase", payload);
    _instance->m_enabled = true;
    return _instance;
}

Database* Database::getInstance()
{
    return _instance;
}

void Database::delInstance()
{
    delete _instance;
    _instance = nullptr;
}
