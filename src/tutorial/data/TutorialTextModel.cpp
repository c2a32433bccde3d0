#include "tutorial/data/TutorialTextModel.h"

#include "core/ServerResponse.h"
#include "core/Str.h"

#include <charconv>

TutorialTextModel* TutorialTextModel::create(const VariantMap& map)
{
    auto* model = new TutorialTextModel();
    return engine::autoreleaseIfInitialised(model, model->init(map));
}

bool TutorialTextModel::init(const VariantMap& map)
{
    if (!Node::init())
        return false;
    m_npc = ServerResponse::getIVal(map, "npc", 0);
    m_windowPos = ServerResponse::getIVal(map, "pos", 0) > 0;
    for (const auto& [key, value] : map) {
        std::uint32_t line = 0;
        const char* end = key.data() + key.size();
        const auto [stop, error] = std::from_chars(key.data(), end, line);
        // Only whole decimal keys are lines ("npc", "pos", "1x" are not).
        if (error != std::errc() || stop != end || line == 0 || !value.isString())
            continue;
        m_lines[line] = Str::strReplace(value.getString(), "\\n", "\n");
    }
    return true;
}

std::string TutorialTextModel::getText(std::uint32_t line) const
{
    const auto found = m_lines.find(line);
    return found != m_lines.end() ? found->second : std::string();
}
