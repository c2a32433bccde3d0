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

} // namespace support
