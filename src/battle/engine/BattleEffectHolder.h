#pragma once

// What the bonus holders of an avatar share (the special-event bonus, the
// guild's support and equipment): a list of effect definitions, one per
// entry of the server's map that makes one, in the map's order. An entry
// that is no map reads as an empty one.
//
// Threads: main thread only.

#include "core/ServerResponse.h"
#include "core/Variant.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <vector>

template <typename Effect> class BattleEffectHolder : public engine::Ref {
public:
    // False when no entry made an effect.
    bool init(const VariantMap& data)
    {
        m_effects.clear();
        for (const auto& entry : data) {
            if (Effect* effect = Effect::create(ServerResponse::getMap(entry.second)))
                m_effects.emplace_back(effect);
        }
        return !m_effects.empty();
    }

    // A copy: the caller holds its own references.
    virtual std::vector<engine::RefPtr<Effect>> getEffect() const { return m_effects; }

protected:
    BattleEffectHolder() = default;

private:
    std::vector<engine::RefPtr<Effect>> m_effects;
};
