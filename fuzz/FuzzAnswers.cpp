/*
 * Seals JSON into the body a server would send, opens such a body again, and checks what applying
 * it did to the player's stored holdings. stage() has to run before the rest, as it provides the
 * key, the account and the database. applyTwice() ties the checks together: apply, settle, check,
 * take a snapshot, then the same again and a comparison.
 */
#include "FuzzAnswers.h"

#include "FuzzTargetRegistry.h"

#include "core/CryptoTestKeys.h"
#include "support/FixtureCodes.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "core/Connect.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponseRange.h"
#include "data/Database.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"
#include "reward/data/UserItem.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

void FuzzAnswers::stage()
{
    // The initializer of a function-local static runs once, so every target can call this at each
    // input.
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

void FuzzAnswers::stageDefines()
{
    static const bool loaded = [] {
        support::loadFixtureGeneral();
        return true;
    }();
    (void)loaded;
}

std::string FuzzAnswers::seal(const std::string& json)
{
    return RapidJsonEx::createJson(coretest::CryptoTestKeys::get().sealAnswer(json));
}

VariantMap FuzzAnswers::open(const std::string& body)
{
    Connect* connect = Connect::getInstance();
    // Empty for a body that does not open and for one with holdings out of range alike. The range
    // check comes before commonConnectUpdate(), so refused values never reach the stores.
    VariantMap answer;
    // The steps of Connect::getJsonValueMap: holdings out of range read as a malformed answer.
    if (!connect->openAnswer(body, answer) || !ServerResponseRange::holdingsInRange(answer))
        return {};
    connect->commonConnectUpdate(answer);
    return answer;
}

void FuzzAnswers::checkHoldings(const std::string& after)
{
    // 2147483647. A count that fell below zero in unsigned 32-bit arithmetic shows up above it: 5
    // - 6 gives 4294967295.
    constexpr std::uint32_t kMax = std::numeric_limits<std::int32_t>::max();
    if (!ServerResponseRange::isAvatarInRange(AvatarData::readAvatarData()))
        fuzzFinding(after + ": the stored avatar holds a count out of its range");
    const engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    if (avatar
        && (avatar->getMoney() > kMax || avatar->getFriendPoint() > kMax || avatar->getRecyclePoint() > kMax
            || avatar->getPurchasePoint() > kMax || avatar->getGivePoint() > kMax))
        fuzzFinding(after + ": a holding of the avatar wrapped");
    for (const auto& [id, item] : UserItem::getInstance()->getAllData()) {
        if (item.num < 0)
            fuzzFinding(after + ": item " + std::to_string(id) + " is held a negative number of times");
    }
}

FuzzAnswers::Holdings FuzzAnswers::holdings()
{
    Holdings now { AvatarData::readAvatarData(), {} };
    for (const auto& [id, item] : UserItem::getInstance()->getAllData())
        now.items[id] = item.num;
    return now;
}

void FuzzAnswers::settle()
{
    // The database is waited for last, so writes queued by the resource manager's files are
    // covered too.
    ResourceManager::getInstance()->threadJoin();
    if (Database* database = Database::getInstance())
        database->waitBackground();
}

void FuzzAnswers::applyTwice(const std::string& after, const std::function<void()>& apply)
{
    apply();
    settle();
    checkHoldings(after);
    // Taken only after settle(): a write still in the background would otherwise look like a
    // change made by the second application.
    const Holdings once = holdings();
    apply();
    settle();
    checkHoldings(after + " again");
    if (holdings() != once)
        fuzzFinding(after + ": the same answer applied again changed the holdings");
}
