#pragma once

// An object command: a character declaration ("presetchara"), a character's
// placement ("chara") or an emote over a character ("emote"). A type or a
// character kind it does not know does nothing and is no error.
//
// Threads: main thread only.

#include "story/data/AdvNode.h"

#include "core/Variant.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <string>

class AvatarAppear;
class EnemyBase;

enum class AdvObjectType : std::uint8_t { None = 0, PresetChara = 1, Chara = 2, Emote = 3 };
enum class AdvCharaKind : std::uint8_t { None = 0, Npc = 1, Avatar = 2, Guardian = 3, Enemy = 4 };
enum class AdvObjectZOrder : std::uint8_t { Front = 0, Back = 1 };
enum class AdvObjectDirection : std::uint8_t { Left = 0, Right = 1 };

class AdvObjectNode : public AdvNode {
public:
    static AdvObjectNode* create(AdvRoot* root, AdvNode* parent, const tinyxml2::XMLElement* element);

    AdvNodeKind getNodeKind() const override { return AdvNodeKind::Object; }
    AdvPlayResult run() override;
    AdvPlayResult skip() override;
    bool parse(const tinyxml2::XMLElement* element) override;

    virtual AdvObjectType getObjectType() const { return m_type; }
    virtual AdvObjectDirection getObjectDirection() const { return m_direction; }
    virtual AdvObjectZOrder getObjectZOrder() const { return m_zOrder; }
    virtual engine::Vec2 getObjectPosition() const { return m_position; }
    virtual bool getObjectVisible() const { return m_visible; }
    virtual const std::string& getMotion() const { return m_motion; }
    // None when the declaration's record could not be read.
    virtual AdvCharaKind getCharaKind() const { return m_charaKind; }
    virtual std::uint32_t getCharaId() const { return m_charaId; }
    virtual AvatarAppear* getAvatarData() const { return m_avatar; }
    // The guardian record as the script holds it.
    virtual const VariantMap& getGuardianData() const { return m_guardian; }
    virtual EnemyBase* getEnemyData() const { return m_enemy; }

    static AdvObjectType checkType(const char* keyword);
    // "npc", "avatar", "guardian", "enemy"; None for anything else.
    static AdvCharaKind checkCharaKind(const char* keyword);

private:
    void parsePresetChara(const tinyxml2::XMLElement* element);
    void parseCharaEmote(const tinyxml2::XMLElement* element);

    AdvObjectType m_type = AdvObjectType::None;
    AdvObjectDirection m_direction = AdvObjectDirection::Left;
    AdvObjectZOrder m_zOrder = AdvObjectZOrder::Front;
    engine::Vec2 m_position;
    bool m_visible = true;
    std::string m_motion;
    AdvCharaKind m_charaKind = AdvCharaKind::None;
    std::uint32_t m_charaId = 0;
    AvatarAppear* m_avatar = nullptr;
    VariantMap m_guardian;
    EnemyBase* m_enemy = nullptr;
};
