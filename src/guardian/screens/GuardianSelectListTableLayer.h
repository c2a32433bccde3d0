#pragma once

// The guardian grids that select: several guardians numbered in the order
// chosen, up to a maximum, unlocked ones only (farewell); one guardian with
// a target mark; one guardian to feed, those away on an expedition greyed
// and those the chosen food suits marked with a blinking bonus (feeding);
// and one guardian that can evolve, those away dimmed (evolution).
//
// Threads: main thread only.

#include "guardian/screens/GuardianListTableLayer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GuardianSelectListTableLayer : public GuardianListTableLayer {
public:
    static GuardianSelectListTableLayer* create(
        UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile, std::int8_t maxSelect);

    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    void touchItem(engine::Ref* index) override;
    using GuardianListTableLayer::reload;
    // With revalidate, selected guardians now locked or gone are dropped and
    // the others renumbered from 1.
    virtual void reload(bool revalidate, bool keepOffset);

    // In selection order; guardians the manager no longer holds left out.
    std::vector<UserGuardian*> getSelect();
    void resetSelect();
    // The selection number of a guardian; 0 when not selected.
    std::int8_t getSelectNumber(std::uint32_t uid) const;

    virtual const std::function<void()>& getOnChangeSelectlist() const { return m_onChange; }
    virtual void setOnChangeSelectlist(std::function<void()> callback) { m_onChange = std::move(callback); }

protected:
    GuardianSelectListTableLayer() = default;
    using GuardianListTableLayer::init;
    bool init(UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile, std::int8_t maxSelect);

private:
    void changed() const;
    static void addMark(engine::Node* thumb, std::int8_t number);

    std::function<void()> m_onChange;
    std::int8_t m_maxSelect { 0 };
    std::map<std::uint32_t, std::int8_t> m_selection;
};

class GuardianSelectOneListTableLayer : public GuardianListTableLayer {
public:
    static GuardianSelectOneListTableLayer* create(
        UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile);

    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    void touchItem(engine::Ref* index) override;
    using GuardianListTableLayer::reload;
    // With revalidate, a selected guardian now locked is let go.
    virtual void reload(bool revalidate, bool keepOffset);

    UserGuardian* getSelect() const { return m_selected.get(); }
    void resetSelect();
    // The manager's guardian of that uid; none when it holds none.
    void setSelectUid(std::uint32_t uid);

    virtual const std::function<void()>& getOnChangeSelectlist() const { return m_onChange; }
    virtual void setOnChangeSelectlist(std::function<void()> callback) { m_onChange = std::move(callback); }

protected:
    GuardianSelectOneListTableLayer() = default;
    using GuardianListTableLayer::init;
    void markThumb(engine::Node* thumb, UserGuardian* guardian) override;

private:
    void select(UserGuardian* guardian);

    std::function<void()> m_onChange;
    // Held: the choice outlives the manager's records (a reload, a release).
    engine::RefPtr<UserGuardian> m_selected;
};

class GuardianEvolveListLayer : public GuardianSelectOneListTableLayer {
public:
    static GuardianEvolveListLayer* create(
        UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile);

protected:
    GuardianEvolveListLayer() = default;
    void setListVector() override;
    bool checkItemTouch(UserGuardian* guardian) override;
    engine::Node* makeThumTrue(UserGuardian* guardian) override;
    engine::Node* makeThumFalse(UserGuardian* guardian) override;
};

class GuardianFoodListLayer : public GuardianSelectOneListTableLayer {
public:
    static constexpr const char* kBonusMark = "Parts/Guardian/Reward/RewardBonus.png";
    static constexpr float kItemHeight = 117;
    // The personality of a food that suits every guardian.
    static constexpr std::int8_t kEveryPersonality = 100;

    static GuardianFoodListLayer* create(
        UserGuardianManager* manager, const engine::Size& size, const std::string& sortFile);

    virtual std::int8_t getFoodParsonal() const { return m_foodPersonality; }
    virtual void setFoodParsonal(std::int8_t personality) { m_foodPersonality = personality; }

protected:
    GuardianFoodListLayer() = default;
    bool checkItemTouch(UserGuardian* guardian) override;
    engine::Node* makeThumTrue(UserGuardian* guardian) override;
    engine::Node* makeThumFalse(UserGuardian* guardian) override;
    engine::Size setItemSize() override { return engine::Size(kItemWidth, kItemHeight); }

private:
    engine::Node* withBonus(engine::Node* thumb, const UserGuardian* guardian) const;

    // None chosen: no guardian is marked.
    std::int8_t m_foodPersonality { -1 };
};
