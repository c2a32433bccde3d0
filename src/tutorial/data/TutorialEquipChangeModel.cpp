/*
 * Reads two item uids from a value map once, at creation, and keeps them for the getters.
 */
#include "tutorial/data/TutorialEquipChangeModel.h"

#include "core/ServerResponse.h"

#include <algorithm>

namespace {

std::uint32_t uidOf(const VariantMap& map, const char* key)
{
    // Clamping comes before the cast, so -1 gives 0 and not 4294967295.
    return static_cast<std::uint32_t>(std::max(0, ServerResponse::getIVal(map, key, 0)));
}

} // namespace

TutorialEquipChangeModel* TutorialEquipChangeModel::create(const VariantMap& map)
{
    auto* model = new TutorialEquipChangeModel();
    return engine::autoreleaseIfInitialised(model, model->init(map));
}

bool TutorialEquipChangeModel::init(const VariantMap& map)
{
    m_baseEquipUid = uidOf(map, "base_equip_uid");
    m_materialEquipUid = uidOf(map, "material_equip_uid");
    return true;
}
