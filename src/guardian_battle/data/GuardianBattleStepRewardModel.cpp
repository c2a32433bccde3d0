/*
 * Builds the table of rewards by step number from a stored or given map, and writes such a map
 * back to the store. Without a file service the table comes out empty rather than null.
 */
#include "guardian_battle/data/GuardianBattleStepRewardModel.h"

#include "reward/data/RewardOperation.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <charconv>

GuardianBattleStepRewardModel* GuardianBattleStepRewardModel::create()
{
    FileAsync* files = FileAsync::getInstance();
    return create(files ? files->readValueMap(kFileName, false) : VariantMap {});
}

GuardianBattleStepRewardModel* GuardianBattleStepRewardModel::create(const VariantMap& map)
{
    auto* model = new GuardianBattleStepRewardModel();
    if (!model->init()) {
        delete model;
        return nullptr;
    }
    for (const auto& [key, value] : map) {
        std::int32_t step = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), step);
        // from_chars must use up the whole key: "3" is step 3, while "3x" and an empty key are
        // skipped. If "03" and "3" both occur, the one read later replaces the other.
        if (error != std::errc() || end != key.data() + key.size() || !value.getMapIf())
            continue;
        model->m_rewards[step] = RewardOperation::getRewardModel(*value.getMapIf());
    }
    model->autorelease();
    return model;
}

bool GuardianBattleStepRewardModel::writeFile(const VariantMap& map)
{
    FileAsync* files = FileAsync::getInstance();
    // False both when there is no file service and when the write fails.
    return files && files->writeValueMap(kFileName, map, false);
}
