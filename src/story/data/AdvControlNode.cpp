/*
 * Reads one control element of a story script and carries it out during play. Parsing picks the
 * type from a keyword and fills only the fields that type uses. run() then either finishes the
 * node at once and lets the script go on, or answers Wait: a timed wait counts down here, while
 * the two screen fades are left to the root's listener. skip() starts a node that has not run yet
 * and never starts it twice. Choices sit in a manager node below the control.
 */
#include "story/data/AdvControlNode.h"

#include "story/data/AdvRoot.h"
#include "story/data/AdvScriptValue.h"

#include "core/Str.h"

#include "engine/Director.h"

#include <tinyxml2.h>

#include <cstring>
#include <limits>

namespace {

// Names the countdown for both schedule and unschedule; with different keys the countdown would go
// on after its end.
constexpr const char* kWaitKey = "AdvWait";

AdvFadeKind readFadeKind(const char* keyword)
{
    static const std::pair<const char*, AdvFadeKind> kKinds[] = {
        {"out", AdvFadeKind::Out}, {"in", AdvFadeKind::In}, {"outin", AdvFadeKind::OutIn}, {"inout", AdvFadeKind::InOut},
    };
    return AdvScriptValue::readKeyword(keyword, kKinds, AdvFadeKind::Out);
}

// GetText returns null for an element without text, and building a std::string from null is
// undefined, so an empty text stands in.
const char* text(const tinyxml2::XMLElement* element)
{
    const char* value = element->GetText();
    return value != nullptr ? value : "";
}

} // namespace

AdvControlChoice* AdvControlChoice::create(const std::string& gotoTag, const std::string& word)
{
    auto* object = new AdvControlChoice();
    object->m_goto = gotoTag;
    object->m_word = word;
    return engine::autoreleaseIfInitialised(object, object->init());
}

// Collects the select children in document order under the indices 0, 1, 2 and so on. An element
// without any gives a valid but empty manager, which parseChoice turns down.
AdvControlChoiceManager* AdvControlChoiceManager::create(const tinyxml2::XMLElement* control)
{
    auto* object = new AdvControlChoiceManager();
    if (!object->init()) {
        return engine::autoreleaseIfInitialised(object, false);
    }
    unsigned index = 0;
    // The index is wider than the 8-bit key so that the limit can be reached: keys run from 0 to
    // 255 and a 257th select is ignored. An 8-bit counter would wrap to 0 and overwrite the first
    // choices.
    for (const tinyxml2::XMLElement* select = control->FirstChildElement("select");
         select != nullptr && index <= std::numeric_limits<std::uint8_t>::max();
         select = select->NextSiblingElement("select"), ++index) {
        const char* gotoTag = select->Attribute("goto");
        AdvControlChoice* choice = AdvControlChoice::create(gotoTag != nullptr ? gotoTag : "", text(select));
        object->addChild(choice);
        object->m_choices[static_cast<std::uint8_t>(index)] = choice;
    }
    return engine::autoreleaseIfInitialised(object, true);
}

AdvControlNode* AdvControlNode::create(AdvRoot* root, AdvNode* parent, const tinyxml2::XMLElement* element)
{
    auto* object = new AdvControlNode();
    return engine::autoreleaseIfInitialised(object, object->init(root, parent, element));
}

AdvControlType AdvControlNode::checkType(const char* keyword)
{
    static const std::pair<const char*, AdvControlType> kTypes[] = {
        {"bg", AdvControlType::Bg}, {"fadeall", AdvControlType::FadeAll}, {"fadeview", AdvControlType::FadeView},
        {"fadechara", AdvControlType::FadeChara}, {"shake", AdvControlType::Shake}, {"move", AdvControlType::Move},
        {"jump", AdvControlType::Jump}, {"clear", AdvControlType::Clear}, {"wait", AdvControlType::Wait},
        {"choice", AdvControlType::Choice}, {"goto", AdvControlType::Goto}, {"end", AdvControlType::End},
    };
    return AdvScriptValue::readKeyword(keyword, kTypes, AdvControlType::None);
}

// Returns false for a type it does not know and for a choice without options. A null element is
// accepted and leaves the node's fields as they were.
bool AdvControlNode::parse(const tinyxml2::XMLElement* element)
{
    if (element == nullptr) {
        return true;
    }
    m_type = checkType(element->Attribute("type"));
    switch (m_type) {
    case AdvControlType::Bg: parseBg(element); break;
    case AdvControlType::FadeAll:
    case AdvControlType::FadeView:
    case AdvControlType::FadeChara: parseFade(element); break;
    case AdvControlType::Shake: parseShake(element); break;
    case AdvControlType::Move: parseMove(element); break;
    case AdvControlType::Jump: parseJump(element); break;
    case AdvControlType::Wait: parseWait(element); break;
    case AdvControlType::Choice: return parseChoice(element);
    case AdvControlType::Goto: parseGoto(element); break;
    // These two need nothing beyond their type.
    case AdvControlType::Clear:
    case AdvControlType::End: break;
    case AdvControlType::None: return false;
    }
    return true;
}

void AdvControlNode::parseBg(const tinyxml2::XMLElement* element)
{
    // The same field holds the number of jumps for a Jump, so its meaning depends on m_type.
    m_intVal = AdvScriptValue::readInt(element->Attribute("id"));
}

void AdvControlNode::parseFade(const tinyxml2::XMLElement* element)
{
    m_fadeKind = readFadeKind(element->Attribute("kind"));
    // Without the attribute the colour keeps its initial value.
    if (const char* colour = element->Attribute("color")) {
        m_fadeColor = Str::parseColor(colour);
    }
    m_time = AdvScriptValue::readFloat(element->Attribute("time"));
}

void AdvControlNode::parseShake(const tinyxml2::XMLElement* element)
{
    const char* kind = element->Attribute("kind");
    // Only the exact word "parallel" selects Parallel; a missing or different kind gives Vertical.
    m_shakeKind = kind != nullptr && std::strcmp(kind, "parallel") == 0 ? AdvShakeKind::Parallel : AdvShakeKind::Vertical;
    m_range = AdvScriptValue::readFloat(element->Attribute("range"));
    m_time = AdvScriptValue::readFloat(element->Attribute("time"));
}

void AdvControlNode::parseMove(const tinyxml2::XMLElement* element)
{
    const char* position = element->Attribute("position");
    // A position with fewer than two parts is ignored and m_position stays unchanged. Otherwise
    // the visible origin is added, because the script counts from the visible area: (100, 200)
    // with an origin of (0, 40) becomes (100, 240).
    if (position != nullptr && AdvScriptValue::splitList(position).size() >= 2) {
        m_position = AdvScriptValue::readPosition(position) + engine::Director::getInstance()->getVisibleOrigin();
    }
    m_time = AdvScriptValue::readFloat(element->Attribute("time"));
}

void AdvControlNode::parseJump(const tinyxml2::XMLElement* element)
{
    m_range = AdvScriptValue::readFloat(element->Attribute("range"));
    const std::uint32_t count = AdvScriptValue::readCount(element->Attribute("num"));
    // Caps the unsigned count before it goes into the signed field: 3000000000 becomes 2147483647
    // instead of a negative number.
    m_intVal = count > std::uint32_t(std::numeric_limits<std::int32_t>::max()) ? std::numeric_limits<std::int32_t>::max()
                                                                                 : std::int32_t(count);
    m_time = AdvScriptValue::readFloat(element->Attribute("time"));
}

void AdvControlNode::parseWait(const tinyxml2::XMLElement* element)
{
    m_time = AdvScriptValue::readFloat(element->Attribute("time"));
}

bool AdvControlNode::parseChoice(const tinyxml2::XMLElement* element)
{
    m_choice = AdvControlChoiceManager::create(element);
    if (m_choice == nullptr) {
        return false;
    }
    addChild(m_choice);
    // A choice without options would leave the player nothing to pick, so it fails the parse.
    return !m_choice->getChoice().empty();
}

void AdvControlNode::parseGoto(const tinyxml2::XMLElement* element)
{
    if (const char* target = element->Attribute("goto")) {
        m_gotoTag = target;
    }
}

// Marks the node as run before anything else, since skip() asks for that state to tell a first
// call from a repeat. Next lets the script continue and Wait holds it.
AdvPlayResult AdvControlNode::run()
{
    markRun();
    switch (m_type) {
    case AdvControlType::Wait:
        // Counts down a copy, so m_time keeps the full length from the script.
        m_waitRemaining = m_time;
        schedule([this](float dt) { waitUpdate(dt); }, kWaitKey);
        return AdvPlayResult::Wait;
    case AdvControlType::End:
        // Set before runEnd(), so that whatever runEnd() sets off already finds the script ended.
        m_root->setScriptEnd(true);
        runEnd();
        return AdvPlayResult::Next;
    case AdvControlType::FadeAll:
    case AdvControlType::FadeView:
        // runEnd() is not called here: the fade takes time, and the node's end has to come from
        // the side that plays it.
        m_root->getListener()->onAdvControl(this);
        return AdvPlayResult::Wait;
    // FadeChara, Shake, Move and Jump land here too, so the script goes on while their effect is
    // still playing.
    default:
        m_root->getListener()->onAdvControl(this);
        runEnd();
        return AdvPlayResult::Next;
    }
}

AdvPlayResult AdvControlNode::skip()
{
    // A skipped control still takes effect, so that a background change or a jump to a tag is not
    // lost.
    if (!getAdvRun()) {
        return run();
    }
    switch (m_type) {
    // An already started wait or screen fade is not cut short; it ends in its own time.
    case AdvControlType::Wait:
    case AdvControlType::FadeAll:
    case AdvControlType::FadeView: return AdvPlayResult::Wait;
    default: return AdvPlayResult::Next;
    }
}

// Called with the time since the last tick. A wait of 1.0 with ticks of 0.4 leaves 0.6, 0.2 and
// then -0.2, so it ends on the third tick. A wait of 0 ends on the first tick, not inside run().
void AdvControlNode::waitUpdate(float dt)
{
    m_waitRemaining -= dt;
    if (m_waitRemaining <= 0) {
        // Stopped before runEnd(), so no further tick can end the node a second time.
        unschedule(kWaitKey);
        runEnd();
    }
}
