#include "avatar/data/AvatarData.h"

#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/UserAvatar.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/FileAsync.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/RefPtr.h"

#include <string>

namespace {

// The transfer password of the logged-in account, for this run only.
std::string& keptPass()
{
    static std::string pass;
    return pass;
}

VariantMap readMap(const char* name)
{
    return FileAsync::getInstance()->readValueMap(name, true);
}

bool writeMap(const char* name, const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(name, map, true);
}

} // namespace

VariantMap AvatarData::readAvatarData()
{
    VariantMap map = readMap(kAvatarDataFile);
    if (!keptPass().empty())
        map[kPassKey] = Variant(keptPass());
    return map;
}

VariantMap AvatarData::readAvatarData(std::uint32_t)
{
    return readAvatarData();
}

bool AvatarData::writeAvatarData(const VariantMap& map)
{
    VariantMap stored = map;
    keptPass() = ServerResponse::getString(map, kPassKey, std::string());
    stored.erase(kPassKey);
    const bool written = writeMap(kAvatarDataFile, stored);

    // The model lives until the dispatch has returned; listeners keep nothing of it.
    engine::RefPtr<UserAvatar> model(UserAvatar::create(map));
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kUpdateEvent, model.get());
    return written;
}

bool AvatarData::writeAvatarData(std::uint32_t, const VariantMap& map)
{
    return writeAvatarData(map);
}

VariantMap AvatarData::readAppearance()
{
    return readMap(kAppearanceFile);
}

bool AvatarData::writeAppearance(const VariantMap& map)
{
    return writeMap(kAppearanceFile, map);
}

VariantMap AvatarData::readAppearanceFoppery()
{
    return readMap(kAppearanceFopperyFile);
}

bool AvatarData::writeAppearanceFoppery(const VariantMap& map)
{
    return writeMap(kAppearanceFopperyFile, map);
}

VariantMap AvatarData::readAvatarSlot()
{
    return readMap(kAvatarSlotFile);
}

bool AvatarData::writeAvatarSlot(const VariantMap& map)
{
    return writeMap(kAvatarSlotFile, map);
}

AvatarAppearanceData AvatarData::getAppearanceData()
{
    return AvatarAppearance::setComposeData(readAppearance(), readAppearanceFoppery(), false);
}

AvatarAppearanceData AvatarData::getAppearanceData(std::uint32_t)
{
    return getAppearanceData();
}

AvatarAppearanceData AvatarData::getAppearanceDataBattleView()
{
    return AvatarAppearance::setComposeData(readAppearance(), readAppearanceFoppery(), true);
}

AvatarAppearanceData AvatarData::getAppearanceDataBattleView(std::uint32_t)
{
    return getAppearanceDataBattleView();
}

bool AvatarData::getEmphaisFlg(std::uint32_t flags, std::uint8_t kind)
{
    if (kind == DefineUtil::getDefine().DEF_EMPHAIS_NEW_AVATAR || kind >= 32)
        return false;
    return (flags >> kind) & 1u;
}

std::uint8_t AvatarData::actAfterRecoveryNum(UserAvatar* avatar, long elapsed)
{
    if (!avatar)
        return 0;
    if (elapsed == 0)
        elapsed = static_cast<long>(ServerTime::getInstance()->getNow()) - avatar->getBoostStockRecoverTime();
    const std::uint8_t stock = avatar->getBoostStock();
    const Define define = DefineUtil::getDefine();
    const long period = define.DEF_BOOST_RECOVERY_TIME;
    const std::uint8_t most = define.DEF_BOOST_STOCK_MAX;
    // A define download without the period must not divide by zero.
    if (period == 0 || elapsed < period || stock >= most)
        return stock;
    const long regained = elapsed / period;
    if (stock + regained <= most)
        return static_cast<std::uint8_t>(stock + regained);
    avatar->setBoostStock(most);
    return most;
}

void AvatarData::clearPass()
{
    keptPass().clear();
}
