/*
 * Copies one server entry into a plain record, field by field, without checking that the number or
 * the price is usable.
 */
#include "shop/data/SettlementData.h"

#include "core/ServerResponse.h"

SettlementData SettlementData::fromMap(const VariantMap& map)
{
    SettlementData pack;
    pack.no = ServerResponse::getIVal(map, "no", 0);
    pack.id = ServerResponse::getString(map, "id", "");
    pack.pr = ServerResponse::getIVal(map, "pr", 0);
    pack.pt = ServerResponse::getIVal(map, "pt", 0);
    pack.bonus = ServerResponse::getIVal(map, "bonus", 0);
    return pack;
}
