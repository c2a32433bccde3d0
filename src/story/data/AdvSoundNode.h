#pragma once

// A sound command: music, an effect or a voice, played once, looped or
// stopped. The file is outside text (letters carry other players' scripts):
// the sound manager checks it before it becomes a path.
//
// Threads: main thread only.

#include "story/data/AdvNode.h"

#include <cstdint>
#include <string>

enum class AdvSoundType : std::uint8_t { None = 0, Bgm = 1, Se = 2, Voice = 3 };
enum class AdvSoundControl : std::uint8_t { Once = 0, Loop = 1, Stop = 2 };

class AdvSoundNode : public AdvNode {
public:
    static AdvSoundNode* create(AdvRoot* root, AdvNode* parent, const tinyxml2::XMLElement* element);

    AdvNodeKind getNodeKind() const override { return AdvNodeKind::Sound; }
    AdvPlayResult run() override;
    AdvPlayResult skip() override;
    bool parse(const tinyxml2::XMLElement* element) override;

    virtual AdvSoundType getSoundType() const { return m_type; }
    virtual AdvSoundControl getSoundControl() const { return m_control; }
    virtual const std::string& getSoundFile() const { return m_file; }

    static AdvSoundType checkType(const char* keyword);

private:
    AdvSoundType m_type = AdvSoundType::None;
    AdvSoundControl m_control = AdvSoundControl::Once;
    std::string m_file;
};
