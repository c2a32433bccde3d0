/*
 * Reads character declarations, placements and emotes from script elements and passes them to the
 * listener. Parsing picks the type first: a declaration turns the element's JSON text into data
 * for its character kind, while placements and emotes share one set of attributes. Running hands
 * the whole node to the listener, requests the end notification and lets the script go on without
 * waiting.
 */
#include "story/data/AdvObjectNode.h"

#include "story/data/AdvRoot.h"
#include "story/data/AdvScriptValue.h"

#include "avatar/data/AvatarAppear.h"
#include "battle/data/EnemyBase.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"

#include <tinyxml2.h>

#include <cstring>

namespace {

// The element's text as a JSON object; anything else is the empty object.
VariantMap readRecord(const tinyxml2::XMLElement* element)
{
    Variant value;
    const char* text = element->GetText();
    if (text == nullptr || !RapidJsonEx::parseJson(text, value) || !value.isMap()) {
        return {};
    }
    return value.getMap();
}

// Adds nothing to EnemyBase but a factory that builds it from a script record.
class AdvEnemyRecord : public EnemyBase {
public:
    static AdvEnemyRecord* create(const VariantMap& record)
    {
        auto* object = new AdvEnemyRecord();
        return engine::autoreleaseIfInitialised(object, object->init(record));
    }
};

} // namespace

AdvObjectNode* AdvObjectNode::create(AdvRoot* root, AdvNode* parent, const tinyxml2::XMLElement* element)
{
    auto* object = new AdvObjectNode();
    return engine::autoreleaseIfInitialised(object, object->init(root, parent, element));
}

AdvObjectType AdvObjectNode::checkType(const char* keyword)
{
    static const std::pair<const char*, AdvObjectType> kTypes[] = {
        { "presetchara", AdvObjectType::PresetChara },
        { "chara", AdvObjectType::Chara },
        { "emote", AdvObjectType::Emote },
    };
    return AdvScriptValue::readKeyword(keyword, kTypes, AdvObjectType::None);
}

AdvCharaKind AdvObjectNode::checkCharaKind(const char* keyword)
{
    static const std::pair<const char*, AdvCharaKind> kKinds[] = {
        { "npc", AdvCharaKind::Npc },
        { "avatar", AdvCharaKind::Avatar },
        { "guardian", AdvCharaKind::Guardian },
        { "enemy", AdvCharaKind::Enemy },
    };
    return AdvScriptValue::readKeyword(keyword, kKinds, AdvCharaKind::None);
}

bool AdvObjectNode::parse(const tinyxml2::XMLElement* element)
{
    // No element counts as success: the type stays None and the script is not marked erroneous.
    if (element == nullptr) {
        return true;
    }
    m_type = checkType(element->Attribute("type"));
    if (m_type == AdvObjectType::PresetChara) {
        parsePresetChara(element);
    } else if (m_type == AdvObjectType::Chara || m_type == AdvObjectType::Emote) {
        parseCharaEmote(element);
    }
    return true;
}

void AdvObjectNode::parsePresetChara(const tinyxml2::XMLElement* element)
{
    const AdvCharaKind kind = checkCharaKind(element->Attribute("kind"));
    const VariantMap record = readRecord(element);
    // The kind is stored only after the switch, so each early return leaves it None and a reader
    // of the kind does not take the data as present. An npc has no such exit: without "chara_id"
    // it keeps its kind with id 0.
    switch (kind) {
    case AdvCharaKind::Npc:
        m_charaId = static_cast<std::uint32_t>(ServerResponse::getIVal(record, "chara_id", 0));
        break;
    case AdvCharaKind::Avatar:
        m_avatar = AvatarAppear::create(record);
        if (m_avatar == nullptr) {
            return;
        }
        // As a child, the avatar data stays alive with this node; the member is a plain pointer
        // beside that. The enemy data is held the same way.
        addChild(m_avatar);
        break;
    case AdvCharaKind::Guardian:
        if (record.empty()) {
            return;
        }
        m_guardian = record;
        break;
    case AdvCharaKind::Enemy:
        m_enemy = AdvEnemyRecord::create(record);
        if (m_enemy == nullptr) {
            return;
        }
        addChild(m_enemy);
        break;
    case AdvCharaKind::None:
        return;
    }
    m_charaKind = kind;
}

void AdvObjectNode::parseCharaEmote(const tinyxml2::XMLElement* element)
{
    if (const char* motion = element->Attribute("motion")) {
        m_motion = motion;
    }
    m_position = AdvScriptValue::readPosition(element->Attribute("position"));
    const char* zOrder = element->Attribute("zorder");
    // Only the exact word "back" selects Back; a missing or different value means Front. The
    // direction works alike, with "right" as the only word that leaves Left.
    m_zOrder = zOrder != nullptr && std::strcmp(zOrder, "back") == 0 ? AdvObjectZOrder::Back : AdvObjectZOrder::Front;
    const char* direction = element->Attribute("direction");
    m_direction = direction != nullptr && std::strcmp(direction, "right") == 0 ? AdvObjectDirection::Right
                                                                               : AdvObjectDirection::Left;
    // Without the attribute the default, visible, stays. A value that does not read as a boolean
    // hides the object: visible="maybe" gives false.
    if (element->Attribute("visible") != nullptr) {
        bool visible = false;
        m_visible = element->QueryBoolAttribute("visible", &visible) == tinyxml2::XML_SUCCESS && visible;
    }
}

AdvPlayResult AdvObjectNode::run()
{
    markRun();
    m_root->getListener()->onAdvObject(this);
    // The end is still requested although the answer is Next, so the parent gets its notification
    // on a later frame.
    runEnd();
    return AdvPlayResult::Next;
}

AdvPlayResult AdvObjectNode::skip()
{
    return skipByRunning();
}
