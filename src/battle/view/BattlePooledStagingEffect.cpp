#include "battle/view/BattlePooledStagingEffect.h"

#include "engine/Node.h"

#include <cstdint>
#include <string>
#include <utility>

void runInsteadOfStaging(engine::Node& host, std::function<void()> reports)
{
    // One key each: two stagings missing in one frame both report.
    static std::uint32_t s_count = 0;
    host.scheduleOnce([reports = std::move(reports)](float) { reports(); }, 0,
        "staging_instead_" + std::to_string(++s_count));
}
