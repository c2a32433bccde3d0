/*
 * Holds the data objects of the tutorial steps in counted references, so setting a member lets go
 * of the one before. init makes only the settings model; the other members stay null until set.
 */
#include "tutorial/data/TutorialModel.h"

#include <utility>

TutorialModel::TutorialRuleData* TutorialModel::TutorialRuleData::create(std::map<std::int32_t, std::string> texts)
{
    auto* data = new TutorialRuleData();
    data->m_texts = std::move(texts);
    // The caller gets no ownership and must pass the object to a setter to keep it.
    data->autorelease();
    return data;
}

TutorialModel::TutorialAdvData* TutorialModel::TutorialAdvData::create(
    std::uint8_t advKind, std::uint32_t advId, std::string script)
{
    auto* data = new TutorialAdvData();
    data->m_advKind = advKind;
    data->m_advId = advId;
    data->m_script = std::move(script);
    data->autorelease();
    return data;
}

bool TutorialModel::init()
{
    if (!Node::init())
        return false;
    m_retainStack = RetainStack::create();
    if (m_retainStack == nullptr)
        return false;
    // As a child the stack lives as long as this node, so a plain pointer is enough.
    addChild(m_retainStack);
    m_settingModel = TutorialSettingModel::create();
    return true;
}

TutorialModel::TutorialAdvData* TutorialModel::getAdvData(std::uint32_t number) const
{
    return number >= 1 && number <= 4 ? m_advData[number - 1].get() : nullptr;
}

bool TutorialModel::setAdvData(std::uint32_t number, TutorialAdvData* data)
{
    if (number < 1 || number > 4)
        return false;
    // Part 4 goes to index 3; passing null empties the slot and still returns true.
    m_advData[number - 1] = data;
    return true;
}
