#pragma once

// The stand-in world's SQL of a local table, as the table download hands it
// out (devserver/fixtures/client_database/tables.json); empty when the world
// has no such table.

#include "support/TempDir.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"

#include <string>

namespace support {

inline std::string worldTableSql(const std::string& table)
{
    Variant tables;
    if (!RapidJsonEx::parseJson(readFile(sourceDir() + "/devserver/fixtures/client_database/tables.json"), tables))
        return std::string();
    return ServerResponse::getString(ServerResponse::getMap(ServerResponse::getMap(tables), table), "sql", "");
}

// The chat stamps' three local tables, as the server's table SQL makes them.
inline const char* chatStampTablesSql()
{
    return "create table user_chat_stamp (chat_stamp_id integer primary key, img_id integer, sort_id integer,"
           " kind integer);"
           "create table user_chat_stamp_preset (chat_stamp_id integer primary key, sort_id integer);"
           "create table user_favorite_chat_stamp (page integer, slot integer, chat_stamp_id integer,"
           " img_id integer, sort_id integer, kind integer, primary key (page, slot));";
}

} // namespace support
