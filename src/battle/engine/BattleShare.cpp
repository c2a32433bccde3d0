#include "battle/engine/BattleShare.h"

namespace {

BattleShare* s_instance = nullptr;

constexpr std::uint8_t kAvatarSide = 1;
constexpr std::uint8_t kEnemySide = 2;

} // namespace

BattleShare* BattleShare::getInstance()
{
    if (s_instance == nullptr)
        s_instance = new BattleShare();
    return s_instance;
}

void BattleShare::delInstance()
{
    if (s_instance != nullptr)
        s_instance->final();
    delete s_instance;
    s_instance = nullptr;
}

void BattleShare::final()
{
    m_avatarTarget = nullptr;
    m_enemyTarget = nullptr;
}

engine::Node* BattleShare::getShareTarget(std::uint8_t themselves) const
{
    if (themselves == kAvatarSide)
        return m_avatarTarget.get();
    if (themselves == kEnemySide)
        return m_enemyTarget.get();
    return nullptr;
}

void BattleShare::setShareTarget(std::uint8_t themselves, engine::Node* target)
{
    if (themselves == kAvatarSide)
        m_avatarTarget = target;
    else if (themselves == kEnemySide)
        m_enemyTarget = target;
}
