#pragma once

// The guardian grids that select: several guardians numbered in the order
// chosen, up to a maximum, unlocked ones only (farewell); one guardian with
// a target mark (feeding); and one guardian that can evolve, those away on
// an expedition dimmed (evolution).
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

    UserGuardian* getSelect() const { return m_selected; }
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
    UserGuardian* m_selected { nullptr };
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
