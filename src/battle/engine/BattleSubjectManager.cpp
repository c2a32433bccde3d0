#include "battle/engine/BattleSubjectManager.h"

#include "battle/engine/BattleSubject.h"
#include "battle/engine/MyRandomizer.h"

#include "engine/Random.h"

BattleSubjectManager::BattleSubjectManager() = default;

BattleSubjectManager::~BattleSubjectManager() = default;

bool BattleSubjectManager::init()
{
    if (!engine::Node::init())
        return false;
    m_subjects.clear();
    return true;
}

void BattleSubjectManager::addSubject(BattleSubject* subject)
{
    if (subject != nullptr)
        m_subjects[subject->getSubjectId()] = subject;
}

bool BattleSubjectManager::counts(BattleSubject* subject)
{
    return subject->getNowHp() > 0 || subject->getToRevival();
}

BattleSubject* BattleSubjectManager::getSubject(std::uint32_t id) const
{
    const auto it = m_subjects.find(id);
    return it != m_subjects.end() && counts(it->second.get()) ? it->second.get() : nullptr;
}

BattleSubject* BattleSubjectManager::getRandSubject(MyRandomizer* randomizer,
    const std::vector<BattleSubject*>& candidates)
{
    // The count is one byte on every client.
    const auto count = static_cast<std::uint8_t>(candidates.size());
    if (count == 0)
        return nullptr;
    const int draw = randomizer != nullptr ? randomizer->get() : engine::Random::shared().uniformInt(0, count - 1);
    return candidates[static_cast<std::size_t>(draw) % count];
}

BattleSubject* BattleSubjectManager::getRandSubject(MyRandomizer* randomizer) const
{
    std::vector<BattleSubject*> candidates;
    for (const auto& [id, subject] : m_subjects) {
        if (counts(subject.get()))
            candidates.push_back(subject.get());
    }
    return getRandSubject(randomizer, candidates);
}

BattleSubject* BattleSubjectManager::getRandSubjectInjury(MyRandomizer* randomizer) const
{
    std::vector<BattleSubject*> candidates;
    for (const auto& [id, subject] : m_subjects) {
        if (counts(subject.get()) && subject->getNowHp() < subject->getMaxHp())
            candidates.push_back(subject.get());
    }
    return getRandSubject(randomizer, candidates);
}

std::uint32_t BattleSubjectManager::getRandSubjectId(MyRandomizer* randomizer) const
{
    BattleSubject* subject = getRandSubject(randomizer);
    return subject != nullptr ? subject->getSubjectId() : 0;
}

std::uint32_t BattleSubjectManager::getRandSubjectIdInjury(MyRandomizer* randomizer) const
{
    BattleSubject* subject = getRandSubjectInjury(randomizer);
    return subject != nullptr ? subject->getSubjectId() : 0;
}
