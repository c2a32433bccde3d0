#pragma once

// The characters of one battle by entry id, and the host's HP stock: every
// client computes the hits, but only the host applies their HP changes and
// shares the results (character function 4), so that all clients hold the
// host's HP.
//
// Threads: main thread only.

#include "guardian_battle/engine/ShareFuncParts.h"

#include "core/MyEmitter.h"
#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GuardianBattleChar;
class GuardianBattleMainModel;

class GuardianBattleCharManager final : public engine::Node, public MyEmitter, public ShareFuncParts {
public:
    struct HpStockData {
        std::int8_t entryId { 0 };
        std::int32_t value { 0 };
        std::int32_t order { 0 };
        std::int32_t unique { 0 };
    };
    using CharMap = std::map<std::int8_t, GuardianBattleChar*>;

    static GuardianBattleCharManager* create();

    // Replaces the characters with those of the map's character maps; an
    // unknown AI type adds none, a repeated entry id replaces the earlier.
    void setData(const VariantMap& data);
    void releaseGuardianBattleCharAll();

    // Null for 0 or an entry without a character.
    GuardianBattleChar* getData(std::int8_t entryId) const;
    void loopChild(const std::function<void(GuardianBattleChar*)>& callback) const;
    std::int32_t getCharGroupId(std::int8_t entryId) const;
    // The entry's group (only the entry without a group manager), and the
    // members of every other group.
    CharMap getCharMapGroup(std::int8_t entryId) const;
    CharMap getCharMapGroupElse(std::int8_t entryId) const;

    // Host only: stocks the change and applies the stock at once.
    void setHpStock(const HpStockData& data);
    void stockParamUpdate();
    void resetStockParam() { m_hpStock.clear(); }
    void setFeaver();
    void updateMain(float dt);
    // The result's step: the guardians walk back.
    void updateEnd(float dt);

    void initShare(ShareFuncParts* parent, const std::string& tag) override;
    using ShareFuncParts::initShare;
    void setShareFuncInit() override;

    GuardianBattleMainModel* getParentModel() const { return m_parentModel; }
    void setParentModel(GuardianBattleMainModel* model) { m_parentModel = model; }

private:
    GuardianBattleCharManager() = default;
    using Node::init;
    bool init() override { return Node::init() && MyEmitter::init(); }
    const char* getDumpKind() const override { return "GuardianBattleCharManager"; }
    bool isHost() const;

    GuardianBattleMainModel* m_parentModel { nullptr };
    std::vector<HpStockData> m_hpStock;
    CharMap m_chars;
};
