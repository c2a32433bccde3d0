#pragma once

// One battle room, shared from the moment it is made or found until the
// battle ends: the quest, the host, the entrants in entry order, the avatars
// handed to the computer, who left during the battle download, and whether
// the battle goes on alone. Built from the server's room answer; missing keys
// read empty or 0.
//
// Entry orders start at 1; two consecutive orders (1-2, 3-4, ...) form one
// pair. Getters of maps and lists return copies.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class BattleRoom final : public engine::Ref {
public:
    using IdList = std::vector<std::uint32_t>;

    static BattleRoom* create(const VariantMap& data);
    bool init(const VariantMap& data);

    std::string getRoomName() const { return m_roomName; }
    void setRoomName(const std::string& name) { m_roomName = name; }
    std::string getRoomKey() const { return m_roomKey; }
    void setRoomKey(const std::string& key) { m_roomKey = key; }
    std::uint8_t getQuestKind() const { return m_questKind; }
    std::string getQuestName() const { return m_questName; }
    std::uint32_t getQuestId() const { return m_questId; }
    std::uint8_t getQuestFlg() const { return m_questFlg; }
    std::uint16_t getQuestLv() const { return m_questLv; }
    std::uint32_t getBgId() const { return m_bgId; }
    std::uint32_t getHostId() const { return m_hostId; }
    // The host flag follows: the own avatar is host or not.
    void setHostId(std::uint32_t avatarId);
    std::uint8_t getEntryNum() const { return m_entryNum; }
    bool getHostFlg() const { return m_hostFlg; }
    std::map<std::uint8_t, std::uint32_t> getEntrant() const { return m_entrant; }
    std::map<std::uint32_t, std::uint8_t> getEntrantOrder() const { return m_entrantOrder; }
    std::uint8_t getDifficulty() const { return m_difficulty; }
    std::uint8_t getQuestRule() const { return m_questRule; }
    void setQuestRule(std::uint8_t rule) { m_questRule = rule; }
    std::uint8_t getRandomBoost() const { return m_randomBoost; }
    void setRandomBoost(std::uint8_t boost) { m_randomBoost = boost; }
    bool getToSinglePlay() const { return m_toSinglePlay; }
    IdList getToNpc() const { return m_toNpc; }
    IdList getNpcId() const { return m_npcId; }
    void setNpcId(const IdList& ids) { m_npcId = ids; }
    std::uint8_t getMaxEntryNum() const { return m_maxEntryNum; }
    IdList getDownloadSceneLeaves() const { return m_downloadLeaves; }
    IdList getDownloadSceneLeavesEnd() const { return m_downloadLeavesAll; }
    IdList getFailureLeaves() const { return m_failureLeaves; }

    // 0 without an order.
    std::uint8_t getOrderId(std::uint32_t avatarId) const;
    // (order + 1) / 2; 0 without an order.
    std::uint8_t getPairId(std::uint32_t avatarId) const;
    // Every avatar with an order, to its pair.
    std::map<std::uint32_t, std::uint8_t> getPairId() const;
    bool isEntrant(std::uint32_t avatarId) const;
    bool isJoinLimit() const;

    // Refused (false) for an avatar handed to the computer or already an
    // entrant. A provisional order-0 entry of the same avatar goes.
    bool joinEntrant(std::uint8_t order, std::uint32_t avatarId);
    // Orders 1, 2, 3, ... in list order; a refused id still uses its number.
    void setEntrant(const IdList& avatarIds);
    // The rest are renumbered from 1 in their old order. False when absent.
    bool leaveEntrant(std::uint32_t avatarId);
    void setToNpc(std::uint32_t avatarId);
    bool isToNpc(std::uint32_t avatarId) const;
    // When set: the own avatar becomes host and every other entrant goes to
    // the computer, the own avatar keeping its order.
    void setToSinglePlay(bool flag);
    // One entrant or none, except in a special-event raid that others may
    // still join.
    bool isSinglePlay() const;

    // Listed once on both lists; erasing touches the first only.
    void addDownloadSceneLeaves(std::uint32_t avatarId);
    void eraseDownloadSceneLeaves(std::uint32_t avatarId);
    bool isDownloadSceneLeavesEnd(std::uint32_t avatarId) const;
    void addFailureLeaves(std::uint32_t avatarId);
    bool isFailureLeaves(std::uint32_t avatarId) const;

private:
    BattleRoom() = default;

    std::string m_roomName;
    std::string m_roomKey;
    std::uint8_t m_questKind { 0 };
    std::string m_questName;
    std::uint32_t m_questId { 0 };
    std::uint8_t m_questFlg { 0 };
    std::uint16_t m_questLv { 0 };
    std::uint32_t m_bgId { 0 };
    std::uint32_t m_hostId { 0 };
    std::uint8_t m_entryNum { 0 };
    bool m_hostFlg { false };
    std::map<std::uint8_t, std::uint32_t> m_entrant;
    std::map<std::uint32_t, std::uint8_t> m_entrantOrder;
    std::uint8_t m_difficulty { 0 };
    std::uint8_t m_questRule { 0 };
    std::uint8_t m_randomBoost { 0 };
    bool m_toSinglePlay { false };
    IdList m_toNpc;
    IdList m_npcId;
    std::uint8_t m_maxEntryNum { 0 };
    IdList m_downloadLeaves;
    IdList m_downloadLeavesAll;
    IdList m_failureLeaves;
};
