/*
 * Fills a contents entry from the server's map, the common reward fields through the base class
 * and then the gacha's own.
 */
#include "gacha/data/GachaRewardModel.h"

#include "core/ServerResponse.h"
#include "core/Str.h"

bool GachaRewardModel::init(const VariantMap& map)
{
    RewardModel::init(map);
    gacha_option = ServerResponse::getString(map, "gacha_option", "");
    gacha_rate = ServerResponse::getString(map, "gacha_rate", "");
    ukey = ServerResponse::getString(map, "ukey", "");
    gacha_base_rate = ServerResponse::getIVal(map, "gacha_base_rate", 0);
    gacha_rest_num = ServerResponse::getIVal(map, "gacha_rest_num", 0);
    gacha_change_add = ServerResponse::getFVal(map, "gacha_change_add", 0);
    return true;
}

bool GachaRewardModel::getBigPrizeFlg() const
{
    // Counting the matches lets "p" stand at any place among other option letters; an empty option
    // text is no big prize.
    return Str::getSearchCnt(gacha_option, "p") > 0;
}
