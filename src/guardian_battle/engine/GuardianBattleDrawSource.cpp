/*
 * Supplies the default random numbers by passing draws on to the engine's shared generator.
 */
#include "guardian_battle/engine/GuardianBattleDrawSource.h"

#include "engine/Random.h"

namespace {

class EngineDraws final : public GuardianBattleDrawSource {
public:
    std::int32_t uniformInt(std::int32_t min, std::int32_t max) override { return engine::Random::shared().uniformInt(min, max); }
    double uniformReal() override { return engine::Random::shared().uniformReal(); }
};

} // namespace

GuardianBattleDrawSource& GuardianBattleDrawSource::engineDraws()
{
    // Built on the first call and kept until the program ends.
    static EngineDraws draws;
    return draws;
}
