#pragma once

// The subjects of one side by id, and the random choices that targeting
// makes among them. A subject counts while it has HP or a revival pending.
// Built so far: the map, lookups and random choices; the side's events,
// lines and snapshots come with the avatar and enemy managers.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <vector>

class BattleSubject;
class MyRandomizer;

class BattleSubjectManager : public virtual engine::Node {
public:
    using SubjectMap = std::map<std::uint32_t, engine::RefPtr<BattleSubject>>;

    ENGINE_CREATE_FUNC(BattleSubjectManager)
    bool init() override;

    // Files the subject under its id, replacing one there.
    void addSubject(BattleSubject* subject);
    void removeSubject(std::uint32_t id) { m_subjects.erase(id); }
    // The subject of that id when it counts, else nullptr.
    virtual BattleSubject* getSubject(std::uint32_t id) const;
    virtual const SubjectMap& getSubjectAll() const { return m_subjects; }

    // One draw of the generator picks among the candidates in ascending id
    // (draw modulo their number); no candidate, no draw. Without a generator
    // the draw is local and not repeated on the other clients.
    virtual BattleSubject* getRandSubject(MyRandomizer* randomizer) const;
    // The same among the counting subjects below their maximum HP.
    virtual BattleSubject* getRandSubjectInjury(MyRandomizer* randomizer) const;
    // Their ids, 0 for none.
    virtual std::uint32_t getRandSubjectId(MyRandomizer* randomizer) const;
    virtual std::uint32_t getRandSubjectIdInjury(MyRandomizer* randomizer) const;

protected:
    BattleSubjectManager();
    ~BattleSubjectManager() override;

    static BattleSubject* getRandSubject(MyRandomizer* randomizer, const std::vector<BattleSubject*>& candidates);
    static bool counts(BattleSubject* subject);

private:
    SubjectMap m_subjects;
};
