/*
 * Indexes guardian records by master id with plain pointers, leaving ownership to the node tree: a
 * record becomes a child before it enters the index.
 */
#include "guardian/data/BaseGuardianManager.h"

#include "guardian/data/BaseGuardian.h"

BaseGuardianManager* BaseGuardianManager::create()
{
    auto* manager = new BaseGuardianManager();
    return engine::autoreleaseIfInitialised(manager, manager->init());
}

void BaseGuardianManager::addData(BaseGuardian* guardian)
{
    if (!guardian)
        return;
    if (guardian->getParent() != this)
        addChild(guardian);
    // The id is read here once; changing it on the record later leaves the entry under the old
    // key.
    m_index[guardian->getGuardianId()] = guardian;
}

void BaseGuardianManager::addData(const VariantMap& map)
{
    BaseGuardian* guardian = BaseGuardian::create();
    addChild(guardian);
    // Fill before indexing: until then the id is 0.
    guardian->setData(map);
    m_index[guardian->getGuardianId()] = guardian;
}

void BaseGuardianManager::setData(const VariantMap& map)
{
    m_index.clear();
    for (const auto& [key, value] : map) {
        if (const VariantMap* record = value.getMapIf())
            addData(*record);
    }
}

BaseGuardian* BaseGuardianManager::getData(std::uint32_t guardianId) const
{
    const auto entry = m_index.find(guardianId);
    return entry == m_index.end() ? nullptr : entry->second;
}
