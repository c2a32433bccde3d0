#pragma once

// The per-avatar local database (Part 2.103). Built so far: the singleton
// and its switch. With avatar id 0 it is off and holds no file name; with
// another id it names the file "sysFiles/DB_<id>.db", posts "chabgeDatabase"
// on its event bus and is on. Nothing opens the file yet.
//
// Threads: main thread only.

#include "core/MyEmitter.h"

#include <string>

class Database final : public MyEmitter {
public:
    // Creates the singleton when there is none. With 0 it switches the
    // database off and answers null; otherwise it selects the avatar's file,
    // posts "chabgeDatabase" {"db_avatar_id": id}, switches on and answers it.
    static Database* createInstance(int avatarId);
    static Database* getInstance();
    static void delInstance();

    const std::string& getFileName() const { return m_fileName; }
    bool isEnabled() const { return m_enabled; }

private:
    Database();

    static Database* _instance;

    std::string m_fileName;
    bool m_enabled { false };
};
