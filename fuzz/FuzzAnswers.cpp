#include "FuzzAnswers.h"

#include "core/CryptoTestKeys.h"
#include "support/FixtureCodes.h"

#include "core/Connect.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponseRange.h"
#include "data/Database.h"
#include "data/UserData.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

#include <cstdlib>

void FuzzAnswers::stage()
{
    static const bool staged = [] {
        const auto& keys = coretest::CryptoTestKeys::get();
        if (!keys.ready())
            std::abort();
        engine::FileUtils::getInstance()->addSearchPath(keys.publicKeyDir(), true);
        support::loadFixtureCodes();
        UserData::getInstance()->setOwnId(kOwnId);
        UserData::getInstance()->setAvatarId(kAvatarId);
        Database* database = Database::createInstance(kAvatarId);
        if (database == nullptr
            || !database->execQuery("create table simple_table (file_name text primary key, data text)"))
            std::abort();
        if (engine::Director::getInstance()->getRunningScene() == nullptr) {
            engine::Scene* scene = engine::Scene::create();
            engine::Director::getInstance()->runWithScene(scene);
            engine::Director::getInstance()->mainLoop(1.0f / 60);
        }
        return true;
    }();
    (void)staged;
}

std::string FuzzAnswers::seal(const std::string& json)
{
    return RapidJsonEx::createJson(coretest::CryptoTestKeys::get().sealAnswer(json));
}

VariantMap FuzzAnswers::open(const std::string& body)
{
    Connect* connect = Connect::getInstance();
    VariantMap answer;
    // The steps of Connect::getJsonValueMap: holdings out of range read as a malformed answer.
    if (!connect->openAnswer(body, answer) || !ServerResponseRange::holdingsInRange(answer))
        return {};
    connect->commonConnectUpdate(answer);
    return answer;
}
