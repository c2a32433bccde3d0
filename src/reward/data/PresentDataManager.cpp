/*
 * Builds the managers of the two present boxes and keeps the small files beside them. Each create
 * passes its pair of table names to init, which makes the two tables as children; the static
 * writers replace the same tables without needing a manager. The own box's manager also stores its
 * row count on creation and on cacheClear, and the badge icon reads that file, not the table. The
 * partner box stores no count.
 */
#include "reward/data/PresentDataManager.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"
#include "reward/data/PresentData.h"

#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

#include <string>

bool PresentDataManagerBase::init(const std::string& presentTable, const std::string& logsTable)
{
    if (!engine::Node::init())
        return false;
    m_presents = PresentData::create(presentTable);
    m_logs = PresentData::create(logsTable);
    // If one table fails, init fails before either is added, so a manager that initialised has
    // both pointers set and the other methods use them without a check.
    if (!m_presents || !m_logs)
        return false;
    addChild(m_presents);
    addChild(m_logs);
    return true;
}

void PresentDataManagerBase::cacheClear()
{
    for (PresentData* table : { m_presents, m_logs }) {
        table->dropRecords();
        table->cacheClear();
    }
}

bool PresentDataManagerBase::writeResultPresentData(const VariantMap& result)
{
    return FileAsync::getInstance()->writeValueMap(kResultFile, result, true);
}

VariantMap PresentDataManagerBase::readResultPresentData()
{
    return FileAsync::getInstance()->readValueMap(kResultFile, true);
}

PresentDataManager* PresentDataManager::create()
{
    auto* manager = new PresentDataManager();
    return engine::autoreleaseIfInitialised(
        manager, manager->init(kUserPresentTableName, kUserPresentLogsTableName));
}

bool PresentDataManager::init(const std::string& presentTable, const std::string& logsTable)
{
    if (!PresentDataManagerBase::init(presentTable, logsTable))
        return false;
    // Has to follow the base init, which creates the table that is counted. The row count
    // overwrites a count stored earlier from an answer: with 5 in the file and 3 rows in the
    // table, the file then says 3.
    storeCount();
    return true;
}

void PresentDataManager::cacheClear()
{
    PresentDataManagerBase::cacheClear();
    // The count select is cached too, so it must run after the caches are emptied; the other way
    // round, the old count would be stored again.
    storeCount();
}

void PresentDataManager::storeCount()
{
    writePresentCnt(getPresentData()->getPresentCnt());
}

bool PresentDataManager::writePresentData(const VariantMap& presents)
{
    return PresentData::writeTable(kUserPresentTableName, presents);
}

bool PresentDataManager::writePresentLogsData(const VariantMap& logs)
{
    return PresentData::writeTable(kUserPresentLogsTableName, logs);
}

bool PresentDataManager::writePresentCnt(std::uint32_t count)
{
    VariantMap map;
    // Kept as decimal text, 12 as "12", which readPresentCnt turns back into a number.
    map.emplace("present_cnt", std::to_string(count));
    return FileAsync::getInstance()->writeValueMap(kPresentCntFile, map, true);
}

std::uint32_t PresentDataManager::readPresentCnt()
{
    const VariantMap map = FileAsync::getInstance()->readValueMap(kPresentCntFile, true);
    return static_cast<std::uint32_t>(ServerResponse::getIVal(map, "present_cnt", 0));
}

engine::Sprite* PresentDataManager::createPresentCntIcon()
{
    const std::uint32_t count = readPresentCnt();
    if (count == 0)
        return nullptr;
    engine::Sprite* icon = engine::Sprite::create("Parts/General/IconInfo.png");
    if (!icon)
        return nullptr;
    // Three digits need a smaller font to fit: 99 is drawn at size 9 and moved by 4 from the
    // centre, 100 at size 6 and moved by 2.
    const bool small = count >= 100;
    engine::Label* label = engine::Label::createWithTTF(std::to_string(count), "FOT-RodinPro-B.otf", small ? 6 : 9);
    const engine::Size size = icon->getContentSize();
    label->setPosition(size.width / 2, size.height / 2 - (small ? 2 : 4));
    icon->addChild(label);
    return icon;
}

PartnerPresentDataManager* PartnerPresentDataManager::create()
{
    auto* manager = new PartnerPresentDataManager();
    return engine::autoreleaseIfInitialised(
        manager, manager->init(kUserPartnerPresentTableName, kUserPartnerPresentLogsTableName));
}

bool PartnerPresentDataManager::writePresentData(const VariantMap& presents)
{
    return PresentData::writeTable(kUserPartnerPresentTableName, presents);
}

bool PartnerPresentDataManager::writePresentLogsData(const VariantMap& logs)
{
    return PresentData::writeTable(kUserPartnerPresentLogsTableName, logs);
}
