#pragma once

// A control command ("control" element) and the choices it may offer. A
// type it does not know gets code 0: the node stays but marks the script
// erroneous and does nothing.
//
// Threads: main thread only.

#include "story/data/AdvNode.h"

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <map>
#include <string>

enum class AdvControlType : std::uint8_t {
    None = 0, Bg = 1, FadeAll = 2, FadeView = 3, FadeChara = 4, Shake = 5, Move = 6, Jump = 7,
    Clear = 8, Wait = 9, Choice = 10, Goto = 11, End = 12,
};
enum class AdvFadeKind : std::uint8_t { Out = 0, In = 1, OutIn = 2, InOut = 3 };
enum class AdvShakeKind : std::uint8_t { Vertical = 0, Parallel = 1 };

class AdvControlChoice : public engine::Node {
public:
    static AdvControlChoice* create(const std::string& gotoTag, const std::string& word);
    virtual const std::string& getGoto() const { return m_goto; }
    virtual void setGoto(const std::string& gotoTag) { m_goto = gotoTag; }
    virtual const std::string& getWord() const { return m_word; }
    virtual void setWord(const std::string& word) { m_word = word; }

private:
    std::string m_goto;
    std::string m_word;
};

class AdvControlChoiceManager : public engine::Node {
public:
    // One choice per "select" child, numbered from 0; at most 256.
    static AdvControlChoiceManager* create(const tinyxml2::XMLElement* control);
    std::map<std::uint8_t, AdvControlChoice*> getChoice() const { return m_choices; }

private:
    std::map<std::uint8_t, AdvControlChoice*> m_choices;
};

class AdvControlNode : public AdvNode {
public:
    static AdvControlNode* create(AdvRoot* root, AdvNode* parent, const tinyxml2::XMLElement* element);

    AdvNodeKind getNodeKind() const override { return AdvNodeKind::Control; }
    AdvPlayResult run() override;
    AdvPlayResult skip() override;
    // False for an unknown type, and for a choice without any "select": it
    // would open a screen that nothing can close.
    bool parse(const tinyxml2::XMLElement* element) override;

    virtual AdvControlType getControlType() const { return m_type; }
    virtual std::int32_t getIntVal() const { return m_intVal; }
    virtual AdvFadeKind getFadeKind() const { return m_fadeKind; }
    virtual engine::Color3B getFadeColor() const { return m_fadeColor; }
    virtual AdvShakeKind getShakeKind() const { return m_shakeKind; }
    virtual float getRange() const { return m_range; }
    virtual engine::Vec2 getControlPosition() const { return m_position; }
    virtual AdvControlChoiceManager* getChoice() const { return m_choice; }
    virtual float getTime() const { return m_time; }
    virtual const std::string& getGotoAdvTag() const { return m_gotoTag; }

    static AdvControlType checkType(const char* keyword);
    // One frame of a wait.
    void waitUpdate(float dt);

private:
    void parseBg(const tinyxml2::XMLElement* element);
    void parseFade(const tinyxml2::XMLElement* element);
    void parseShake(const tinyxml2::XMLElement* element);
    void parseMove(const tinyxml2::XMLElement* element);
    void parseJump(const tinyxml2::XMLElement* element);
    void parseWait(const tinyxml2::XMLElement* element);
    bool parseChoice(const tinyxml2::XMLElement* element);
    void parseGoto(const tinyxml2::XMLElement* element);

    AdvControlType m_type = AdvControlType::None;
    std::int32_t m_intVal = 0;
    AdvFadeKind m_fadeKind = AdvFadeKind::Out;
    engine::Color3B m_fadeColor{255, 255, 255};
    AdvShakeKind m_shakeKind = AdvShakeKind::Vertical;
    float m_range = 0;
    engine::Vec2 m_position;
    AdvControlChoiceManager* m_choice = nullptr;
    float m_time = 0;
    std::string m_gotoTag;
    float m_waitRemaining = 0;
};
