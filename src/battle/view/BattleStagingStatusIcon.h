#pragma once

// The two icon strips over a subject that cycle through its current status
// changes: the status strip (rises and falls of attack, defence, speed and
// the attribute strengths, with a stack count) and the grant strip (taunt
// and immortality). Pooled; the subject view layer calls playIcon with the
// whole current list whenever it changes, stopIcon when it is empty.
//
// Threads: main thread only.

#include "battle/view/BattlePooledStagingEffect.h"
#include "battle/view/SubjectStagingIcon.h"

#include "ui/AnimBase.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Label;
}

// What both strips share: the cursor over their list and the cycling, each
// entry shown for two ends of its repeat section before the next.
class BattleStagingIconStripBase : public AnimBase {
public:
    virtual void playIcon(bool start) = 0;
    // At each end of a repeat section.
    void callbackRepeatEnd();

protected:
    BattleStagingIconStripBase() = default;
    virtual std::size_t getListSize() const = 0;

    std::size_t m_cursor { 0 }; // the list's size when none
    std::uint8_t m_repeat { 0 }; // wraps
    bool m_stop { false };
};

class BattleStagingStatusIcon final : public BattlePooledStagingEffect<BattleStagingStatusIcon, BattleStagingIconStripBase> {
public:
    using BattleStagingIconStripBase::init;
    // Loads once; a fetch from the pool keeps what the strip showed.
    bool init() override;

    // The distinct pairs of list in display order, starting at first when it
    // is among them; an empty list stops the strip.
    void playIcon(const std::vector<SubjectStagingIconPair>& list);
    void playIcon(const std::vector<SubjectStagingIconPair>& list, const SubjectStagingIconPair& first);
    // Shows the pair at the cursor: its introduction (start) or its repeat.
    void playIcon(bool start) override;
    void replaceIcon(SubjectStagingIcon icon, SubjectStagingIconFocus focus);
    // Hidden at once.
    void stopIcon();

    void callbackStartEnd();

    // The order pairs are shown in; a pair outside it never shows.
    static const std::vector<SubjectStagingIconPair>& getDisplayOrder();

    const std::vector<SubjectStagingIconPair>& getList() const { return m_list; }
    // The pair shown now; (0, 0) when none.
    SubjectStagingIconPair getCurrent() const;
    engine::Label* getCountLabel() const { return m_countLabel; }

private:
    friend class PoolObjectBase<BattleStagingStatusIcon>;
    BattleStagingStatusIcon() = default;
    std::size_t getListSize() const override { return m_list.size(); }

    std::string m_name;
    std::vector<SubjectStagingIconPair> m_list;
    std::map<std::uint8_t, std::map<std::uint8_t, std::uint8_t>> m_counts;
    std::uint8_t m_shownIcon { 0 };
    std::uint8_t m_shownFocus { 0 };
    engine::Label* m_countLabel { nullptr }; // a child
};

class BattleStagingStatusIconGrant final
    : public BattlePooledStagingEffect<BattleStagingStatusIconGrant, BattleStagingIconStripBase> {
public:
    using BattleStagingIconStripBase::init;
    bool init() override;

    // The distinct icons of list in order of first appearance, starting at
    // first when it is among them; an empty list stops the strip.
    void playIcon(const std::vector<SubjectStagingIcon>& list);
    void playIcon(const std::vector<SubjectStagingIcon>& list, SubjectStagingIcon first);
    void playIcon(bool start) override;
    void replaceIcon(SubjectStagingIcon icon);
    // Plays "end", then hides.
    void stopIcon();

    void callbackStopEnd();

    const std::vector<SubjectStagingIcon>& getList() const { return m_list; }
    SubjectStagingIcon getCurrent() const;

private:
    friend class PoolObjectBase<BattleStagingStatusIconGrant>;
    BattleStagingStatusIconGrant() = default;
    std::size_t getListSize() const override { return m_list.size(); }

    std::string m_name;
    std::vector<SubjectStagingIcon> m_list;
    std::uint8_t m_shownIcon { 0 };
};
