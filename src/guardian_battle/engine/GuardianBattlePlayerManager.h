#pragma once

// The players of one battle by entry id; help points recover only on the host.
//
// Threads: main thread only.

#include "guardian_battle/engine/ShareFuncParts.h"

#include "core/MyEmitter.h"
#include "core/Variant.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class GuardianBattleMainModel;
class GuardianBattlePlayer;

class GuardianBattlePlayerManager final : public engine::Node, public MyEmitter, public ShareFuncParts {
public:
    static GuardianBattlePlayerManager* create();

    // Replaces the players with those of the map's player maps.
    void setData(const VariantMap& data);
    void releaseGuardianBattlePlayerAll() { m_players.clear(); }
    // Null for 0 or an entry without a player.
    GuardianBattlePlayer* getData(std::int8_t entryId) const;
    void loopChild(const std::function<void(GuardianBattlePlayer*)>& callback) const;
    // Also gives every player its first help points.
    void setParentModel(GuardianBattleMainModel* model);
    GuardianBattleMainModel* getParentModel() const { return m_parentModel; }
    void updateMain(float dt);

    void initShare(ShareFuncParts* parent, const std::string& tag) override;
    using ShareFuncParts::initShare;

private:
    GuardianBattlePlayerManager() = default;
    using Node::init;
    bool init() override { return Node::init() && MyEmitter::init(); }
    const char* getDumpKind() const override { return "GuardianBattlePlayerManager"; }

    std::map<std::int8_t, engine::RefPtr<GuardianBattlePlayer>> m_players;
    GuardianBattleMainModel* m_parentModel { nullptr };
};
