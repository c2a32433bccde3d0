// The motion master's answer ("master/download.php" for
// "avatar_motion_master"), opened as Connect opens it and handed through the
// request's success path to the motion table, as the login hands it. The
// table starts each input with one row; no answer may leave it empty, and
// every lookup afterwards reads what the table holds.

#include "FuzzAnswers.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "avatar/AvatarMotionManager.h"
#include "data/Database.h"
#include "data/MasterGetConnect.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <cstdlib>

VELMORA_FUZZ_TARGET(motion_master)
{
    FuzzAnswers::stage();
    Database* database = Database::getInstance();
    if (!database
        || !database->execQuery("create table if not exists avatar_motion_master (u_id integer primary key, "
                                "weapon_kind integer, motion_kind integer, name integer)")
        || !database->execQuery("delete from avatar_motion_master")
        || !database->execQuery("insert into avatar_motion_master values (1, 0, 1, 100)"))
        std::abort();
    AvatarMotionManager* motions = AvatarMotionManager::getInstance();
    VariantMap answer = FuzzAnswers::open(FuzzAnswers::seal(fuzzText(data, size)));
    {
        const engine::RefPtr<MasterGetConnect> master(MasterGetConnect::create(motions->getMasterName()));
        master->setOnSuccessCallback([motions](const VariantMap& rows) { motions->updateMaster(rows); });
        master->onConnectSuccess(answer);
    }
    engine::AutoreleasePool::getInstance()->clear();
    if (motions->getTableCount() <= 0)
        fuzzFinding("the motion master left the table without a row");
    const Database::Rows rows = database->selectQuery("select weapon_kind, motion_kind from avatar_motion_master");
    if (rows.empty())
        fuzzFinding("the motion table reads no row although it counts some");
    return 0;
}
