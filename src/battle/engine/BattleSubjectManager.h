#pragma once

// The subjects of one side by id, and what targeting and skills ask about a
// side: a subject by id, the lines, the random choices among the living or
// the injured (from the acting subject's seeded generator, so that every
// client picks the same one), whether the whole side is down. It also hears
// the side-wide kill and the host's periodic snapshots of its side. A subject
// counts while it has HP or a revival pending.
//
// Threads: main thread only.

#include "battle/view/ShareEffect.h"

#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class BattleRoom;
class BattleSubject;
class EventSyncManager;
class MyEmitter;
class MyRandomizer;

class BattleSubjectManager : public virtual engine::Node {
public:
    using SubjectMap = std::map<std::uint32_t, engine::RefPtr<BattleSubject>>;
    using LineMap = std::map<std::uint8_t, std::vector<BattleSubject*>>;
    using DamageToLand = std::function<std::uint64_t(BattleSubject& subject)>;

    // While one lives (around the drawing of an action's hits), a subject
    // counts only while its HP outlasts the damage already drawn for it that
    // has not landed yet. Hits land on each client's own clock, so without it
    // a target felled by an earlier hit is gone on one client and still
    // standing on another, and the same action hits differently on each.
    class DamageToLandScope {
    public:
        explicit DamageToLandScope(DamageToLand damageToLand);
        ~DamageToLandScope();
        DamageToLandScope(const DamageToLandScope&) = delete;
        DamageToLandScope& operator=(const DamageToLandScope&) = delete;

    private:
        DamageToLand m_damageToLand;
        const DamageToLand* m_outer;
    };
    // The subject has HP left, less the damage to land inside a scope.
    static bool hasHpLeft(BattleSubject* subject);

    ENGINE_CREATE_FUNC(BattleSubjectManager)
    // Empty, without a room or listeners.
    bool init() override;
    // init, then the room (retained), an event sync manager and the side's
    // listeners: "SubjectAllKill" and the periodic snapshots of the side.
    bool init(BattleRoom* room);

    // 1 avatars, 2 enemies; 0 for a manager of no side.
    virtual std::uint8_t getThemselves() const { return 0; }

    // Files the subject under its id, replacing one there.
    void addSubject(BattleSubject* subject);
    void removeSubject(std::uint32_t id) { m_subjects.erase(id); }
    // The subject of that id when it counts, else nullptr.
    virtual BattleSubject* getSubject(std::uint32_t id) const;
    virtual const SubjectMap& getSubjectAll() const { return m_subjects; }
    // The neighbours of a subject in its row; a side without rows has none.
    virtual BattleSubject* getSubjectUp(std::uint32_t) const { return nullptr; }
    virtual BattleSubject* getSubjectDown(std::uint32_t) const { return nullptr; }
    // The counting subjects in front of or behind their line, by id.
    std::map<std::uint32_t, BattleSubject*> getSubjectVanguard() const;
    std::map<std::uint32_t, BattleSubject*> getSubjectRearguard() const;
    // Every subject by its line, counting or not, each line in id order.
    LineMap getSubjectLineAll() const;
    std::vector<BattleSubject*> getSubjectLine(std::uint8_t line) const;
    // No subject counts (also when there is none).
    bool isAllDead() const;

    // One draw of the generator picks among the candidates in ascending id
    // (draw modulo their number); no candidate, no draw. Without a generator
    // the draw is local and not repeated on the other clients.
    virtual BattleSubject* getRandSubject(MyRandomizer* randomizer) const;
    // The same among the counting subjects below their maximum HP.
    virtual BattleSubject* getRandSubjectInjury(MyRandomizer* randomizer) const;
    // Their ids, 0 for none.
    virtual std::uint32_t getRandSubjectId(MyRandomizer* randomizer) const;
    virtual std::uint32_t getRandSubjectIdInjury(MyRandomizer* randomizer) const;

    // Subject id in decimal → that subject's snapshot.
    virtual VariantMap getSnapshot() const;
    // Ignored on the host; otherwise each counting subject named takes its entry.
    virtual void setSnapshot(const VariantMap& snapshots);
    // Each counting subject named takes its entry, on the host too.
    virtual void overwriteSnapshot(const VariantMap& snapshots);
    // Every counting subject is brought to 0 HP on its own channel.
    virtual void callbackAllKill(MyEmitter* emitter, const VariantMap& payload);
    // One subject's periodic snapshot, named by "__0"; ignored on the host.
    virtual void callbackSocketSyncPeriodic(MyEmitter* emitter, const VariantMap& message);

    // The pool kind of the all-target hit of a weapon kind, normal or strong.
    static ShareEffect getUseShareEffectMapAll(std::uint8_t weaponKind);
    static ShareEffect getUseShareEffectMapAllStrong(std::uint8_t weaponKind);

    BattleRoom* getRoom() const { return m_room.get(); }
    EventSyncManager* getEventSync() const { return m_eventSync.get(); }

protected:
    BattleSubjectManager();
    ~BattleSubjectManager() override;

    static BattleSubject* getRandSubject(MyRandomizer* randomizer, const std::vector<BattleSubject*>& candidates);
    static bool counts(BattleSubject* subject);

private:
    template <typename Keep>
    std::map<std::uint32_t, BattleSubject*> countingWhere(Keep keep) const;
    // The counting subject named by a decimal key, else nullptr.
    BattleSubject* getSubjectByKey(const std::string& key) const;
    bool isHost() const;

    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<EventSyncManager> m_eventSync;
    SubjectMap m_subjects;
};
