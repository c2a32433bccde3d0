/*
 * Turns a script element into a sound command. parse fills in the type, file and control, and run
 * then hands the whole node to the sound manager and finishes at once.
 */
#include "story/data/AdvSoundNode.h"

#include "story/data/AdvScriptValue.h"
#include "story/data/AdvSoundManager.h"

#include <tinyxml2.h>

#include <cstring>

AdvSoundNode* AdvSoundNode::create(AdvRoot* root, AdvNode* parent, const tinyxml2::XMLElement* element)
{
    auto* object = new AdvSoundNode();
    return engine::autoreleaseIfInitialised(object, object->init(root, parent, element));
}

AdvSoundType AdvSoundNode::checkType(const char* keyword)
{
    static const std::pair<const char*, AdvSoundType> kTypes[] = {
        {"bgm", AdvSoundType::Bgm}, {"se", AdvSoundType::Se}, {"voice", AdvSoundType::Voice},
    };
    return AdvScriptValue::readKeyword(keyword, kTypes, AdvSoundType::None);
}

bool AdvSoundNode::parse(const tinyxml2::XMLElement* element)
{
    // A missing element still counts as success and leaves the defaults: type None, control Once,
    // no file.
    if (element == nullptr) {
        return true;
    }
    m_type = checkType(element->Attribute("type"));
    // Attribute returns null when the attribute is absent, and a std::string must not be assigned
    // from null.
    if (const char* file = element->Attribute("file")) {
        m_file = file;
    }
    static const std::pair<const char*, AdvSoundControl> kControls[] = {
        {"loop", AdvSoundControl::Loop}, {"stop", AdvSoundControl::Stop},
    };
    m_control = AdvScriptValue::readKeyword(element->Attribute("kind"), kControls, AdvSoundControl::Once);
    return true;
}

AdvPlayResult AdvSoundNode::run()
{
    markRun();
    AdvSoundManager::getInstance()->operateSound(this);
    // Ended in the same call as the hand-over, so this node does not hold the script back.
    runEnd();
    return AdvPlayResult::Next;
}

AdvPlayResult AdvSoundNode::skip() { return skipByRunning(); }
