/*
 * Reads the kind of a received effect and passes it to one of two display calls on the layer, or
 * to neither. Missing payload entries count as 0 or false.
 */
#include "battle/view/BattleLayerActionEffect.h"

#include "battle/engine/BattleAffect.h"

#include "core/ServerResponse.h"

namespace battleview {

void showReceivedActionEffect(BattleSubjectLayer* layer, const VariantMap& payload,
    const BattleSubjectLayer::Callback& done, const BattleSubjectLayer::Callback& statusDone)
{
    const bool stack = ServerResponse::getBool(payload, "effect_stack", false);
    // The cast keeps the low eight bits, so the range tests below see 0 to 255.
    const auto kind = static_cast<std::uint8_t>(ServerResponse::getIVal(payload, "effect_kind", 0));
    const auto effect = static_cast<SubjectStagingEffect>(kind);
    if (kind >= 18 && kind <= 22) {
        layer->viewStatusEffect(effect, stack, kind == 22 ? BattleSubjectLayer::Callback() : statusDone);
        return;
    }
    if (kind == 23)
        return;
    // Read this late because only action effects use the attribute and the weapon picture.
    const auto attr = static_cast<std::uint8_t>(ServerResponse::getIVal(payload, "attr_id", 0));
    const auto weapon = static_cast<std::uint32_t>(ServerResponse::getIVal(payload, "weapon_img_id", 0));
    layer->viewActionEffect(effect, attr, weapon, stack, done);
}

} // namespace battleview
