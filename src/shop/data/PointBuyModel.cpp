/*
 * Stores, reads back and drops one purchase under a single file name. Both getData forms share one
 * parser, so an empty map gives an empty product id and price 0.
 */
#include "shop/data/PointBuyModel.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

void PointBuyModel::writeData(const VariantMap& map) { FileAsync::getInstance()->writeValueMap(kFile, map, true); }

PointBuyModel::Data PointBuyModel::getData() { return getData(FileAsync::getInstance()->readValueMap(kFile, true)); }

PointBuyModel::Data PointBuyModel::getData(const VariantMap& map)
{
    return Data { ServerResponse::getString(map, "product_Id", ""), ServerResponse::getIVal(map, "price", 0) };
}

void PointBuyModel::deleteData() { FileAsync::getInstance()->dropFile(kFile, true); }
