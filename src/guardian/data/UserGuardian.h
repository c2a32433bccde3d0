#pragma once

// One owned guardian: the master record plus what makes it the player's
// own (ids, experience, condition, affection, flags, battle grade and
// computer-control type), filled from the same value map as the master
// fields: a server row, a table row or a peer's "guardian_data".
//
// Threads: main thread only.

#include "guardian/data/BaseGuardian.h"

#include "engine/Color.h"

#include <cstdint>
#include <map>
#include <string>

class UserGuardianManager;

class UserGuardian : public BaseGuardian {
public:
    // Which lists a thumbnail is for: the expedition and evolution lists put
    // the expedition plate before the main one.
    enum GuardiaThumType : std::uint8_t { Normal = 0, Treasure = 1, Evolve = 4 };

    // An empty record, initialised and autoreleased.
    static UserGuardian* create();

    void setData(const VariantMap& map) override;
    using BaseGuardian::setData;

    engine::Sprite* createThum() const override { return createThum(Normal); }
    engine::Sprite* createThum(std::uint8_t type) const;
    engine::Node* createStatusThum() const override { return createStatusThum(false, true, Normal); }
    engine::Node* createStatusThum(bool untouchable, bool withPersonality, std::uint8_t type) const;
    // 1 main, -3 expedition, -4 scout, 0 none, in the type's order.
    std::int8_t makeThumKeftTitleTag(std::uint8_t type) const;
    // Null when the condition id has no icon.
    engine::Sprite* createConditionIcon() const;

    UserGuardianManager* getParentManagre() const { return m_parentManager; }
    void setParentManagre(UserGuardianManager* manager) { m_parentManager = manager; }
    std::uint32_t getUId() const { return m_uId; }
    void setUId(std::uint32_t id) { m_uId = id; }
    std::uint32_t getOwnId() const { return m_ownId; }
    void setOwnId(std::uint32_t id) { m_ownId = id; }
    std::uint32_t getViewGuarduanId() const { return m_viewGuardianId; }
    void setViewGuarduanId(std::uint32_t id) { m_viewGuardianId = id; }
    std::uint32_t getAvatarId() const { return m_avatarId; }
    void setAvatarId(std::uint32_t id) { m_avatarId = id; }
    std::uint8_t getMotivation() const { return m_motivation; }
    void setMotivation(std::uint8_t value) { m_motivation = value; }
    std::uint32_t getEmotionally() const { return m_emotionally; }
    void setEmotionally(std::uint32_t value) { m_emotionally = value; }
    virtual std::uint8_t getMainFlg() const { return m_mainFlg; }
    void setMainFlg(std::uint8_t flag) { m_mainFlg = flag; }
    std::uint8_t getFavoriteFlg() const { return m_favoriteFlg; }
    void setFavoriteFlg(std::uint8_t flag) { m_favoriteFlg = flag; }
    std::uint8_t getTreasureFlg() const { return m_treasureFlg; }
    void setTreasureFlg(std::uint8_t flag) { m_treasureFlg = flag; }
    std::uint8_t getScoutFlg() const { return m_scoutFlg; }
    void setScoutFlg(std::uint8_t flag) { m_scoutFlg = flag; }
    std::uint32_t getExp() const { return m_exp; }
    void setExp(std::uint32_t value) { m_exp = value; }
    std::uint32_t getNextExp() const { return m_nextExp; }
    void setNextExp(std::uint32_t value) { m_nextExp = value; }
    std::uint32_t getStartExp() const { return m_startExp; }
    void setStartExp(std::uint32_t value) { m_startExp = value; }
    std::uint8_t getaiType() const { return m_aiType; }
    void setaiType(std::uint8_t type) { m_aiType = type; }
    std::uint8_t getGrade() const { return m_grade; }
    void setGrade(std::uint8_t grade) { m_grade = grade; }
    std::uint8_t getMotivationId() const { return m_motivationId; }
    void setMotivationId(std::uint8_t id) { m_motivationId = id; }
    const std::string& getCreateDate() const { return m_createDate; }
    void setCreateDate(const std::string& date) { m_createDate = date; }
    bool getPresentFlg() const { return m_presentFlg; }
    void setPresentFlg(bool flag) { m_presentFlg = flag; }
    std::uint8_t getPurchaseFlg() const { return m_purchaseFlg; }

    // Experience still missing to the next level.
    std::uint32_t getNextLvExp() const { return m_startExp + m_nextExp - m_exp; }
    // True where the guardian may not be chosen, evolve, go on an
    // expedition, be fed or become the main guardian.
    bool getLockFlg() const;
    bool getEvolveLockFlg() const { return m_treasureFlg != 0; }
    bool getTreasureLockFlg() const;
    bool getFoodLockFlg() const { return m_treasureFlg != 0; }
    bool getMainLockFlg() const;
    std::uint32_t getEvolveGold() const;
    std::uint32_t getSaleRecyclePt() const;
    std::map<std::uint32_t, std::uint32_t> getSaleItem() const;
    engine::Color4B getLevelFontColor() const;

protected:
    UserGuardian() = default;
    const char* getDumpKind() const override { return "UserGuardian"; }

private:
    UserGuardianManager* m_parentManager { nullptr };
    std::uint32_t m_uId { 0 };
    std::uint32_t m_ownId { 0 };
    std::uint32_t m_viewGuardianId { 0 };
    std::uint32_t m_avatarId { 0 };
    std::uint8_t m_motivation { 0 };
    std::uint32_t m_emotionally { 0 };
    std::uint8_t m_mainFlg { 0 };
    std::uint8_t m_favoriteFlg { 0 };
    std::uint8_t m_treasureFlg { 0 };
    std::uint8_t m_scoutFlg { 0 };
    std::uint32_t m_exp { 0 };
    std::uint32_t m_nextExp { 0 };
    std::uint32_t m_startExp { 0 };
    std::uint8_t m_aiType { 0 };
    std::uint8_t m_grade { 0 };
    std::uint8_t m_motivationId { 0 };
    std::string m_createDate;
    bool m_presentFlg { false };
    std::uint8_t m_purchaseFlg { 0 };
};
