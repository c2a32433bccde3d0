#pragma once

// The last screen of the beginning tutorial. Built so far: only its database
// steps, which the data services (data/) rely on. At the end of the
// tutorial's login the screen switches the database to the current avatar
// and makes sure update_check exists; its table check
// (DownloadCreateFileConnect) then reports success, on which the flagged
// tables are re-created. The screen itself (a download progress screen) and
// the table check come later; they call these two steps in this order.
//
// Threads: main thread only.

class Database;

class TutorialEndLoginScene final {
public:
    // Database::createInstance (avatar id), then createUpdateCheckTable. The
    // database, or null when the id is 0 or update_check cannot be created.
    static Database* openAvatarDatabase(int avatarId);
    // The table check's success callback: Database::createInit. True when
    // the flagged tables were re-created.
    static bool onTableCheckSuccess();

private:
    TutorialEndLoginScene() = delete;
};
