/*
 * Owns the players of a battle and passes the start data, the share set-up and the host's frame
 * step on to each of them. setData has to come first, since setParentModel and initShare reach
 * just the players that exist when they are called. The model given to setParentModel should
 * already have its characters, because the first help points are computed from them at once.
 */
#include "guardian_battle/engine/GuardianBattlePlayerManager.h"

#include "guardian_battle/engine/GuardianBattleMainModel.h"
#include "guardian_battle/engine/GuardianBattlePlayer.h"

#include "core/ServerResponse.h"

#include <vector>

GuardianBattlePlayerManager* GuardianBattlePlayerManager::create()
{
    auto* manager = new GuardianBattlePlayerManager();
    return engine::autoreleaseIfInitialised(manager, manager->init());
}

void GuardianBattlePlayerManager::setData(const VariantMap& data)
{
    releaseGuardianBattlePlayerAll();
    // The last record of an entry stands; read from the last backwards, each
    // entry's player is made once however many records name it.
    std::vector<const VariantMap*> records;
    for (const auto& [key, value] : data) {
        if (const VariantMap* map = value.getMapIf())
            records.push_back(map);
    }
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        const VariantMap* map = *record;
        if (m_players.contains(static_cast<std::int8_t>(ServerResponse::getIVal(*map, "entry_id", 0))))
            continue;
        GuardianBattlePlayer* player = GuardianBattlePlayer::create();
        player->setData(*map);
        player->setParentManger(this);
        // The map's reference is what keeps the player alive; it isn't added as a child node.
        m_players[player->getEntryId()] = player;
    }
}

GuardianBattlePlayer* GuardianBattlePlayerManager::getData(std::int8_t entryId) const
{
    const auto player = m_players.find(entryId);
    // Id 0 stands for no entry and answers null, even if a record without "entry_id" was stored
    // under it.
    return entryId == 0 || player == m_players.end() ? nullptr : player->second.get();
}

void GuardianBattlePlayerManager::loopChild(const std::function<void(GuardianBattlePlayer*)>& callback) const
{
    // The walk runs over a copy that holds its own references, so a callback may replace or clear
    // the players without breaking the loop.
    const auto players = m_players;
    for (const auto& [entryId, player] : players)
        callback(player.get());
}

void GuardianBattlePlayerManager::setParentModel(GuardianBattleMainModel* model)
{
    // Must be set before the loop: initCharData finds its character through this pointer, and
    // without it the points would start at 0.
    m_parentModel = model;
    loopChild([](GuardianBattlePlayer* player) { player->initCharData(); });
}

void GuardianBattlePlayerManager::updateMain(float /*dt*/)
{
    // Guests don't count down themselves; they receive the host's totals through each player's
    // shared function 1.
    if (!m_parentModel || !m_parentModel->getHost())
        return;
    loopChild([](GuardianBattlePlayer* player) { player->updateMain(); });
}

void GuardianBattlePlayerManager::initShare(ShareFuncParts* parent, const std::string& tag)
{
    ShareFuncParts::initShare(parent, tag);
    // The tag comes from the entry id, such as "p_3" for entry 3, so it is equal on every client
    // whatever order the records had.
    for (auto& [entryId, player] : m_players)
        player->initShare(this, "p_" + std::to_string(entryId));
}
