#pragma once

// The avatar side of a quest battle: every avatar taking part, by id, split
// into human players and computer-controlled avatars, arranged in lines of
// two partners; the own avatar and its partner; the line-change timers. It
// builds the avatars from the battle download, runs their frame steps (the
// computer avatars' decisions only on the host) and answers the section
// events of the battle.
//
// Threads: main thread only.

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarChangeManager.h"
#include "battle/engine/BattleSubjectManager.h"
#include "battle/engine/EventSyncManager.h"

#include "core/Variant.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class BattleQuest;
class BattleRoom;

class BattleAvatarManager final : public BattleSubjectManager {
public:
    using AvatarMap = std::map<std::uint32_t, engine::RefPtr<BattleAvatar>>;

    // One avatar per record of the download's user map; a record that does
    // not build an avatar is left out.
    static BattleAvatarManager* create(const VariantMap& records, BattleQuest* quest, BattleRoom* room);
    bool init(const VariantMap& records, BattleQuest* quest, BattleRoom* room);
    // An empty side, filled by addAvatar.
    ENGINE_CREATE_FUNC(BattleAvatarManager)
    bool init() override;
    std::uint8_t getThemselves() const override { return 1; }

    // Files the avatar under its id (replacing one there), as a player or a
    // computer-controlled avatar by its flag.
    void addAvatar(BattleAvatar* avatar);
    // That player becomes computer-controlled; never the own avatar, nothing
    // for an unknown id.
    void setNpc(std::uint32_t avatarId);
    void setHostAvatar(std::uint32_t avatarId);
    // Both avatars of a line of exactly two leave the battle for the
    // waiting map, or come back from it (given back by id); any other line
    // changes nothing.
    void setKeepWaiting(std::uint8_t line);
    AvatarMap setConfluence(std::uint8_t line);
    // A member who joined takes the place of the active avatar of the same
    // sort id, with its pair, line and row.
    void setConfluence(BattleAvatar* joining);
    const AvatarMap& getWaiting() const { return m_waiting; }
    const AvatarMap& getReplaced() const { return m_replaced; }
    // The appearance and bonus barriers wait for the active avatars.
    void updateEventSubjects();
    bool isAllAppearEnd();
    EventSyncManager* getEventSync() const { return m_eventSync.get(); }
    // The avatar of that id, or nullptr.
    BattleAvatar* getAvatar(std::uint32_t avatarId) const;
    BattleAvatar* getAvatarFromOwnId(std::uint32_t ownId) const;
    AvatarMap getAvatarFromLine(std::uint8_t line) const;

    const AvatarMap& getAll() const { return m_all; }
    const AvatarMap& getPlayer() const { return m_player; }
    const AvatarMap& getNpc() const { return m_npc; }
    const std::vector<std::uint8_t>& getAllLine() const { return m_lines; }
    std::size_t getAvatarNum() const { return m_all.size(); }
    BattleAvatar* getMyAvatar() const { return m_myAvatar; }
    BattleAvatar* getPairAvatar() const { return m_partner; }
    BattleAvatarChangeManager* getChangeManager() const { return m_changeManager.get(); }
    // True without a host avatar or when the computer plays it.
    bool isNpcHost() const;
    // Decimal ids in ascending order.
    std::vector<std::string> getAllKey() const;
    std::vector<std::string> getPlayerKey() const;
    // The players but the own avatar.
    std::vector<std::string> getPlayerKeyOtherOwn() const;

    // Loads every active avatar's skill effects and speech balloon, then the
    // skill sounds of their attributes, one step after another; then done.
    void preload(std::function<void()> done) const;
    // How many pooled effects of each kind this side may show at once.
    UseShareEffectMap getUseShareEffectMap() const;

    // The partner in front of a rear avatar, or behind a front one; nullptr
    // otherwise.
    BattleAvatar* getSubjectFront(std::uint32_t avatarId) const;
    BattleAvatar* getSubjectBack(std::uint32_t avatarId) const;
    // For flick targeting: the living avatar in the same row of the nearest
    // line above (below), skipping fallen ones; nullptr when none.
    BattleAvatar* getSubjectUp(std::uint32_t avatarId) const;
    BattleAvatar* getSubjectDown(std::uint32_t avatarId) const;

    // Every client: the living avatars' shared steps, the own avatar's
    // decisions, the change timers.
    void update(float dt) override;
    // The host only: the computer avatars' decisions and computer changes.
    void updateHost(float dt);

    // The host answers bursts for its computer avatars; elsewhere nothing.
    void startNpcBurstWarningResponse(std::uint32_t avatarId, std::uint32_t enemyId);
    void startNpcBurstDefenceResponse(std::uint32_t avatarId, std::uint32_t enemyId);

    // Whether a fallen avatar gives its place to its partner.
    bool checkChange(BattleAvatar* avatar) const;
    // "ConnectChangeRun" to the channel, only between partners.
    void changeEmit(BattleAvatar* mover, BattleAvatar* partner) const;
    void changeCancelEmit(BattleAvatar* avatar) const;

    bool getPlayEffectBonusSE() const { return m_playEffectBonusSE; }
    void setPlayEffectBonusSE(bool play) { m_playEffectBonusSE = play; }

private:
    BattleAvatarManager() = default;
    ~BattleAvatarManager() override;

    bool isHost() const;
    // direction -1 up, +1 down.
    BattleAvatar* getSubjectInRow(std::uint32_t avatarId, int direction) const;
    void pairAvatars();
    void initChangeManager();
    void initListenerEvent();
    // The line-change events of one avatar.
    void initAvatarListener(BattleAvatar* avatar);
    void callbackSentChangeRequest(BattleAvatar* avatar);
    void callbackConnectChangeRequest(const VariantMap& payload);
    void callbackConnectChangeResponse(const VariantMap& payload);
    void callbackConnectChangeCancel(const VariantMap& payload);
    void callbackConnectChangeRun(const VariantMap& payload);
    void callbackChangeSealed(const VariantMap& payload);
    void callbackGuardChangeEnd(const VariantMap& payload);
    // The avatar a message names by "send_avatar_id", or nullptr.
    BattleAvatar* getSender(const VariantMap& payload) const;
    void callbackBattle();
    void callbackDown(const VariantMap& payload);
    void checkAllDown();
    void changeNpcLines();
    // Every active avatar with HP left.
    template <typename Step> void forEachLiving(Step step) const;

    // Takes an avatar out of the active, subject, player and computer maps.
    void removeActive(std::uint32_t avatarId);

    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<EventSyncManager> m_eventSync;
    AvatarMap m_waiting;
    AvatarMap m_replaced;
    AvatarMap m_all;
    AvatarMap m_player;
    AvatarMap m_npc;
    BattleAvatar* m_hostAvatar { nullptr };
    BattleAvatar* m_myAvatar { nullptr };
    BattleAvatar* m_partner { nullptr };
    std::vector<std::uint8_t> m_changeCandidates;
    std::vector<std::uint8_t> m_lines;
    engine::RefPtr<BattleAvatarChangeManager> m_changeManager;
    bool m_playEffectBonusSE { false };
};
