#include "battle/engine/BattleRootEmitter.h"

class BattleRootEmitter::ChannelEmitter final : public MyEmitter {
public:
    ChannelEmitter() { init(); }
};

namespace {

BattleRootEmitter* s_instance = nullptr;

} // namespace

BattleRootEmitter* BattleRootEmitter::getInstance()
{
    if (s_instance == nullptr)
        s_instance = new BattleRootEmitter();
    return s_instance;
}

void BattleRootEmitter::delInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

MyEmitter* BattleRootEmitter::getEmitter(std::uint16_t filter, std::uint32_t subjectId)
{
    std::unique_ptr<ChannelEmitter>& emitter = m_emitters[{ filter, subjectId }];
    if (!emitter)
        emitter = std::make_unique<ChannelEmitter>();
    return emitter.get();
}

void BattleRootEmitter::emitListener(const std::string& name, const VariantMap& payload, std::uint16_t mask,
    std::uint32_t subjectId)
{
    for (int bit = 15; bit >= 0; --bit) {
        const auto filter = static_cast<std::uint16_t>(1u << bit);
        if ((mask & filter) == 0)
            continue;
        // Looked up per bit: a listener may add emitters while it runs.
        const auto it = m_emitters.find({ filter, subjectId });
        if (it != m_emitters.end())
            it->second->emitListener(name, payload);
    }
}

void BattleRootEmitter::emitListener(const std::string& name, std::uint16_t mask, std::uint32_t subjectId)
{
    emitListener(name, VariantMap {}, mask, subjectId);
}

std::uint16_t BattleRootEmitter::getThemselvesFilter(std::uint8_t themselves)
{
    return themselves == 1 ? kFilterAvatar : kFilterEnemy;
}
