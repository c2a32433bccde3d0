/*
 * Turns the result page of a battle's answer into one node for the result screens. Plain values
 * and rewards are copied out, while the guardians are built as child nodes, so the raw pointers to
 * them hold as long as the model keeps them. The weekly record is not taken from the page but read
 * from the store.
 */
#include "guardian_battle/data/GuardianBattleResultModel.h"

#include "guardian_battle/data/UserGuardianBattlePerf.h"

#include "guardian/data/UserGuardian.h"
#include "reward/data/RewardOperation.h"

#include "core/ServerResponse.h"

#include <algorithm>
#include <charconv>
#include <climits>

GuardianBattleResultModel* GuardianBattleResultModel::create(const VariantMap& resultPage)
{
    auto* model = new GuardianBattleResultModel();
    return engine::autoreleaseIfInitialised(model, model->initWithResult(resultPage));
}

bool GuardianBattleResultModel::initWithResult(const VariantMap& page)
{
    if (!Node::init())
        return false;
    m_gold = ServerResponse::getIVal(page, "gold", 0);
    m_exp = ServerResponse::getIVal(page, "exp", 0);
    m_friendId = ServerResponse::getIVal(page, "friend_id", 0);
    // Clamped before narrowing, so 200 becomes 127 where a bare cast would give -56.
    m_resultFlg = static_cast<std::int8_t>(std::clamp<std::int32_t>(ServerResponse::getIVal(page, "result_flg", 0), INT8_MIN, INT8_MAX));
    m_guardianUid = ServerResponse::getIVal(page, "guardian_uid", 0);
    m_gradeUpFlg = ServerResponse::getBool(page, "gradeUpFlg", false);
    for (const auto& [key, value] : ServerResponse::getMap(page, "treasure_data")) {
        if (const VariantMap* reward = value.getMapIf())
            m_treasures.push_back(RewardOperation::getRewardModel(*reward));
    }
    m_stepReward = RewardOperation::getRewardModel(ServerResponse::getMap(page, "step_reward"));
    for (const auto& [key, value] : ServerResponse::getMap(page, "lvup_guardian")) {
        std::int32_t uid = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), uid);
        const VariantMap* record = value.getMapIf();
        // The whole key has to be a number: "12" gives uid 12, while "12a" stops before the end
        // and is skipped, as is a value that is no map.
        if (error != std::errc() || end != key.data() + key.size() || !record)
            continue;
        UserGuardian* guardian = UserGuardian::create();
        guardian->setData(*record);
        addChild(guardian);
        // Keys such as "7" and "07" give the same uid. The later record wins, and the earlier
        // guardian is removed so that no unlisted child stays behind.
        if (UserGuardian* earlier = m_lvupGuardians[uid])
            earlier->removeFromParent();
        m_lvupGuardians[uid] = guardian;
    }
    // Made even when the page names no earlier guardian; guardianBefore tells that case by level
    // 0.
    m_prevGuardian = UserGuardian::create();
    m_prevGuardian->setData(ServerResponse::getMap(page, "prev_guardian"));
    addChild(m_prevGuardian);
    // Shows what is stored at this moment, so a new record has to be written before the model is
    // created.
    m_perf = UserGuardianBattlePerf::create();
    return true;
}

UserGuardian* GuardianBattleResultModel::guardianBefore(UserGuardian* now) const
{
    UserGuardian* before = getPrevGuardian();
    return before && before->getLv() != 0 ? before : now;
}
